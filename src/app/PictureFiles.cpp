/*
 * Reads BMP, GIF and JPEG pictures, told apart by content, and writes bitmaps. HeaderSize answers
 * an unknown file with an invalid size, while Load and SaveBitmap throw a Failure.
 */
#include "app/PictureFiles.h"

#include "document/Failure.h"
#include "document/SafeWrite.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

namespace {

const QList<QByteArray>& knownFormats() {
    static const QList<QByteArray> formats = {"bmp", "gif", "jpeg"};
    return formats;
}

}  // namespace

namespace PictureFiles {

QSize HeaderSize(const QString& path) {
    QImageReader reader(path);
    // The suffix does not decide: a GIF named logo.bmp is read as a GIF.
    reader.setDecideFormatFromContent(true);
    if (!knownFormats().contains(reader.format())) return {};
    return reader.size();
}

QImage Load(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // Keeps the pixels as stored; an orientation noted in a JPEG is not applied.
    reader.setAutoTransform(false);
    if (!knownFormats().contains(reader.format())) throw Failure("not a BMP, GIF or JPEG picture");
    QImage picture = reader.read();
    if (picture.isNull()) throw Failure("the picture cannot be decoded");
    return picture;
}

void SaveBitmap(const QImage& image, const QString& path) {
    // Encoded in memory first, so a failed encoding does not touch the file at path.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
        throw Failure("the bitmap cannot be encoded");
    if (!WriteFileReplacing(path, bytes)) throw Failure("the bitmap cannot be written");
}

}  // namespace PictureFiles
