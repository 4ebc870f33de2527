#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

// The forms in which printers take a graphic. Each encoder takes the image's bytes: rows of
// bytesPerRow bytes one after the other, the leftmost dot the high bit, 1 for black.

// The repeat scheme, each row on its own: a row equal to the one before is ":", white to the
// end of a row is ",", and a run of one digit is its count in letters before the digit. No
// repeat crosses a row end and "!" is never written. A last row shorter than bytesPerRow is
// written with counts and digits only. Within these rules no shorter data gives the same bytes.
QByteArray RepeatEncoded(QByteArrayView bytes, qint16 bytesPerRow);

// ":Z64:", the base64 of the bytes deflated at zlib's best level, ":" and the CRC-16/XMODEM of
// the base64 text in four upper-case hex digits.
QByteArray Z64Encoded(QByteArrayView bytes);
// ":B64:", the base64 of the bytes, ":" and the CRC as for Z64.
QByteArray B64Encoded(QByteArrayView bytes);

// The "~DG" command that stores a graphic, with its line end: total padded to five digits and
// bytesPerRow to three, as every GRF save writes them.
QByteArray DownloadGraphicCommand(QStringView deviceCode, QStringView internalName, qint32 total,
                                  qint16 bytesPerRow, QByteArrayView data);

// Where a graphic field stands on the label, in dots from its top left.
struct FieldOrigin {
    int X = 0;
    int Y = 0;
};

// "^FOX,Y^GFA,b,c,d,DATA^FS": the image at the origin, "^FO0,0" unless given, DATA in Z64, b
// the characters of DATA, c the image's bytes and d bytesPerRow.
QByteArray GraphicFieldCommand(QByteArrayView bytes, qint16 bytesPerRow, FieldOrigin origin = {});

// A label that prints the image: "^XA", the graphic field and "^XZ", each on its own line.
QByteArray LabelWithGraphic(QByteArrayView bytes, qint16 bytesPerRow, FieldOrigin origin = {});
