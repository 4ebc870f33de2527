#include "document/GrfParser.h"

#include "document/ImageLimit.h"
#include "document/Numbers.h"

#include <algorithm>

namespace {

// Far more than any field of a real file holds; a longer name or number field stops the parse.
constexpr qsizetype kMaxFieldLength = 16 * 1024 * 1024;
// More data characters than any image within 600 x 600 dots can have.
constexpr qint64 kMaxKeptData = 1024 * 1024;

const QString kBadHeader = QStringLiteral("Invalid file header. Expected ~DG.");
const QString kBadSize = QStringLiteral("Invalid internal file size.");
const QString kTooLarge = QStringLiteral("GRF size over 600x600.");

constexpr bool isDropped(char c) { return c == '\r' || c == '\n' || c == ' '; }

// The characters that stay once line ends and blanks are dropped.
qint64 keptCount(const char* bytes, qsizetype count) {
    qint64 kept = 0;
    for (qsizetype i = 0; i < count; ++i) kept += !isDropped(bytes[i]);
    return kept;
}

}  // namespace

void GrfParser::Feed(const char* bytes, qsizetype count) {
    for (qsizetype i = 0; i < count && !m_gaveUp; ++i) {
        // The data field runs to the end of the text.
        if (m_field == Field::Data) return takeData(bytes + i, count - i);
        if (!isDropped(bytes[i])) take(bytes[i]);
    }
}

void GrfParser::takeData(const char* bytes, qsizetype count) {
    const char* const end = bytes + count;
    while (bytes < end) {
        // Data past what is kept is only counted, so a huge file goes by quickly.
        if (m_dataLength >= kMaxKeptData) {
            m_dataLength += keptCount(bytes, end - bytes);
            return;
        }
        // Kept in whole runs between the dropped characters.
        const char* const keptEnd = qMin(end, bytes + (kMaxKeptData - m_dataLength));
        const char* const runEnd = std::find_if(bytes, keptEnd, isDropped);
        m_data.append(bytes, runEnd - bytes);
        m_dataLength += runEnd - bytes;
        bytes = std::find_if_not(runEnd, end, isDropped);
    }
}

void GrfParser::keep(QByteArray& field, char c) {
    if (field.size() >= kMaxFieldLength) {
        m_fieldTooLong = true;
        m_gaveUp = true;
        return;
    }
    field += c;
}

void GrfParser::take(char c) {
    ++m_position;
    if (m_position <= 3) {
        m_head += c;
        if (c == ',') m_commaInHead = true;
        if (m_position == 3 && m_commaInHead) m_gaveUp = true;
        return;
    }
    switch (m_field) {
    case Field::Name:
        if (c == ',') m_field = Field::Total;
        else keep(m_nameField, c);
        break;
    case Field::Total:
        if (c == ',') m_field = Field::RowWidth;
        else keep(m_total, c);
        break;
    case Field::RowWidth:
        if (c == ',') m_field = Field::Data;
        else keep(m_rowWidth, c);
        break;
    case Field::Data:
        Q_UNREACHABLE();
    }
}

GrfParseResult GrfParser::Finish() const {
    GrfParseResult result;
    if (m_head.toUpper() != "~DG") result.Messages << kBadHeader;
    result.Stopped = true;
    if (m_commaInHead || m_fieldTooLong || m_field == Field::Name) return result;

    GrfRecord record;
    record.InternalName = QString::fromLatin1(m_nameField);
    if (record.InternalName.size() >= 2 && record.InternalName[1] == u':') {
        record.DeviceCode = record.InternalName.left(2);
        record.InternalName.remove(0, 2);
    }
    if (m_field == Field::Total) return result;
    const std::optional<qint32> total = Numbers::ToInt32(Numbers::LeadingNumber(QString::fromLatin1(m_total)));
    if (!total) return result;
    if (m_field == Field::RowWidth) return result;
    const std::optional<qint16> rowWidth =
        Numbers::ToInt16(Numbers::LeadingNumber(QString::fromLatin1(m_rowWidth)));
    if (!rowWidth) return result;

    if (double(m_dataLength) / 2 != double(*total)) result.Messages << kBadSize;
    const qint32 width = 8 * qint32(*rowWidth);
    if (width > 32767 || width < -32768) return result;
    // A row width below 1 gives no image: the parse stops as for a width of 0.
    if (*rowWidth < 1) return result;
    const std::optional<qint16> height = Numbers::ToInt16(double(m_dataLength) * 4 / width);
    if (!height) return result;
    if (!Functions::WithinImageLimit(width, *height))
        result.Messages << kTooLarge;
    result.Stopped = false;
    if (!result.Messages.isEmpty()) return result;

    record.HexData = QString::fromLatin1(m_data);
    record.DataBytes = *total;
    record.BytesPerRow = *rowWidth;
    record.ImageWidth = width;
    record.ImageHeight = *height;
    result.Record = record;
    return result;
}

GrfParseResult ParseGrfText(const QByteArray& text) {
    GrfParser parser;
    parser.Feed(text.constData(), text.size());
    return parser.Finish();
}
