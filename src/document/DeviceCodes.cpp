/*
 * Translates between a device, the prefix written for it and the name shown for it. DeviceName
 * looks its prefix up through DeviceOfCode, so both accept the same spellings.
 */
#include "document/DeviceCodes.h"

namespace DeviceCodes {

std::optional<Device> DeviceOfCode(const QString& code) {
    const QString upper = code.toUpper();
    // An empty prefix is a valid choice, unlike an unknown one, which gives no device.
    if (upper.isEmpty()) return Device::Default;
    if (upper == QStringLiteral("R:")) return Device::Dram;
    if (upper == QStringLiteral("B:")) return Device::OptionalMemory;
    return std::nullopt;
}

QString CodeOfDevice(Device device) {
    switch (device) {
    case Device::Default: return {};
    case Device::Dram: return QStringLiteral("R:");
    case Device::OptionalMemory: return QStringLiteral("B:");
    }
    // A new device needs its own case above, as control must never arrive here.
    Q_UNREACHABLE();
}

std::optional<QString> DeviceName(const QString& code) {
    const std::optional<Device> device = DeviceOfCode(code);
    if (!device) return std::nullopt;
    switch (*device) {
    case Device::Default: return QStringLiteral("<Default>");
    case Device::Dram: return QStringLiteral("DRAM (R:)");
    case Device::OptionalMemory: return QStringLiteral("Optional Memory (B:)");
    }
    Q_UNREACHABLE();
}

}  // namespace DeviceCodes
