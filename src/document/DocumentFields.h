#pragma once

#include <QString>

// The fields of the document other than its path: what the reader makes of a file, what undo
// keeps of a state of the document, and what VarGlobais holds of them.
struct DocumentFields {
    QString DeviceCode;
    QString InternalName;
    QString HexData;
    qint32 DataBytes = 0;
    qint32 FileLength = 0;
    qint16 BytesPerRow = 0;
    double ImageWidth = 0;
    qint16 ImageHeight = 0;

    static DocumentFields Current();  // as VarGlobais holds them
    void Store() const;               // into VarGlobais

    bool operator==(const DocumentFields&) const = default;
};
