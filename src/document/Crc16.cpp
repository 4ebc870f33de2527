/*
 * Takes the CRC on by four characters, then singly for the last one to three; empty text gives 0.
 */
#include "document/Crc16.h"

quint16 Crc16Xmodem(QByteArrayView text) {
    quint16 crc = 0;
    const char* const data = text.data();
    qsizetype i = 0;
    for (; i + 4 <= text.size(); i += 4) crc = Crc16::FourSteps(crc, data + i);
    for (; i < text.size(); ++i) crc = Crc16::Step(crc, data[i]);
    return crc;
}
