/*
 * Feeds StatusReplyReader the bytes a printer answers with and checks what it makes of them. A
 * test passes its bytes to Feed() on a fresh reader, then asks Complete() whether the reply is
 * whole and Status() for what is known so far. The two frames with flags give the Host half of a
 * PrinterStatus, the identity frame the Printer half, and either can be known without the other.
 * Expected texts are worked out from single fields, so a changed field needs a changed text.
 */
#include "dotwright.h"

#include <QtTest>

namespace {

// A frame as the printer writes it: STX, the fields, ETX, CR LF.
QByteArray frame(const QByteArray& fields) { return '\x02' + fields + "\x03\r\n"; }

// Paper out, head open and too hot set; 7 graphics stored; 12 dots per mm.
const QByteArray kHostReply = frame("030,1,0,1245,000,0,0,0,000,0,0,1") +
                              frame("000,0,1,0,0,2,6,0,00000000,1,007") + frame("1234,0");
const QByteArray kIdentityReply = frame("DW-300,V4.71.2,12,8176KB");

// The last piece holds what is left, since mid() stops at the end: the 28 bytes of kIdentityReply
// in fives give six pieces, the last of three bytes. size must be above zero or the loop never
// ends.
QList<QByteArray> piecesOf(const QByteArray& bytes, qsizetype size) {
    QList<QByteArray> pieces;
    for (qsizetype at = 0; at < bytes.size(); at += size) pieces << bytes.mid(at, size);
    return pieces;
}

}  // namespace

// Reading the printer's answers to the host status and identity requests.
class TestPrinterStatus : public QObject {
    Q_OBJECT

private slots:
    void readsBothReplies_data() {
        QTest::addColumn<QList<QByteArray>>("pieces");
        const QByteArray whole = kHostReply + kIdentityReply;
        QTest::newRow("in one piece") << QList<QByteArray>{whole};
        QTest::newRow("a byte at a time") << piecesOf(whole, 1);
        QTest::newRow("in pieces of five") << piecesOf(whole, 5);
        QTest::newRow("identity first") << QList<QByteArray>{kIdentityReply, kHostReply};
        // The cut at 40 falls inside the second frame, which starts at byte 36: its STX and first
        // field come in one piece, the rest in the next.
        QTest::newRow("noise around and between the frames")
            << QList<QByteArray>{"\xff\r\n\x03garbage", kHostReply.left(40),
                                 kHostReply.mid(40) + "\x00\x00", "\x03\x03\r\n",
                                 kIdentityReply + "\n\n"};
        // The cut-off frame has no ETX, so the STX that opens kHostReply has to start a new frame
        // and drop 030,1,0. The literal is split after \x02 because the digits behind it would
        // otherwise join the escape.
        QTest::newRow("an unknown frame and a cut-off one before them")
            << QList<QByteArray>{frame("HELLO") + "\x02" "030,1,0", kHostReply, kIdentityReply};
    }

    void readsBothReplies() {
        QFETCH(QList<QByteArray>, pieces);
        StatusReplyReader reader;
        for (const QByteArray& piece : pieces) reader.Feed(piece);
        QVERIFY(reader.Complete());
        const std::optional<PrinterStatus> status = reader.Status();
        QVERIFY(status && status->Host && status->Printer);
        // Counted from zero, field 1 of the first frame is paper out and field 11 too hot; field 2
        // of the second is head open and its last, 007, the graphics. Text() names just the flags
        // that are set, while KeyLines() lists them with yes or no.
        QCOMPARE(status->Text(), QStringLiteral("DW-300, firmware V4.71.2, 12 dots per mm\n"
                                                "Graphics stored: 7\n"
                                                "Paper out, head open, too hot"));
        QCOMPARE(status->KeyLines(),
                 QStringList({"model: DW-300", "firmware: V4.71.2", "dots per mm: 12",
                              "graphics stored: 7", "paper out: yes", "paused: no",
                              "head open: yes", "ribbon out: no", "too cold: no",
                              "too hot: yes"}));
    }

