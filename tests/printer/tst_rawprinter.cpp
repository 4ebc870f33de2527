/*
 * Runs SendRaw and AskRawStatus against a FakePrinter whose behaviour each test picks, and checks
 * how typed addresses are parsed. A send reports Sent, or a Reason that names the printer's
 * address. A status request keeps a failed connection, which has a Reason, apart from a silent
 * printer, which has neither Reason nor Status. The tests that send a document load it through a
 * window into the VarGlobais state first and compare that state afterwards. Several tests measure
 * time, because giving up too early is as wrong as hanging.
 */
#include "dotwright.h"
#include "support/FakePrinter.h"
#include "support/FileFixtures.h"
#include "support/MessageRecorder.h"

#include <QElapsedTimer>
#include <QtTest>

#include <thread>

namespace {

QByteArray frame(const QByteArray& fields) { return '\x02' + fields + "\x03\r\n"; }

// Paused and ribbon out, 3 graphics stored, 8 dots per mm; noise around the frames.
const QByteArray kStatusReply = "\r\n\xff" + frame("030,0,1,1245,000,0,0,0,000,0,0,0") + "junk" +
                                frame("000,0,0,1,0,2,6,0,00000000,1,003") + frame("1234,0") +
                                "\x00\x00" + frame("DW-200,V2.0,8,512KB");

// The printer's address has to be one that Parse accepts, as the optional is dereferenced without
// a test.
PrinterAddress addressOf(const FakePrinter& printer) {
    return *PrinterAddress::Parse(printer.Address());
}

}  // namespace

// Sending over raw TCP to a fake printer of our own, and asking it for its status.
class TestRawPrinter : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    // The cancel flag for calls that are to run to their own end. It has to stay false for the
    // whole run, so the cancelling test uses a flag of its own.
    std::atomic<bool> m_notCancelled = false;

