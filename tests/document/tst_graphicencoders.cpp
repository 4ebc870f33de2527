/*
 * Checks the encoders for graphic data and the commands built around it, mostly against second
 * implementations kept here. A strict decoder, a search for the shortest possible writing, a
 * bitwise CRC and zlib's own inflate judge the output without relying on the program's reader;
 * other tests then pass the same output through that reader. Most tests share one set of images,
 * part hand-picked and part random from a fixed seed. Small tables of exact texts pin down single
 * rules and the layout of the stored command.
 */
#include "dotwright.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Rows lie one after another without gaps; the last may hold fewer than bytesPerRow bytes.
struct Image {
    QByteArray bytes;
    int bytesPerRow = 1;
};

QByteArray upperHex(const QByteArray& bytes) { return bytes.toHex().toUpper(); }

// Rows built from runs of a few byte values, some rows copies of the one above, some ending in
// white, and now and then a last row cut short.
Image randomImage(QRandomGenerator& random) {
    Image image;
    // One image in four or so may be up to 260 bytes wide, the others at most 12. Wide rows are
    // needed for runs beyond 400 digits, narrow ones for many row ends.
    image.bytesPerRow = 1 + random.bounded(random.bounded(4) == 0 ? 260 : 12);
    const int rows = 1 + random.bounded(6);
    // 0x0F and 0xF0 make runs of digits start or end in the middle of a byte. The six entries
    // match the bound of 6 used to pick one below.
    const quint8 values[] = {0x00, 0xFF, 0x0F, 0xF0, 0x11, quint8(random.bounded(256))};
    for (int y = 0; y < rows; ++y) {
        const qsizetype rowStart = image.bytes.size();
        // The first row has none above it to copy. Rows are still whole at this point, because
        // shortening happens after the loop.
        if (y > 0 && random.bounded(4) == 0) {
            image.bytes += image.bytes.mid(rowStart - image.bytesPerRow, image.bytesPerRow);
            continue;
        }
        while (image.bytes.size() - rowStart < image.bytesPerRow) {
            // The run is counted in bytes, so 250 means 500 digits; it is cut below to what the
            // row still takes.
            const int run = 1 + random.bounded(random.bounded(3) == 0 ? 250 : 4);
            const char value = char(values[random.bounded(6)]);
            image.bytes += QByteArray(std::min<qsizetype>(run, image.bytesPerRow -
                                                               (image.bytes.size() - rowStart)),
                                      value);
        }
    }
    // At most bytesPerRow - 1 bytes go, so the last row keeps at least one byte, and an image one
    // byte wide is never shortened.
    if (random.bounded(5) == 0) image.bytes.chop(random.bounded(image.bytesPerRow));
    return image;
}

// The fewest count letters ("G"-"Y" 1 to 19, "g"-"z" 20 to 400) that add up to each count.
std::vector<int> fewestLetters(int largest) {
    // 1 << 20 stands for "not reached yet": above any real result here, and still far from
    // overflowing when 1 is added.
    std::vector<int> letters(size_t(largest) + 1, 1 << 20);
    letters[0] = 0;
    std::vector<int> values;
    for (int i = 1; i <= 19; ++i) values.push_back(i);
    for (int i = 1; i <= 20; ++i) values.push_back(20 * i);
    // Counts are solved in rising order, so the smaller count each letter leaves is already final.
    // 21 is 20 + 1 and takes two letters; 840 is 400 + 400 + 40 and takes three.
    for (int count = 1; count <= largest; ++count)
        for (const int value : values)
            if (value <= count) letters[size_t(count)] = std::min(letters[size_t(count)], letters[size_t(count - value)] + 1);
    return letters;
}

