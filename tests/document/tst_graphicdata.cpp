/*
 * Checks the decoder that turns the data field of a graphic into hex digits, through one table of
 * inputs and expected results. Each row gives the data, the bytes in a picture row and the total
 * bytes announced, then the encoding, digit count and digits expected. The test decodes the data
 * in one call and again in small pieces through GraphicDataDecoder, which is fed in order and
 * finished once; both ways must agree.
 */
#include "dotwright.h"

#include <QtTest>

Q_DECLARE_METATYPE(DataEncoding)

namespace {

// No digit count can be negative, so -1 marks the rows where only the Undecodable flag is compared
// with the table.
constexpr qint64 kUndecodable = -1;

// The last piece is cut to what remains, so a step that does not divide the size never reads past
// the data. Empty data goes to Finish without any Feed.
DecodedData decodeInPieces(const QByteArray& data, qint16 bytesPerRow, qint32 total, qsizetype step) {
    GraphicDataDecoder decoder(bytesPerRow, total);
    for (qsizetype at = 0; at < data.size(); at += step)
        decoder.Feed(data.constData() + at, qMin(step, data.size() - at));
    return decoder.Finish();
}

}  // namespace

// The data field of a graphic in each of its encodings, decoded into hex digits.
class TestGraphicData : public QObject {
    Q_OBJECT

private slots:
    // Pins the CRC by itself, so that a fault in it can be told from a fault in the base64 rows
    // that depend on it.
    void crcOfTheCheckText() { QCOMPARE(Crc16Xmodem("123456789"), quint16(0x31C3)); }

    void decode_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("bytesPerRow");
        QTest::addColumn<int>("total");
        QTest::addColumn<DataEncoding>("encoding");
        QTest::addColumn<qint64>("digits");  // kUndecodable: base64, zlib or CRC error
        QTest::addColumn<QByteArray>("hex");
        const auto hex = DataEncoding::Hex;
        const auto repeat = DataEncoding::Repeat;
        const auto b64 = DataEncoding::Base64;
        const auto z64 = DataEncoding::Zlib64;

