#include "document/LabelJobScan.h"

#include "document/ByteRuns.h"
#include "document/DataCharacters.h"
#include "document/Numbers.h"

#include <QString>

#include <algorithm>

namespace {

// Far longer than any name or number of a real job; a longer header field is no graphic's.
constexpr qsizetype kMaxHeaderField = 1024;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

constexpr bool isDropped(char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; }
constexpr bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr char upperCase(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
constexpr bool isControlByte(char c) {
    return static_cast<unsigned char>(c) < 0x20 && !isDropped(c);
}

QByteArray withoutDropped(QByteArray field) {
    field.removeIf(isDropped);
    return field;
}

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A count of decimal digits alone, as jobs write them, is read without a string made of it for
// each of a job's graphics; any other form is read as the header's number.
qint64 byteCount(const QByteArray& field) {
    // Fewer than 2^53, so the number reads the same as a double.
    constexpr qsizetype kExactDigits = 15;
    if (!field.isEmpty() && field.size() <= kExactDigits &&
        std::all_of(field.cbegin(), field.cend(), isDigit)) {
        qint64 digits = 0;
        for (const char c : field) digits = 10 * digits + (c - '0');
        return digits;
    }
    const double count = HeaderNumber(field);
    if (!(count > 0)) return 0;
    return count >= 9.0e18 ? qint64(9.0e18) : qint64(count);
}

// The first character of a field that is not dropped, in upper case; 0 when there is none.
char firstKeptCharacter(const QByteArray& field) {
    const auto kept = std::find_if_not(field.cbegin(), field.cend(), isDropped);
    if (kept == field.cend()) return 0;
    return upperCase(*kept);
}

}  // namespace

QString HeaderText(const QByteArray& field) { return QString::fromLatin1(withoutDropped(field)); }

double HeaderNumber(const QByteArray& field) {
    return Numbers::RoundHalfEven(Numbers::LeadingNumber(HeaderText(field)));
}

bool JobScan::IsBareGrf() const {
    return CommandCount == 1 && GraphicCount == 1 && !Graphics.isEmpty() && !Graphics[0].IsField &&
           Graphics[0].CommandStart == 0;
}

qint64 JobScan::LineOf(const JobGraphic& graphic) const {
    return 1 + (LineFeeds > 0 ? graphic.LineFeedsBefore : graphic.ReturnsBefore);
}

void JobScanner::Feed(const char* bytes, qsizetype count) {
    m_piece = bytes;
    m_pieceStart = m_offset;
    qsizetype at = 0;
    while (at < count) {
        switch (m_state) {
        case State::Text:
            at += takeText(bytes + at, count - at);
            continue;
        case State::Data:
            at += takeData(bytes + at, count - at);
            continue;
        case State::Binary:
            at += takeBinary(count - at);
            continue;
        case State::Header:
            at += takeHeader(bytes + at, count - at);
            continue;
        case State::Start:
            takeStart(bytes[at]);
            break;
        case State::CommandName:
            takeCommandName(bytes[at]);
            break;
        case State::PrefixChange:
            takePrefixChange(bytes[at]);
            break;
        }
        ++m_offset;
        ++at;
    }
    countLinesTo(m_offset);
}

// Counts the line ends of the piece being fed up to offset, each byte once.
void JobScanner::countLinesTo(qint64 offset) {
    const char* const from = m_piece + (m_linesCountedTo - m_pieceStart);
    const ByteRuns::LineEnds ends = ByteRuns::CountLineEnds(from, offset - m_linesCountedTo);
    m_scan.LineFeeds += ends.Feeds;
    m_returns += ends.Returns;
    m_linesCountedTo = offset;
}

// Where the next prefix stands in the bytes that start at the offset, with the line ends before
// it counted on the way.
qsizetype JobScanner::findPrefix(const char* bytes, qsizetype count) {
    countLinesTo(m_offset);
    ByteRuns::LineEnds ends;
    const qsizetype before = ByteRuns::FindEither(bytes, count, m_format, m_control, ends);
    m_scan.LineFeeds += ends.Feeds;
    m_returns += ends.Returns;
    m_linesCountedTo = m_offset + before;
    return before;
}

qsizetype JobScanner::takeText(const char* bytes, qsizetype count) {
    qsizetype before = findPrefix(bytes, count);
    m_offset += before;
    if (before == count) return count;
    if (beginsPlainText(bytes + before, count - before)) {
        const qsizetype passed = passPlainCommands(bytes + before, count - before);
        const qsizetype next = findPrefix(bytes + before + passed, count - before - passed);
        before += passed + next;
        m_offset += next;
        if (before == count) return count;
    }
    beginCommand(bytes[before] == m_format, bytes[before] == m_control);
    ++m_offset;
    return before + 1;
}

// Whether the bytes begin a stretch of text worth counting a block at a time: a long one whose
// first command is plain (no C, D or G after its prefix), as a label's fields are.
bool JobScanner::beginsPlainText(const char* bytes, qsizetype count) const {
    constexpr qsizetype kLeastBlockText = 256;
    if (count < kLeastBlockText) return false;
    const char letter = char(bytes[1] | 0x20);
    return letter != 'c' && letter != 'd' && letter != 'g' && !isPrefix(bytes[1]);
}

// Counts the plain commands from the offset, where a prefix stands, and the line ends among
// them, a block of bytes at a time; returns how many bytes it passed.
qsizetype JobScanner::passPlainCommands(const char* bytes, qsizetype count) {
    const ByteRuns::PlainCommands plain =
        ByteRuns::LeadingPlainCommands(bytes, count, m_format, m_control);
    countLinesTo(m_offset);
    m_scan.CommandCount += plain.Commands;
    m_scan.LineFeeds += plain.Ends.Feeds;
    m_returns += plain.Ends.Returns;
    m_offset += plain.Length;
    m_linesCountedTo = m_offset;
    return plain.Length;
}

qsizetype JobScanner::takeData(const char* bytes, qsizetype count) {
    // The digits of a ~DG's total hold no prefix, unless the job made a digit or a dropped
    // character one, so they are counted before the prefix is looked for.
    qsizetype passed = 0;
    if (m_hexDigitsLeft > 0 && !isPrefixAmongDigits()) {
        countLinesTo(m_offset);
        const ByteRuns::DigitRun digits = countHexDigits(bytes, count);
        passed = digits.Length;
        m_classifier.PassOverDigits(bytes, passed);
        m_offset += passed;
        // Digits alone hold no line end.
        if (digits.Digits == passed) m_linesCountedTo = m_offset;
    }
    const qsizetype rest = findPrefix(bytes + passed, count - passed);
    classifyData(bytes + passed, rest);
    m_offset += rest;
    const qsizetype before = passed + rest;
    if (before == count) return count;
    m_graphic.DataEnd = m_offset;
    endGraphic();
    beginCommand(bytes[before] == m_format, bytes[before] == m_control);
    ++m_offset;
    return before + 1;
}

// Data bytes that hold no prefix, from the offset. What the total's digits take needs no
// classifying beyond the head, and once the total is complete the data is plain hex.
void JobScanner::classifyData(const char* bytes, qsizetype count) {
    const qsizetype counted = m_hexDigitsLeft > 0 ? countHexDigits(bytes, count).Length : 0;
    m_classifier.PassOverDigits(bytes, counted);
    if (m_hexDataEnd < 0) m_classifier.Feed(bytes + counted, count - counted);
}

bool JobScanner::isPrefixAmongDigits() const {
    using DataCharacters::Kind;
    const auto amongDigits = [](char c) {
        const Kind kind = DataCharacters::ClassOf(c).kind;
        return kind == Kind::Digit || kind == Kind::Dropped;
    };
    return amongDigits(m_format) || amongDigits(m_control);
}

// A printer reads a ~DG's plain hex data up to the total's count of digits and skips what
// follows up to the next command. Returns how many of the bytes are digits or dropped
// characters before the total ends or another character comes, and how many are digits.
ByteRuns::DigitRun JobScanner::countHexDigits(const char* bytes, qsizetype count) {
    // Fewer bytes than digits left cannot end the total, so such runs are passed over whole;
    // the digit that ends it is found one by one.
    ByteRuns::DigitRun passed;
    while (m_hexDigitsLeft > 1 && passed.Length < count) {
        const qsizetype chunk = qsizetype(qMin<qint64>(count - passed.Length, m_hexDigitsLeft - 1));
        const ByteRuns::DigitRun run = ByteRuns::LeadingDigitRun(bytes + passed.Length, chunk);
        m_hexDigitsLeft -= run.Digits;
        passed.Length += run.Length;
        passed.Digits += run.Digits;
        if (run.Length < chunk) {
            m_hexDigitsLeft = 0;
            return passed;
        }
    }
    for (; passed.Length < count; ++passed.Length) {
        const DataCharacters::Kind kind = DataCharacters::ClassOf(bytes[passed.Length]).kind;
        if (kind == DataCharacters::Kind::Dropped) continue;
        if (kind != DataCharacters::Kind::Digit) {
            m_hexDigitsLeft = 0;
            return passed;
        }
        ++passed.Digits;
        if (--m_hexDigitsLeft == 0) {
            m_hexDataEnd = m_offset + ++passed.Length;
            return passed;
        }
    }
    return passed;
}

qsizetype JobScanner::takeBinary(qsizetype count) {
    const qsizetype taken = qsizetype(qMin<qint64>(m_binaryLeft, count));
    m_offset += taken;
    m_binaryLeft -= taken;
    if (m_binaryLeft == 0) {
        m_graphic.DataEnd = m_offset;
        endGraphic();
    }
    return taken;
}

void JobScanner::takeStart(char c) {
    // Each byte either goes on with the mark or ends the start, so the mark's length is the
    // offset here.
    if (m_bomLength < 3 && c == kByteOrderMark[m_bomLength]) {
        ++m_bomLength;
        return;
    }
    m_state = State::Text;
    const bool beforeFirstCommand = m_bomLength == 0 || m_bomLength == 3;
    // A control byte may stand for the control prefix of the job's first command.
    if (beforeFirstCommand && isControlByte(c) && !isPrefix(c)) return beginCommand(false, true);
    if (isPrefix(c)) beginCommand(c == m_format, c == m_control);
}

void JobScanner::beginCommand(bool format, bool control) {
    m_state = State::CommandName;
    m_graphic = JobGraphic();
    m_graphic.CommandStart = m_offset;
    countLinesTo(m_offset);
    m_graphic.LineFeedsBefore = m_scan.LineFeeds;
    m_graphic.ReturnsBefore = m_returns;
    m_nameLetter = 0;
    m_formatCommand = format;
    m_controlCommand = control;
}

void JobScanner::takeCommandName(char c) {
    if (isPrefix(c)) return beginCommand(c == m_format, c == m_control);
    const char upper = upperCase(c);
    if (m_nameLetter == 0) {
        // A prefix before anything but a letter starts no command.
        if (!isLetter(c)) return void(m_state = State::Text);
        ++m_scan.CommandCount;
        m_nameLetter = upper;
        return;
    }
    m_state = State::Text;
    if (m_nameLetter == 'C' && (upper == 'C' || upper == 'D' || upper == 'T')) {
        m_changedPrefix = upper;
        m_state = State::PrefixChange;
    } else if (m_nameLetter == 'D' && upper == 'G' && m_controlCommand) {
        beginGraphic(false);
    } else if (m_nameLetter == 'G' && upper == 'F' && m_formatCommand) {
        beginGraphic(true);
    }
}

void JobScanner::takePrefixChange(char c) {
    m_state = State::Text;
    if (c == '\r' || c == '\n') return;
    if (m_changedPrefix == 'C') m_format = c;
    else if (m_changedPrefix == 'T') m_control = c;
    else m_delimiter = c;
}

void JobScanner::beginGraphic(bool isField) {
    m_graphic.IsField = isField;
    for (QByteArray& field : m_fields) field.truncate(0);
    m_field = 0;
    m_fieldCount = isField ? 4 : 3;
    m_state = State::Header;
}

// The bytes up to the next delimiter or prefix go to the field being read, as long as it is not
// too long for a graphic's.
qsizetype JobScanner::takeHeader(const char* bytes, qsizetype count) {
    qsizetype end = 0;
    while (end < count && bytes[end] != m_delimiter && !isPrefix(bytes[end])) ++end;
    QByteArray& field = m_fields[m_field];
    const qsizetype room = kMaxHeaderField - field.size();
    if (end > room) {
        field.append(bytes, room);
        m_offset += room + 1;
        m_state = State::Text;
        return room + 1;
    }
    field.append(bytes, end);
    m_offset += end;
    if (end == count) return count;
    const char c = bytes[end];
    if (isPrefix(c)) beginCommand(c == m_format, c == m_control);
    else if (++m_field == m_fieldCount) beginData();
    ++m_offset;
    return end + 1;
}

void JobScanner::beginData() {
    m_graphic.DataStart = m_offset + 1;
    m_classifier = {};
    m_hexDigitsLeft = 0;
    m_hexDataEnd = -1;
    m_state = State::Data;
    if (!m_graphic.IsField) {
        m_hexDigitsLeft = 2 * qMin(byteCount(m_fields[1]), qint64(1) << 60);
        m_graphic.NameField = m_fields[0];
        m_graphic.TotalField = m_fields[1];
        m_graphic.RowWidthField = m_fields[2];
        return;
    }
    m_graphic.TotalField = m_fields[2];
    m_graphic.RowWidthField = m_fields[3];
    const char type = firstKeptCharacter(m_fields[0]);
    if (type == 0 || type == 'A') return;
    if (type != 'B' && type != 'C') {
        m_state = State::Text;
        return;
    }
    m_graphic.Encoding = type == 'B' ? DataEncoding::Binary : DataEncoding::Compressed;
    m_binaryLeft = byteCount(m_fields[1]);
    m_state = State::Binary;
    if (m_binaryLeft == 0) {
        m_graphic.DataEnd = m_graphic.DataStart;
        endGraphic();
    }
}

void JobScanner::endGraphic() {
    m_state = State::Text;
    if (m_hexDataEnd >= 0) m_graphic.DataEnd = m_hexDataEnd;
    else if (m_graphic.Encoding == DataEncoding::Hex) m_graphic.Encoding = m_classifier.Result();
    m_hexDataEnd = -1;
    if (m_graphic.IsField) m_graphic.FieldNumber = ++m_fieldsFound;
    m_graphic.Place = ++m_scan.GraphicCount;
    if (m_filter && !m_filter(m_graphic)) return;
    ++m_scan.KeptCount;
    if (m_scan.Graphics.size() < JobScan::kMaxListed) m_scan.Graphics.append(m_graphic);
}

JobScan JobScanner::Finish() {
    if (m_state == State::Data || m_state == State::Binary) {
        m_graphic.DataEnd = m_offset;
        endGraphic();
    }
    return std::move(m_scan);
}

JobScan ScanLabelJobText(const QByteArray& text, JobGraphicFilter filter) {
    JobScanner scanner(std::move(filter));
    scanner.Feed(text.constData(), text.size());
    return scanner.Finish();
}
