/*
 * Checks that hex text, text of binary digits and dots turn into one another by the same rules. Qt
 * Test calls each _data slot first to fill a table, then runs the slot of the same name once per
 * row, where QFETCH picks the columns by name. Surfaces are compared through dotsOf, which spells
 * their dots as letters to set beside rows written by hand or bits from HexToBits. The RenderImage
 * tests pass their input through the VarGlobais globals, so each sets HexData and BytesPerRow
 * itself before the call.
 */
#include "dotwright.h"
#include "support/GridSurface.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// A starting colour that is neither black nor white, so dotsOf shows a dot the drawing left alone
// as - and not as one drawn white.
constexpr qint32 kUntouched = 0x123456;

// Each dot of a surface: X black, . white, - anything else.
QStringList dotsOf(const Surface& surface) {
    QStringList rows;
    for (int y = 0; y < surface.PixelHeight(); ++y) {
        QString row;
        for (int x = 0; x < surface.PixelWidth(); ++x) {
            const qint32 colour = surface.Point(x, y);
            row += colour == kBlack ? u'X' : colour == kWhite ? u'.' : u'-';
        }
        rows << row;
    }
    return rows;
}

// Hex digits at random, with one character in oneInHowMany (none for 0) that is no digit.
QString randomHex(quint32 seed, int count, int oneInHowMany) {
    const QString digits = QStringLiteral("0123456789ABCDEFabcdef");
    const QString others = QStringLiteral("/:@G`gz!& \u0005\u0130\u8030\u8061\uFFFF");
    // The same seed gives the same text on every run, so a failing row can be repeated.
    QRandomGenerator random(seed);
    QString hex;
    for (int i = 0; i < count; ++i) {
        // Zero is tested first, so bounded is not called with an empty range and all characters
        // then come from digits.
        const bool other = oneInHowMany && random.bounded(oneInHowMany) == 0;
        const QString& pool = other ? others : digits;
        hex += pool[random.bounded(int(pool.size()))];
    }
    return hex;
}

}  // namespace

