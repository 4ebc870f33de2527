#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

enum class TestLabel { Without, With };

// The forms a graphic is sent in, each as the GRF save of that type writes it.
enum class SendForm { Hex, Z64, Repeat };

// The names of the forms, in the order of SendForm, as the send window lists them.
QStringList SendFormNames();

// The graphic's bytes in a form, from the layer that writes the document's forms.
using GraphicBytes = std::function<QByteArray(SendForm form)>;

// What goes to the printer: the graphic's bytes, and with the test label a label that prints the
// stored graphic at its top left.
QByteArray BytesToSend(const QByteArray& graphic, TestLabel testLabel);

// The label that prints the graphic stored under device and name; no device means the DRAM,
// and a name without an extension gets the printer's own one.
QByteArray TestLabelBytes(const QString& device, const QString& name);