        QTest::newRow("plain, case kept") << QByteArray("0fA9") << 2 << 2 << hex << 4LL << QByteArray("0fA9");
        QTest::newRow("blanks, tabs and line ends dropped")
            << QByteArray(" F\tF\r\nF F\t") << 2 << 2 << hex << 4LL << QByteArray("FFFF");
        // The comma and the G would belong to the repeat scheme, but a character foreign to it
        // makes the whole field count as written. The length 5 keeps the final NUL.
        QTest::newRow("other character: read as written")
            << QByteArray("F,G\xFF\0", 5) << 2 << 2 << hex << 5LL << QByteArray("F,G\xFF\0", 5);
        QTest::newRow("count letter") << QByteArray("IF") << 2 << 2 << repeat << 3LL << QByteArray("FFF");
        QTest::newRow("lower-case count") << QByteArray("gA") << 10 << 10 << repeat << 20LL << QByteArray(20, 'A');
        // Counts in a row are added: M is 7 and v is 320, so B is repeated 327 times.
        QTest::newRow("counts add up") << QByteArray("MvB") << 200 << 200 << repeat << 327LL << QByteArray(327, 'B');
        QTest::newRow("highest counts") << QByteArray("YzC") << 250 << 250 << repeat << 419LL << QByteArray(419, 'C');
        QTest::newRow("digits upper-cased") << QByteArray("Ia0b") << 2 << 2 << repeat << 5LL << QByteArray("AAA0B");
        // A row of 2 bytes has 4 digits. K repeats the 1 five times, one digit into the second
        // row, and the comma fills that row with three zeros.
        QTest::newRow("repeat across a row end") << QByteArray("K1,") << 2 << 4 << repeat << 8LL << QByteArray("11111000");
        QTest::newRow("comma mid-row") << QByteArray("F,FFFF") << 2 << 4 << repeat << 8LL << QByteArray("F000FFFF");
        QTest::newRow("comma at a row start") << QByteArray("FFFF,FF") << 2 << 5 << repeat << 10LL << QByteArray("FFFF0000FF");
        QTest::newRow("! at a row start: black row") << QByteArray("!0000") << 2 << 4 << repeat << 8LL << QByteArray("FFFF0000");
        QTest::newRow("! after an odd number of digits") << QByteArray("A!") << 2 << 2 << repeat << 4LL << QByteArray("AFFF");
        QTest::newRow("! after a count letter") << QByteArray("H0!") << 3 << 3 << repeat << 6LL << QByteArray("00FFFF");
        // The exclamation mark fills the row to 8FFF, and the colon at the next row's start copies
        // that filled row.
        QTest::newRow("! before :") << QByteArray("8!:") << 2 << 4 << repeat << 8LL << QByteArray("8FFF8FFF");
        QTest::newRow("count dropped before !") << QByteArray("Y!") << 2 << 2 << repeat << 4LL << QByteArray("FFFF");
        QTest::newRow("colon repeats the row above") << QByteArray("A5C3:") << 2 << 4 << repeat << 8LL << QByteArray("A5C3A5C3");
        QTest::newRow("colon mid-row completes from above") << QByteArray("1234A:") << 2 << 4 << repeat << 8LL << QByteArray("1234A234");
        // Above the first row stands a white one, so the first colon gives 0000. After the 8, the
        // second colon takes the three remaining digits from that row.
        QTest::newRow("colon on the first row: white") << QByteArray(":8:") << 2 << 4 << repeat << 8LL << QByteArray("00008000");
        QTest::newRow("count before a mark is dropped") << QByteArray("GG,F") << 2 << 2 << repeat << 5LL << QByteArray("0000F");
        QTest::newRow("marks without a row width add nothing") << QByteArray(",F!:") << 0 << 1 << repeat << 1LL << QByteArray("F");
        // Decoding stops one byte past the total, enough to show that the data is too long: a
        // total of 3 gives 2 * (3 + 1) = 8 digits, although z asks for 400.
        QTest::newRow("stops just past the total") << QByteArray("zF") << 2 << 3 << repeat << 8LL << QByteArray(8, 'F');
        QTest::newRow("digits past the total before the first mark")
            << QByteArray("FFFFFF,") << 1 << 1 << repeat << 4LL << QByteArray(4, 'F');
        // Digits counts on where Hex stops growing: 6000 times 400 digits, then a full row of 150
        // from the colon, make 2400150.
        QTest::newRow("counted past what is kept")
            << QByteArray(6000, 'z') + "F:" << 75 << 2000000 << repeat << 2400150LL << QByteArray(kMaxKeptDigits, 'F');

