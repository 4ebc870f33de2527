#pragma once

#include <QString>

// Packs rows of dots, all of one length, into hex text: four dots a digit, the leftmost dot the
// most significant bit, each row completed with white dots on the right to whole bytes.
class RowPacker {
public:
    // The hex text is made room for once, for rowCount rows.
    explicit RowPacker(qint32 rowLength, qint32 rowCount = 0);

    // The next dot; a row ends after rowLength dots.
    void Feed(bool black) {
        m_pendingBits = m_pendingBits * 2 + (black ? 1 : 0);
        if (++m_pendingCount == 4) appendDigit();
        if (++m_dotsInRow == m_rowLength) endRow();
    }
    // The next four dots, the first in the highest bit; only where a digit begins and at least
    // four dots are left in the row.
    void FeedFour(int bits) {
        Q_ASSERT(m_pendingCount == 0 && m_dotsInRow + 4 <= m_rowLength);
        m_pendingBits = bits;
        appendDigit();
        m_dotsInRow += 4;
        if (m_dotsInRow == m_rowLength) endRow();
    }
    QString TakeHex();  // the packed rows so far

    qint32 PaddedWidth() const { return m_rowLength + m_padCount; }

private:
    void appendDigit() {
        static constexpr char16_t digits[] = u"0123456789ABCDEF";
        append(digits[m_pendingBits]);
        m_pendingBits = 0;
        m_pendingCount = 0;
    }
    void append(char16_t digit) {
        if (m_length == m_hex.size()) makeRoom(qMax<qsizetype>(16, 2 * m_length));
        m_digits[m_length++] = digit;
    }
    void makeRoom(qsizetype digitCount);
    void endRow();

    qint32 m_rowLength;
    qint32 m_padCount;
    qint32 m_dotsInRow = 0;
    int m_pendingBits = 0;
    int m_pendingCount = 0;
    QString m_hex;
    char16_t* m_digits = nullptr;
    qsizetype m_length = 0;
};

// Packs rowCount rows of rowLength dots; dotAt(row, column) tells whether a dot is black.
template <typename DotAt>
QString PackRows(qint32 rowCount, qint32 rowLength, DotAt dotAt) {
    RowPacker packer(rowLength, rowCount);
    const qint32 wholeDigits = qMax(rowLength, 0) / 4;
    for (qint32 row = 0; row < rowCount; ++row) {
        // Four dots gathered here and handed over as one digit, in the same order.
        qint32 column = 0;
        for (qint32 digit = 0; digit < wholeDigits; ++digit) {
            int bits = 0;
            for (int dot = 0; dot < 4; ++dot) bits = bits * 2 + (dotAt(row, column++) ? 1 : 0);
            packer.FeedFour(bits);
        }
        for (; column < rowLength; ++column) packer.Feed(dotAt(row, column));
    }
    return packer.TakeHex();
}
