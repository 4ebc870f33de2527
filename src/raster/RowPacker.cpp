#include "raster/RowPacker.h"

#include <utility>

RowPacker::RowPacker(qint32 rowLength, qint32 rowCountHint)
    : m_rowLength(rowLength), m_padCount(rowLength % 8 == 0 ? 0 : 8 - rowLength % 8) {
    if (rowCountHint > 0) m_hex.reserve(qsizetype(rowCountHint) * (PaddedWidth() / 4));
}

QString RowPacker::TakeHex() { return std::exchange(m_hex, QString()); }

void RowPacker::appendDigit() {
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    m_hex += QChar(digits[m_pendingBits]);
    m_pendingBits = 0;
    m_pendingCount = 0;
}

void RowPacker::endRow() {
    m_dotsInRow = 0;
    if (m_padCount == 0) return;
    if (m_pendingCount > 0) {
        // Complete the pending digit with white dots on its right.
        m_pendingBits <<= 4 - m_pendingCount;
        appendDigit();
    }
    if (m_padCount >= 4) m_hex += u'0';
}