    // Each flag from its own field: one set at a time names only itself.
    void eachFlagFromItsField_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QString>("problem");
        const QByteArray clearFirst = "030,0,0,1245,000,0,0,0,000,0,0,0";
        const QByteArray clearSecond = "000,0,0,0,0,2,6,0,00000000,1,000";
        // Works on a copy, so the clear frames stay clear for the next row: with(clearSecond, 2)
        // begins 000,0,1,0. index has to be a field that exists.
        const auto with = [](QByteArray fields, int index) {
            QList<QByteArray> split = fields.split(',');
            split[index] = "1";
            return split.join(',');
        };
        QTest::newRow("paper out") << with(clearFirst, 1) << clearSecond << "Paper out";
        QTest::newRow("paused") << with(clearFirst, 2) << clearSecond << "Paused";
        QTest::newRow("too cold") << with(clearFirst, 10) << clearSecond << "Too cold";
        QTest::newRow("too hot") << with(clearFirst, 11) << clearSecond << "Too hot";
        QTest::newRow("head open") << clearFirst << with(clearSecond, 2) << "Head open";
        QTest::newRow("ribbon out") << clearFirst << with(clearSecond, 3) << "Ribbon out";
        QTest::newRow("none") << clearFirst << clearSecond << "";
    }

    void eachFlagFromItsField() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QString, problem);
        StatusReplyReader reader;
        reader.Feed(frame(first) + frame(second) + frame("0000,0"));
        // No identity was fed, so the reply is not whole, yet the host half can already be read.
        QVERIFY(!reader.Complete());
        const std::optional<PrinterStatus> status = reader.Status();
        QVERIFY(status && status->Host && !status->Printer);
        const QString expected = QStringLiteral("Graphics stored: 0") +
                                 (problem.isEmpty() ? QString() : u'\n' + problem);
        QCOMPARE(status->Text(), expected);
        // One set flag is enough to make the printer not ready.
        QCOMPARE(status->Ready(), std::optional<bool>(problem.isEmpty()));
    }

    // The identity is known from its resolution in the third of four fields or more; a fifth
    // is the options, further ones are ignored.
    void identityOfFourFieldsOrMore_data() {
        QTest::addColumn<QByteArray>("identity");
        QTest::addColumn<QStringList>("keyLines");
        const QStringList model{"model: DW-300", "firmware: V4.71.2", "dots per mm: 12"};
        QTest::newRow("four") << QByteArray("DW-300,V4.71.2,12,8176KB") << model;
        QTest::newRow("five") << QByteArray("DW-300,V4.71.2,12,8176KB,00000011")
                              << model + QStringList{"options: 00000011"};
        QTest::newRow("seven") << QByteArray("DW-300,V4.71.2,12,8176KB,00000011,X,Y")
                               << model + QStringList{"options: 00000011"};
        QTest::newRow("three") << QByteArray("DW-300,V4.71.2,12") << QStringList();
    }

    void identityOfFourFieldsOrMore() {
        QFETCH(QByteArray, identity);
        QFETCH(QStringList, keyLines);
        StatusReplyReader reader;
        reader.Feed(kHostReply + frame(identity));
        QCOMPARE(reader.Complete(), !keyLines.isEmpty());
        const std::optional<PrinterStatus> status = reader.Status();
        QVERIFY(status);
        // The identity's lines come first, so just as many as the row expects are compared. For
        // three fields that is none, and the check on Printer below covers the row.
        QCOMPARE(status->KeyLines().mid(0, keyLines.size()), keyLines);
        QCOMPARE(bool(status->Printer), !keyLines.isEmpty());
    }

    // Nothing a printer says moves the cursor, sets a title or starts a line of its own.
    void controlCharactersAreReplaced() {
        StatusReplyReader reader;
        // The line feed in the model does not end the frame, which runs on to its ETX. The
        // literals are broken after \x7f and \x9b because D and 1 are hex digits and would join
        // the escape.
        reader.Feed(frame("\x1b]0;t\x07\x1b[2J\x7f" "DW\nmodel: fake,V\x9b" "1,8,1MB,\r"));
        const std::optional<PrinterStatus> status = reader.Status();
        QVERIFY(status && status->Printer);
        QCOMPARE(status->Printer->Model, QString::fromUtf16(u"\uFFFD]0;t\uFFFD\uFFFD[2J\uFFFDDW"
                                                            u"\uFFFDmodel: fake"));
        QCOMPARE(status->Printer->Firmware, QString::fromUtf16(u"V\uFFFD1"));
        // Without host frames the text is the printer line alone, so a line break here could only
        // come out of the fields.
        QCOMPARE(status->Text().count(u'\n'), 0);
    }

    void nothingKnownIsNoStatus_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("silence") << QByteArray();
        QTest::newRow("bytes without frames") << QByteArray("030,1,0\r\nOK\r\n");
        // The flags are spread over two frames, so the first alone gives no host half.
        QTest::newRow("only the first host frame") << frame("030,1,0,1245,000,0,0,0,000,0,0,1");
        QTest::newRow("an unknown resolution") << frame("DW-300,V4.71.2,9,8176KB");
        // The x stands in field 10, too cold. One unreadable flag discards the host half, though
        // the second frame is well formed.
        QTest::newRow("letters in a flag frame") << frame("030,1,0,1245,000,0,0,0,000,0,x,1") +
                                                        frame("000,0,1,0,0,2,6,0,00000000,1,007");
    }

    void nothingKnownIsNoStatus() {
        QFETCH(QByteArray, reply);
        StatusReplyReader reader;
        reader.Feed(reply);
        QVERIFY(!reader.Complete());
        QVERIFY(!reader.Status());
    }
};

QTEST_GUILESS_MAIN(TestPrinterStatus)
#include "tst_printerstatus.moc"
