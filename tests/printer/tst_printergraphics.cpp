/*
 * Checks the stored-graphics functions by calling them directly, first on text alone and then over
 * a socket. The text tests give StoredGraphicName::Parse names to take or refuse, and feed
 * ListingReader with answers cut into pieces. The network tests start a StoringPrinter, parse its
 * address and hand that to ListStoredGraphics, FetchStoredGraphic and DeleteStoredGraphic, which
 * come back with a result or with a Reason. They share one cancel flag that stays false; the test
 * of cancelling brings its own. Where a wait is involved, the elapsed time is bounded too.
 */
#include "dotwright.h"
#include "support/StoringPrinter.h"

#include <QElapsedTimer>
#include <QtTest>

Q_DECLARE_METATYPE(StoringPrinter::Behaviour)
Q_DECLARE_METATYPE(StoringPrinter::Style)

namespace {

const QByteArray kLogo = "~DGR:LOGO.GRF,00004,002,FF0000FF";
const QByteArray kSmall = "~DGE:SMALL_1.GRF,2,1,8001";

// The address must parse, because dereferencing an empty optional is undefined behaviour. named()
// below has the same condition, so give it only names that Parse accepts.
PrinterAddress addressOf(const StoringPrinter& printer) {
    return *PrinterAddress::Parse(printer.Address());
}

StoredGraphicName named(const QString& text) { return *StoredGraphicName::Parse(text); }

QByteArray frame(const QByteArray& lines) { return '\x02' + lines + '\x03'; }

// Feeds the answer in pieces, the last one cut to what is left: 10 bytes by 3 go in as 3, 3, 3 and
// 1. Without a whole list the result is the one line "<no listing>", which a data row can expect
// like any other.
QStringList linesOf(const QByteArray& answer, qsizetype pieceSize) {
    ListingReader reader;
    for (qsizetype at = 0; at < answer.size(); at += pieceSize)
        reader.Feed(QByteArrayView(answer).sliced(at, qMin(pieceSize, answer.size() - at)));
    if (!reader.MayBeWhole() || !reader.Listing()) return {QStringLiteral("<no listing>")};
    return reader.Listing()->Lines();
}

}  // namespace

// Listing, fetching and deleting the graphics a printer stores, over raw TCP to a printer of our
// own that keeps what it is sent.
class TestPrinterGraphics : public QObject {
    Q_OBJECT

