#include "raster/PictureFiles.h"

#include "files/ExclusiveFile.h"
#include "files/Failure.h"
#include "files/ReadOnce.h"
#include "files/SafeWrite.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

namespace {

const QList<QByteArray>& knownFormats() {
    static const QList<QByteArray> formats = {"bmp", "gif", "jpeg"};
    return formats;
}

quint32 littleEndian(const QByteArray& bytes, qsizetype at, int count) {
    quint32 value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | quint8(bytes[at + i]);
    return value;
}

// The picture's bytes: those that the command's one read of the file read, or else the file.
class PictureBytes {
public:
    explicit PictureBytes(const QString& path) {
        if (const BytesReadOnce* read = BytesReadOnceOf(path); read && read->Whole()) {
            m_readOnce.setData(read->Bytes);
            m_open = m_readOnce.open(QIODevice::ReadOnly);
            m_device = &m_readOnce;
        } else {
            m_open = OpenForReading(path, m_file);
        }
    }
    bool IsOpen() const { return m_open; }
    QIODevice& Device() { return *m_device; }

private:
    QBuffer m_readOnce;
    QFile m_file;
    QIODevice* m_device = &m_file;
    bool m_open = false;
};

// The first count bytes of the file, read without moving the reader on.
QByteArray headOf(QIODevice& file, qint64 count) {
    const qint64 position = file.pos();
    const QByteArray head = file.seek(0) ? file.read(count) : QByteArray();
    file.seek(position);
    return head;
}

// A GIF is decoded to its logical screen, which may be larger than its first frame.
QSize gifScreenSize(QIODevice& file) {
    const QByteArray head = headOf(file, 10);
    if (head.size() < 10) return {};
    return QSize(int(littleEndian(head, 6, 2)), int(littleEndian(head, 8, 2)));
}

// An uncompressed bitmap shorter than its rows would decode with made-up pixels.
bool bitmapIsTruncated(QIODevice& file) {
    const QByteArray head = headOf(file, 34);
    if (head.size() < 34 || littleEndian(head, 14, 4) < 40 || littleEndian(head, 30, 4) != 0) return false;
    const qint64 width = qint32(littleEndian(head, 18, 4));
    const qint64 height = qAbs(qint64(qint32(littleEndian(head, 22, 4))));
    const qint64 bitsPerPixel = littleEndian(head, 28, 2);
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return file.size() < qint64(littleEndian(head, 10, 4)) + rowBytes * height;
}

// A reader that judges the picture by its content, never by its file name.
void readByContent(QImageReader& reader) {
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
}

}  // namespace

namespace PictureFiles {

QSize HeaderSize(const QString& path) {
    PictureBytes bytes(path);
    if (!bytes.IsOpen()) return {};
    QImageReader reader(&bytes.Device());
    readByContent(reader);
    if (!knownFormats().contains(reader.format())) return {};
    const QSize size = reader.size();
    return reader.format() == "gif" ? size.expandedTo(gifScreenSize(bytes.Device())) : size;
}

QImage Load(const QString& path) {
    PictureBytes bytes(path);
    if (!bytes.IsOpen()) throw Failure("the picture cannot be read");
    QImageReader reader(&bytes.Device());
    readByContent(reader);
    if (!knownFormats().contains(reader.format())) throw Failure("not a BMP, GIF or JPEG picture");
    if (reader.format() == "bmp" && bitmapIsTruncated(bytes.Device()))
        throw Failure("the bitmap is truncated");
    QImage picture = reader.read();
    if (picture.isNull()) throw Failure("the picture cannot be decoded");
    return picture;
}

QByteArray BitmapBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
        throw Failure("the bitmap cannot be encoded");
    return bytes;
}

void SaveBitmap(const QImage& image, const QString& path) {
    if (!WriteFileReplacing(path, BitmapBytes(image)))
        throw Failure("the bitmap cannot be written");
}

}  // namespace PictureFiles
