/*
 * Splits a GRF text into name, total, row width and data as its characters arrive, then checks the
 * parts and works out the image's size. The fields before the data are gathered character by
 * character, a comma ending each; everything after the third comma goes straight to the data
 * decoder. Numbers are judged only at the end, where a failed check either stops the parse or adds
 * a message and lets the checks go on.
 */
#include "document/GrfParser.h"

#include "document/ImageLimit.h"
#include "document/Numbers.h"

namespace {

// Far more than any field of a real file holds; a longer name or number field stops the parse.
constexpr qsizetype kMaxFieldLength = 16 * 1024 * 1024;

const QString kBadHeader = QStringLiteral("Invalid file header. Expected ~DG.");
const QString kBadSize = QStringLiteral("Invalid internal file size.");
const QString kTooLarge = QStringLiteral("GRF size over 600x600.");
const QString kBadData = QStringLiteral("Invalid compressed data.");

constexpr bool isDropped(char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; }

std::optional<qint32> totalOf(const QByteArray& field) {
    return Numbers::ToInt32(Numbers::LeadingNumber(QString::fromLatin1(field)));
}

std::optional<qint16> rowWidthOf(const QByteArray& field) {
    return Numbers::ToInt16(Numbers::LeadingNumber(QString::fromLatin1(field)));
}

}  // namespace

void GrfParser::Feed(const char* bytes, qsizetype count) {
    for (qsizetype i = 0; i < count && !m_gaveUp; ++i) {
        // The data field runs to the end of the text.
        if (m_field == Field::Data) return m_data->Feed(bytes + i, count - i);
        // Dropped characters do not count as positions, so a header broken by a line end is still
        // read as "~DG".
        if (!isDropped(bytes[i])) take(bytes[i]);
    }
}

// Repeat data fills rows, and compressed data is decoded no further than the total.
void GrfParser::startData() {
    m_field = Field::Data;
    // A number that cannot be read becomes 0 here only so that the data can be fed; Finish stops
    // on that same field before it looks at the data.
    m_data.emplace(rowWidthOf(m_rowWidth).value_or(0), totalOf(m_total).value_or(0));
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
        // A comma in the first or second place still waits for the third character, so that Finish
        // compares a full head.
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
        if (c == ',') startData();
        else keep(m_rowWidth, c);
        break;
    case Field::Data:
        // Feed hands over the data itself once startData has run, so no data character comes here.
        Q_UNREACHABLE();
    }
}

GrfParseResult GrfParser::Finish() const {
    GrfParseResult result;
    if (m_head.toUpper() != "~DG") result.Messages << kBadHeader;
    // Set before the checks, so each early return below reports a stop. A wrong header alone does
    // not stop the parse.
    result.Stopped = true;
    if (m_commaInHead || m_fieldTooLong || m_field == Field::Name) return result;

    GrfRecord record;
    record.InternalName = QString::fromLatin1(m_nameField);
    // "R:LOGO" is split into the device code "R:" and the name "LOGO".
    if (record.InternalName.size() >= 2 && record.InternalName[1] == u':') {
        record.DeviceCode = record.InternalName.left(2);
        record.InternalName.remove(0, 2);
    }
    if (m_field == Field::Total) return result;
    const std::optional<qint32> total = totalOf(m_total);
    if (!total) return result;
    if (m_field == Field::RowWidth) return result;
    const std::optional<qint16> rowWidth = rowWidthOf(m_rowWidth);
    if (!rowWidth) return result;

    const DecodedData data = m_data->Finish();
    // Undecodable data gets this message and no size message. Halving as a double keeps an odd
    // count from matching: 161 digits make 80.5 bytes, not 80.
    if (data.Undecodable) result.Messages << kBadData;
    else if (double(data.Digits) / 2 != double(*total)) result.Messages << kBadSize;
    // Data that cannot be decoded has no size of its own: the total stands for it.
    const double digits = data.Undecodable ? 2.0 * *total : double(data.Digits);
    const qint32 width = 8 * qint32(*rowWidth);
    if (width > 32767 || width < -32768) return result;
    // A row width below 1 gives no image: the parse stops as for a width of 0.
    if (*rowWidth < 1) return result;
    // A digit is four dots: 1600 digits at 10 bytes per row give 6400 / 80 = 80 rows. The double
    // keeps a huge digit count from overflowing before the range check.
    const std::optional<qint16> height = Numbers::ToInt16(digits * 4 / width);
    if (!height) return result;
    if (!Functions::WithinImageLimit(width, *height))
        result.Messages << kTooLarge;
    result.Stopped = false;
    // The text was parsed to its end, but a single message is enough to withhold the record.
    if (!result.Messages.isEmpty()) return result;

    record.HexData = QString::fromLatin1(data.Hex);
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
