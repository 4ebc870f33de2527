#pragma once

#include <QByteArray>
#include <QString>

enum class TestLabel { Without, With };

// What goes to the printer for the document as it is now: the GRF file's own bytes, and with the
// test label a label that prints the stored graphic at its top left.
QByteArray BytesToSend(TestLabel testLabel);

// The label that prints the graphic stored under device and name; no device means the DRAM,
// and a name without an extension gets the printer's own one.
QByteArray TestLabelBytes(const QString& device, const QString& name);
