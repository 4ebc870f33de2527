/*
 * Turns the bytes of a printer's directory answer into a sorted list of graphics and free memory.
 * Feed() splits the stream into frames and lines, takeLine() matches each line against three
 * patterns, and what it finds waits in the frame's own lists until ETX moves it to the kept ones.
 * A frame cut off half way therefore adds nothing. Listing() can be asked at any time, but it does
 * not tell of an open frame or dropped graphics; Cut() and TooMany() do.
 */
#include "printer/GraphicListing.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;
// Longer than any line of a directory answer.
constexpr qsizetype kLongestLine = 256;
constexpr qsizetype kMostGraphics = 100000;

const QRegularExpression& sectionLine() {
    static const QRegularExpression line(QStringLiteral("^\\s*DIR\\s+([REBA]):\\s*$"));
    return line;
}

// Blanks may pad the name and zeros the size: "* LOGO    .GRF 0012345" gives LOGO and 12345.
// Fifteen digits at most fit a qint64.
const QRegularExpression& graphicLine() {
    static const QRegularExpression line(
        QStringLiteral("^\\s*\\*\\s*([A-Za-z0-9_]{1,8})\\s*\\.\\s*GRF\\s+(\\d{1,15})(\\s.*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return line;
}

const QRegularExpression& freeLine() {
    static const QRegularExpression line(
        QStringLiteral("^\\s*-?\\s*(\\d{1,15})\\s+bytes\\s+free\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return line;
}

}  // namespace

bool GraphicListing::Lists(const StoredGraphicName& name) const {
    return std::any_of(Graphics.cbegin(), Graphics.cend(),
                       [&name](const StoredGraphic& graphic) { return graphic.Name == name; });
}

QStringList GraphicListing::Lines() const {
    QStringList lines;
    for (const StoredGraphic& graphic : Graphics)
        lines << graphic.Name.Text() + u' ' + QString::number(graphic.Bytes);
    for (const DeviceMemory& memory : Free)
        lines << QStringLiteral("bytes free %1 %2").arg(memory.Device).arg(memory.FreeBytes);
    return lines;
}

void ListingReader::Feed(QByteArrayView bytes) {
    for (const char c : bytes) {
        // STX starts afresh even inside an open frame, so an unfinished frame's lines are lost and
        // cannot mix with the next one's.
        if (c == kStx) {
            m_inFrame = true;
            m_line.clear();
            m_lineTooLong = false;
            m_device.clear();
            m_frameGraphics.clear();
            m_frameFree.clear();
            m_frameHasSection = false;
        } else if (!m_inFrame) {
            continue;
        } else if (c == kEtx) {
            // The last line may end at ETX without a line break.
            takeLine();
            m_inFrame = false;
            if (!m_frameHasSection) continue;
            m_graphics += m_frameGraphics;
            m_free += m_frameFree;
            m_sectionClosed = true;
        } else if (c == '\n' || c == '\r') {
            // CR LF ends a line twice; the second one is empty and matches no pattern.
            takeLine();
        } else if (m_line.size() < kLongestLine) {
            m_line += c;
        } else {
            m_lineTooLong = true;
        }
    }
}

void ListingReader::takeLine() {
    const QString line = QString::fromLatin1(m_line);
    const bool tooLong = m_lineTooLong;
    m_line.clear();
    m_lineTooLong = false;
    if (tooLong) return;
    if (const QRegularExpressionMatch section = sectionLine().match(line); section.hasMatch()) {
        m_device = section.captured(1) + u':';
        m_frameHasSection = true;
        return;
    }
    if (m_device.isEmpty()) return;
    if (const QRegularExpressionMatch graphic = graphicLine().match(line); graphic.hasMatch()) {
        // Counts the kept graphics and this frame's together: the 100000th is stored, the next
        // sets the flag, which then stays set.
        m_tooMany = m_tooMany || m_graphics.size() + m_frameGraphics.size() >= kMostGraphics;
        if (!m_tooMany)
            m_frameGraphics.append(
                {{m_device, graphic.captured(1)}, graphic.captured(2).toLongLong()});
        return;
    }
    if (const QRegularExpressionMatch free = freeLine().match(line); free.hasMatch())
        m_frameFree.append({m_device, free.captured(1).toLongLong()});
}

bool ListingReader::MayBeWhole() const { return m_sectionClosed && !m_inFrame; }

std::optional<GraphicListing> ListingReader::Listing() const {
    if (!m_sectionClosed) return std::nullopt;
    GraphicListing listing{m_graphics, m_free};
    std::stable_sort(listing.Graphics.begin(), listing.Graphics.end(),
                     [](const StoredGraphic& one, const StoredGraphic& other) {
                         return one.Name < other.Name;
                     });
    return listing;
}