private slots:
    void addresses_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("host alone") << " printer-3.local " << "printer-3.local" << 9100;
        QTest::newRow("host and port") << "127.1.2.3:6101" << "127.1.2.3" << 6101;
        QTest::newRow("IPv6 in brackets") << "[::1]:9101" << "::1" << 9101;
        QTest::newRow("IPv6 in brackets, no port") << "[::1]" << "::1" << 9100;
        // More than one colon means a bare IPv6 address, not a host and a port: split at the last
        // colon, ::1 would give port 1. A port for such an address needs the brackets.
        QTest::newRow("IPv6 bare") << "::1" << "::1" << 9100;
        // An empty host in a row means that Parse has to refuse the text.
        QTest::newRow("empty") << "" << "" << 0;
        QTest::newRow("port zero") << "host:0" << "" << 0;
        QTest::newRow("port too large") << "host:65536" << "" << 0;
        QTest::newRow("port not a number") << "host:ab" << "" << 0;
        QTest::newRow("colon without port") << "host:" << "" << 0;
        QTest::newRow("blank inside") << "my printer" << "" << 0;
        QTest::newRow("a path") << "host/queue" << "" << 0;
        QTest::newRow("brackets around no IPv6") << "[host]:9100" << "" << 0;
        QTest::newRow("text after the brackets") << "[::1]x" << "" << 0;
    }

    void addresses() {
        QFETCH(QString, typed);
        QFETCH(QString, host);
        QFETCH(int, port);
        const std::optional<PrinterAddress> address = PrinterAddress::Parse(typed);
        QCOMPARE(address.has_value(), !host.isEmpty());
        if (!address) return;
        QCOMPARE(address->Host, host);
        QCOMPARE(int(address->Port), port);
        // What Text() writes has to be accepted by Parse again and give the same host. The port is
        // not compared here.
        QCOMPARE(PrinterAddress::Parse(address->Text())->Host, host);
    }

    // The printer gets the file's graphic as a save writes it, whatever form the file held it in,
    // and the document is neither saved nor marked.
    void sendsTheSavedBytes_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("testLabel");
        QTest::addColumn<QByteArray>("expected");
        // Four bytes at two a row, so the graphic has the rows FF00 and 00FF. The other small rows
        // hold the same graphic in other forms, which is why they expect these digits too.
        const QByteArray plain = "~DGR:LOGO.GRF,00004,002,FF0000FF\r\n";
        const QByteArray label = "^XA^FO0,0^XGR:LOGO.GRF,1,1^FS^XZ";
        QTest::newRow("plain") << "logo.grf" << plain << int(TestLabel::Without) << plain;
        QTest::newRow("plain, test label")
            << "logo.grf" << plain << int(TestLabel::With) << plain + label;
        // The counts 4,2 come back as 00004,002: the header is written anew, not copied from the
        // file.
        const QByteArray compressed = "~DGR:LOGO.GRF,4,2,:Z64:eJz7z8DwHwAE/wH/:B8B1\r\n";
        QTest::newRow("compressed") << "z64.grf" << compressed << int(TestLabel::Without) << plain;
        QTest::newRow("compressed, test label")
            << "z64.grf" << compressed << int(TestLabel::With) << plain + label;
        // In the run lengths H stands for 2 and J for 4, so HF J0 HF unpacks to FF 0000 FF, the
        // same four bytes. The job gives its graphic no name, so the one sent is called ship after
        // the file. The test label then adds the device R: and the extension .GRF.
        const QByteArray job = "^XA^FO0,0^GFA,4,4,2,HFJ0HF^FS^XZ\r\n";
        const QByteArray jobGraphic = "~DGship,00004,002,FF0000FF\r\n";
        QTest::newRow("label job") << "ship.zpl" << job << int(TestLabel::Without) << jobGraphic;
        QTest::newRow("label job, test label")
            << "ship.zpl" << job << int(TestLabel::With)
            << jobGraphic + "^XA^FO0,0^XGR:ship.GRF,1,1^FS^XZ";
        const QByteArray large = DocumentVersion(3);
        QTest::newRow("600 x 599") << "large.grf" << large << int(TestLabel::Without) << large;
    }

    void sendsTheSavedBytes() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(int, testLabel);
        QFETCH(QByteArray, expected);
        frm_Dotwright window;
        const QString path = WriteFixture(m_folder, file, content);
        OpenGivenFile(window, path);
        // Without a loaded document the comparisons below would say nothing about sending. Path
        // and modified mark are noted before the send, so that a change made by it shows.
        QVERIFY(!VarGlobais::HexData.isEmpty());
        const QString filePath = VarGlobais::FilePath;
        const qint16 modified = VarGlobais::Modified;
        const FakePrinter printer(FakePrinter::Behaviour::Takes);

        const SendOutcome outcome = SendRaw(
            addressOf(printer), BytesToSend(Functions::GrfFileBytes(), TestLabel(testLabel)), m_notCancelled);
        QVERIFY2(outcome.Sent, qPrintable(outcome.Reason));
        // Jobs() is compared only once the printer has reported the job as received.
        QVERIFY(printer.WaitForJobs(1));
        QCOMPARE(printer.Jobs(), QList<QByteArray>{expected});
        QCOMPARE(VarGlobais::FilePath, filePath);
        QCOMPARE(VarGlobais::Modified, modified);
        // The file keeps its own form on disk, even where the bytes sent were unpacked from it.
        QCOMPARE(FileContents(path), content);
    }

    // A reason holds %1 where the printer's address goes. atLeastMs is 0 where the failure may
    // come at once, and 4900 where the 5 seconds named in the reason have to be waited out.
    void notSent_data() {
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("atLeastMs");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray large = DocumentVersion(1);
        QTest::newRow("refused") << int(FakePrinter::Behaviour::Refuses)
                                 << "The printer at %1 refused the connection." << 0 << large;
        QTest::newRow("never accepts") << int(FakePrinter::Behaviour::NeverAccepts)
                                       << "The printer at %1 did not answer within 5 seconds."
                                       << 4900 << large;
        const QString reset =
            QStringLiteral("The printer at %1 closed the connection before it took all the data.");
        QTest::newRow("resets after the first kilobyte, while data goes")
            << int(FakePrinter::Behaviour::ResetsAfterFirstKilobyte) << reset << 0 << large;
        // Two kilobytes are all acknowledged before the printer throws half of them away.
        QTest::newRow("resets after the first kilobyte, all acknowledged")
            << int(FakePrinter::Behaviour::ResetsAfterFirstKilobyte) << reset << 0
            << QByteArray(2048, 'F');
        // Reading every byte is not enough: a reset after the last one still makes the send a
        // failure.
        QTest::newRow("resets after it read everything")
            << int(FakePrinter::Behaviour::ResetsAfterOurShutdown) << reset << 0
            << QByteArray("~DGA.GRF,1,1,FF\r\n");
        // All of it fits in the sender's buffer, so only the printer's acknowledgement counts.
        const QString stalled =
            QStringLiteral("The printer at %1 did not take the data within 5 seconds.");
        QTest::newRow("never reads, all written")
            << int(FakePrinter::Behaviour::NeverReads) << stalled << 4900 << QByteArray(8192, 'F');
        QTest::newRow("never reads, more than the buffers hold")
            << int(FakePrinter::Behaviour::NeverReads) << stalled << 4900 << large;
    }

    void notSent() {
        QFETCH(int, behaviour);
        QFETCH(QString, reason);
        QFETCH(int, atLeastMs);
        QFETCH(QByteArray, bytes);
        // The braces matter: with round brackets this line would declare a function that takes a
        // parameter called behaviour, not a printer.
        const FakePrinter printer{FakePrinter::Behaviour(behaviour)};
        QElapsedTimer clock;
        clock.start();
        const SendOutcome outcome = SendRaw(addressOf(printer), bytes, m_notCancelled);
        const qint64 took = clock.elapsed();
        QVERIFY(!outcome.Sent);
        QCOMPARE(outcome.Reason, reason.arg(printer.Address()));
        // The upper bound comes to 13000 ms, so a send that hangs on past its limits fails. The
        // lower one catches a wait that is cut short, with 100 ms of leeway below the 5 seconds.
        QVERIFY2(took >= atLeastMs && took < 5000 + 5000 + 2000 + 1000,
                 qPrintable(QString::number(took)));
    }

    // Cancelling from another thread ends a wait within moments.
    void cancelEndsTheWait() {
        // Left alone, this printer would hold the send for 5 seconds. The flag is set after 200
        // ms, so an end within 3 seconds can only come from cancelling.
        const FakePrinter printer(FakePrinter::Behaviour::NeverAccepts);
        std::atomic<bool> cancelled = false;
        std::thread canceller([&cancelled] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            cancelled = true;
        });
        QElapsedTimer clock;
        clock.start();
        const SendOutcome outcome = SendRaw(addressOf(printer), "~DGA.GRF,1,1,FF\r\n", cancelled);
        // Joined before the first check, because a failed QVERIFY returns at once: destroying a
        // thread that is still joinable ends the whole program, and the thread writes to the local
        // flag.
        canceller.join();
        QVERIFY(!outcome.Sent);
        QCOMPARE(outcome.Reason, QStringLiteral("Talking to the printer at %1 was cancelled.")
                                     .arg(printer.Address()));
        QVERIFY(clock.elapsed() < 3000);
    }

    // The reply is over at the identity's last frame, whatever its number of fields: the printer
    // that keeps the connection open is not waited for.
    void statusEndsAtItsLastFrame_data() {
        QTest::addColumn<QByteArray>("identity");
        QTest::addColumn<QString>("options");
        QTest::newRow("four fields") << QByteArray("DW-200,V2.0,8,512KB") << "";
        QTest::newRow("five fields") << QByteArray("DW-200,V2.0,8,512KB,00000001") << "00000001";
    }

    void statusEndsAtItsLastFrame() {
        QFETCH(QByteArray, identity);
        QFETCH(QString, options);
        // The last STX in kStatusReply opens its identity frame, so everything before it is kept
        // and the row's own identity takes that frame's place.
        const FakePrinter printer(FakePrinter::Behaviour::Takes, FakePrinter::Status::Answers,
                                  kStatusReply.left(kStatusReply.lastIndexOf('\x02')) +
                                      frame(identity));
        RawLimits limits;
        // Set far above the 30 seconds allowed below, so a request that waits for the limit
        // instead of stopping at the last frame fails the test.
        limits.StatusMs = 60000;
        QElapsedTimer clock;
        clock.start();
        const StatusOutcome outcome = AskRawStatus(addressOf(printer), m_notCancelled, limits);
        QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(outcome.Whole);
        QVERIFY(outcome.Status && outcome.Status->Printer);
        QCOMPARE(outcome.Status->Printer->Model, QStringLiteral("DW-200"));
        QCOMPARE(outcome.Status->Printer->Options, options);
    }

    void statusInPiecesWithNoise() {
        const FakePrinter printer(FakePrinter::Behaviour::Takes, FakePrinter::Status::Answers,
                                  kStatusReply);
        const StatusOutcome outcome = AskRawStatus(addressOf(printer), m_notCancelled);
        QVERIFY(outcome.Reason.isEmpty());
        QVERIFY(outcome.Status);
        // Field 2 of the first frame, counted from zero, is paused, field 3 of the second is
        // ribbon out, and 003 is the graphics count. The junk between the frames leaves no trace
        // in the text.
        QCOMPARE(outcome.Status->Text(), QStringLiteral("DW-200, firmware V2.0, 8 dots per mm\n"
                                                        "Graphics stored: 3\n"
                                                        "Paused, ribbon out"));
    }

    // A printer that takes data but says nothing of itself: sent, and no status, in bounded time.
    void silentPrinter() {
        const FakePrinter printer(FakePrinter::Behaviour::Takes);
        QVERIFY(SendRaw(addressOf(printer), "~DGA.GRF,1,1,FF\r\n", m_notCancelled).Sent);
        QElapsedTimer clock;
        clock.start();
        const StatusOutcome outcome = AskRawStatus(addressOf(printer), m_notCancelled);
        // Silence is not an error: the printer was reached, so there is no reason to report, just
        // no status.
        QVERIFY(outcome.Reason.isEmpty());
        QVERIFY(!outcome.Status);
        // The lower bound shows that the request did wait for an answer before it gave up.
        QVERIFY(clock.elapsed() >= 1900 && clock.elapsed() < 10000);
        // One request in all: the send before it asked for no status, and silence does not lead to
        // a second try.
        QCOMPARE(printer.StatusRequests(), 1);
    }

    void statusOfNoPrinter() {
        const FakePrinter printer(FakePrinter::Behaviour::Refuses);
        const StatusOutcome outcome = AskRawStatus(addressOf(printer), m_notCancelled);
        QCOMPARE(outcome.Reason, QStringLiteral("The printer at %1 refused the connection.")
                                     .arg(printer.Address()));
    }
};

// The tests that open a document create a window, so a full application object is needed.
QTEST_MAIN(TestRawPrinter)
#include "tst_rawprinter.moc"
