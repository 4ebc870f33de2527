/*
 * Turns text into a double, and doubles into 16 or 32 bit integers. LeadingNumber skips blanks,
 * sends &H and &O texts to wholeNumberInBase, and otherwise has decimalPrefix cut out the part
 * that std::from_chars then converts. Text that begins with no number ends as 0, while a value
 * outside an integer's range ends as nullopt.
 */
#include "document/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

int digitValue(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

double wholeNumberInBase(const QString& text, qsizetype start, int base) {
    double value = 0;
    for (qsizetype i = start; i < text.size(); ++i) {
        const int digit = digitValue(text[i]);
        // The first character that is no digit of the base ends the number: &O18 reads as 1, and
        // &H alone as 0.
        if (digit < 0 || digit >= base) break;
        value = value * base + digit;
    }
    return value;
}

// The longest prefix that reads as a decimal number, or the empty text.
std::string decimalPrefix(const QString& text, qsizetype pos) {
    std::string number;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        number += char(text[pos++].unicode());
    bool anyDigit = false;
    while (pos < text.size() && isDigit(text[pos])) {
        number += char(text[pos++].unicode());
        anyDigit = true;
    }
    if (pos < text.size() && text[pos] == u'.') {
        number += '.';
        ++pos;
        while (pos < text.size() && isDigit(text[pos])) {
            number += char(text[pos++].unicode());
            anyDigit = true;
        }
    }
    // A sign or a point alone is no number, but "5." and ".5" are.
    if (!anyDigit) return {};
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        // The exponent is gathered apart and joined only once it has a digit, so "12e+" reads as
        // 12.
        std::string exponent = "e";
        qsizetype at = pos + 1;
        if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
            exponent += char(text[at++].unicode());
        bool exponentDigit = false;
        while (at < text.size() && isDigit(text[at])) {
            exponent += char(text[at++].unicode());
            exponentDigit = true;
        }
        if (exponentDigit) number += exponent;
    }
    return number;
}

template <typename Int>
std::optional<Int> toInt(double value) {
    const double rounded = Numbers::RoundHalfEven(value);
    // Testing the rounded value refuses 32767.5 for qint16, as it becomes 32768; the negated test
    // also refuses NaN, which fails both comparisons.
    if (!(rounded >= double(std::numeric_limits<Int>::min()) &&
          rounded <= double(std::numeric_limits<Int>::max())))
        return std::nullopt;
    return Int(rounded);
}

}  // namespace

namespace Numbers {

double LeadingNumber(const QString& text) {
    qsizetype pos = 0;
    while (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\t')) ++pos;
    if (pos + 1 < text.size() && text[pos] == u'&') {
        const QChar prefix = text[pos + 1].toUpper();
        if (prefix == u'H') return wholeNumberInBase(text, pos + 2, 16);
        if (prefix == u'O') return wholeNumberInBase(text, pos + 2, 8);
    }
    const std::string number = decimalPrefix(text, pos);
    if (number.empty()) return 0;
    // std::from_chars takes a leading minus but no plus.
    const char* first = number.data() + (number[0] == '+' ? 1 : 0);
    double value = 0;
    const auto parsed = std::from_chars(first, number.data() + number.size(), value);
    // from_chars leaves value untouched here, so the result is chosen by hand: 1e-400 gives 0 and
    // -1e400 minus infinity.
    if (parsed.ec == std::errc::result_out_of_range) {
        if (number.find("e-") != std::string::npos) return 0;
        return number[0] == '-' ? -std::numeric_limits<double>::infinity()
                                : std::numeric_limits<double>::infinity();
    }
    return value;
}

std::optional<qint16> ToInt16(double value) { return toInt<qint16>(value); }
std::optional<qint32> ToInt32(double value) { return toInt<qint32>(value); }

}  // namespace Numbers
