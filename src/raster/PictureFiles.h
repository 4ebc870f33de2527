#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The picture loader for BMP, GIF and JPEG files, and the Windows bitmap writer.
namespace PictureFiles {

// The size a picture's header claims, read without decoding its pixels; invalid when the
// file holds no picture the loader knows.
QSize HeaderSize(const QString& path);

// Decodes the picture; throws Failure when it cannot.
QImage Load(const QString& path);

// The bytes of a Windows bitmap of the image; throws Failure when it cannot be encoded.
QByteArray BitmapBytes(const QImage& image);

// Writes the image as a Windows bitmap, replacing path only once the new file is complete;
// throws Failure when it cannot.
void SaveBitmap(const QImage& image, const QString& path);

}  // namespace PictureFiles
