/*
 * Runs the program as a separate process and judges it by its exit status, its two output streams
 * and the files it writes. run() starts it in m_folder, so relative names such as logo.grf are
 * found there, and expect() compares the three results. The StoringPrinter lives in the test
 * process and keeps its graphics between runs, which is how one run can list or fetch what another
 * has sent. Tests of refused requests look at the printer's connections afterwards to see what was
 * sent.
 */
#include "dotwright.h"
#include "support/FileFixtures.h"
#include "support/HexDots.h"
#include "support/PrivateCups.h"
#include "support/ProgramRun.h"
#include "support/StoringPrinter.h"

#include <QImage>
#include <QtTest>

Q_DECLARE_METATYPE(StoringPrinter::Style)
Q_DECLARE_METATYPE(StoringPrinter::Behaviour)

namespace {

// 12 x 3 dots, no two rows alike, so that a turn shows.
const QString kLogoHex = QStringLiteral("F8100C2003F0");
// Two bytes a row pad the 12 dots to 16, so the helpers below are given 16 as the width. Three
// such rows make the 6 bytes of the header.
const QByteArray kLogo = "~DGR:LOGO.GRF,00006,002," + kLogoHex.toLatin1() + "\r\n";

// The dots turned a quarter clockwise: column x, read from the bottom, becomes row x.
QByteArray turnedRight(const QString& hex, qint32 width, qint32 height) {
    // HexOfDots gets the two sides swapped and asks for the turned dot (x, y), which is the source
    // dot in column y and row height - 1 - x. For the logo, turned row 0 reads column 0 upwards as
    // 0, 0, 1, which padded to a byte is 20.
    const QString turned = HexOfDots(height, width, [&](qint32 x, qint32 y) {
        return DotIsBlack(hex, width, y, height - 1 - x);
    });
    // Two hex digits are one byte. The 001 bytes a row are fixed, so height may be at most 8; the
    // logo's height of 3 fits, and its 16 columns become 16 rows, total 00016.
    const qint32 total = turned.size() / 2;
    return "~DGR:LOGO.GRF," + QByteArray::number(total).rightJustified(5, '0') + ",001," +
           turned.toLatin1() + "\r\n";
}

// The bitmap shows the hex rows dot for dot, at their padded width.
void verifyBitmapShows(const QString& path, const QString& hex, qint32 width, qint32 height) {
    // A file that cannot be read gives a null image of size 0 x 0, so the size check also keeps
    // the loop from asking for pixels that do not exist.
    const QImage bitmap(path);
    QCOMPARE(bitmap.size(), QSize(width, height));
    for (qint32 y = 0; y < height; ++y)
        for (qint32 x = 0; x < width; ++x)
            QCOMPARE(qGray(bitmap.pixel(x, y)) == 0, DotIsBlack(hex, width, x, y));
}

// A status of -1 means that the program did not end: run() then hands back an untouched Ran, which
// matches none of the statuses expected here.
struct Ran {
    int status = -1;
    QString output;
    QString errors;
};

}  // namespace

// --printer-graphics, --fetch-graphic and --delete-graphic, run as a user runs them, with no
// display, against a printer of our own that keeps what it is sent.
class TestPrinterGraphicsCommands : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    Ran run(const QStringList& arguments) {
        const ProgramRun ran = RunProgram(m_folder.path(), arguments);
        if (!ran.Ended) return {};
        return {ran.Status, QString::fromLocal8Bit(ran.Output), ran.Errors};
    }

    // The errors come first, so that a failed run shows its message and not just a status. A
    // mismatch marks the test as failed but leaves only this method; the calling test runs on.
    void expect(const Ran& ran, int status, const QString& output, const QString& errors) {
        QCOMPARE(ran.errors, errors);
        QCOMPARE(ran.output, output);
        QCOMPARE(ran.status, status);
    }

