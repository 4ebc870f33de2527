/*
 * Checks text-to-number conversion, rounding, integer range limits and path splitting against
 * fixed tables, with no window or document set up. Each slot ending in _data fills a table, and Qt
 * Test then runs the slot of the same name without that suffix once per row. The QFETCH variables
 * must match the column names and types of that table. Rows hold no shared state, so they can be
 * added or reordered freely.
 */
#include "dotwright.h"

#include <QtTest>

// Number reading, rounding and the path procedures: plain values in, values out.
class TestValues : public QObject {
    Q_OBJECT

private slots:
    void leadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("whole") << "50" << 50.0;
        QTest::newRow("decimal point") << "2.5" << 2.5;
        // The comma is not taken as a decimal sign, so only the 1 before it counts.
        QTest::newRow("comma ends the number") << "1,5" << 1.0;
        QTest::newRow("letter ends the number") << "5a" << 5.0;
        QTest::newRow("negative") << "-5" << -5.0;
        QTest::newRow("plus sign") << "+7" << 7.0;
        QTest::newRow("leading blanks") << "   12" << 12.0;
        QTest::newRow("leading zeros") << "00004" << 4.0;
        QTest::newRow("point first") << ".5" << 0.5;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        QTest::newRow("negative exponent") << "25E-1" << 2.5;
        // An e with no digits after it is left out of the number, so the 3 still counts.
        QTest::newRow("incomplete exponent") << "3e" << 3.0;
        QTest::newRow("hexadecimal") << "&H1F" << 31.0;
        QTest::newRow("hexadecimal lower case") << "&hff" << 255.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        // 8 is no octal digit, so reading stops after the 7.
        QTest::newRow("octal stops at 8") << "&O78" << 7.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letter") << "a" << 0.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("point alone") << "." << 0.0;
        QTest::newRow("blank inside ends it") << "1 2" << 1.0;
        // Too small for a double, so it must come out as zero.
        QTest::newRow("tiny") << "1e-999" << 0.0;
    }
    void leadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(Numbers::LeadingNumber(text), number);
    }

    void hugeNumbersStayHuge() {
        // 9e999 is beyond the range of a double; infinity passes here as well as a very large
        // finite value.
        QVERIFY(Numbers::LeadingNumber(QStringLiteral("9e999")) > 1e300);
        QVERIFY(!Numbers::ToInt32(Numbers::LeadingNumber(QStringLiteral("9e999"))));
    }

    void roundingGoesToEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("2.6") << 2.6 << 3.0;
        // Negative zero compares equal to 0.0, so the sign of the result is not checked.
        QTest::newRow("-0.4") << -0.4 << 0.0;
    }
    void roundingGoesToEven() {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(Numbers::RoundHalfEven(value), rounded);
    }

    void integerRanges() {
        QCOMPARE(Numbers::ToInt16(32767.4).value(), qint16(32767));
        // The range applies after rounding: 32767.4 becomes 32767 and fits, while the tie 32767.5
        // goes to the even 32768, one too many.
        QVERIFY(!Numbers::ToInt16(32767.5));
        // This tie goes to the even -32768, the lowest value that fits; rounding away from zero
        // would give -32769.
        QCOMPARE(Numbers::ToInt16(-32768.5).value(), qint16(-32768));
        QVERIFY(!Numbers::ToInt16(-32769));
        QCOMPARE(Numbers::ToInt32(2147483647).value(), 2147483647);
        QVERIFY(!Numbers::ToInt32(2147483648.0));
        // NaN compares false with every bound, so a check that only looks for too small or too
        // large would let it through.
        QVERIFY(!Numbers::ToInt32(std::nan("")));
    }

    void fileNameOfPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("full path") << "/labels/logo.grf" << "logo.grf";
        QTest::newRow("name only") << "logo.grf" << "logo.grf";
        QTest::newRow("folder") << "/labels/" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("other separator is a character") << "C:\\labels\\logo.grf" << "C:\\labels\\logo.grf";
    }
    void fileNameOfPath() {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(Functions::FileNameOfPath(path), name);
    }

    void folderOfPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::newRow("full path") << "/labels/logo.grf" << "/labels/";
        QTest::newRow("drive-like") << "C:/logo.grf" << "C:/";
        QTest::newRow("folder stays") << "/labels/" << "/labels/";
        QTest::newRow("in the root") << "/logo.grf" << "/";
        // Without a slash the whole text counts as the folder and gets a slash added, but empty
        // text stays empty.
        QTest::newRow("no separator is a folder") << "logo.grf" << "logo.grf/";
        QTest::newRow("empty") << "" << "";
    }
    void folderOfPath() {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QCOMPARE(Functions::FolderOfPath(path), folder);
    }

    void makeInternalName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("blank removed") << "/pics/my logo.bmp" << "mylogo";
        QTest::newRow("first dot") << "label.old.grf" << "label";
        QTest::newRow("cut to 8") << "abcdefghijkl.grf" << "abcdefgh";
        // Cutting to 8 first would leave "a b c d " and so only "abcd".
        QTest::newRow("blanks before the cut") << "a b c d e f g h i j.grf" << "abcdefgh";
        QTest::newRow("only an extension") << ".grf" << "Untitled";
        QTest::newRow("only blanks") << "/pics/   " << "Untitled";
        QTest::newRow("no dot") << "/pics/Logo" << "Logo";
        QTest::newRow("other characters stay") << "my-logo (2).bmp" << "my-logo(";
        QTest::newRow("case kept") << "/x/MyLabel 2024.grf" << "MyLabel2";
        // The length is passed because the text holds a zero byte. The literal is split because
        // the E would otherwise be read as a further hex digit of \x1f.
        QTest::newRow("control bytes dropped") << QString::fromLatin1("/x/RE\0AD\tM\x1f" "E\x7fX.grf", 14) << "READMEX";
    }
    void makeInternalName() {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(Functions::MakeInternalName(path), name);
    }
};

QTEST_MAIN(TestValues)
#include "tst_values.moc"
