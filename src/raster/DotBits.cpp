#include "raster/DotBits.h"

#include "document/FastPaths.h"
#include "document/HexCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define DOTWRIGHT_BIT_GATHER 1
#define GATHER __attribute__((target("bmi2")))
#endif

namespace {

// The eight dots of each byte, lowest bit first, as 0 or 1 a byte.
constexpr auto kDotsOfByte = [] {
    std::array<std::array<quint8, 8>, 256> dots{};
    for (int byte = 0; byte < 256; ++byte)
        for (int dot = 0; dot < 8; ++dot) dots[size_t(byte)][size_t(dot)] = quint8(byte >> dot & 1);
    return dots;
}();

// An 8 x 8 square of bits, byte i holding row i: afterwards byte j holds column j.
quint64 transposedSquare(quint64 square) {
    quint64 swapped = (square ^ (square >> 7)) & 0x00AA00AA00AA00AAull;
    square ^= swapped ^ (swapped << 7);
    swapped = (square ^ (square >> 14)) & 0x0000CCCC0000CCCCull;
    square ^= swapped ^ (swapped << 14);
    swapped = (square ^ (square >> 28)) & 0x00000000F0F0F0F0ull;
    return square ^ swapped ^ (swapped << 28);
}

// Each byte of dots, the leftmost dot in the lowest bit, as the image's byte of them, the
// leftmost dot in the highest.
constexpr auto kImageByteOfDots = [] {
    std::array<quint8, 256> bytes{};
    for (int dots = 0; dots < 256; ++dots)
        for (int dot = 0; dot < 8; ++dot)
            bytes[size_t(dots)] |= quint8((dots >> dot & 1) << (7 - dot));
    return bytes;
}();

#ifdef DOTWRIGHT_BIT_GATHER
// Where a target byte's dots come from when they come in order from within 64 dots of the
// source byte that holds the first: those source dots gathered with one instruction, each put
// where its run of target dots starts, and spread over the run. That is every byte of a
// reduction to one eighth or more, and of any enlargement.
struct ByteGathers {
    std::vector<qint32> Start;    // the source byte of each target byte's first dot
    std::vector<quint64> Dots;    // the source dots it takes among the 64 from there
    std::vector<quint8> Starts;   // its dots that start a run, each from another source dot
    std::vector<quint8> Within;   // its dots inside the target's width
    int LongestRun = 1;
};

std::optional<ByteGathers> byteGathers(std::span<const qint32> columns, qint32 sourceWidth) {
    const size_t bytes = (columns.size() + 7) / 8;
    ByteGathers gathers{std::vector<qint32>(bytes), std::vector<quint64>(bytes),
                        std::vector<quint8>(bytes), std::vector<quint8>(bytes)};
    int run = 0;
    for (size_t byte = 0; byte < bytes; ++byte) {
        const qint32 start = qMax(columns[8 * byte], 0) / 8;
        qint32 previous = -1;
        for (size_t x = 8 * byte; x < qMin(columns.size(), 8 * byte + 8); ++x) {
            const qint32 column = columns[x];
            const int dot = int(x % 8);
            if (column < 0 || column < previous || column >= sourceWidth ||
                column - 8 * start >= 64)
                return std::nullopt;
            gathers.Within[byte] |= quint8(1 << dot);
            run = column == previous ? run + 1 : 1;
            gathers.LongestRun = qMax(gathers.LongestRun, run);
            if (column == previous) continue;
            gathers.Dots[byte] |= quint64(1) << (column - 8 * start);
            gathers.Starts[byte] |= quint8(1 << dot);
            previous = column;
        }
        gathers.Start[byte] = start;
    }
    return gathers;
}

// The processors whose gather is slow microcode, far slower than reading dot by dot.
bool gathersFast() {
    static const bool fast = FastPathsAllowed() && __builtin_cpu_supports("bmi2") &&
                             !__builtin_cpu_is("amdfam15h") && !__builtin_cpu_is("amdfam17h");
    return fast;
}

// source holds a row and then eight bytes of white.
GATHER void gatherRow(const quint8* source, const ByteGathers& gathers, quint8* target) {
    // Copied out of the vectors: a write of a target byte could alias them otherwise.
    const qint32* const start = gathers.Start.data();
    const quint64* const dots = gathers.Dots.data();
    const quint8* const starts = gathers.Starts.data();
    const quint8* const within = gathers.Within.data();
    const size_t bytes = gathers.Start.size();
    const int longestRun = gathers.LongestRun;
    for (size_t byte = 0; byte < bytes; ++byte) {
        quint64 window;
        std::memcpy(&window, source + start[byte], sizeof window);
        unsigned taken = _pdep_u32(unsigned(_pext_u64(window, dots[byte])), starts[byte]);
        const unsigned spread = within[byte] & ~unsigned(starts[byte]);
        for (int dot = 1; dot < longestRun; ++dot) taken |= taken << 1 & spread;
        target[byte] = quint8(taken);
    }
}
#endif

}  // namespace

