/*
 * Collects dots as hex digits in one buffer, completes each row with white dots to whole bytes,
 * and hands the text over by moving it out.
 */
#include "raster/RowPacker.h"

RowPacker::RowPacker(qint32 rowLength, qint32 rowCount)
    : m_rowLength(rowLength), m_padCount(rowLength % 8 == 0 ? 0 : 8 - rowLength % 8) {
    if (rowCount > 0) makeRoom(qsizetype(rowCount) * (PaddedWidth() / 4));
}

void RowPacker::makeRoom(qsizetype digitCount) {
    m_hex.resize(digitCount);
    m_digits = reinterpret_cast<char16_t*>(m_hex.data());
}

QString RowPacker::TakeHex() {
    m_hex.truncate(m_length);
    QString hex = std::move(m_hex);
    m_hex = QString();
    m_digits = nullptr;
    m_length = 0;
    return hex;
}

void RowPacker::endRow() {
    m_dotsInRow = 0;
    if (m_padCount == 0) return;
    if (m_pendingCount > 0) {
        // Complete the pending digit with white dots on its right.
        m_pendingBits <<= 4 - m_pendingCount;
        appendDigit();
    }
    // A row of 10 dots has a pad of 6: two finish the third digit and this adds the fourth.
    if (m_padCount >= 4) append(u'0');
}
