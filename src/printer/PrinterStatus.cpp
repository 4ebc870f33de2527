/*
 * Gathers a printer's status from frames between STX and ETX and puts it into words. Feed() cuts
 * the stream into frames, and takeFrame() tells them apart by their fields and keeps the latest of
 * each kind, so they may come in any order. Status() turns the kept frames into a PrinterStatus
 * with a host part, an identity part or both; the PrinterStatus methods only read those parts and
 * cope with either one missing.
 */
#include "printer/PrinterStatus.h"

#include "document/OneLineText.h"

namespace {

constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;
// Longer than any known frame: anything longer is noise, not a frame held open for ever.
constexpr qsizetype kLongestFrame = 256;

bool allDigits(const QByteArray& field) {
    const QByteArray digits = field.trimmed();
    if (digits.isEmpty()) return false;
    for (const char c : digits)
        if (c < '0' || c > '9') return false;
    return true;
}

bool digitFields(const QList<QByteArray>& fields) {
    for (const QByteArray& field : fields)
        if (!allDigits(field)) return false;
    return true;
}

// Only "1" counts as set; "0" and even "01" do not.
bool isSet(const QByteArray& field) { return field.trimmed() == "1"; }

bool knownDotsPerMm(int dotsPerMm) {
    return dotsPerMm == 6 || dotsPerMm == 8 || dotsPerMm == 12 || dotsPerMm == 24;
}

QString shown(const QByteArray& field) { return OneLineText(QString::fromLatin1(field.trimmed())); }

QString yesNo(bool set) { return set ? QStringLiteral("yes") : QStringLiteral("no"); }

struct Flag {
    const char* words;
    bool PrinterStatus::HostStatus::*field;
};
// The one list behind Problems(), Ready() and KeyLines(): an entry added here counts as a problem
// when set, and the order is the order shown.
constexpr Flag kFlags[] = {
    {"paper out", &PrinterStatus::HostStatus::PaperOut},
    {"paused", &PrinterStatus::HostStatus::Paused},
    {"head open", &PrinterStatus::HostStatus::HeadOpen},
    {"ribbon out", &PrinterStatus::HostStatus::RibbonOut},
    {"too cold", &PrinterStatus::HostStatus::TooCold},
    {"too hot", &PrinterStatus::HostStatus::TooHot},
};

}  // namespace

void StatusReplyReader::Feed(QByteArrayView bytes) {
    for (const char c : bytes) {
        // A new STX drops an unfinished frame.
        if (c == kStx) {
            m_frame.clear();
            m_inFrame = true;
        } else if (!m_inFrame) {
            continue;
        } else if (c == kEtx) {
            takeFrame(m_frame);
            m_inFrame = false;
        } else if (m_frame.size() < kLongestFrame) {
            m_frame += c;
        } else {
            // Gives up the whole frame; its remaining bytes are skipped until the next STX.
            m_inFrame = false;
        }
    }
}

void StatusReplyReader::takeFrame(const QByteArray& frame) {
    const QList<QByteArray> fields = frame.split(',');
    // The count picks the kind, but a 12-field frame with text in it goes on to the last test,
    // which wants 6, 8, 12 or 24 in the third field; toInt() gives 0 for text.
    if (fields.size() == 12 && digitFields(fields)) m_flags = fields;
    else if (fields.size() == 11 && digitFields(fields)) m_memory = fields;
    else if (fields.size() == 2 && digitFields(fields)) m_hostEnd = true;
    else if (fields.size() >= 4 && knownDotsPerMm(fields[2].trimmed().toInt())) m_identity = fields;
}

bool StatusReplyReader::Complete() const {
    // This needs all four frames, though Status() can already report from fewer.
    return m_flags && m_memory && m_hostEnd && m_identity;
}

std::optional<PrinterStatus> StatusReplyReader::Status() const {
    PrinterStatus status;
    // The host part draws on both frames, so one alone gives none. The field counts checked in
    // takeFrame() keep these indexes in range, and the values must follow the member order of
    // HostStatus.
    if (m_flags && m_memory) {
        const QList<QByteArray>& flags = *m_flags;
        const QList<QByteArray>& memory = *m_memory;
        status.Host = PrinterStatus::HostStatus{
            isSet(flags[1]),  isSet(flags[2]),  isSet(memory[2]),           isSet(memory[3]),
            isSet(flags[10]), isSet(flags[11]), memory[10].trimmed().toInt()};
    }
    // A fifth field is optional: with four, Options stays empty.
    if (m_identity) {
        const QList<QByteArray>& identity = *m_identity;
        status.Printer = PrinterStatus::Identity{
            shown(identity[0]), shown(identity[1]), identity[2].trimmed().toInt(),
            identity.size() > 4 ? shown(identity[4]) : QString()};
    }
    if (!status.Host && !status.Printer) return std::nullopt;
    return status;
}

QString PrinterStatus::Description() const {
    QStringList lines;
    if (Printer) {
        QString identity = QStringLiteral("%1, firmware %2, %3 dots per mm")
                               .arg(Printer->Model, Printer->Firmware)
                               .arg(Printer->DotsPerMm);
        if (!Printer->Options.isEmpty()) identity += QStringLiteral(", options ") + Printer->Options;
        lines << identity;
    }
    if (Host) lines << QStringLiteral("Graphics stored: %1").arg(Host->GraphicsStored);
    return lines.join(u'\n');
}

QStringList PrinterStatus::Problems() const {
    QStringList problems;
    if (Host)
        for (const Flag& flag : kFlags)
            if ((*Host).*flag.field) problems << QString::fromLatin1(flag.words);
    return problems;
}

std::optional<bool> PrinterStatus::Ready() const {
    // No host part means not known, which differs from ready, though Problems() is empty in both
    // cases.
    if (!Host) return std::nullopt;
    return Problems().isEmpty();
}

QString PrinterStatus::Text() const {
    QStringList problems = Problems();
    if (problems.isEmpty()) return Description();
    // The list is not empty here. "paper out" and "head open" become "Paper out, head open".
    problems.first()[0] = problems.first()[0].toUpper();
    const QString description = Description();
    return (description.isEmpty() ? QString() : description + u'\n') +
           problems.join(QStringLiteral(", "));
}

QStringList PrinterStatus::KeyLines() const {
    QStringList lines;
    if (Printer)
        lines << QStringLiteral("model: ") + Printer->Model
              << QStringLiteral("firmware: ") + Printer->Firmware
              << QStringLiteral("dots per mm: %1").arg(Printer->DotsPerMm);
    if (Printer && !Printer->Options.isEmpty())
        lines << QStringLiteral("options: ") + Printer->Options;
    if (Host) {
        lines << QStringLiteral("graphics stored: %1").arg(Host->GraphicsStored);
        for (const Flag& flag : kFlags)
            lines << QString::fromLatin1(flag.words) + QStringLiteral(": ") +
                         yesNo((*Host).*flag.field);
    }
    return lines;
}
