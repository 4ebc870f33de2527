#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <array>

// The CRC that follows B64 and Z64 data: CRC-16/XMODEM (polynomial 0x1021, starting from 0,
// without reflection) of the base64 text. Step and FourSteps take a CRC on by one and by four
// characters, for readers that go through the text anyway.
namespace Crc16 {

// Table k holds each byte value times x^(16 + 8k) modulo the polynomial: table 0 takes the CRC
// on by a byte, and the four together by four bytes at once, which shortens the chain of
// lookups that each waits for.
inline constexpr auto kTables = [] {
    std::array<std::array<quint16, 256>, 4> tables{};
    for (int byte = 0; byte < 256; ++byte) {
        quint16 crc = quint16(byte << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = quint16(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
        tables[0][size_t(byte)] = crc;
    }
    for (size_t k = 1; k < 4; ++k)
        for (size_t byte = 0; byte < 256; ++byte) {
            const quint16 previous = tables[k - 1][byte];
            tables[k][byte] = quint16(previous << 8) ^ tables[0][previous >> 8];
        }
    return tables;
}();

constexpr quint16 Step(quint16 crc, char c) {
    return quint16(crc << 8) ^ kTables[0][(crc >> 8) ^ quint8(c)];
}

constexpr quint16 FourSteps(quint16 crc, const char* text) {
    const quint16 first = crc ^ quint16(quint8(text[0]) << 8 | quint8(text[1]));
    return kTables[3][first >> 8] ^ kTables[2][first & 0xFF] ^ kTables[1][quint8(text[2])] ^
           kTables[0][quint8(text[3])];
}

}  // namespace Crc16

quint16 Crc16Xmodem(QByteArrayView text);
