#include "document/HexCodec.h"

#include "document/FastPaths.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// The two digits of each byte as the two UTF-16 code units they are in memory.
const auto kDigitUnitPairs = [] {
    std::array<quint32, 256> pairs{};
    for (size_t byte = 0; byte < 256; ++byte) {
        const char16_t units[2] = {char16_t(kDigitPairs[byte][0]), char16_t(kDigitPairs[byte][1])};
        std::memcpy(&pairs[byte], units, sizeof units);
    }
    return pairs;
}();

#ifdef __SSE2__
// The 32 digits of 16 bytes: each nibble becomes '0' + value, past 9 seven more for 'A'-'F'.
qsizetype sixteenBytesAtATime(const char* bytes, qsizetype count, char16_t* out) {
    const __m128i low = _mm_set1_epi8(0x0F);
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i zero = _mm_setzero_si128();
    qsizetype done = 0;
    for (; done + 16 <= count; done += 16, out += 32) {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + done));
        const __m128i highs = _mm_and_si128(_mm_srli_epi16(in, 4), low);
        const __m128i lows = _mm_and_si128(in, low);
        const auto digits = [&](__m128i values) {
            const __m128i letters = _mm_and_si128(_mm_cmpgt_epi8(values, nine), _mm_set1_epi8(7));
            return _mm_add_epi8(_mm_add_epi8(values, _mm_set1_epi8('0')), letters);
        };
        // High digit first: pairs in byte order, then each widened to UTF-16.
        const __m128i first = _mm_unpacklo_epi8(digits(highs), digits(lows));
        const __m128i second = _mm_unpackhi_epi8(digits(highs), digits(lows));
        __m128i* const to = reinterpret_cast<__m128i*>(out);
        _mm_storeu_si128(to, _mm_unpacklo_epi8(first, zero));
        _mm_storeu_si128(to + 1, _mm_unpackhi_epi8(first, zero));
        _mm_storeu_si128(to + 2, _mm_unpacklo_epi8(second, zero));
        _mm_storeu_si128(to + 3, _mm_unpackhi_epi8(second, zero));
    }
    return done;
}
#endif

}  // namespace

QString UpperDigits(QByteArrayView bytes) {
    QString digits(2 * bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(digits.data());
    qsizetype done = 0;
#ifdef __SSE2__
    if (FastPathsAllowed()) done = sixteenBytesAtATime(bytes.data(), bytes.size(), out);
#endif
    for (qsizetype i = done; i < bytes.size(); ++i)
        std::memcpy(out + 2 * i, &kDigitUnitPairs[quint8(bytes[i])], sizeof(quint32));
    return digits;
}

char* WriteUpperDigits(QByteArrayView bytes, char* out) {
    for (const char byte : bytes) out = std::copy_n(kDigitPairs[quint8(byte)].data(), 2, out);
    return out;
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
