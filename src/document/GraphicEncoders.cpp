/*
 * Turns the bytes of an image into the text forms that a printer takes, and wraps such text in
 * commands. Repeat data is built row by row from upper-case hex digits, while the two base64 forms
 * share one step that adds prefix and CRC. The field command encodes its own data and the label
 * wraps that field; the download command instead takes data already encoded and puts it in as
 * given. No state is kept between calls.
 */
#include "document/GraphicEncoders.h"

#include "document/Crc16.h"
#include "document/DataCharacters.h"
#include "document/HexCodec.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr char kLineEnd[] = "\r\n";

// The CRC as four upper-case digits, the high byte first.
QByteArray crcDigits(quint16 crc) {
    const char bytes[2] = {char(crc >> 8), char(crc & 0xFF)};
    QByteArray digits(4, Qt::Uninitialized);
    HexCodec::WriteUpperDigits(QByteArrayView(bytes, 2), digits.data());
    return digits;
}

// The count letters of a run: "g" to "z" for 20 to 400, "G" to "Y" for 1 to 19, added up.
void appendCount(QByteArray& data, qsizetype count) {
    // Each pass takes the largest letter that fits, at most 400 for "z". A count of 845 gives
    // "zzhK": 400 + 400 + 40 + 5.
    for (; count >= 20; count -= 20 * std::min<qsizetype>(count / 20, 20))
        data += char('g' + std::min<qsizetype>(count / 20, 20) - 1);
    if (count > 0) data += char('G' + count - 1);
}

// A run of one digit: the digit alone, or its count before it.
void appendRun(QByteArray& data, char digit, qsizetype length) {
    if (length > 1) appendCount(data, length);
    data += digit;
}

void appendRow(QByteArray& data, QByteArrayView digits, bool wholeRow) {
    qsizetype end = digits.size();
    // Only a whole row may give up its trailing zeros to a comma; an all-white row becomes the
    // comma alone. With rows of eight digits, "FF000000" becomes "HF,".
    if (wholeRow)
        while (end > 0 && digits[end - 1] == '0') --end;
    for (qsizetype at = 0; at < end;) {
        const qsizetype runEnd =
            std::find_if(digits.begin() + at, digits.begin() + end,
                         [digit = digits[at]](char c) { return c != digit; }) -
            digits.begin();
        appendRun(data, digits[at], runEnd - at);
        at = runEnd;
    }
    if (end < digits.size()) data += ',';
}

QByteArray upperHex(QByteArrayView bytes) {
    QByteArray digits(2 * bytes.size(), Qt::Uninitialized);
    HexCodec::WriteUpperDigits(bytes, digits.data());
    return digits;
}

QByteArray deflatedAtBestLevel(QByteArrayView bytes) {
    // Goes in as the room in the buffer and comes back as the bytes used, which the truncate below
    // relies on.
    uLongf length = compressBound(uLong(bytes.size()));
    QByteArray deflated(qsizetype(length), Qt::Uninitialized);
    const int status = compress2(reinterpret_cast<Bytef*>(deflated.data()), &length,
                                 reinterpret_cast<const Bytef*>(bytes.data()), uLong(bytes.size()),
                                 Z_BEST_COMPRESSION);
    Q_ASSERT(status == Z_OK);  // the buffer is as large as zlib asks for
    Q_UNUSED(status);
    deflated.truncate(qsizetype(length));
    return deflated;
}

QByteArray withCrc(QByteArrayView prefix, const QByteArray& base64) {
    // The CRC covers the base64 text alone, neither the prefix nor the colon.
    return prefix.toByteArray() + base64 + ':' + crcDigits(Crc16Xmodem(base64));
}

}  // namespace

QByteArray RepeatEncoded(QByteArrayView bytes, qint16 bytesPerRow) {
    Q_ASSERT(bytesPerRow >= 1);
    const QByteArray digits = upperHex(bytes);
    const qsizetype rowDigits = 2 * qsizetype(bytesPerRow);
    QByteArray data;
    for (qsizetype start = 0; start < digits.size(); start += rowDigits) {
        const QByteArrayView row =
            QByteArrayView(digits).sliced(start, std::min(rowDigits, digits.size() - start));
        const bool wholeRow = row.size() == rowDigits;
        // The row is compared with the digits of the row before, not with its encoded text, so
        // three equal rows give one encoded row and two colons. The check of start keeps the slice
        // inside the digits on the first row.
        if (wholeRow && start > 0 &&
            row == QByteArrayView(digits).sliced(start - rowDigits, rowDigits))
            data += ':';
        else
            appendRow(data, row, wholeRow);
    }
    return data;
}

QByteArray Z64Encoded(QByteArrayView bytes) {
    return withCrc(DataCharacters::kZlib64Prefix, deflatedAtBestLevel(bytes).toBase64());
}

QByteArray B64Encoded(QByteArrayView bytes) {
    return withCrc(DataCharacters::kBase64Prefix, bytes.toByteArray().toBase64());
}

QByteArray DownloadGraphicCommand(QStringView deviceCode, QStringView internalName, qint32 total,
                                  qint16 bytesPerRow, QByteArrayView data) {
    // Padding only widens: a total of 80 becomes "00080", while one of six digits stays whole.
    return "~DG" + deviceCode.toLatin1() + internalName.toLatin1() + ',' +
           QByteArray::number(total).rightJustified(5, '0') + ',' +
           QByteArray::number(bytesPerRow).rightJustified(3, '0') + ',' + data.toByteArray() +
           kLineEnd;
}

QByteArray GraphicFieldCommand(QByteArrayView bytes, qint16 bytesPerRow, FieldOrigin origin) {
    // Encoded first because its length, prefix and CRC included, stands before it in the command.
    const QByteArray data = Z64Encoded(bytes);
    return "^FO" + QByteArray::number(origin.X) + ',' + QByteArray::number(origin.Y) + "^GFA," +
           QByteArray::number(data.size()) + ',' + QByteArray::number(bytes.size()) + ',' +
           QByteArray::number(bytesPerRow) + ',' + data + "^FS";
}

QByteArray LabelWithGraphic(QByteArrayView bytes, qint16 bytesPerRow, FieldOrigin origin) {
    return QByteArray("^XA") + kLineEnd + GraphicFieldCommand(bytes, bytesPerRow, origin) +
           kLineEnd + "^XZ" + kLineEnd;
}
