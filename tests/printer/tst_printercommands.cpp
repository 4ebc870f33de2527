#include "dotwright.h"
#include "support/FakePrinter.h"
#include "support/FileFixtures.h"
#include "support/PrivateCups.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <sys/stat.h>

Q_DECLARE_METATYPE(FakePrinter::Behaviour)

namespace {

const QByteArray kLogo = "~DGR:LOGO.GRF,00004,002,FF0000FF\r\n";
const QByteArray kLabel = "^XA^FO0,0^XGR:LOGO.GRF,1,1^FS^XZ";
const QByteArray kJob = "~DGR:FIRST.GRF,2,1,F0F0\r\n^XA^FO10,10^GFA,4,4,2,HFJ0HF^FS^XZ\r\n";

QByteArray frame(const QByteArray& fields) { return '\x02' + fields + "\x03\r\n"; }

struct Ran {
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
    QString m_cupsServer;

    Ran run(const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.filePath("config"));
        environment.insert(QStringLiteral("CUPS_SERVER"),
                           m_cupsServer.isEmpty() ? m_folder.filePath("no-server.sock")
                                                  : m_cupsServer);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(m_folder.path());
        QElapsedTimer clock;
        clock.start();
        program.start(QStringLiteral(DOTWRIGHT_PROGRAM), arguments);
        Ran ran;
        if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
            return ran;
        ran = {program.exitCode(), QString::fromLocal8Bit(program.readAllStandardOutput()),
               QString::fromLocal8Bit(program.readAllStandardError()), clock.elapsed()};
        return ran;
    }

private slots:
    void initTestCase() {
        WriteFixture(m_folder, QStringLiteral("logo.grf"), kLogo);
        WriteFixture(m_folder, QStringLiteral("job.zpl"), kJob);
        ::chmod(QFile::encodeName(WriteFixture(m_folder, QStringLiteral("read-only.grf"), kLogo)).constData(), 0444);
    }

