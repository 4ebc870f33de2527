#pragma once

#include <QImage>
#include <QString>

// A black and white picture and the document that holds it.
struct BenchDocument {
    QString Name;
    QImage Picture;  // RGB32, exactly black or white
    QString Hex;
    qint16 BytesPerRow = 0;
};

enum class Kind { Dense, Sparse, Photo, Blank };

BenchDocument MakeDocument(Kind kind, int side);

// The picture's black dots as document hex, rows padded to whole bytes.
QString PackedHex(const QImage& picture);

// Writes content as the whole file at path, or stops the benchmark.
void WriteWhole(const QString& path, const QByteArray& content);

// Lets the windows paint what changed, as the event loop does after a command.
void PaintPending();

// Makes the document the main window's, shown and painted as after opening it.
void ShowDocument(const BenchDocument& document);

// A colour picture with smooth gradients, for colour processing and JPEG import.
QImage MakeColourPicture(int side);
