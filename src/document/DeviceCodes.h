#pragma once

#include <QString>

#include <optional>

// The destination devices a graphic can be stored on, and the prefixes that name them.
namespace DeviceCodes {

enum class Device { Default, Dram, OptionalMemory };

// The device a prefix names, whatever its letter case; none for another letter.
std::optional<Device> DeviceOfCode(const QString& code);

// The prefix written for a device: empty, "R:" or "B:".
QString CodeOfDevice(Device device);

// The name shown for a prefix; none when it names no known device.
std::optional<QString> DeviceName(const QString& code);

}  // namespace DeviceCodes
