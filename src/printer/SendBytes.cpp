/*
 * Builds what goes to the printer: the graphic's bytes alone, or followed by a small label that
 * prints the stored graphic.
 */
#include "printer/SendBytes.h"

#include "document/VarGlobais.h"

QStringList SendFormNames() {
    return {QStringLiteral("GRF file, plain hex"), QStringLiteral("GRF file, Z64 compressed"),
            QStringLiteral("GRF file, repeat compressed")};
}

QByteArray TestLabelBytes(const QString& device, const QString& name) {
    const QString storedDevice = device.isEmpty() ? QStringLiteral("R:") : device;
    // Any dot counts as an extension: LOGO becomes LOGO.GRF, while LOGO.PNG stays.
    const QString storedName = name.contains(u'.') ? name : name + QStringLiteral(".GRF");
    return "^XA^FO0,0^XG" + (storedDevice + storedName).toLatin1() + ",1,1^FS^XZ";
}

QByteArray BytesToSend(const QByteArray& graphic, TestLabel testLabel) {
    if (testLabel == TestLabel::Without) return graphic;
    // The label comes last, because the graphic must be stored before it can be recalled.
    return graphic + TestLabelBytes(VarGlobais::DeviceCode, VarGlobais::InternalName);
}