private slots:
    void initTestCase() { WriteFixture(m_folder, QStringLiteral("logo.grf"), kLogo); }

    // Send, list, fetch, turn, send again under the same name, list, fetch, delete, list.
    void roundTrip_data() {
        QTest::addColumn<StoringPrinter::Style>("style");
        QTest::newRow("documented list, hex graphic, framed") << StoringPrinter::Style{};
        QTest::newRow("spaced list, z64 graphic, unframed")
            << StoringPrinter::Style{StoringPrinter::Layout::Spaced, StoringPrinter::Reply::Z64,
                                     false};
    }

    void roundTrip() {
        QFETCH(StoringPrinter::Style, style);
        const StoringPrinter printer(StoringPrinter::Behaviour::Answers, style);
        const QString at = printer.Address();
        QCOMPARE(run({"--send-to", at, "logo.grf"}).status, 0);
        // The 6 bytes come off the printer's 1234567, which leaves 1234561.
        expect(run({"--printer-graphics", at}), 0, "R:LOGO.GRF 6\nbytes free R: 1234561\n", "");
        const Ran asJson = run({"--printer-graphics", at, "--json"});
        QCOMPARE(asJson.status, 0);
        const QJsonObject listed = QJsonDocument::fromJson(asJson.output.toUtf8()).object();
        QCOMPARE(listed.value("graphics").toArray(),
                 (QJsonArray{QJsonObject{{"device", "R:"}, {"name", "LOGO"}, {"bytes", 6}}}));
        QCOMPARE(listed.value("free").toArray(),
                 (QJsonArray{QJsonObject{{"device", "R:"}, {"bytes", 1234561}}}));
        expect(run({"--fetch-graphic", "R:logo.grf", "--from", at, "-o", "fetched.grf"}), 0, "",
               "");
        // The form written by default is the very text that was sent, padded counts and line end
        // included, even when the printer has replied in Z64.
        QCOMPARE(FileContents(m_folder.filePath("fetched.grf")), kLogo);
        expect(run({"--fetch-graphic", "R:LOGO.GRF", "--from", at, "-o", "-"}), 0,
               QString::fromLatin1(kLogo), "");

        const QByteArray turned = turnedRight(kLogoHex, 16, 3);
        WriteFixture(m_folder, QStringLiteral("turned.grf"), turned);
        QCOMPARE(run({"--send-to", at, "turned.grf"}).status, 0);
        // The second graphic replaces the first under its name: 1234567 - 16 is 1234551, where
        // keeping both would leave 1234545.
        expect(run({"--printer-graphics", at}), 0, "R:LOGO.GRF 16\nbytes free R: 1234551\n", "");
        expect(run({"--fetch-graphic", "R:LOGO.GRF", "--from", at, "-o", "again.grf"}), 0, "",
               "");
        QCOMPARE(FileContents(m_folder.filePath("again.grf")), turned);
        expect(run({"--fetch-graphic", "R:LOGO.GRF", "--from", at, "-o", "again.zpl", "--as",
                    "zpl"}),
               0, "", "");
        const QByteArray label = FileContents(m_folder.filePath("again.zpl"));
        QVERIFY2(label.startsWith("^XA\r\n^FO0,0^GFA,") && label.contains(",16,1,:Z64:"),
                 label.constData());
        expect(run({"--fetch-graphic", "R:LOGO.GRF", "--from", at, "-o", "again.bmp", "--as",
                    "bmp"}),
               0, "", "");
        // The hex is what follows the last comma, without the line end. One byte a row makes the
        // bitmap 8 dots wide, although the turned logo fills only 3 of them.
        verifyBitmapShows(m_folder.filePath("again.bmp"),
                          QString::fromLatin1(turned.mid(turned.lastIndexOf(',') + 1).trimmed()),
                          8, 16);

        expect(run({"--delete-graphic", "R:LOGO.GRF", "--from", at}), 0,
               QStringLiteral("Deleted R:LOGO.GRF from the printer at %1.\n").arg(at), "");
        expect(run({"--printer-graphics", at}), 0, "bytes free R: 1234567\n", "");
        QVERIFY(printer.Stored().isEmpty());
    }

    void tenThousandGraphicsListedWhole() {
        StoringPrinter printer;
        for (int n = 0; n < 10000; ++n)
            printer.Store("~DGE:N" + QByteArray::number(n).rightJustified(4, '0') +
                          ".GRF,2,1,0000");
        const Ran ran = run({"--printer-graphics", printer.Address()});
        QCOMPARE(ran.status, 0);
        const QStringList lines = ran.output.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 10000 + 2);
        QCOMPARE(lines.at(0), QStringLiteral("E:N0000.GRF 2"));
        QCOMPARE(lines.at(9999), QStringLiteral("E:N9999.GRF 2"));
        // E: gives up 2 bytes for each of the 10000 graphics. R: is listed with its whole memory
        // although nothing is stored there, hence two lines after the graphics.
        QCOMPARE(lines.mid(10000), (QStringList{"bytes free E: 1214567", "bytes free R: 1234567"}));
    }

    // A delete is done only when the next list no longer has the graphic; one the printer does
    // not list is not asked for.
    void deletesOnlyWhatIsListed_data() {
        QTest::addColumn<StoringPrinter::Behaviour>("behaviour");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("deleteSent");
        QTest::newRow("not listed") << StoringPrinter::Behaviour::Answers << "R:OTHER.GRF"
                                    << "The printer at %1 does not list R:OTHER.GRF." << false;
        // LOGO.GRF is stored on R:, so the device has to be part of the comparison and not just
        // the name.
        QTest::newRow("on another device") << StoringPrinter::Behaviour::Answers << "E:LOGO.GRF"
                                           << "The printer at %1 does not list E:LOGO.GRF."
                                           << false;
        QTest::newRow("still listed after the delete")
            << StoringPrinter::Behaviour::KeepsDeleted << "R:LOGO.GRF"
            << "The printer at %1 still lists R:LOGO.GRF." << true;
        QTest::newRow("the list cut off")
            << StoringPrinter::Behaviour::CutsAnswer << "R:LOGO.GRF"
            << "The printer at %1 sent only part of its list." << false;
    }

    void deletesOnlyWhatIsListed() {
        QFETCH(StoringPrinter::Behaviour, behaviour);
        QFETCH(QString, name);
        QFETCH(QString, error);
        QFETCH(bool, deleteSent);
        StoringPrinter printer(behaviour);
        printer.Store(kLogo);
        expect(run({"--delete-graphic", name, "--from", printer.Address()}), 1, "",
               "dotwright: " + error.arg(printer.Address()) + u'\n');
        // The list takes the first connection and the delete comes after it. Waiting for the
        // second keeps the search for ^ID, the ZPL delete command, from running before the delete
        // has arrived.
        QVERIFY(printer.WaitForConnections(deleteSent ? 2 : 1));
        bool sent = false;
        for (const QByteArray& connection : printer.Connections())
            sent |= connection.contains("^ID");
        QCOMPARE(sent, deleteSent);
        // None of the rows ends in a deletion, KeepsDeleted included, so the graphic must still be
        // there.
        QCOMPARE(printer.Stored().keys(), QList<QByteArray>{"R:LOGO.GRF"});
    }

    // A reply that holds no whole graphic gets the Open command's messages, and nothing is written.
    void fetchFailures_data() {
        QTest::addColumn<StoringPrinter::Behaviour>("behaviour");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("errors");
        using B = StoringPrinter::Behaviour;
        // CutsAnswer leads to two messages. With 80 hex digits the cut leaves a whole header and
        // too little data; with the short kLogo of the next row it falls within the header.
        QTest::newRow("cut off in the data")
            << B::CutsAnswer << "~DGR:LOGO.GRF,00040,002," + QByteArray(80, 'A')
            << "dotwright: Invalid internal file size.\n";
        QTest::newRow("cut off in the header")
            << B::CutsAnswer << kLogo << "dotwright: The printer at %1 sent no whole graphic.\n";
        QTest::newRow("wrong counts") << B::Answers << QByteArray("~DGR:LOGO.GRF,00009,002,F0F0")
                                      << "dotwright: Invalid internal file size.\n";
        QTest::newRow("bad CRC") << B::Answers
                                 << QByteArray("~DGR:LOGO.GRF,4,2,:Z64:eJz7z8DwHwAE/wH/:0000")
                                 << "dotwright: Invalid compressed data.\n";
        // The counts agree, 76000 bytes as 152000 digits in 1000 rows of 76, so only the size is
        // left to refuse: 76 bytes are 608 dots.
        QTest::newRow("over the size limit")
            << B::Answers << "~DGR:LOGO.GRF,76000,076," + QByteArray(152000, 'F')
            << "dotwright: GRF size over 600x600.\n";
        QTest::newRow("silent")
            << B::Silent << kLogo
            << "dotwright: The printer at %1 did not answer within 5 seconds.\n";
        QTest::newRow("garbage") << B::Garbage << kLogo
                                 << "dotwright: The printer at %1 sent no graphic.\n";
    }

    void fetchFailures() {
        QFETCH(StoringPrinter::Behaviour, behaviour);
        QFETCH(QByteArray, stored);
        QFETCH(QString, errors);
        StoringPrinter printer(behaviour);
        printer.Store(stored);
        const QString out = m_folder.filePath("failed.grf");
        // Only some rows hold %1. replace() leaves the others as they are, where arg() would log a
        // warning about the missing marker.
        expect(run({"--fetch-graphic", "R:LOGO.GRF", "--from", printer.Address(), "-o", out}), 1,
               "", QString(errors).replace(QStringLiteral("%1"), printer.Address()));
        QVERIFY(!QFile::exists(out));
    }

    // Names and lines are checked before anything is sent.
    void wrongLines_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("why");
        const QString badName = QStringLiteral(
            "'%1' names no stored graphic: give a device R:, E:, B: or A:, a name of 1 to 8 "
            "letters, digits or _, and .GRF");
        // Let through, this name would carry a second ^ID with a pattern for the graphics on R:,
        // and more than one could be deleted.
        QTest::newRow("a command in the name")
            << QStringList{"--delete-graphic", "R:X^IDR:*.GRF", "--from", "%1"}
            << badName.arg("R:X^IDR:*.GRF");
        QTest::newRow("no device")
            << QStringList{"--fetch-graphic", "LOGO.GRF", "--from", "%1", "-o", "x.grf"}
            << badName.arg("LOGO.GRF");
        QTest::newRow("nine places")
            << QStringList{"--delete-graphic", "R:ABCDEFGHI.GRF", "--from", "%1"}
            << badName.arg("R:ABCDEFGHI.GRF");
        QTest::newRow("no printer") << QStringList{"--delete-graphic", "R:LOGO.GRF"}
                                    << "give --from PRINTER";
        QTest::newRow("no OUT") << QStringList{"--fetch-graphic", "R:LOGO.GRF", "--from", "%1"}
                                << "give -o OUT";
        QTest::newRow("unknown form")
            << QStringList{"--fetch-graphic", "R:LOGO.GRF", "--from", "%1", "-o", "x",
                           "--as", "png"}
            << "unknown form 'png': hex, z64, repeat, zpl, bmp or gf";
        QTest::newRow("a file") << QStringList{"--printer-graphics", "%1", "logo.grf"}
                                << "--printer-graphics takes no FILE";
    }

    void wrongLines() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, why);
        StoringPrinter printer;
        printer.Store(kLogo);
        // The table is filled before the printer exists, so its address can only be put in here.
        arguments.replaceInStrings(QStringLiteral("%1"), printer.Address());
        // A wrong command line ends with status 2, while a request that fails at the printer ends
        // with 1.
        expect(run(arguments), 2, "",
               "dotwright: " + why + "\nTry 'dotwright --help' for more information.\n");
        // Gives a connection that should not have been made time to show up before the list of
        // connections is checked.
        QThread::msleep(200);
        QCOMPARE(printer.Connections(), QList<QByteArray>());
    }

    void aQueueCannotAnswer() {
        const StoringPrinter printer;
        const PrivateCups cups;
        if (!cups.WhyNot().isEmpty()) QSKIP(qPrintable(cups.WhyNot()));
        // The queue leads to this printer's socket, so a request passed on through CUPS would show
        // up in Connections().
        QVERIFY(cups.AddLabelsAndOffice("socket://" + printer.Address()));
        const QString refused = QStringLiteral(
            "dotwright: A print queue cannot list what the printer stores; use the printer's "
            "address.\n");
        expect(run({"--printer-graphics", "labels"}), 1, "", refused);
        expect(run({"--delete-graphic", "R:LOGO.GRF", "--from", "labels"}), 1, "", refused);
        QCOMPARE(printer.Connections(), QList<QByteArray>());
    }
};

QTEST_GUILESS_MAIN(TestPrinterGraphicsCommands)
#include "tst_printergraphicscommands.moc"