// The length of the shortest data the rules allow for the hex digits, found by trying every way
// of cutting each row into runs.
qsizetype shortestLength(const QByteArray& digits, int bytesPerRow) {
    const qsizetype rowDigits = 2 * bytesPerRow;
    // No run may cross a row end, so counts up to one row of digits are enough.
    const std::vector<int> letters = fewestLetters(int(rowDigits));
    qsizetype total = 0;
    for (qsizetype start = 0; start < digits.size(); start += rowDigits) {
        const QByteArray row = digits.mid(start, rowDigits);
        const bool whole = row.size() == rowDigits;
        // A single colon is the least any row can cost, so nothing else needs trying. The row
        // above is whole, since only the last can be short.
        if (whole && start > 0 && row == digits.mid(start - rowDigits, rowDigits)) {
            total += 1;
            continue;
        }
        // best[i]: the shortest writing of the row from digit i to its end.
        std::vector<qsizetype> best(size_t(row.size()) + 1, 0);
        // Working from the end, the best writing of each remainder is known before it is needed;
        // the entry past the last digit stays 0.
        for (qsizetype i = row.size() - 1; i >= 0; --i) {
            qsizetype shortest = std::numeric_limits<qsizetype>::max();
            // White up to the end of a whole row costs one comma, however long it is. A short last
            // row has to spell its zeros out.
            if (whole && row.mid(i).count('0') == row.size() - i) shortest = 1;
            // Every length of the run is tried, not just the longest, so the result rests on no
            // assumption about how to cut.
            for (qsizetype end = i + 1; end <= row.size() && row[end - 1] == row[i]; ++end) {
                const qsizetype run = end - i;
                // A lone digit needs no count. For the row 0FFF this gives 1 for the 0 and 1 + 1
                // for the three Fs, 3 in all, as in "0IF".
                const qsizetype counts = run == 1 ? 0 : letters[size_t(run)];
                shortest = std::min(shortest, counts + 1 + best[size_t(end)]);
            }
            best[size_t(i)] = shortest;
        }
        total += best[0];
    }
    return total;
}

// Decodes repeat data by the encoder's rules alone: each row on its own, "," only for white to
// the end of a whole row, ":" only for a whole row at its start, no "!", no run across a row
// end. Gives the reason when the data breaks a rule.
std::optional<QByteArray> decodeByTheRules(const QByteArray& data, int bytesPerRow,
                                           qsizetype totalDigits, QString& broken) {
    // Finished rows collect in digits and the current one in row, which is emptied as soon as it
    // is full. An empty row therefore means a row start, which the colon rule relies on.
    const qsizetype rowDigits = 2 * bytesPerRow;
    QByteArray digits;
    QByteArray row;
    qsizetype count = 0;
    const auto endRow = [&] {
        digits += row;
        row.clear();
    };
    for (const char c : data) {
        // Measured from the start of the current row, because digits holds finished rows only.
        // With 6 digits in rows of 4 it turns false after the first row, and comma and colon are
        // then refused.
        const bool wholeRowLeft = totalDigits - digits.size() >= rowDigits;
        if (c >= 'G' && c <= 'Y') count += c - 'G' + 1;
        else if (c >= 'g' && c <= 'z') count += 20 * (c - 'g' + 1);
        else if (QByteArrayLiteral("0123456789ABCDEF").contains(c)) {
            const qsizetype run = count > 0 ? count : 1;
            // The comma operator stores the reason first and then returns the empty result.
            if (row.size() + run > rowDigits) return broken = QStringLiteral("a run crosses a row end"), std::nullopt;
            row += QByteArray(run, c);
            count = 0;
            if (row.size() == rowDigits) endRow();
        } else if (c == ',' && count == 0 && wholeRowLeft) {
            row += QByteArray(rowDigits - row.size(), '0');
            endRow();
        } else if (c == ':' && count == 0 && row.isEmpty() && !digits.isEmpty() && wholeRowLeft) {
            row = digits.right(rowDigits);
            endRow();
        } else {
            return broken = QStringLiteral("\"%1\" where the rules allow none").arg(QChar(c)), std::nullopt;
        }
    }
    // Letters left over at the end would otherwise vanish unnoticed.
    if (count > 0) return broken = QStringLiteral("a count without its digit"), std::nullopt;
    // Hands over a short last row; after a whole one the row is empty and this adds nothing.
    endRow();
    return digits;
}

