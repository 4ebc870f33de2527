/*
 * Sends jobs through queues of a private CUPS server and checks what the queue list says, what
 * reaches the printer and what is reported when a job fails. initTestCase starts two fake
 * printers, one that takes data and one that refuses it, then the server, and points the queues at
 * them. The tests share these objects. If the server gives a reason why it cannot run, each test
 * skips with that reason.
 */
#include "dotwright.h"
#include "support/FakePrinter.h"
#include "support/FileFixtures.h"
#include "support/PrivateCups.h"

#include <QElapsedTimer>
#include <QtTest>

#include <memory>

// Raw jobs through a print server of our own, to a fake printer of our own.
class TestCupsQueues : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePrinter> m_printer;
    std::unique_ptr<FakePrinter> m_refusing;
    std::unique_ptr<PrivateCups> m_cups;
    // Handed to the listing and to each send as the flag for cancelling; no test here sets it.
    std::atomic<bool> m_notCancelled = false;

private slots:
    void initTestCase() {
        m_printer = std::make_unique<FakePrinter>(FakePrinter::Behaviour::Takes);
        m_refusing = std::make_unique<FakePrinter>(FakePrinter::Behaviour::Refuses);
        m_cups = std::make_unique<PrivateCups>();
        // Returns without failing, since a machine without a usable print server is a case for
        // skipping; the queues are then never added.
        if (!m_cups->WhyNot().isEmpty()) return;
        QVERIFY2(m_cups->AddQueue(QStringLiteral("label_raw"),
                                  QStringLiteral("socket://") + m_printer->Address()),
                 qPrintable(m_cups->Log()));
        QVERIFY(m_cups->AddQueue(QStringLiteral("label_off"),
                                 QStringLiteral("socket://") + m_refusing->Address()));
        // The last argument makes this queue one that is not raw, as listsTheQueues expects it.
        QVERIFY(m_cups->AddQueue(QStringLiteral("office"),
                                 QStringLiteral("socket://") + m_refusing->Address(), false));
    }

    // Drops the server while the printers that its queues point to still exist.
    void cleanupTestCase() { m_cups.reset(); }

    void listsTheQueues() {
        if (!m_cups->WhyNot().isEmpty()) QSKIP(qPrintable(m_cups->WhyNot()));
        const CupsQueueList list = ListCupsQueues(m_notCancelled);
        QVERIFY2(list.Reason.isEmpty(), qPrintable(list.Reason));
        QStringList seen;
        for (const CupsQueue& queue : list.Queues)
            seen << queue.Name + (queue.Raw ? QStringLiteral(" raw ") : QStringLiteral(" ")) +
                        queue.State;
        // Sorted so that the comparison does not depend on the order in which the server lists its
        // queues.
        seen.sort();
        QCOMPARE(seen, QStringList({"label_off raw idle", "label_raw raw idle", "office idle"}));
    }

    void jobArrivesByteForByte() {
        if (!m_cups->WhyNot().isEmpty()) QSKIP(qPrintable(m_cups->WhyNot()));
        const QByteArray bytes = DocumentVersion(2) + TestLabelBytes("R:", "V.GRF");
        const SendOutcome outcome =
            SendToCupsQueue(QStringLiteral("label_raw"), bytes, QStringLiteral("V.GRF"),
                            m_notCancelled);
        QVERIFY2(outcome.Sent, qPrintable(outcome.Reason + m_cups->Log()));
        QVERIFY(m_printer->WaitForJobs(1));
        QCOMPARE(m_printer->Jobs().constLast(), bytes);
    }

    // The server accepts the job, but it never reaches the printer: not sent, said why, and
    // cancelled so that it cannot print later.
    void deviceThatRefusesIsNotSent() {
        if (!m_cups->WhyNot().isEmpty()) QSKIP(qPrintable(m_cups->WhyNot()));
        CupsLimits limits;
        // Cuts the wait for completion to 3000 ms, which the expected reason below repeats as "3
        // seconds".
        limits.CompleteMs = 3000;
        QElapsedTimer clock;
        clock.start();
        const SendOutcome outcome = SendToCupsQueue(
            QStringLiteral("label_off"), "~DGA.GRF,1,1,FF\r\n", QStringLiteral("A"),
            m_notCancelled, limits);
        QVERIFY(!outcome.Sent);
        // 3 seconds for the job plus 15 of slack for asking and cancelling: 18 seconds at most.
        QVERIFY(clock.elapsed() < 3000 + 15000);
        // A busy machine may not have started the job yet; a started one says why it waits.
        static const QRegularExpression reason(QStringLiteral(
            "^The job on label_off was not completed within 3 seconds \\(it was "
            "(processing\\), and it was cancelled\\. The printer: printing, \".+\"|"
            "pending\\), and it was cancelled\\. The printer: \\w+)"));
        QVERIFY2(reason.match(outcome.Reason).hasMatch(), qPrintable(outcome.Reason));
        // The server ends a job that it cancels once the program that sends it has stopped.
        QTRY_COMPARE_WITH_TIMEOUT(m_cups->JobStates().value(m_cups->JobStates().lastKey()),
                                  int(IPP_JSTATE_CANCELED), 10000);
    }

    void unknownQueueRefusesTheJob() {
        if (!m_cups->WhyNot().isEmpty()) QSKIP(qPrintable(m_cups->WhyNot()));
        // The server itself runs and answers here, so the reason has to blame the queue by name.
        const SendOutcome outcome = SendToCupsQueue(QStringLiteral("no_such_queue"), "x",
                                                    QStringLiteral("x"), m_notCancelled);
        QVERIFY(!outcome.Sent);
        QVERIFY2(
            outcome.Reason.startsWith(QStringLiteral("The queue no_such_queue refused the job")),
            qPrintable(outcome.Reason));
    }
};

QTEST_GUILESS_MAIN(TestCupsQueues)
#include "tst_cupsqueues.moc"
