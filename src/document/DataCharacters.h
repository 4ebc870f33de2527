#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <array>

// What each character of a graphic's data field is, for the decoder and the classifier.
namespace DataCharacters {

inline constexpr QByteArrayView kBase64Prefix(":B64:");
inline constexpr QByteArrayView kZlib64Prefix(":Z64:");

enum class Kind : quint8 { Other, Dropped, Digit, Count, RowMark };

struct Class {
    Kind kind = Kind::Other;
    qint16 value = 0;  // a digit's value, or a count letter's repeat count
};

inline constexpr auto kClasses = [] {
    std::array<Class, 256> table{};
    for (const char c : {'\r', '\n', ' ', '\t'}) table[quint8(c)] = {Kind::Dropped, 0};
    for (int i = 0; i < 10; ++i) table[quint8('0' + i)] = {Kind::Digit, qint16(i)};
    for (int i = 0; i < 6; ++i) {
        table[quint8('A' + i)] = {Kind::Digit, qint16(10 + i)};
        table[quint8('a' + i)] = {Kind::Digit, qint16(10 + i)};
    }
    for (int i = 0; i < 19; ++i) table[quint8('G' + i)] = {Kind::Count, qint16(1 + i)};
    for (int i = 0; i < 20; ++i) table[quint8('g' + i)] = {Kind::Count, qint16(20 * (1 + i))};
    for (const char c : {',', '!', ':'}) table[quint8(c)] = {Kind::RowMark, 0};
    return table;
}();

constexpr Class ClassOf(char c) { return kClasses[quint8(c)]; }

}  // namespace DataCharacters
