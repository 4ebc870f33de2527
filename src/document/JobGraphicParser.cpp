#include "document/JobGraphicParser.h"

#include "document/HexCodec.h"

namespace {

// Data in a format that is not read, which is no fault of the data.
const QString kFormatCNotRead = QStringLiteral("Graphic field format C is not supported.");

// A job with its own delimiter may hold commas in a field; in the GRF text they would split it.
void feedField(GrfParser& parser, QByteArray field) {
    field.replace(",", "");
    parser.Feed(field.constData(), field.size());
    parser.Feed(",", 1);
}

}  // namespace

JobGraphicParser::JobGraphicParser(const JobGraphic& graphic) : m_graphic(graphic) {
    m_parser.Feed("~DG", 3);
    feedField(m_parser, m_graphic.IsField ? QByteArray() : m_graphic.NameField);
    feedField(m_parser, m_graphic.TotalField);
    feedField(m_parser, m_graphic.RowWidthField);
}

void JobGraphicParser::Feed(const char* bytes, qsizetype count) {
    if (m_graphic.Encoding != DataEncoding::Binary) return m_parser.Feed(bytes, count);
    char hex[8192];
    while (count > 0 && m_parser.NeedsMore()) {
        const qsizetype piece = qMin<qsizetype>(count, sizeof hex / 2);
        HexCodec::WriteUpperDigits(QByteArrayView(bytes, piece), hex);
        m_parser.Feed(hex, 2 * piece);
        bytes += piece;
        count -= piece;
    }
}

bool JobGraphicParser::NeedsMore() const {
    return m_graphic.Encoding != DataEncoding::Compressed && m_parser.NeedsMore();
}

GrfParseResult JobGraphicParser::Finish() const {
    if (m_graphic.Encoding != DataEncoding::Compressed) return m_parser.Finish();
    GrfParseResult refused;
    refused.Messages << kFormatCNotRead;
    return refused;
}

GrfParseResult ParseJobGraphic(const QByteArray& job, const JobGraphic& graphic) {
    JobGraphicParser parser(graphic);
    const qint64 start = qMin<qint64>(graphic.DataStart, job.size());
    parser.Feed(job.constData() + start,
                qsizetype(qMin<qint64>(graphic.DataEnd, job.size()) - start));
    return parser.Finish();
}
