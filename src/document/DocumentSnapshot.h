#pragma once

#include <QByteArray>
#include <QString>

// The document's fields other than its path, as one value that can be put back. The image is
// kept as packed bytes, two hex digits a byte, so a 600 x 600 image takes 45 000 bytes.
struct DocumentSnapshot {
    QString DeviceCode;
    QString InternalName;
    qint32 DataBytes = 0;
    qint32 FileLength = 0;
    qint16 BytesPerRow = 0;
    qint16 ImageHeight = 0;
    double ImageWidth = 0;
    QByteArray PackedImage;
    // Text that is not upper-case hex (as some files hold it) is kept as it was read, so that
    // putting it back changes nothing a save writes.
    QString UnpackedImage;

    static DocumentSnapshot Take();
    void Restore() const;

    bool operator==(const DocumentSnapshot&) const = default;
};
