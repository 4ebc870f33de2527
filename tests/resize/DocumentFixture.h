#pragma once

#include "dotwright.h"

// Makes hex (rows of bytesPerRow bytes) the document shown in the main window.
inline void ShowDocument(const QString& hex, qint16 bytesPerRow,
                         const QString& device = QStringLiteral("R:"),
                         const QString& name = QStringLiteral("LOGO.GRF")) {
    using namespace VarGlobais;
    HexData = hex;
    BytesPerRow = bytesPerRow;
    ImageWidth = 8.0 * bytesPerRow;
    DataBytes = qint32(hex.size() / 2);
    ImageHeight = qint16(hex.size() / (2 * bytesPerRow));
    DeviceCode = device;
    InternalName = name;
    FileLength = 0;
    Modified = 0;
    ResizeDone = 0;
    Functions::ShowChangedDocument();
}

// Rows of hex digits, each the same digit pair repeated.
inline QString RepeatedRows(const QStringList& rowBytes, int bytesPerRow) {
    QString hex;
    for (const QString& pair : rowBytes) hex += pair.repeated(bytesPerRow);
    return hex;
}
