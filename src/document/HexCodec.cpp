#include "document/HexCodec.h"

namespace HexCodec {

namespace {

// Upper-case digits only: their values, and 0x80 for every other character code below 256.
constexpr auto kUpperValues = [] {
    std::array<quint8, 256> values{};
    values.fill(0x80);
    for (int c = 0; c < 256; ++c)
        if (kDigitValues[size_t(c)] >= 0 && !(c >= 'a' && c <= 'f'))
            values[size_t(c)] = quint8(kDigitValues[size_t(c)]);
    return values;
}();

}  // namespace

QString UpperDigits(QByteArrayView bytes) {
    QString digits(2 * bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(digits.data());
    for (const char byte : bytes) {
        const std::array<char, 2>& pair = kDigitPairs[quint8(byte)];
        *out++ = char16_t(pair[0]);
        *out++ = char16_t(pair[1]);
    }
    return digits;
}

std::optional<QByteArray> BytesOfUpperDigits(QStringView digits) {
    if (digits.size() % 2 != 0) return std::nullopt;
    QByteArray bytes(digits.size() / 2, Qt::Uninitialized);
    const char16_t* in = digits.utf16();
    // Checked once at the end: a character code past 255 or a value of 0x80 marks a non-digit.
    unsigned wrong = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i, in += 2) {
        const char16_t high = in[0];
        const char16_t low = in[1];
        const unsigned highValue = kUpperValues[high & 0xFF];
        const unsigned lowValue = kUpperValues[low & 0xFF];
        wrong |= (high | low) & 0xFF00u;
        wrong |= (highValue | lowValue) & 0x80u;
        bytes[i] = char(highValue << 4 | lowValue);
    }
    if (wrong) return std::nullopt;
    return bytes;
}

}  // namespace HexCodec
