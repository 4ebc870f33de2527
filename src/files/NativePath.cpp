/*
 * Carries host path bytes through QString and back without loss. TextOfNativePath cuts the bytes
 * into valid UTF-8 sequences and turns each leftover byte into a lone low surrogate, which
 * NativePath recognises through isEscape and turns back into that byte. The round trip holds only
 * while sequenceLength and isEscape agree on what counts as text.
 */
#include "files/NativePath.h"

#include <climits>
#include <unistd.h>

namespace {

constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

bool isContinuation(quint8 byte) { return (byte & 0xC0) == 0x80; }

// The length of the UTF-8 sequence at bytes[at], 0 when it is not one: overlong forms,
// surrogates and code points past U+10FFFF are not.
qsizetype sequenceLength(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return quint8(bytes[at + i]); };
    const quint8 lead = byte(0);
    // Leads 80 to C1 give 0: they are continuation bytes or could only start overlong forms.
    const qsizetype length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3
                           : lead < 0xF5 ? 4 : 0;
    if (length == 0 || at + length > bytes.size()) return 0;
    for (qsizetype i = 1; i < length; ++i)
        if (!isContinuation(byte(i))) return 0;
    // Encoded surrogates must fail here: ED B2 80 becomes three escapes, whereas decoded as U+DC80
    // it would go back as the single byte 80.
    if (length == 3 && ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F)))
        return 0;
    if (length == 4 && ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F)))
        return 0;
    return length;
}

bool isEscape(const QString& text, qsizetype at) {
    const char16_t unit = text[at].unicode();
    // A low surrogate after a high one is half of a real character: U+1F480 is D83D DC80, and its
    // DC80 is no escape.
    const bool paired = at > 0 && text[at - 1].isHighSurrogate();
    return unit >= kFirstEscape && unit <= kLastEscape && !paired;
}

}  // namespace

QString TextOfNativePath(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = sequenceLength(bytes, at);
        if (length == 0) {
            // ASCII bytes have length 1, so only 80 to FF get here; E9 becomes U+DCE9.
            text += QChar(char16_t(0xDC00 + quint8(bytes[at])));
            ++at;
            continue;
        }
        text += QString::fromUtf8(bytes.constData() + at, length);
        at += length;
    }
    return text;
}

QByteArray NativePath(const QString& path) {
    if (path.contains(QChar(0))) return {};
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype textStart = 0;
    for (qsizetype at = 0; at < path.size(); ++at) {
        if (!isEscape(path, at)) continue;
        bytes += QStringView(path).mid(textStart, at - textStart).toUtf8();
        bytes += char(path[at].unicode() - 0xDC00);
        textStart = at + 1;
    }
    return bytes + QStringView(path).mid(textStart).toUtf8();
}

QString ShownText(const QString& text) {
    QString shown = text;
    for (qsizetype at = 0; at < shown.size(); ++at)
        if (isEscape(text, at)) shown[at] = QChar::ReplacementCharacter;
    return shown;
}

QString CurrentFolder() {
    char folder[PATH_MAX];
    return ::getcwd(folder, sizeof folder) ? TextOfNativePath(folder) : QString();
}