    std::atomic<bool> m_notCancelled = false;

private slots:
    // An empty second column means that the name must be refused. An accepted name keeps its case
    // while the extension comes back in capitals: E:ab_9.grf becomes E:ab_9.GRF.
    void names_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("DRAM") << "R:LOGO.GRF" << "R:LOGO.GRF";
        QTest::newRow("either case, digits and _") << "E:ab_9.grf" << "E:ab_9.GRF";
        QTest::newRow("eight places") << "B:ABCDEFGH.GRF" << "B:ABCDEFGH.GRF";
        QTest::newRow("A:, one place") << "A:X.Grf" << "A:X.GRF";
        QTest::newRow("nine places") << "R:ABCDEFGHI.GRF" << "";
        QTest::newRow("no name") << "R:.GRF" << "";
        QTest::newRow("no device") << "LOGO.GRF" << "";
        QTest::newRow("another device") << "Z:LOGO.GRF" << "";
        QTest::newRow("device in lower case") << "r:LOGO.GRF" << "";
        QTest::newRow("another extension") << "R:LOGO.ZPL" << "";
        // A caret starts a ZPL command, so a name let through with one would add a command of its
        // own to what the printer is sent.
        QTest::newRow("a command carried in") << "R:A^XZ.GRF" << "";
        QTest::newRow("a line end after it") << "R:LOGO.GRF\n" << "";
        QTest::newRow("a blank") << "R:LO GO.GRF" << "";
        QTest::newRow("a pattern") << "R:*.GRF" << "";
    }

    void names() {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        const std::optional<StoredGraphicName> name = StoredGraphicName::Parse(text);
        QCOMPARE(name ? name->Text() : QString(), stored);
    }

    // Each answer read whole, in pieces of three bytes and a byte at a time.
    void listings_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("documented")
            << frame("DIR R:\r\n* LOGO    .GRF  012345  CPN\r\n* B       .GRF  000004  CPN\r\n"
                     "\r\n-1234567 bytes free\r\n\r\n")
            << QStringList{"R:B.GRF 4", "R:LOGO.GRF 12345", "bytes free R: 1234567"};
        // The graphics are sorted by device, B:, E:, R:, but the free lines keep the order they
        // came in, E: before B:. R: has no free line because its section sent none, and the last
        // line counts although no line end follows it.
        QTest::newRow("sections in one frame and in two, sorted by device, noise between")
            << "noise\r\n" + frame("DIR R:\n*LOGO.GRF 7\nDIR E:\n* ZZ . grf    1200000 X\n"
                                   "-10 bytes free\n") +
                   "\r\n?" + frame("\r\nObject directory\r\nDIR   B:\r\n  * A.GRF  3\r\n"
                                   "  (stored)\r\n- 99 bytes free")
            << QStringList{"B:A.GRF 3", "E:ZZ.GRF 1200000", "R:LOGO.GRF 7",
                           "bytes free E: 10", "bytes free B: 99"};
        QTest::newRow("empty memory") << frame("DIR R:\r\n\r\n-0001000 bytes free\r\n")
                                      << QStringList{"bytes free R: 1000"};
        QTest::newRow("no section, a graphic outside one, other objects and names passed over")
            << frame("* LOGO.GRF 4\r\n") +
                   frame("DIR R:\r\n* FONT.FNT 9\r\n* TOOLONGNAME.GRF 4\r\n* A^B.GRF 3\r\n"
                         "* C.GRF 1\r\n")
            << QStringList{"R:C.GRF 1"};
        // Cut short, the line would read as "* LOGO.GRF 5" and list a graphic on half a line. It
        // has to go entirely, while the line after it still counts.
        QTest::newRow("an overlong line is dropped, not cut")
            << frame("DIR R:\r\n* LOGO.GRF 5" + QByteArray(300, ' ') + "X\r\n* C.GRF 1\r\n")
            << QStringList{"R:C.GRF 1"};
        // The literal is split because a hex escape takes in the hex digits that follow it: \x02D
        // would be the single character 0x2D. Without the closing \x03 even a complete section
        // gives no listing.
        QTest::newRow("a frame that never closes") << QByteArray("\x02" "DIR R:\r\n* C.GRF 1\r\n")
                                                   << QStringList{"<no listing>"};
        QTest::newRow("garbage") << QByteArray("\x01\xff~DG\x03\x02\x03 bytes free")
                                 << QStringList{"<no listing>"};
    }

    void listings() {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, lines);
        // One whole piece, then threes, then single bytes: line ends, names and numbers get split
        // between two calls of Feed, so the reader has to carry its state from one to the next.
        for (const qsizetype piece : {answer.size(), qsizetype(3), qsizetype(1)})
            QCOMPARE(linesOf(answer, piece), lines);
    }

    // The round trip: stored, listed, fetched with its dots and names, deleted, listed again;
    // in each layout of the list and each form of the graphic sent back.
    void roundTrip_data() {
        QTest::addColumn<StoringPrinter::Style>("style");
        QTest::newRow("documented, hex, framed") << StoringPrinter::Style{};
        QTest::newRow("spaced, z64, unframed")
            << StoringPrinter::Style{StoringPrinter::Layout::Spaced, StoringPrinter::Reply::Z64,
                                     false};
    }

    void roundTrip() {
        QFETCH(StoringPrinter::Style, style);
        StoringPrinter printer(StoringPrinter::Behaviour::Answers, style);
        const PrinterAddress address = addressOf(printer);
        QVERIFY(SendRaw(address, kLogo + "\r\n" + kSmall + "\r\n", m_notCancelled).Sent);
        QVERIFY(printer.WaitForConnections(1));

        const ListingOutcome listed = ListStoredGraphics(address, m_notCancelled);
        // Compared before Listing is dereferenced: QCOMPARE leaves the test on a mismatch, so the
        // lines below run only when the call has succeeded. The same order is kept for the fetch
        // and the delete.
        QCOMPARE(listed.Reason, QString());
        QCOMPARE(listed.Listing->Lines(),
                 (QStringList{"E:SMALL_1.GRF 2", "R:LOGO.GRF 4", "bytes free E: 1234565",
                              "bytes free R: 1234563"}));

        const FetchOutcome fetched = FetchStoredGraphic(address, named("R:logo.grf"),
                                                        m_notCancelled);
        QCOMPARE(fetched.Reason, QString());
        QCOMPARE(fetched.Parsed.Messages, QStringList());
        QCOMPARE(fetched.Parsed.Record->HexData, QStringLiteral("FF0000FF"));
        QCOMPARE(fetched.Parsed.Record->BytesPerRow, qint16(2));
        QCOMPARE(fetched.Parsed.Record->DeviceCode, QStringLiteral("R:"));
        QCOMPARE(fetched.Parsed.Record->InternalName, QStringLiteral("LOGO.GRF"));

        const ListingOutcome after =
            DeleteStoredGraphic(address, named("E:SMALL_1.GRF"), m_notCancelled);
        QCOMPARE(after.Reason, QString());
        // With its only graphic gone, E: drops out of the printer's list, free line included. R:
        // keeps its 1234567 - 4 bytes.
        QCOMPARE(after.Listing->Lines(),
                 (QStringList{"R:LOGO.GRF 4", "bytes free R: 1234563"}));
        QCOMPARE(printer.Stored().keys(), QList<QByteArray>{"R:LOGO.GRF"});
    }

    // A printer that keeps the connection open is answered once it is quiet after a whole answer,
    // long before the wait for the answer ends.
    void wholeAnswersEndWithoutTheWait() {
        StoringPrinter printer;
        printer.Store(kLogo);
        RawLimits limits;
        // The answer may take 60 s here, so the bound of 30 s at the end fails if even one of the
        // two calls sits its wait out.
        limits.AnswerMs = 60000;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(ListStoredGraphics(addressOf(printer), m_notCancelled, limits).Listing);
        QVERIFY(FetchStoredGraphic(addressOf(printer), named("R:LOGO.GRF"), m_notCancelled, limits)
                    .Parsed.Record);
        QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
    }

    void tenThousandGraphics() {
        StoringPrinter printer;
        // Padding to five digits makes the order by name the order by number, with G09999 last. At
        // one byte each the graphics take 10000 bytes from kMemory.
        for (int n = 0; n < 10000; ++n)
            printer.Store("~DGR:G" + QByteArray::number(n).rightJustified(5, '0') + ".GRF,1,1,80");
        const ListingOutcome listed = ListStoredGraphics(addressOf(printer), m_notCancelled);
        QCOMPARE(listed.Reason, QString());
        QCOMPARE(listed.Listing->Graphics.size(), 10000);
        QCOMPARE(listed.Listing->Graphics.last().Name.Text(), QStringLiteral("R:G09999.GRF"));
        QCOMPARE(listed.Listing->Free.constFirst().FreeBytes, StoringPrinter::kMemory - 10000);
    }

    // Every fault ends with its reason within the bounded waits.
    void faults_data() {
        QTest::addColumn<StoringPrinter::Behaviour>("behaviour");
        QTest::addColumn<QString>("listReason");
        // The reasons leave out the opening "The printer at ...", which faults() puts in front. An
        // empty fetchReason means that no Reason is expected, only the messages in the last
        // column.
        QTest::addColumn<QString>("fetchReason");
        QTest::addColumn<QStringList>("fetchMessages");
        using B = StoringPrinter::Behaviour;
        QTest::newRow("silent") << B::Silent << "did not answer within 5 seconds."
                                << "did not answer within 5 seconds." << QStringList();
        // A list cut short is refused with a Reason. The cut graphic still has its header, so it
        // gets as far as the parser, which finds less data than the header promises.
        QTest::newRow("cut off in the middle")
            << B::CutsAnswer << "sent only part of its list." << ""
            << QStringList{"Invalid internal file size."};
        QTest::newRow("resets") << B::Resets << "closed the connection without an answer."
                                << "closed the connection without an answer." << QStringList();
        QTest::newRow("garbage") << B::Garbage << "sent no list of its graphics."
                                 << "sent no graphic." << QStringList();
    }

    void faults() {
        QFETCH(StoringPrinter::Behaviour, behaviour);
        QFETCH(QString, listReason);
        QFETCH(QString, fetchReason);
        QFETCH(QStringList, fetchMessages);
        StoringPrinter printer(behaviour);
        printer.Store("~DGR:LOGO.GRF,00040,002," + QByteArray(80, 'A'));
        const PrinterAddress address = addressOf(printer);
        const QString at = QStringLiteral("The printer at %1 ").arg(printer.Address());
        QElapsedTimer clock;
        clock.start();
        const ListingOutcome listed = ListStoredGraphics(address, m_notCancelled);
        QCOMPARE(listed.Reason, at + listReason);
        QVERIFY(!listed.Listing);
        const FetchOutcome fetched = FetchStoredGraphic(address, named("R:LOGO.GRF"),
                                                        m_notCancelled);
        QCOMPARE(fetched.Reason, fetchReason.isEmpty() ? QString() : at + fetchReason);
        QCOMPARE(fetched.Parsed.Messages, fetchMessages);
        QVERIFY(!fetched.Parsed.Record);
        // Delete asks for the list first, so it fails for the same reason as the list did.
        QCOMPARE(DeleteStoredGraphic(address, named("R:LOGO.GRF"), m_notCancelled).Reason,
                 at + listReason);
        // Three calls, each allowed two waits of 5 s, with 10 s to spare: 40 s in all.
        QVERIFY2(clock.elapsed() < 3 * (5000 + 5000) + 10000,
                 qPrintable(QString::number(clock.elapsed())));
    }

    void cancelled() {
        StoringPrinter printer(StoringPrinter::Behaviour::Silent);
        std::atomic<bool> cancelled = false;
        std::thread canceller([&cancelled] {
            QThread::msleep(200);
            cancelled = true;
        });
        QElapsedTimer clock;
        clock.start();
        const ListingOutcome listed = ListStoredGraphics(addressOf(printer), cancelled);
        // Joined before the first check, since a failing QCOMPARE returns at once and destroying a
        // thread that is still joinable ends the program.
        canceller.join();
        QCOMPARE(listed.Reason, QStringLiteral("Talking to the printer at %1 was cancelled.")
                                    .arg(printer.Address()));
        // Less than the 5 s a silent printer is given, so running into that limit would not pass
        // as being cancelled.
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    }

    void aQueueCannotList() {
        QCOMPARE(GraphicsPrinterNamed(QStringLiteral("printer.local:9100"), m_notCancelled).Address->Text(),
                 QStringLiteral("printer.local:9100"));
        QCOMPARE(GraphicsPrinterNamed(QStringLiteral("no printer"), m_notCancelled).Reason,
                 QStringLiteral("no printer is neither a printer's address nor a queue."));
    }
};

// No display is needed. The .moc file is included because the Q_OBJECT class is defined in this
// .cpp and not in a header.
QTEST_GUILESS_MAIN(TestPrinterGraphics)
#include "tst_printergraphics.moc"
