#pragma once

#include "raster/ShownPicture.h"
#include "raster/Surface.h"

#include <QByteArray>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <vector>

// The dots of a row once it is completed with white dots on the right to whole bytes.
constexpr qint32 PaddedRowWidth(qint32 rowLength) {
    return rowLength > 0 ? (rowLength + 7) / 8 * 8 : 0;
}

// Which dots of an image are black, a bit a dot: each row in whole bytes, dot x in bit x % 8 of
// byte x / 8. The bits past the width stay clear, so a row's bytes are its dots padded with white.
// Copies share their bytes until one of them is written, so the history keeps its states cheaply.
class DotBits {
public:
    enum class Rows { TopDown, BottomUp };

    DotBits(qint32 width, qint32 height);
    // The dots of the width x height image at the top left of the surface; any dot outside the
    // surface is white.
    static DotBits Read(const Surface& surface, qint32 width, qint32 height);
    static DotBits Read(const ShownPicture& picture, qint32 width, qint32 height);

    qint32 Width() const { return m_width; }
    qint32 Height() const { return m_height; }
    // Whether the dot at (x, y) is black; outside the image, it is not.
    bool IsBlackAt(qint32 x, qint32 y) const {
        // Negative positions wrap round to values above any width.
        if (quint32(x) >= quint32(m_width) || quint32(y) >= quint32(m_height)) return false;
        return row(y)[x / 8] >> (x % 8) & 1;
    }
    // Dots start white and are only ever set: a white one leaves the dot as it was.
    void SetIfBlack(qint32 x, qint32 y, bool black) {
        writableRow(y)[x / 8] |= quint8(int(black) << (x % 8));
    }
    // The dot at (x, y), inside the image, becomes black or white.
    void Set(qint32 x, qint32 y, bool black) {
        const quint8 bit = quint8(1 << (x % 8));
        quint8& byte = writableRow(y)[x / 8];
        byte = quint8(black ? byte | bit : byte & ~bit);
    }
    // Every dot white, or every dot black.
    void Fill(bool black);
    // The bytes of row y, inside the image; a writer keeps the bits past the width clear.
    std::span<quint8> RowBytes(qint32 y) { return {writableRow(y), size_t(m_bytesPerRow)}; }
    std::span<const quint8> RowBytes(qint32 y) const { return {row(y), size_t(m_bytesPerRow)}; }
    bool operator==(const DotBits& other) const;

    // Row y of the result is column y of this image, its dots read along this image's rows in
    // the given order.
    DotBits Transposed(Rows sourceRows) const;
    // The rows in the opposite order.
    DotBits RowsReversed() const;
    // The smallest rectangle that holds every black dot; empty when there is none.
    std::optional<QRect> BlackBounds() const;
    // The dots inside area, which lies within the image.
    DotBits Cropped(const QRect& area) const;
    // The image at another size: the dots that fit stay where they are, the rest is white.
    DotBits Resized(qint32 width, qint32 height) const;
    // Dot (x, y) is this image's dot at (columns[x], rows[y]), white where that lies outside it.
    DotBits Sampled(std::span<const qint32> columns, std::span<const qint32> rows) const;
    // The rows in the given order as the image's bytes: the leftmost dot the most significant
    // bit, each row padded with white dots to whole bytes.
    QByteArray Packed(Rows order = Rows::TopDown) const;
    // The same bytes as hex text, four dots a digit.
    QString Hex(Rows order = Rows::TopDown) const;

private:
    size_t byteCount() const { return size_t(m_bytesPerRow) * size_t(m_height); }
    const quint8* row(qint32 y) const { return m_bytes.get() + size_t(y) * size_t(m_bytesPerRow); }
    // A row of an image built here, whose bytes nothing else shares yet.
    quint8* ownRow(qint32 y) { return m_bytes.get() + size_t(y) * size_t(m_bytesPerRow); }
    // A row to write: bytes shared with a copy are copied first.
    quint8* writableRow(qint32 y) {
        if (m_bytes.use_count() > 1) unshare();
        return ownRow(y);
    }
    void unshare();
    // Each row of sampled from its row in rows, by sampleRow(source bytes, target bytes); a row
    // that repeats the one above is copied, and one outside this image stays white.
    template <typename SampleRow>
    void sampleRows(DotBits& sampled, std::span<const qint32> rows, SampleRow sampleRow) const;

    qint32 m_width;
    qint32 m_height;
    qint32 m_bytesPerRow;
    std::shared_ptr<quint8[]> m_bytes;
};