DotBits::DotBits(qint32 width, qint32 height)
    : m_width(qMax(width, 0)),
      m_height(qMax(height, 0)),
      m_bytesPerRow((m_width + 7) / 8),
      m_bytes(std::make_shared<quint8[]>(byteCount())) {}

bool DotBits::operator==(const DotBits& other) const {
    if (m_width != other.m_width || m_height != other.m_height) return false;
    // A step undone and redone puts back the very bytes it took.
    return m_bytes == other.m_bytes ||
           (m_bytes && other.m_bytes &&
            std::equal(m_bytes.get(), m_bytes.get() + byteCount(), other.m_bytes.get()));
}

void DotBits::unshare() {
    std::shared_ptr<quint8[]> own = std::make_shared_for_overwrite<quint8[]>(byteCount());
    std::copy_n(m_bytes.get(), byteCount(), own.get());
    m_bytes = std::move(own);
}

DotBits DotBits::Read(const Surface& surface, qint32 width, qint32 height) {
    DotBits dots(width, height);
    for (qint32 y = 0; y < dots.m_height; ++y)
        for (qint32 x = 0; x < dots.m_width; ++x)
            dots.SetIfBlack(x, y, IsBlackDot(surface.Point(x, y)));
    return dots;
}

DotBits DotBits::Read(const ShownPicture& picture, qint32 width, qint32 height) {
    DotBits dots(width, height);
    const qint32 shownWidth = qMin(dots.m_width, qint32(picture.PixelWidth()));
    for (qint32 y = 0; y < qMin(dots.m_height, qint32(picture.PixelHeight())); ++y) {
        const std::span<const QRgb> pixels = picture.Row(y);
        quint8* const bits = dots.ownRow(y);
        for (qint32 x = 0; x < shownWidth; ++x)
            bits[x / 8] |= quint8(int(IsBlackPixel(pixels[size_t(x)])) << (x % 8));
    }
    return dots;
}

DotBits DotBits::Transposed(Rows sourceRows) const {
    DotBits turned(m_height, m_width);
    const auto sourceRow = [&](qint32 y) {
        return row(sourceRows == Rows::TopDown ? y : m_height - 1 - y);
    };
    // Eight rows of eight dots at a time; rows past the height read as white.
    for (qint32 top = 0; top < m_height; top += 8) {
        const qint32 rowsHere = qMin(8, m_height - top);
        for (qint32 byte = 0; byte < m_bytesPerRow; ++byte) {
            quint64 square = 0;
            for (qint32 i = 0; i < rowsHere; ++i)
                square |= quint64(sourceRow(top + i)[byte]) << (8 * i);
            square = transposedSquare(square);
            const qint32 columnsHere = qMin(8, m_width - 8 * byte);
            for (qint32 j = 0; j < columnsHere; ++j)
                turned.ownRow(8 * byte + j)[top / 8] = quint8(square >> (8 * j));
        }
    }
    return turned;
}

DotBits DotBits::RowsReversed() const {
    DotBits reversed(m_width, m_height);
    for (qint32 y = 0; y < m_height; ++y)
        std::copy_n(row(m_height - 1 - y), m_bytesPerRow, reversed.ownRow(y));
    return reversed;
}