        const QByteArray fourBytes = "FF000FF0";
        QTest::newRow("B64") << QByteArray(":B64:/wAP8A==:128D") << 2 << 4 << b64 << 8LL << fourBytes;
        QTest::newRow("B64, lower-case CRC") << QByteArray(":B64:/wAP8A==:128d") << 2 << 4 << b64 << 8LL << fourBytes;
        // The CRC covers the base64 text as sent, padding included, so leaving out the padding
        // changes it. Line ends, blanks and tabs do not count, as the next-but-one row shows.
        QTest::newRow("B64 without padding") << QByteArray(":B64:/wAP8A:1866") << 2 << 4 << b64 << 8LL << fourBytes;
        QTest::newRow("B64 broken by lines") << QByteArray(":B64:/wA\r\nP8 A==\r\n:12\t8D") << 2 << 4 << b64 << 8LL << fourBytes;
        QTest::newRow("B64 past the total") << QByteArray(":B64:/wAP8A==:128D") << 2 << 1 << b64 << 4LL << QByteArray("FF00");
        QTest::newRow("B64, wrong CRC") << QByteArray(":B64:/wAP8A==:128E") << 2 << 4 << b64 << kUndecodable << QByteArray();
        QTest::newRow("B64 without CRC") << QByteArray(":B64:/wAP8A==") << 2 << 4 << b64 << kUndecodable << QByteArray();
        QTest::newRow("B64, CRC of five digits") << QByteArray(":B64:/wAP8A==:128D0") << 2 << 4 << b64 << kUndecodable << QByteArray();
        // Five base64 characters leave one over, whose six bits cannot make a byte.
        QTest::newRow("B64 truncated") << QByteArray(":B64:/wD/A:F145") << 2 << 4 << b64 << kUndecodable << QByteArray();
        QTest::newRow("B64, text after the padding") << QByteArray(":B64:/wAP8A=A:0000") << 2 << 4 << b64 << kUndecodable << QByteArray();
        QTest::newRow("B64, no base64 character") << QByteArray(":B64:/w-P8A==:128D") << 2 << 4 << b64 << kUndecodable << QByteArray();
        QTest::newRow("B64 empty") << QByteArray(":B64::0000") << 2 << 0 << b64 << 0LL << QByteArray();
        QTest::newRow("Z64") << QByteArray(":Z64:eJz7z8D/AQAFDgH/:E1CF") << 2 << 4 << z64 << 8LL << fourBytes;
        QTest::newRow("Z64, lower-case CRC") << QByteArray(":Z64:eJz7z8D/AQAFDgH/:e1cf") << 2 << 4 << z64 << 8LL << fourBytes;
        // The stream inflates to 1000 bytes, but with a total of 4 only 5 bytes, 10 digits, come
        // out.
        QTest::newRow("Z64 inflating past the total")
            << QByteArray(":Z64:eJxbtWoUjIJRMNwBAJs+mC8=:4DDE") << 2 << 4 << z64 << 10LL << QByteArray(10, 'A');
        QTest::newRow("Z64 of 1000 bytes")
            << QByteArray(":Z64:eJxbtWoUjIJRMNwBAJs+mC8=:4DDE") << 2 << 1000 << z64 << 2000LL << QByteArray(2000, 'A');
        QTest::newRow("Z64 truncated") << QByteArray(":Z64:eJz7z/CfobEOAAs=:B524") << 2 << 6 << z64 << kUndecodable << QByteArray();
        QTest::newRow("Z64, bytes after the stream")
            << QByteArray(":Z64:eJz7z/CfobEOAAt8Av4A:1FB0") << 2 << 6 << z64 << kUndecodable << QByteArray();
        QTest::newRow("Z64 of no zlib stream") << QByteArray(":Z64:/wAP8A==:128D") << 2 << 4 << z64 << kUndecodable << QByteArray();
        // Read as repeat scheme, the first colon gives 0000, b64 gives B64, the second colon adds
        // a 0 from above, and FF follows.
        QTest::newRow("prefix is case-sensitive") << QByteArray(":b64:FF") << 2 << 5 << repeat << 10LL << QByteArray("0000B640FF");
    }
    void decode() {
        QFETCH(QByteArray, data);
        QFETCH(int, bytesPerRow);
        QFETCH(int, total);
        QFETCH(DataEncoding, encoding);
        QFETCH(qint64, digits);
        QFETCH(QByteArray, hex);
        const DecodedData whole = DecodeGraphicData(data, qint16(bytesPerRow), total);
        QCOMPARE(whole.Encoding, encoding);
        QCOMPARE(ClassifyGraphicData(data), encoding);
        QCOMPARE(whole.Undecodable, digits == kUndecodable);
        if (digits != kUndecodable) {
            QCOMPARE(whole.Digits, digits);
            QCOMPARE(whole.Hex, hex);
        }
        // These steps cut prefixes, counts, base64 groups and CRCs at different places. The pieces
        // are compared with the whole result even for undecodable data.
        for (const qsizetype step : {1, 2, 3, 5}) {
            const DecodedData pieces = decodeInPieces(data, qint16(bytesPerRow), total, step);
            QCOMPARE(pieces.Undecodable, whole.Undecodable);
            QCOMPARE(pieces.Digits, whole.Digits);
            QCOMPARE(pieces.Hex, whole.Hex);
        }
    }
};

QTEST_GUILESS_MAIN(TestGraphicData)
#include "tst_graphicdata.moc"