    void sends_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("plain") << QStringList{"--send-to", "%1", "logo.grf"} << kLogo;
        QTest::newRow("a read-only file") << QStringList{"--send-to", "%1", "read-only.grf"} << kLogo;
        QTest::newRow("test label first")
            << QStringList{"--test-label", "--send-to", "%1", "logo.grf"} << kLogo + kLabel;
        QTest::newRow("second graphic of a job, test label last")
            << QStringList{"--send-to", "%1", "--graphic", "2", "--test-label", "job.zpl"}
            << QByteArray("~DGjob,00004,002,FF0000FF\r\n^XA^FO0,0^XGR:job.GRF,1,1^FS^XZ");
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
        QCOMPARE(ran.errors, QString());
        QCOMPARE(ran.output, QStringLiteral("Sent to the printer at %1.\nNo status from the "
                                            "printer.\n")
                                 .arg(printer.Address()));
        QCOMPARE(ran.status, 0);
        QCOMPARE(printer.Jobs(), QList<QByteArray>{expected});
        QCOMPARE(FileContents(m_folder.filePath("logo.grf")), kLogo);
    }

    void notSent_data() {
        QTest::addColumn<FakePrinter::Behaviour>("behaviour");
        QTest::addColumn<QString>("reason");
        QTest::newRow("refused") << FakePrinter::Behaviour::Refuses << "refused the connection.";
        QTest::newRow("never accepts") << FakePrinter::Behaviour::NeverAccepts
                                       << "did not answer within 5 seconds.";
        QTest::newRow("resets after the first kilobyte")
            << FakePrinter::Behaviour::ResetsAfterFirstKilobyte
            << "closed the connection before it took all the data.";
    }

    void notSent() {
        QFETCH(FakePrinter::Behaviour, behaviour);
        QFETCH(QString, reason);
        WriteFixture(m_folder, QStringLiteral("large.grf"), DocumentVersion(5));
        const FakePrinter printer(behaviour);
        const Ran ran = run({"--send-to", printer.Address(), "large.grf"});
        QCOMPARE(ran.output, QString());
        QCOMPARE(ran.errors, QStringLiteral("dotwright: large.grf: The printer at %1 %2\n")
                                 .arg(printer.Address(), reason));
        QCOMPARE(ran.status, 1);
        QVERIFY2(ran.ms < 5000 + 5000 + 2000 + 10000, qPrintable(QString::number(ran.ms)));
    }

    void wrongLines_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("why");
        QTest::newRow("no file") << QStringList{"--send-to", "127.0.0.1:9"} << "give one FILE";
        QTest::newRow("no printer") << QStringList{"--send-to"} << "--send-to needs a value";
        QTest::newRow("graphic zero")
            << QStringList{"--send-to", "127.0.0.1:9", "--graphic", "0", "logo.grf"}
            << "--graphic takes a number from 1";
        QTest::newRow("status of a file")
            << QStringList{"--printer-status", "127.0.0.1:9", "logo.grf"}
            << "--printer-status takes no FILE";
        QTest::newRow("test label with the status")
            << QStringList{"--printer-status", "127.0.0.1:9", "--test-label"}
            << "unknown option '--test-label'";
    }

    void wrongLines() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, why);
        const Ran ran = run(arguments);
        const QString help = QStringLiteral("\nTry 'dotwright --help' for more information.\n");
        QCOMPARE(ran.errors, QStringLiteral("dotwright: ") + why + help);
        QCOMPARE(ran.status, 2);
    }

    void notAPrinter() {
        const Ran ran = run({"--send-to", "my printer", "logo.grf"});
        QCOMPARE(ran.errors,
                 QStringLiteral("dotwright: logo.grf: my printer is neither a printer's address nor a "
                                "queue.\n"));
        QCOMPARE(ran.status, 1);
    }

    void status() {
        const QByteArray reply = frame("030,0,0,1245,000,0,0,0,000,0,1,0") + "~" +
                                 frame("000,0,0,0,0,2,6,0,00000000,1,002") + frame("1234,0") +
                                 frame("DW-300,V1.1,12,8MB");
        const FakePrinter printer(FakePrinter::Behaviour::Takes, FakePrinter::Status::Answers,
                                  reply);
        const Ran ran = run({"--printer-status", printer.Address()});
        QCOMPARE(ran.errors, QString());
        QCOMPARE(ran.output, QStringLiteral("model: DW-300\nfirmware: V1.1\ndots per mm: 12\n"
                                            "graphics stored: 2\npaper out: no\npaused: no\n"
                                            "head open: no\nribbon out: no\ntoo cold: yes\n"
                                            "too hot: no\n"));
        QCOMPARE(ran.status, 0);

        const Ran asJson = run({"--printer-status", printer.Address(), "--json"});
        QCOMPARE(asJson.status, 0);
        const QJsonObject expected{{"model", "DW-300"},     {"firmware", "V1.1"},  {"dots_per_mm", 12},
                                   {"graphics_stored", 2},  {"paper_out", false},  {"paused", false},
                                   {"head_open", false},    {"ribbon_out", false}, {"too_cold", true},
                                   {"too_hot", false}};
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
        QCOMPARE(status.value("model"), QJsonValue("110"));
        QCOMPARE(status.value("firmware"), QJsonValue(QStringLiteral("V1\uFFFD[2J")));
        QVERIFY(!run({"--printer-status", printer.Address()}).output.contains(u'\x1b'));
    }

    void noStatus() {
        const FakePrinter printer(FakePrinter::Behaviour::Takes);
        const Ran ran = run({"--printer-status", printer.Address()});
        QCOMPARE(ran.output, QString());
        QCOMPARE(ran.errors, QStringLiteral("dotwright: No status from the printer.\n"));
        QCOMPARE(ran.status, 1);
    }

    void queues() {
        const FakePrinter printer(FakePrinter::Behaviour::Takes);
        const PrivateCups cups;
        if (!cups.WhyNot().isEmpty()) QSKIP(qPrintable(cups.WhyNot()));
        QVERIFY(cups.AddLabelsAndOffice("socket://" + printer.Address()));
        m_cupsServer = qEnvironmentVariable("CUPS_SERVER");
        const auto noServer = qScopeGuard([this] { m_cupsServer.clear(); });

        Ran ran = run({"--printer-status", "labels"});
        QCOMPARE(ran.output, QStringLiteral("queue: labels\nstate: idle\nreasons: none\n"));
        QCOMPARE(ran.status, 0);
        ran = run({"--printer-status", "labels", "--json"});
        QCOMPARE(QJsonDocument::fromJson(ran.output.toUtf8()).object(),
                 (QJsonObject{{"queue", "labels"}, {"state", "idle"}, {"reasons", QJsonArray()}}));

        ran = run({"--send-to", "labels", "--test-label", "logo.grf"});
        QCOMPARE(ran.errors, QString());
        QCOMPARE(ran.output, QStringLiteral("Sent to the queue labels.\nQueue labels: idle\n"));
        QCOMPARE(ran.status, 0);
        QVERIFY(printer.WaitForJobs(1));
        QCOMPARE(printer.Jobs(), QList<QByteArray>{kLogo + kLabel});

        ran = run({"--send-to", "office", "logo.grf"});
        QCOMPARE(ran.errors,
                 QStringLiteral("dotwright: logo.grf: The queue office has a driver, which would "
                                "print the graphic's text instead of storing the graphic.\nSend "
                                "it raw anyway?\ndotwright: logo.grf: The queue office is not "
                                "raw.\n"));
        QCOMPARE(ran.status, 1);

        ran = run({"--printer-status", "office 2"});
        QCOMPARE(ran.errors,
                 QStringLiteral("dotwright: office 2 is neither a printer's address nor a "
                                "queue.\n"));
        QCOMPARE(ran.status, 1);
        QCOMPARE(printer.Jobs().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestPrinterCommands)
#include "tst_printercommands.moc"
