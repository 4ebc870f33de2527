/*
 * Turns the header fields that a scan kept of a job's graphic into what a list shows of it: a
 * name, an encoding in words and a size in dots. The filter made from a search text is handed to
 * the scanner, which calls it once for each graphic it finishes, so it compares in reused buffers.
 */
#include "document/JobGraphicInfo.h"

#include "document/ImageLimit.h"
#include "document/Numbers.h"

#include <QLatin1StringView>

#include <algorithm>
#include <charconv>

namespace {

constexpr char kFieldName[] = "Graphic field ";  // and its number

constexpr bool isDropped(char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; }

// Matches a graphic against the text without making a string for each: a job may hold
// millions of graphics.
class NameOrPlace {
public:
    // A character outside Latin-1 is lost in m_text, which the comparison with the original text
    // reveals; such a text then matches nothing. An empty text would count as digits, but
    // NameOrPlaceFilter keeps it out.
    explicit NameOrPlace(const QString& text)
        : m_text(text.toLatin1()), m_latin1(QString::fromLatin1(m_text) == text) {
        m_digits = std::all_of(m_text.cbegin(), m_text.cend(),
                               [](char c) { return c >= '0' && c <= '9'; });
    }

    // Digits are tried on the place first, then on the name: "12" keeps places 12, 112 and 120,
    // and also "Graphic field 12".
    bool operator()(const JobGraphic& graphic) {
        if (m_digits && numberHolds(graphic.Place)) return true;
        if (!m_latin1) return false;
        m_name.truncate(0);
        if (graphic.IsField) {
            m_name += kFieldName;
            m_name += decimal(graphic.FieldNumber);
        } else {
            for (const char c : graphic.NameField)
                if (!isDropped(c)) m_name += c;
        }
        return nameHolds(QLatin1StringView(m_name.constData(), m_name.size()));
    }

private:
    bool nameHolds(QLatin1StringView name) const {
        return name.contains(QLatin1StringView(m_text), Qt::CaseInsensitive);
    }
    bool numberHolds(qint64 number) { return nameHolds(decimal(number)); }
    QLatin1StringView decimal(qint64 number) {
        // The returned view points into m_digitBuffer and holds until the next call. A qint64
        // takes at most 20 characters with its sign.
        const char* const end =
            std::to_chars(std::begin(m_digitBuffer), std::end(m_digitBuffer), number).ptr;
        return QLatin1StringView(m_digitBuffer, end);
    }

    QByteArray m_text;
    bool m_latin1 = false;
    bool m_digits = false;
    QByteArray m_name;
    char m_digitBuffer[24] = {};
};

}  // namespace

QString JobGraphicName(const JobGraphic& graphic) {
    if (graphic.IsField) return QLatin1String(kFieldName) + QString::number(graphic.FieldNumber);
    return HeaderText(graphic.NameField);
}

QString JobGraphicEncodingText(DataEncoding encoding) {
    switch (encoding) {
    case DataEncoding::Hex: return QStringLiteral("hex");
    case DataEncoding::Repeat: return QStringLiteral("repeat compressed");
    case DataEncoding::Base64: return QStringLiteral("B64");
    case DataEncoding::Zlib64: return QStringLiteral("Z64");
    case DataEncoding::Binary: return QStringLiteral("binary");
    case DataEncoding::Compressed: return QStringLiteral("compressed binary");
    }
    Q_UNREACHABLE();
}

JobGraphicSize JobGraphicHeaderSize(const JobGraphic& graphic) {
    const double rowWidth = HeaderNumber(graphic.RowWidthField);
    // Put as a negation so that a NaN is turned away too. A total of 1000 with rows of 10 bytes
    // gives 80 x 100 dots.
    if (!(rowWidth >= 1 && rowWidth < 1e9)) return {};
    const double height = Numbers::RoundHalfEven(HeaderNumber(graphic.TotalField) / rowWidth);
    return {qint64(8 * rowWidth), qAbs(height) < 1e15 ? qint64(height) : 0};
}

bool JobGraphicTooLarge(const JobGraphic& graphic) {
    const JobGraphicSize size = JobGraphicHeaderSize(graphic);
    return !Functions::WithinImageLimit(double(size.Width), double(size.Height));
}

JobGraphicFilter NameOrPlaceFilter(const QString& text) {
    const QString trimmed = text.trimmed();
    // An empty filter makes the scanner skip the test and keep the graphic.
    if (trimmed.isEmpty()) return {};
    return NameOrPlace(trimmed);
}
