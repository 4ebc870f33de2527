/*
 * Builds the bytes that go to the printer: the graphic and, on request, a label that prints it.
 */
#include "printer/SendBytes.h"

#include "document/GrfFile.h"
#include "document/VarGlobais.h"

// No device and the name LOGO give "^XA^FO0,0^XGR:LOGO.GRF,1,1^FS^XZ".
QByteArray TestLabelBytes(const QString& device, const QString& name) {
    const QString storedDevice = device.isEmpty() ? QStringLiteral("R:") : device;
    const QString storedName = name.contains(u'.') ? name : name + QStringLiteral(".GRF");
    return "^XA^FO0,0^XG" + (storedDevice + storedName).toLatin1() + ",1,1^FS^XZ";
}

QByteArray BytesToSend(TestLabel testLabel) {
    QByteArray bytes = Functions::GrfFileBytes();
    // The label follows the graphic because it recalls it from the printer's storage.
    if (testLabel == TestLabel::With)
        bytes += TestLabelBytes(VarGlobais::DeviceCode, VarGlobais::InternalName);
    return bytes;
}
