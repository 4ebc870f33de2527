/*
 * Runs the program as a child process and compares its output, errors and exit status, and the
 * bytes that a fake printer received, with exact expectations. run() gives the child a controlled
 * environment and returns what it said in a Ran; each test sets up the printer or print server it
 * needs and passes the arguments. The child works in one temporary folder, where the test files
 * lie. m_cupsServer picks the child's print server and must be cleared after a test that sets it.
 * Exit statuses are 0 for success, 1 for failure, 2 for a wrong command line and 3 for not ready.
 */
#include "dotwright.h"
#include "support/FakePrinter.h"
#include "support/FileFixtures.h"
#include "support/PrivateCups.h"
#include "support/SlowPrintServer.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <sys/stat.h>

// Lets the enum be a column of test data, as notSent_data uses it.
Q_DECLARE_METATYPE(FakePrinter::Behaviour)

namespace {

// Four bytes in all, two to a row, so two rows of 16 dots: FF00 and 00FF.
const QByteArray kLogo = "~DGR:LOGO.GRF,00004,002,FF0000FF\r\n";
const QByteArray kLabel = "^XA^FO0,0^XGR:LOGO.GRF,1,1^FS^XZ";
// Two graphics in one job. The second is written with repeat letters: H stands for 2 and J for 4,
// so HFJ0HF reads FF, 0000, FF, which are the same four bytes as in kLogo.
const QByteArray kJob = "~DGR:FIRST.GRF,2,1,F0F0\r\n^XA^FO10,10^GFA,4,4,2,HFJ0HF^FS^XZ\r\n";

// Puts the fields between the STX and ETX bytes and ends with a line break, the shape of each
// string in a printer's status reply.
QByteArray frame(const QByteArray& fields) { return '\x02' + fields + "\x03\r\n"; }

struct Ran {
    // Stays -1 when the program did not end by itself in time or crashed, a value that no test
    // expects, so such a run fails the status check.
    int status = -1;
    QString output;
    QString errors;
    qint64 ms = 0;
};

}  // namespace

// --send-to and --printer-status, run as a user runs them, with no display, against a fake
// printer of our own and a print server of our own.
class TestPrinterCommands : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    // Empty outside the tests that bring their own print server; run() then names a socket that
    // does not exist.
    QString m_cupsServer;

    // Every start of the program goes through here, with the current m_cupsServer.
    Ran run(const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without these the program cannot reach a display, so a command that tried to open a
        // window would fail.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        // Runtime and configuration folders are moved into the temporary folder, so the settings
        // of whoever runs the tests have no influence.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.filePath("config"));
        // Always set, so that the child never falls back to the print server of the machine.
        environment.insert(QStringLiteral("CUPS_SERVER"),
                           m_cupsServer.isEmpty() ? m_folder.filePath("no-server.sock")
                                                  : m_cupsServer);
        QProcess program;
        program.setProcessEnvironment(environment);
        // Lets the tests name files without a path, and the messages then show the same short
        // names.
        program.setWorkingDirectory(m_folder.path());
        QElapsedTimer clock;
        clock.start();
        program.start(QStringLiteral(DOTWRIGHT_PROGRAM), arguments);
        Ran ran;
        // A minute is well above the longest time that a test allows below, so those limits are
        // what fails first.
        if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
            return ran;
        ran = {program.exitCode(), QString::fromLocal8Bit(program.readAllStandardOutput()),
               QString::fromLocal8Bit(program.readAllStandardError()), clock.elapsed()};
        return ran;
    }