// One bit at a time from the top: start value 0, polynomial 0x1021. The cast to quint8 keeps a
// negative char from spreading its sign into the upper bits.
quint16 crcByTheRule(const QByteArray& text) {
    quint16 crc = 0;
    for (const char c : text) {
        crc ^= quint16(quint8(c) << 8);
        for (int bit = 0; bit < 8; ++bit) crc = crc & 0x8000 ? quint16(crc << 1 ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

// The buffer has one byte more than expected, so a stream that inflates to too much gives a longer
// result or an error instead of passing as equal. A failure returns a text that the caller's
// comparison will show.
QByteArray inflated(const QByteArray& stream, qsizetype expected) {
    QByteArray bytes(expected + 1, '\0');
    // Goes in as the room available and comes back as the number of bytes written.
    uLongf length = uLongf(bytes.size());
    if (uncompress(reinterpret_cast<Bytef*>(bytes.data()), &length,
                   reinterpret_cast<const Bytef*>(stream.constData()), uLong(stream.size())) != Z_OK)
        return "not a zlib stream";
    bytes.truncate(qsizetype(length));
    return bytes;
}

void addImageRows() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("bytesPerRow");
    QTest::newRow("white") << QByteArray(12, '\0') << 3;
    QTest::newRow("black") << QByteArray(12, '\xFF') << 3;
    QTest::newRow("one byte") << QByteArray("\x5A") << 1;
    QTest::newRow("rows equal and not") << QByteArray::fromHex("F00FF00F0FF0") << 2;
    // The As run for 420 digits, past the 400 of the highest single letter.
    QTest::newRow("runs of 400 digits and more") << (QByteArray(210, '\xAA') + QByteArray(40, '\x01')) << 250;
    QTest::newRow("last row cut short, white") << QByteArray(5, '\0') << 2;
    QTest::newRow("last row cut short, black") << QByteArray::fromHex("0000FF") << 2;
    QTest::newRow("600 dots, stripes") << QByteArray(75, '\x0F').repeated(3) << 75;
    // Seeded anew on each call, so every test using these rows sees the same images, and a failing
    // row number can be repeated.
    QRandomGenerator random(3011);
    for (int i = 0; i < 300; ++i) {
        const Image image = randomImage(random);
        QTest::newRow(qPrintable(QStringLiteral("random %1").arg(i))) << image.bytes << image.bytesPerRow;
    }
}

}  // namespace

// The forms in which printers take a graphic, each read back by the program's own reader.
class TestGraphicEncoders : public QObject {
    Q_OBJECT

private slots:
    void repeatScheme_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("bytesPerRow");
        QTest::addColumn<QByteArray>("data");
        // H counts the two 1s, and the comma takes the single 0 that ends the row.
        QTest::newRow("a lone digit, a pair, white rest") << QByteArray::fromHex("A110") << 2 << QByteArray("AH1,");
        QTest::newRow("black rest of row: counts and F") << QByteArray::fromHex("0FFF") << 2 << QByteArray("0IF");
        QTest::newRow("white row") << QByteArray::fromHex("FFFF0000") << 2 << QByteArray("JF,");
        QTest::newRow("row as above") << QByteArray::fromHex("F00FF00F") << 2 << QByteArray("FH0F:");
        QTest::newRow("white row as above") << QByteArray(4, '\0') << 2 << QByteArray(",:");
        QTest::newRow("20 digits") << QByteArray(10, '\x77') << 10 << QByteArray("g7");
        QTest::newRow("21 digits") << QByteArray::fromHex("CCCCCCCCCCCCCCCCCCCCC1") << 11 << QByteArray("gGC1");
        QTest::newRow("400 digits") << QByteArray(200, '\x33') << 200 << QByteArray("z3");
        // 209 bytes give 418 threes and the first half of 0x3A one more: 419, which is z for 400
        // and Y for 19.
        QTest::newRow("419 digits") << (QByteArray(209, '\x33') + '\x3A') << 210 << QByteArray("zY3A");
        QTest::newRow("840 digits") << QByteArray(420, '\x33') << 420 << QByteArray("zzh3");
        QTest::newRow("short last row keeps its white") << QByteArray::fromHex("123400") << 2 << QByteArray("1234H0");
        // Six digits in rows of 4 leave a last row of 2. It matches the start of the row above,
        // but a colon would stand for a whole row.
        QTest::newRow("short last row is never as above") << QByteArray::fromHex("AAAAAA") << 2 << QByteArray("JAHA");
    }
    // Exact text matters where several writings are equally short, which the length check of the
    // next test cannot tell apart.
    void repeatScheme() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, bytesPerRow);
        QFETCH(QByteArray, data);
        QCOMPARE(RepeatEncoded(bytes, qint16(bytesPerRow)), data);
    }

    void repeatSchemeKeepsTheRulesAndIsShortest_data() { addImageRows(); }
    void repeatSchemeKeepsTheRulesAndIsShortest() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, bytesPerRow);
        const QByteArray data = RepeatEncoded(bytes, qint16(bytesPerRow));
        QString broken;
        const std::optional<QByteArray> digits = decodeByTheRules(data, bytesPerRow, 2 * bytes.size(), broken);
        // Has to come before the comparison, which reads the optional's value.
        QVERIFY2(digits, qPrintable(broken + QStringLiteral(" in ") + QString::fromLatin1(data)));
        QCOMPARE(*digits, upperHex(bytes));
        QCOMPARE(data.size(), shortestLength(upperHex(bytes), bytesPerRow));
    }

    void readBackToTheSameBytes_data() { addImageRows(); }
    void readBackToTheSameBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, bytesPerRow);
        const qint32 total = qint32(bytes.size());
        const QByteArray forms[] = {RepeatEncoded(bytes, qint16(bytesPerRow)), Z64Encoded(bytes)};
        for (const QByteArray& data : forms) {
            const DecodedData decoded = DecodeGraphicData(data, qint16(bytesPerRow), total);
            QVERIFY(!decoded.Undecodable);
            QCOMPARE(decoded.Hex, upperHex(bytes));
            if (8 * bytesPerRow > Functions::kMaxImageSide) continue;  // a file the reader refuses
            // Goes through the full stored command as well, so that the commas and colons of the
            // data are shown not to disturb the fields before it.
            const GrfParseResult parsed = ParseGrfText(
                DownloadGraphicCommand(u"R:", u"LOGO.GRF", total, qint16(bytesPerRow), data));
            QVERIFY2(parsed.Record, qPrintable(parsed.Messages.join(u'\n')));
            QCOMPARE(parsed.Record->HexData, QString::fromLatin1(upperHex(bytes)));
            QCOMPARE(parsed.Record->DeviceCode, QStringLiteral("R:"));
            QCOMPARE(parsed.Record->InternalName, QStringLiteral("LOGO.GRF"));
        }
    }

    void z64_data() { addImageRows(); }
    void z64() {
        QFETCH(QByteArray, bytes);
        const QByteArray data = Z64Encoded(bytes);
        const QRegularExpressionMatch parts =
            QRegularExpression(QStringLiteral("^:Z64:([A-Za-z0-9+/]+=*):([0-9A-F]{4})$"))
                .match(QString::fromLatin1(data));
        QVERIFY2(parts.hasMatch(), data.constData());
        const QByteArray base64 = parts.captured(1).toLatin1();
        // Taken over the base64 text, not over the compressed or original bytes.
        QCOMPARE(parts.captured(2).toUShort(nullptr, 16), crcByTheRule(base64));
        const QByteArray stream = QByteArray::fromBase64(base64);
        // The second header byte tells the level: its top bits are 3 only at the best levels.
        QCOMPARE(quint8(stream[0]), quint8(0x78));
        QCOMPARE(quint8(stream[1]) >> 6, 3);
        QCOMPARE(inflated(stream, bytes.size()), bytes);
    }

    void graphicFieldCounts_data() { addImageRows(); }
    void graphicFieldCounts() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, bytesPerRow);
        const QByteArray label = LabelWithGraphic(bytes, qint16(bytesPerRow));
        const QByteArray field = GraphicFieldCommand(bytes, qint16(bytesPerRow));
        QCOMPARE(label, "^XA\r\n" + field + "\r\n^XZ\r\n");
        // The three numbers are matched first, so further commas belong to the data. The data may
        // hold no caret, as that begins the next command.
        const QRegularExpressionMatch parts =
            QRegularExpression(QStringLiteral("^\\^FO0,0\\^GFA,(\\d+),(\\d+),(\\d+),([^^]*)\\^FS$"))
                .match(QString::fromLatin1(field));
        QVERIFY2(parts.hasMatch(), field.constData());
        const QByteArray data = parts.captured(4).toLatin1();
        // The first number is the length of the encoded text, the second the size of the image in
        // bytes; they differ as soon as anything was shortened.
        QCOMPARE(parts.captured(1).toLongLong(), qlonglong(data.size()));
        QCOMPARE(parts.captured(2).toLongLong(), qlonglong(bytes.size()));
        QCOMPARE(parts.captured(3).toInt(), bytesPerRow);
        QCOMPARE(DecodeGraphicData(data, qint16(bytesPerRow), qint32(bytes.size())).Hex, upperHex(bytes));
    }

    void storedCommandFields_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("bytesPerRow");
        QTest::addColumn<QByteArray>("command");
        // The total is padded to 5 digits and the row width to 3. These are minimum widths: the
        // next row shows longer numbers written in full.
        QTest::newRow("short numbers padded") << 4 << 2 << QByteArray("~DGB:A.GRF,00004,002,DATA\r\n");
        QTest::newRow("long numbers in full") << 123456 << 1234 << QByteArray("~DGB:A.GRF,123456,1234,DATA\r\n");
    }
    void storedCommandFields() {
        QFETCH(int, total);
        QFETCH(int, bytesPerRow);
        QFETCH(QByteArray, command);
        QCOMPARE(DownloadGraphicCommand(u"B:", u"A.GRF", total, qint16(bytesPerRow), "DATA"), command);
    }
};

QTEST_GUILESS_MAIN(TestGraphicEncoders)
#include "tst_graphicencoders.moc"
