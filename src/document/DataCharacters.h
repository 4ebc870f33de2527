#pragma once

#include "document/HexCodec.h"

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
    for (size_t c = 0; c < 256; ++c)
        if (HexCodec::kDigitValues[c] >= 0) table[c] = {Kind::Digit, HexCodec::kDigitValues[c]};
    for (int i = 0; i < 19; ++i) table[quint8('G' + i)] = {Kind::Count, qint16(1 + i)};
    for (int i = 0; i < 20; ++i) table[quint8('g' + i)] = {Kind::Count, qint16(20 * (1 + i))};
    for (const char c : {',', '!', ':'}) table[quint8(c)] = {Kind::RowMark, 0};
    return table;
}();

constexpr Class ClassOf(char c) { return kClasses[quint8(c)]; }

}  // namespace DataCharacters