private slots:
    void initTestCase() {
        // These files are shared by the tests and are not meant to change; the one without write
        // permission shows that sending needs read access only.
        WriteFixture(m_folder, QStringLiteral("logo.grf"), kLogo);
        WriteFixture(m_folder, QStringLiteral("job.zpl"), kJob);
        ::chmod(QFile::encodeName(WriteFixture(m_folder, QStringLiteral("read-only.grf"), kLogo)).constData(), 0444);
    }

    // %1 holds the place of the printer's address, which is known only once sends() has made the
    // printer.
    void sends_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("plain") << QStringList{"--send-to", "%1", "logo.grf"} << kLogo;
        QTest::newRow("a read-only file") << QStringList{"--send-to", "%1", "read-only.grf"} << kLogo;
        // The option stands before --send-to here and after it in later rows; in each case the
        // label's bytes follow the graphic.
        QTest::newRow("test label first")
            << QStringList{"--test-label", "--send-to", "%1", "logo.grf"} << kLogo + kLabel;
        // The second graphic has no name of its own in the job, so it takes the file's, job. It
        // goes out in plain hex, with HFJ0HF spelled out as FF0000FF, and the label recalls it as
        // job.GRF.
        QTest::newRow("second graphic of a job, test label last")
            << QStringList{"--send-to", "%1", "--graphic", "2", "--test-label", "job.zpl"}
            << QByteArray("~DGjob,00004,002,FF0000FF\r\n^XA^FO0,0^XGR:job.GRF,1,1^FS^XZ");
        // The new name replaces LOGO in the download and in the label alike, while the drive R:
        // stays.
        QTest::newRow("a name chosen, in the test label too")
            << QStringList{"--send-to", "%1", "--name", "shop", "--test-label", "logo.grf"}
            << QByteArray("~DGR:shop.GRF,00004,002,FF0000FF\r\n^XA^FO0,0^XGR:shop.GRF,1,1^FS^XZ");
    }

    void sends() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, expected);
        const FakePrinter printer(FakePrinter::Behaviour::Takes);
        arguments.replaceInStrings(QStringLiteral("%1"), printer.Address());
        const Ran ran = run(arguments);
        // The errors are compared first, so that a failed run shows the program's own message
        // rather than a bare status.
        QCOMPARE(ran.errors, QString());
        QCOMPARE(ran.output, QStringLiteral("Sent to the printer at %1.\n").arg(printer.Address()));
        QCOMPARE(ran.status, 0);
        // One entry means that graphic and label came as a single job, with no byte before,
        // between or after.
        QCOMPARE(printer.Jobs(), QList<QByteArray>{expected});
        QCOMPARE(printer.StatusRequests(), 0);
        // Sending must leave the file as it was.
        QCOMPARE(FileContents(m_folder.filePath("logo.grf")), kLogo);
    }

    // The printer gets the very bytes that an export in the form writes; plain hex without --as.
    void sendsInTheNamedForm_data() {
        QTest::addColumn<QStringList>("as");
        QTest::addColumn<QString>("form");
        QTest::newRow("no --as") << QStringList() << "hex";
        QTest::newRow("hex") << QStringList{"--as", "hex"} << "hex";
        QTest::newRow("z64") << QStringList{"--as", "z64"} << "z64";
        QTest::newRow("repeat") << QStringList{"--as", "repeat"} << "repeat";
    }

    void sendsInTheNamedForm() {
        QFETCH(QStringList, as);
        QFETCH(QString, form);
        // Twelve bytes, four to a row, give three rows: FFFFFFFF, 00000000 and 0000FFFF. The long
        // runs of equal digits give the repeat form something to shorten, so the forms differ in
        // their bytes.
        WriteFixture(m_folder, QStringLiteral("runs.grf"),
                     "~DGR:RUNS.GRF,00012,004,FFFFFFFF000000000000FFFF\r\n");
        // The program's own export is the yardstick, so this test holds the two commands together
        // without fixing the encoding itself.
        QCOMPARE(run({"--export", form, "-o", "exported.grf", "runs.grf"}).status, 0);
        const FakePrinter printer(FakePrinter::Behaviour::Takes);
        // For the first row the list is empty and the line has no --as at all.
        const Ran ran = run(QStringList{"--send-to", printer.Address()} + as + QStringList{"runs.grf"});
        QCOMPARE(ran.errors, QString());
        QCOMPARE(ran.status, 0);
        QCOMPARE(printer.Jobs(), QList<QByteArray>{FileContents(m_folder.filePath("exported.grf"))});
    }

    // The printer is asked how it is only with --status; the graphic arrived at a printer with a
    // problem: done, and the problem on standard error.
    void statusOnlyWhenAsked_data() {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("errors");
        QTest::addColumn<int>("statusRequests");
        // Three flags are set: the second and third fields of the first string mean paper out and
        // paused, the third field of the second string means head open. That string ends in 001,
        // the one graphic stored.
        const QByteArray problems = frame("030,1,1,1245,000,0,0,0,000,0,0,0") +
                                    frame("000,0,1,0,0,2,6,0,00000000,1,001") + frame("1234,0") +
                                    frame("DW-200,V2.0,8,512KB");
        const QString sent = QStringLiteral("Sent to the printer at %1.\n");
        // The printer has its problems here too, but without the flag nothing is asked, so nothing
        // is reported.
        QTest::newRow("a problem not asked for") << QStringList() << problems << sent << "" << 0;
        QTest::newRow("a problem asked for")
            << QStringList{"--status"} << problems
            << sent + "DW-200, firmware V2.0, 8 dots per mm\nGraphics stored: 1\n"
            << "dotwright: logo.grf: Sent, but the printer reports: paper out, paused, head "
               "open.\n"
            << 1;
        // Silence on status is only a line of the output; the graphic was taken, so there is no
        // error.
        QTest::newRow("asked of a printer silent on status")
            << QStringList{"--status"} << QByteArray() << sent + "No status from the printer.\n"
            << "" << 1;
    }

    void statusOnlyWhenAsked() {
        QFETCH(QStringList, flags);
        QFETCH(QByteArray, reply);
        QFETCH(QString, output);
        QFETCH(QString, errors);
        QFETCH(int, statusRequests);
        // An empty reply column makes a printer that does not answer status requests at all.
        const FakePrinter printer(FakePrinter::Behaviour::Takes,
                                  reply.isEmpty() ? FakePrinter::Status::None
                                                  : FakePrinter::Status::Answers,
                                  reply);
        const Ran ran =
            run(QStringList{"--send-to", printer.Address()} + flags + QStringList{"logo.grf"});
        QCOMPARE(ran.errors, errors);
        QCOMPARE(ran.output, output.arg(printer.Address()));
        // Success even when the printer reports a problem: the status tells whether the graphic
        // was sent.
        QCOMPARE(ran.status, 0);
        QCOMPARE(printer.Jobs(), QList<QByteArray>{kLogo});
        QCOMPARE(printer.StatusRequests(), statusRequests);
    }

    void notSent_data() {
        QTest::addColumn<FakePrinter::Behaviour>("behaviour");
        QTest::addColumn<QString>("reason");
        QTest::newRow("refused") << FakePrinter::Behaviour::Refuses << "refused the connection.";
        // Five seconds for the connection here, and another five for taking the data in the row
        // that never reads.
        QTest::newRow("never accepts") << FakePrinter::Behaviour::NeverAccepts
                                       << "did not answer within 5 seconds.";
        QTest::newRow("resets after the first kilobyte")
            << FakePrinter::Behaviour::ResetsAfterFirstKilobyte
            << "closed the connection before it took all the data.";
        // Even when the printer has read everything, a reset in place of an orderly close counts
        // as not sent.
        QTest::newRow("resets after it read everything")
            << FakePrinter::Behaviour::ResetsAfterOurShutdown
            << "closed the connection before it took all the data.";
        QTest::newRow("never reads") << FakePrinter::Behaviour::NeverReads
                                     << "did not take the data within 5 seconds.";
    }

    void notSent() {
        QFETCH(FakePrinter::Behaviour, behaviour);
        QFETCH(QString, reason);
        // A larger file than the logo, since the behaviours that stop during the transfer need
        // more than a few bytes to show.
        WriteFixture(m_folder, QStringLiteral("large.grf"), DocumentVersion(5));
        const FakePrinter printer(behaviour);
        const Ran ran = run({"--send-to", printer.Address(), "large.grf"});
        QCOMPARE(ran.output, QString());
        QCOMPARE(ran.errors, QStringLiteral("dotwright: large.grf: The printer at %1 %2\n")
                                 .arg(printer.Address(), reason));
        QCOMPARE(ran.status, 1);
        // The limits add up to 22 seconds: 5 to connect, 5 to take the data, 2 more and 10 of
        // slack for a busy machine.
        QVERIFY2(ran.ms < 5000 + 5000 + 2000 + 10000, qPrintable(QString::number(ran.ms)));
    }

    // The lines are wrong in themselves, so the address in them only fills the place of the
    // printer.
    void wrongLines_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("why");
        QTest::newRow("no file") << QStringList{"--send-to", "127.0.0.1:9"} << "give one FILE";
        QTest::newRow("no printer") << QStringList{"--send-to"} << "--send-to needs a value";
        // Graphics are counted from 1, as in the row above that sends the second one of a job.
        QTest::newRow("graphic zero")
            << QStringList{"--send-to", "127.0.0.1:9", "--graphic", "0", "logo.grf"}
            << "--graphic takes a number from 1";
        QTest::newRow("status of a file")
            << QStringList{"--printer-status", "127.0.0.1:9", "logo.grf"}
            << "--printer-status takes no FILE";
        QTest::newRow("a form that is not a GRF file's")
            << QStringList{"--send-to", "127.0.0.1:9", "--as", "zpl", "logo.grf"}
            << "--as takes hex, z64 or repeat";
        // The option is known to --send-to but not to --printer-status, hence the word unknown.
        QTest::newRow("test label with the status")
            << QStringList{"--printer-status", "127.0.0.1:9", "--test-label"}
            << "unknown option '--test-label'";
    }

    void wrongLines() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, why);
        const Ran ran = run(arguments);
        const QString help = QStringLiteral("\nTry 'dotwright --help' for more information.\n");
        // Compared as a whole, so a message about a connection, which would mean that the program
        // went on in spite of the wrong line, makes the test fail.
        QCOMPARE(ran.errors, QStringLiteral("dotwright: ") + why + help);
        QCOMPARE(ran.status, 2);
    }

    void notAPrinter() {
        // No print server can be reached in this run, and still the answer is about the name. The
        // status is 1 and not 2, because the line is well formed and just its target is not.
        const Ran ran = run({"--send-to", "my printer", "logo.grf"});
        QCOMPARE(ran.errors,
                 QStringLiteral("dotwright: logo.grf: my printer is neither a printer's address nor a "
                                "queue.\n"));
        QCOMPARE(ran.status, 1);
    }

    // What a script reads: a ready line first and the exit status, and every value on its line.
    void status_data() {
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<QByteArray>("identity");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("errors");
        QTest::addColumn<int>("exitStatus");
        // The two differ in the eleventh field alone, 0 or 1, which is the sign for too cold.
        const QByteArray clear = frame("030,0,0,1245,000,0,0,0,000,0,0,0");
        const QByteArray tooCold = frame("030,0,0,1245,000,0,0,0,000,0,1,0");
        // The second %1 of the expected text: status_data fills it with no or yes to match the
        // flags. The count of 2 comes from the 002 that status() puts at the end of the second
        // string.
        const QString host = QStringLiteral(
            "graphics stored: 2\npaper out: no\npaused: no\nhead open: no\nribbon out: no\n"
            "too cold: %1\ntoo hot: no\n");
        const QString identity = QStringLiteral("model: %1\nfirmware: V1.1\ndots per mm: 12\n");
        const QString model = identity.arg("DW-300");
        QTest::newRow("ready") << clear << frame("DW-300,V1.1,12,8MB")
                               << "ready: yes\n" + model + host.arg("no") << "" << 0;
        // Not being ready has a status of its own, 3, so a script can tell it from a printer that
        // gave no full answer, which is 1.
        QTest::newRow("too cold") << tooCold << frame("DW-300,V1.1,12,8MB")
                                  << "ready: no\n" + model + host.arg("yes") << "" << 3;
        // A fifth field adds the options line; with four fields that line is left out.
        QTest::newRow("five fields, options shown")
            << clear << frame("DW-300,V1.1,12,8MB,00000001")
            << "ready: yes\n" + model + "options: 00000001\n" + host.arg("no") << "" << 0;
        QTest::newRow("six fields, the sixth ignored")
            << clear << frame("DW-300,V1.1,12,8MB,00000001,XYZ")
            << "ready: yes\n" + model + "options: 00000001\n" + host.arg("no") << "" << 0;
        // Without the identity there is no ready line, though the values that did arrive are still
        // printed.
        QTest::newRow("no identity: answered in part")
            << tooCold << QByteArray() << host.arg("yes")
            << "dotwright: The printer answered only in part.\n" << 1;
        // The literal is split after \x07 because the D that follows is a hex digit and would be
        // read as part of the escape. Escape and bell each come out as U+FFFD, the rest as plain
        // text.
        QTest::newRow("title and bell in the model")
            << clear << frame("\x1b]0;owned\x07" "DW,V1.1,12,8MB")
            << "ready: yes\n" + identity.arg(u"\uFFFD]0;owned\uFFFDDW") + host.arg("no") << "" << 0;
        // The line break in the model becomes U+FFFD as well, so the printer cannot add a line
        // that a script would take for a value.
        QTest::newRow("clear screen and a line of its own in the model")
            << clear << frame("\x1b[2JDW\nmodel: fake,V1.1,12,8MB")
            << "ready: yes\n" + identity.arg(u"\uFFFD[2JDW\uFFFDmodel: fake") + host.arg("no")
            << "" << 0;
    }

    void status() {
        QFETCH(QByteArray, flags);
        QFETCH(QByteArray, identity);
        QFETCH(QString, output);
        QFETCH(QString, errors);
        QFETCH(int, exitStatus);
        // The "~" lies outside the framed strings and must not disturb the reading of those after
        // it. The third string has to be there, but none of its values is printed.
        const QByteArray reply =
            flags + "~" + frame("000,0,0,0,0,2,6,0,00000000,1,002") + frame("1234,0") + identity;
        const FakePrinter printer(FakePrinter::Behaviour::Takes, FakePrinter::Status::Answers,
                                  reply);
        const Ran ran = run({"--printer-status", printer.Address()});
        QCOMPARE(ran.errors, errors);
        QCOMPARE(ran.output, output);
        QCOMPARE(ran.status, exitStatus);
    }

    void statusAsJson() {
        const QByteArray reply = frame("030,0,0,1245,000,0,0,0,000,0,1,0") + "~" +
                                 frame("000,0,0,0,0,2,6,0,00000000,1,002") + frame("1234,0") +
                                 frame("DW-300,V1.1,12,8MB,00000001");
        const FakePrinter printer(FakePrinter::Behaviour::Takes, FakePrinter::Status::Answers,
                                  reply);
        const Ran asJson = run({"--printer-status", printer.Address(), "--json"});
        // The too cold flag is set in this reply, so the JSON form gives the same status 3 as the
        // text form.
        QCOMPARE(asJson.status, 3);
        // Compared as objects, so order and spacing do not matter but types do: 12 and 2 are
        // numbers, while the options stay text with their leading zeros.
        const QJsonObject expected{{"ready", false},        {"model", "DW-300"},
                                   {"firmware", "V1.1"},    {"dots_per_mm", 12},
                                   {"options", "00000001"}, {"graphics_stored", 2},
                                   {"paper_out", false},    {"paused", false},
                                   {"head_open", false},    {"ribbon_out", false},
                                   {"too_cold", true},      {"too_hot", false}};
        QCOMPARE(QJsonDocument::fromJson(asJson.output.toUtf8()).object(), expected);
    }

    // A model's name stays text, even one of digits; a byte that would move the cursor does not
    // come through.
    void statusNamesAsText() {
        const QByteArray reply = frame("030,0,0,1245,000,0,0,0,000,0,1,0") + "~" +
                                 frame("000,0,0,0,0,2,6,0,00000000,1,002") + frame("1234,0") +
                                 frame("110,V1\x1b[2J,12,8MB");
        const FakePrinter printer(FakePrinter::Behaviour::Takes, FakePrinter::Status::Answers,
                                  reply);
        const QJsonObject status =
            QJsonDocument::fromJson(run({"--printer-status", printer.Address(), "--json"}).output.toUtf8())
                .object();
        // QJsonValue tells text from numbers, so this fails if 110 were written without quotes.
        QCOMPARE(status.value("model"), QJsonValue("110"));
        QCOMPARE(status.value("firmware"), QJsonValue(QStringLiteral("V1\uFFFD[2J")));
        // A second request to the same printer, this time for the plain text, which a terminal
        // would act on.
        QVERIFY(!run({"--printer-status", printer.Address()}).output.contains(u'\x1b'));
    }

    void noStatus() {
        // This printer takes data but is given no status to answer with. Unlike after a send,
        // where the silence is one line of the output, here the status was the whole purpose, so
        // it is an error with status 1.
        const FakePrinter printer(FakePrinter::Behaviour::Takes);
        const Ran ran = run({"--printer-status", printer.Address()});
        QCOMPARE(ran.output, QString());
        QCOMPARE(ran.errors, QStringLiteral("dotwright: No status from the printer.\n"));
        QCOMPARE(ran.status, 1);
    }

    // A print server that answers one byte a second: a numeric address never asks it, and a name
    // that only it could tell is its queue or not gets its silence, after one deadline.
    void slowPrintServer_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("errors");
        QTest::addColumn<bool>("asksTheServer");
        const QString silent = QStringLiteral("The print server did not answer within 2 seconds.");
        // The address is one of the loopback range, so no other machine is involved, and nothing
        // is expected to listen there. The port 9100 in the message was not given; the program
        // fills it in.
        const QString refused =
            QStringLiteral("The printer at 127.77.0.1:9100 refused the connection.");
        QTest::newRow("status of a queue") << QStringList{"--printer-status", "labels"}
                                           << "dotwright: " + silent << true;
        QTest::newRow("send to a name") << QStringList{"--send-to", "printer-1", "logo.grf"}
                                        << "dotwright: logo.grf: " + silent << true;
        // A refused connection, and not the server's silence, proves that the address was used
        // directly.
        QTest::newRow("send to an IPv4 address without a port")
            << QStringList{"--send-to", "127.77.0.1", "logo.grf"}
            << "dotwright: logo.grf: " + refused << false;
        QTest::newRow("status of an IPv4 address without a port")
            << QStringList{"--printer-status", "127.77.0.1"} << "dotwright: " + refused << false;
    }

    void slowPrintServer() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, errors);
        QFETCH(bool, asksTheServer);
        const SlowPrintServer server;
        m_cupsServer = server.Address();
        // Runs on every way out, also when a failed QCOMPARE returns early; otherwise the tests
        // after this one would ask a server that is gone.
        const auto noServer = qScopeGuard([this] { m_cupsServer.clear(); });
        const Ran ran = run(arguments);
        QCOMPARE(ran.errors, errors + u'\n');
        QCOMPARE(ran.output, QString());
        QCOMPARE(ran.status, 1);
        // Compared as yes or no, since how many connections a question takes does not matter.
        QCOMPARE(server.Connections() > 0, asksTheServer);
        // The silence is to be noticed after 2 seconds; 20 leave room for a slow machine but not
        // for waiting out a reply that comes byte by byte.
        QVERIFY2(ran.ms < 20000, qPrintable(QString::number(ran.ms)));
    }

    void queues() {
        // Made before the server, so it is destroyed after it and the queues have their printer to
        // the end.
        const FakePrinter printer(FakePrinter::Behaviour::Takes);
        const PrivateCups cups;
        if (!cups.WhyNot().isEmpty()) QSKIP(qPrintable(cups.WhyNot()));
        QVERIFY(cups.AddLabelsAndOffice("socket://" + printer.Address()));
        // The private server's address is read from this process's environment. run() sets the
        // variable for the child from m_cupsServer, so without this copy the child would be
        // pointed at the socket that does not exist.
        m_cupsServer = qEnvironmentVariable("CUPS_SERVER");
        const auto noServer = qScopeGuard([this] { m_cupsServer.clear(); });

        Ran ran = run({"--printer-status", "labels"});
        QCOMPARE(ran.output, QStringLiteral("ready: yes\nqueue: labels\nstate: idle\n"
                                            "accepting jobs: yes\nreasons: none\n"));
        QCOMPARE(ran.status, 0);
        // The missing reasons are the word none in the text form but an empty list in JSON.
        ran = run({"--printer-status", "labels", "--json"});
        QCOMPARE(QJsonDocument::fromJson(ran.output.toUtf8()).object(),
                 (QJsonObject{{"ready", true}, {"queue", "labels"}, {"state", "idle"},
                              {"accepting_jobs", true}, {"reasons", QJsonArray()}}));

        ran = run({"--send-to", "labels", "--test-label", "logo.grf"});
        QCOMPARE(ran.errors, QString());
        QCOMPARE(ran.output, QStringLiteral("Sent to the queue labels.\n"));
        QCOMPARE(ran.status, 0);
        QVERIFY(printer.WaitForJobs(1));
        // The server passes the bytes on unchanged, and graphic and label stay one job.
        QCOMPARE(printer.Jobs(), QList<QByteArray>{kLogo + kLabel});
        // With a queue, --status adds the state of the queue in place of the printer's model and
        // counts.
        ran = run({"--send-to", "labels", "--status", "logo.grf"});
        QCOMPARE(ran.output, QStringLiteral("Sent to the queue labels.\nQueue labels: idle\n"));
        QCOMPARE(ran.status, 0);
        QVERIFY(printer.WaitForJobs(2));

        // The question and the refusal both arrive on standard error. No answer is given, and the
        // job is then not sent.
        ran = run({"--send-to", "office", "logo.grf"});
        QCOMPARE(ran.errors,
                 QStringLiteral("dotwright: logo.grf: The queue office has a driver, which would "
                                "print the graphic's text instead of storing the graphic.\nSend "
                                "it raw anyway?\ndotwright: logo.grf: The queue office is not "
                                "raw.\n"));
        QCOMPARE(ran.status, 1);

        // A queue that takes no jobs cannot print what is sent to it.
        QVERIFY(cups.RefuseJobs(QStringLiteral("office")));
        // The state is still idle, so ready has to depend on accepting jobs as well.
        ran = run({"--printer-status", "office"});
        QCOMPARE(ran.output, QStringLiteral("ready: no\nqueue: office\nstate: idle\n"
                                            "accepting jobs: no\nreasons: none\n"));
        QCOMPARE(ran.status, 3);

        // Here a server does answer and does not know the name, and the message is the same as in
        // notAPrinter, without a file since none was given.
        ran = run({"--printer-status", "office 2"});
        QCOMPARE(ran.errors,
                 QStringLiteral("dotwright: office 2 is neither a printer's address nor a "
                                "queue.\n"));
        QCOMPARE(ran.status, 1);
        // Still the two jobs sent to labels: the refused one for office did not get through.
        QCOMPARE(printer.Jobs().size(), 2);
    }
};

// Needs no display for the test itself either; the event loop is that of a QCoreApplication.
QTEST_GUILESS_MAIN(TestPrinterCommands)
#include "tst_printercommands.moc"