// The nibble codec, packing dots into hex text, and drawing hex rows onto the main window's
// picture box.
class TestCodec : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the table is filled before anything reads
    // it.
    void initTestCase() { Functions::FillNibbleBits(); }

    void nibbleBitsHoldTheFourBinaryDigits() {
        QCOMPARE(VarGlobais::NibbleBits[0], QStringLiteral("0000"));
        QCOMPARE(VarGlobais::NibbleBits[2], QStringLiteral("0010"));
        QCOMPARE(VarGlobais::NibbleBits[10], QStringLiteral("1010"));
        QCOMPARE(VarGlobais::NibbleBits[15], QStringLiteral("1111"));
    }

    void hexToBits_data() {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("bits");
        QTest::newRow("upper-case letter") << "1A" << "00011010";
        QTest::newRow("lower-case letter") << "1a" << "00011010";
        QTest::newRow("lower-case letter first") << "a1" << "10100001";
        QTest::newRow("every lower-case letter") << "abcdef" << "101010111100110111101111";
        // A character that is no digit stands for the digit before it: F,0 reads as F, F, 0.
        QTest::newRow("comma repeats") << "F,0" << "111111110000";
        // The nine characters after the 5 each repeat it, so ten characters give ten times 0101.
        QTest::newRow("characters beside the ranges repeat")
            << QStringLiteral("5/:@G`g\u0130\u8030\u8061") << "0101010101010101010101010101010101010101";
        QTest::newRow("every digit") << "0123456789ABCDEF"
                                     << "0000000100100011010001010110011110001001101010111100110111101111";
        QTest::newRow("empty") << "" << "";
    }
    void hexToBits() {
        QFETCH(QString, hex);
        QFETCH(QString, bits);
        QCOMPARE(Functions::HexToBits(hex), bits);
    }

    void bitsToHex_data() {
        QTest::addColumn<QString>("bits");
        QTest::addColumn<QString>("hex");
        QTest::newRow("1010") << "1010" << "A";
        QTest::newRow("0000") << "0000" << "0";
        QTest::newRow("1111") << "1111" << "F";
        QTest::newRow("0111") << "0111" << "7";
        // Text that is not exactly four characters of 0 and 1 has no digit, and the answer is then
        // the empty string.
        QTest::newRow("three digits") << "101" << "";
        QTest::newRow("five digits") << "10100" << "";
        QTest::newRow("other character") << "1021" << "";
        QTest::newRow("empty") << "" << "";
    }
    void bitsToHex() {
        QFETCH(QString, bits);
        QFETCH(QString, hex);
        QCOMPARE(Functions::BitsToHex(bits), hex);
    }

    void rowPacking_data() {
        QTest::addColumn<QString>("dots");  // rows of "X" (black) and "." (white), split by "/"
        QTest::addColumn<QString>("hex");
        QTest::addColumn<int>("paddedWidth");
        QTest::newRow("8 dots, no padding") << "X......X" << "81" << 8;
        QTest::newRow("3 dots") << "X.X" << "A0" << 8;
        QTest::newRow("12 black dots") << "XXXXXXXXXXXX" << "FFF0" << 16;
        QTest::newRow("13 black dots") << "XXXXXXXXXXXXX" << "FFF8" << 16;
        // Each row starts on a new byte: X.X is 1010 0000 or A0, XXX is E0 and ..X is 20. Packing
        // the rows without a break would give other digits.
        QTest::newRow("each row padded") << "X.X/XXX/..X" << "A0E020" << 8;
        QTest::newRow("4 dots, pad digit only") << "XXXX/.X.." << "F040" << 8;
        QTest::newRow("1 dot") << "X/." << "8000" << 8;
        QTest::newRow("7 dots") << "XXXXXXX" << "FE" << 8;
        QTest::newRow("9 dots") << "X.......X" << "8080" << 16;
    }
    void rowPacking() {
        QFETCH(QString, dots);
        QFETCH(QString, hex);
        QFETCH(int, paddedWidth);
        const QStringList rows = dots.split(u'/');
        // The first row sets the width for all, so the rows of a table entry must be equally long.
        DotBits marked(qint32(rows[0].size()), qint32(rows.size()));
        for (qint32 y = 0; y < marked.Height(); ++y)
            for (qint32 x = 0; x < marked.Width(); ++x) marked.SetIfBlack(x, y, rows[y][x] == u'X');
        QCOMPARE(marked.Hex(), hex);
        QCOMPARE(PaddedRowWidth(qint32(rows[0].size())), paddedWidth);
    }

    void renderDrawsEveryDot_data() {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QStringList>("rows");  // X black, . white, - background
        QTest::newRow("three rows") << "E080C0" << QStringList{"XXX.....", "X.......", "XX......"};
        QTest::newRow("short last row") << "FFF" << QStringList{"XXXXXXXX", "XXXX----"};
        QTest::newRow("lower-case digit") << "1a" << QStringList{"...XX.X."};
    }
    void renderDrawsEveryDot() {
        QFETCH(QString, hex);
        QFETCH(QStringList, rows);
        frm_Dotwright window;
        PictureBox& area = *window.GraphArea();
        area.SetPixelSize(8, 3);
        area.PSet(0, 2, kBlack);  // stale dot below the drawn rows must go
        // Read before RenderImage, since the drawing may cover this dot, and away from the black
        // dot at (0, 2), so it holds the colour an undrawn dot should have.
        const qint32 background = area.Point(7, 2);
        // RenderImage takes no arguments, so the text and the row size must be in the globals
        // before the call.
        VarGlobais::HexData = hex;
        VarGlobais::BytesPerRow = 1;
        Functions::RenderImage();
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 8; ++x) {
                // Rows that the table leaves out are expected to be background all the way, which
                // is how the stale dot in row 2 is caught.
                const QChar expected = y < rows.size() ? rows[y][x] : u'-';
                const qint32 colour = area.Point(x, y);
                const qint32 wanted = expected == u'X' ? kBlack : expected == u'.' ? kWhite : background;
                QVERIFY2(colour == wanted, qPrintable(QStringLiteral("dot %1,%2").arg(x).arg(y)));
            }
    }

    // A picture box is drawn on four pixels a digit, other surfaces dot by dot; both the same.
    void drawingFitsTheSurface_data() {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<int>("bytesPerRow");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("rows");
        // A5 is 10100101, cut after six dots to X.X..X; the two dots past the edge must not run on
        // into the next row.
        QTest::newRow("dots past the right edge left out")
            << "A5C3" << 1 << QSize(6, 2) << QStringList{"X.X..X", "XX...."};
        QTest::newRow("edge inside the first digit") << "7F" << 1 << QSize(3, 1) << QStringList{".XX"};
        QTest::newRow("rows past the bottom left out")
            << "FF00FF" << 1 << QSize(8, 2) << QStringList{"XXXXXXXX", "........"};
        QTest::newRow("rows wider than a byte") << "80010F" << 3 << QSize(24, 1)
                                                << QStringList{"X..............X....XXXX"};
        // z repeats the 8, giving 10001000, and the edge at six dots falls inside that repeated
        // digit.
        QTest::newRow("repeated digit cut by the edge") << "8z" << 1 << QSize(6, 1) << QStringList{"X...X."};
        QTest::newRow("short last row") << "FFF" << 1 << QSize(8, 2) << QStringList{"XXXXXXXX", "XXXX----"};
    }
    void drawingFitsTheSurface() {
        QFETCH(QString, hex);
        QFETCH(int, bytesPerRow);
        QFETCH(QSize, size);
        QFETCH(QStringList, rows);
        PictureBox box;
        box.SetBackColor(kUntouched);
        box.SetPixelSize(size.width(), size.height());
        DrawHexRows(box, hex, qint16(bytesPerRow));
        QCOMPARE(dotsOf(box), rows);
        // The grid starts in the same colour as the box, so one expected list serves both, - for
        // undrawn dots included.
        GridSurface grid(size.width(), size.height(), kUntouched);
        DrawHexRows(grid, hex, qint16(bytesPerRow));
        QCOMPARE(dotsOf(grid), rows);
    }

    // Long rows of digits with other characters among them, drawn as HexToBits spells each row.
    void drawingSpellsLongRows_data() {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<int>("bytesPerRow");
        QTest::addColumn<int>("width");
        // The text has 57 characters for a row of 58, so the last 4 of the 232 dots stay undrawn.
        QTest::newRow("neighbours of the ranges ending a run of digits")
            << QStringLiteral("1234567:89ABCDE@0123456/FEDCBA9G76543210`ABCDEF0[abcdef0g") << 29 << 232;
        QTest::newRow("lower-case digits among upper-case ones")
            << QStringLiteral("0a1B2c3D4e5F6a7B89abcdefABCDEF01") << 16 << 128;
        QTest::newRow("others after eight digits")
            << QStringLiteral("0123456789ABCDEFz01234567\u8030FEDCBA98\uFFFF") << 23 << 184;
        QTest::newRow("random digits") << randomHex(1, 6 * 26, 0) << 13 << 104;
        QTest::newRow("a few others at random") << randomHex(2, 6 * 26, 9) << 13 << 104;
        QTest::newRow("many others at random") << randomHex(3, 6 * 16, 2) << 8 << 64;
        // Nine bytes make 72 dots, but the surface ends at 61, one dot into the sixteenth digit.
        QTest::newRow("cut by the right edge") << randomHex(4, 6 * 18, 5) << 9 << 61;
    }
    void drawingSpellsLongRows() {
        QFETCH(QString, hex);
        QFETCH(int, bytesPerRow);
        QFETCH(int, width);
        const int step = 2 * bytesPerRow;
        // Rounds up, so a last row that is not full still counts: 57 characters at 58 a row make
        // one row.
        const int rows = int(hex.size() + step - 1) / step;
        PictureBox box;
        box.SetBackColor(kUntouched);
        box.SetPixelSize(width, rows);
        DrawHexRows(box, hex, qint16(bytesPerRow));
        const QStringList drawn = dotsOf(box);
        for (int y = 0; y < rows; ++y) {
            // Each row is spelled from its own characters alone, so a row that begins with a
            // character that is no digit must not repeat the last digit of the row above.
            const QString bits = Functions::HexToBits(hex.mid(y * step, step));
            QString expected;
            for (int x = 0; x < width; ++x)
                expected += x >= bits.size() ? u'-' : bits[x] == u'1' ? u'X' : u'.';
            QCOMPARE(drawn[y], expected);
        }
    }

    // Lengths around the blocks the digits are written in, each byte value among them.
    void upperDigitsOfBytes_data() {
        QTest::addColumn<int>("length");
        // The longest, 279 bytes, is the one that goes through all 256 values, with 23 bytes more
        // to leave an uneven end.
        for (const int length : {0, 1, 15, 16, 17, 31, 33, 256 + 16 + 7})
            QTest::addRow("%d bytes", length) << length;
    }
    void upperDigitsOfBytes() {
        QFETCH(int, length);
        for (const int first : {0, 0x5A, 0xF0}) {
            QByteArray bytes;
            // 97 is odd and so shares no factor with 256: any 256 bytes in a row hold each value
            // once. The start value gives the short lengths different bytes to work on.
            for (int i = 0; i < length; ++i) bytes += char((first + 97 * i) % 256);
            const QString digits = HexCodec::UpperDigits(bytes);
            QCOMPARE(digits, QString::fromLatin1(bytes.toHex().toUpper()));
            // Comparing with a filled optional also demands a value for the empty text: an empty
            // array, not a missing one.
            QCOMPARE(HexCodec::BytesOfUpperDigits(digits), std::optional(bytes));
        }
    }

    void renderOfEmptyDataOnlyClears() {
        frm_Dotwright window;
        PictureBox& area = *window.GraphArea();
        area.SetPixelSize(8, 1);
        area.PSet(3, 0, kBlack);
        VarGlobais::HexData.clear();
        VarGlobais::BytesPerRow = 1;
        Functions::RenderImage();
        QVERIFY(area.Point(3, 0) != kBlack);
        // Both colours are ruled out, as a drawing that painted the empty data as white dots would
        // pass the check for black alone.
        QVERIFY(area.Point(3, 0) != kWhite);
    }
};

// The tests make a window and picture boxes, so this main sets up more than the core application
// object.
QTEST_MAIN(TestCodec)
#include "tst_codec.moc"