std::optional<QRect> DotBits::BlackBounds() const {
    const auto blank = [this](qint32 y) {
        return std::all_of(row(y), row(y) + m_bytesPerRow, [](quint8 dots) { return dots == 0; });
    };
    qint32 top = 0;
    while (top < m_height && blank(top)) ++top;
    if (top == m_height) return std::nullopt;
    qint32 bottom = m_height - 1;
    while (blank(bottom)) --bottom;
    // A row is read only from its start to the leftmost dot found so far, and from its end to
    // the rightmost: a picture black to its edges is bounded after a byte or two a row.
    qint32 left = m_width;
    qint32 right = -1;
    for (qint32 y = top; y <= bottom; ++y) {
        const quint8* const bytes = row(y);
        for (qint32 byte = 0; byte <= qMin(left / 8, m_bytesPerRow - 1); ++byte) {
            if (!bytes[byte]) continue;
            left = qMin(left, 8 * byte + std::countr_zero(bytes[byte]));
            break;
        }
        for (qint32 byte = m_bytesPerRow - 1; byte >= qMax(right, 0) / 8; --byte) {
            if (!bytes[byte]) continue;
            right = qMax(right, 8 * byte + std::bit_width(bytes[byte]) - 1);
            break;
        }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

DotBits DotBits::Cropped(const QRect& area) const {
    Q_ASSERT(QRect(0, 0, m_width, m_height).contains(area));
    DotBits cropped(area.width(), area.height());
    const qint32 firstByte = area.left() / 8;
    const int shift = area.left() % 8;
    // The last byte's dots past the new width must stay white.
    const int lastBits = cropped.m_width % 8;
    const quint8 lastMask = quint8(lastBits ? (1 << lastBits) - 1 : 0xFF);
    for (qint32 y = 0; y < cropped.m_height; ++y) {
        const quint8* source = row(area.top() + y);
        quint8* target = cropped.ownRow(y);
        for (qint32 byte = 0; byte < cropped.m_bytesPerRow; ++byte) {
            const qint32 from = firstByte + byte;
            const unsigned next = from + 1 < m_bytesPerRow ? source[from + 1] : 0u;
            target[byte] = quint8((source[from] | next << 8) >> shift);
        }
        if (cropped.m_bytesPerRow) target[cropped.m_bytesPerRow - 1] &= lastMask;
    }
    return cropped;
}

void DotBits::Fill(bool black) {
    if (m_bytes.use_count() > 1) unshare();
    std::fill_n(m_bytes.get(), byteCount(), black ? 0xFF : 0);
    // The bits past the width stay clear.
    if (black && m_width % 8)
        for (qint32 y = 0; y < m_height; ++y)
            ownRow(y)[m_bytesPerRow - 1] = quint8((1 << (m_width % 8)) - 1);
}

DotBits DotBits::Resized(qint32 width, qint32 height) const {
    if (width == m_width && height == m_height) return *this;
    DotBits resized(width, height);
    const qint32 keptWidth = qMin(resized.m_width, m_width);
    const qint32 keptBytes = (keptWidth + 7) / 8;
    const quint8 lastMask = quint8(keptWidth % 8 ? (1 << (keptWidth % 8)) - 1 : 0xFF);
    for (qint32 y = 0; y < qMin(resized.m_height, m_height); ++y) {
        std::copy_n(row(y), keptBytes, resized.ownRow(y));
        if (keptBytes) resized.ownRow(y)[keptBytes - 1] &= lastMask;
    }
    return resized;
}

template <typename SampleRow>
void DotBits::sampleRows(DotBits& sampled, std::span<const qint32> rows,
                         SampleRow sampleRow) const {
    for (qint32 y = 0; y < sampled.m_height; ++y) {
        const qint32 source = rows[size_t(y)];
        if (y > 0 && source == rows[size_t(y) - 1]) {
            std::copy_n(sampled.ownRow(y - 1), sampled.m_bytesPerRow, sampled.ownRow(y));
            continue;
        }
        if (quint32(source) < quint32(m_height)) sampleRow(row(source), sampled.ownRow(y));
    }
}

DotBits DotBits::Sampled(std::span<const qint32> columns, std::span<const qint32> rows) const {
    DotBits sampled(qint32(columns.size()), qint32(rows.size()));
#ifdef DOTWRIGHT_BIT_GATHER
    if (gathersFast()) {
        if (const std::optional<ByteGathers> gathers = byteGathers(columns, m_width)) {
            std::vector<quint8> line(size_t(m_bytesPerRow) + 8);
            sampleRows(sampled, rows, [&](const quint8* source, quint8* target) {
                std::copy_n(source, m_bytesPerRow, line.data());
                gatherRow(line.data(), *gathers, target);
            });
            return sampled;
        }
    }
#endif
    // The source row a dot a byte; past its width, where a column outside the image is sent,
    // every dot is white.
    std::vector<quint8> line(size_t(m_bytesPerRow) * 8 + 1);
    // Where each new dot is read in that row, whole bytes of them: the padding dots read white.
    std::vector<qint32> from(size_t(sampled.m_bytesPerRow) * 8, m_width);
    for (size_t x = 0; x < columns.size(); ++x)
        if (quint32(columns[x]) < quint32(m_width)) from[x] = columns[x];
    sampleRows(sampled, rows, [&](const quint8* source, quint8* target) {
        for (qint32 byte = 0; byte < m_bytesPerRow; ++byte)
            std::copy_n(kDotsOfByte[source[byte]].data(), 8, line.data() + 8 * byte);
        const qint32* places = from.data();
        for (qint32 byte = 0; byte < sampled.m_bytesPerRow; ++byte, places += 8) {
            unsigned dots = 0;
            for (int dot = 0; dot < 8; ++dot) dots |= unsigned(line[size_t(places[dot])]) << dot;
            target[byte] = quint8(dots);
        }
    });
    return sampled;
}

QByteArray DotBits::Packed(Rows order) const {
    QByteArray packed(qsizetype(byteCount()), Qt::Uninitialized);
    char* out = packed.data();
    for (qint32 counted = 0; counted < m_height; ++counted) {
        const quint8* bytes = row(order == Rows::TopDown ? counted : m_height - 1 - counted);
        for (qint32 byte = 0; byte < m_bytesPerRow; ++byte)
            *out++ = char(kImageByteOfDots[bytes[byte]]);
    }
    return packed;
}

QString DotBits::Hex(Rows order) const { return HexCodec::UpperDigits(Packed(order)); }
