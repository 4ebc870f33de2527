/*
 * Drives the send window against fake printers and print servers, from typed address to printed
 * bytes. Each test starts with init(), which clears the stored settings and puts a small fixed
 * document in a fresh main window. A test then opens the window through open(), starts a send with
 * sendTo() and waits for Busy() to fall before it reads the status label, the jobs that the fake
 * printer took and the messages recorded. Sending runs on the event loop, so checks made straight
 * after a click see the window in mid-send. Settings live in a temporary folder and CUPS is
 * pointed at a socket there, which keeps the user's own printers out.
 */
#include "dotwright.h"
#include "support/FakePrinter.h"
#include "support/FileFixtures.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/PrivateCups.h"
#include "support/SlowPrintServer.h"
#include "support/ShownDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QtTest>

namespace {

// Wraps one line of a status reply as the printer sends it: a start byte 02, the comma-separated
// fields, an end byte 03, then CR LF. A whole reply is several of these joined, as in
// kProblemsReply.
QByteArray frame(const QByteArray& fields) { return '\x02' + fields + "\x03\r\n"; }

// The job expected for the document that init() shows, FF0000FF in rows of 2 bytes: 4 bytes in
// all, 2 to a row, then the digits. A changed document in init() needs the same change here.
const QByteArray kShown = "~DGR:LOGO.GRF,00004,002,FF0000FF\r\n";

// Paper out, paused and head open, 8 dots per mm.
const QByteArray kProblemsReply = frame("030,1,1,1245,000,0,0,0,000,0,0,0") +
                                  frame("000,0,1,0,0,2,6,0,00000000,1,001") + frame("1234,0") +
                                  frame("DW-200,V2.0,8,512KB");

// Both pointers are set or both are null, so a caller need test only one of them.
struct PrinterPair {
    std::unique_ptr<FakePrinter> typed;
    std::unique_ptr<FakePrinter> longer;
};

// Two printers, the address of the first the beginning of the second's: 127.0.0.1:4012 and
// 127.0.0.1:40123, say.
PrinterPair printersWhoseAddressesShareTheirStart() {
    // A random port may be taken already, by itself or in its longer form, so new pairs are tried
    // until both listen.
    for (int tried = 0; tried < 200; ++tried) {
        // The upper bound is exclusive and keeps the longer port within 16 bits: at most 6552,
        // which gives 6552 * 10 + 7 = 65527. Multiplying by ten and adding 7 appends the digit 7,
        // which is what makes one address the beginning of the other.
        const auto port = quint16(QRandomGenerator::global()->bounded(1100, 6553));
        auto typed = std::make_unique<FakePrinter>(FakePrinter::Behaviour::Takes,
                                                   FakePrinter::Status::None, QByteArray(), port);
        auto longer = std::make_unique<FakePrinter>(
            FakePrinter::Behaviour::Takes, FakePrinter::Status::None, QByteArray(), port * 10 + 7);
        // A Port() of zero counts as a printer that could not listen; the pair is then dropped and
        // both ports are let go.
        if (typed->Port() && longer->Port()) return {std::move(typed), std::move(longer)};
    }
    return {};
}

}  // namespace

// The send window: typing a printer, sending, the printer's answer, and what it keeps.
class TestSendToPrinter : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings;
    // Made anew by init() and dropped by cleanup(), which Qt Test runs around each data row too,
    // so no row sees the window of another.
    std::unique_ptr<frm_Dotwright> m_window;
    std::unique_ptr<MessageRecorder> m_messages;

    // Shows the window without blocking, unlike exec(), so a test can drive it line by line. It
    // deletes itself once closed: after close() the pointer must not be used, and a test that
    // watches the closing holds a QPointer. The main window is its parent, so a window left open
    // by a failed test goes in cleanup().
    frm_SendToPrinter* open() {
        auto* dialog = new frm_SendToPrinter(GraphicInSendForm, m_window.get());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        return dialog;
    }

    static QString status(const QDialog& dialog) {
        return ControlOf<QLabel>(dialog, "lbl_Status")->text();
    }

    // Returns as soon as the click is handled, with the send still under way; callers wait for
    // Busy() to fall. Setting the text also replaces whatever recent address the field held.
    static void sendTo(QDialog& dialog, const QString& printer) {
        auto* combo = ControlOf<QComboBox>(dialog, "cmb_Printer");
        combo->setCurrentText(printer);
        ControlOf<QAbstractButton>(dialog, "btn_Send")->click();
    }

private slots:
    void initTestCase() {
        // Both formats are redirected before any QSettings is made, since setPath() does not
        // affect objects that exist already.
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_settings.path());
        // No print server: the queues listed are none, at once.
        qputenv("CUPS_SERVER", m_settings.filePath(QStringLiteral("no-server.sock")).toLocal8Bit());
    }

    void init() {
        // Recent printers, the chosen form and the test label choice are kept between windows, so
        // without this a test would start with what the one before it left.
        QSettings(QStringLiteral("Dotwright"), QStringLiteral("Dotwright")).clear();
        m_messages = std::make_unique<MessageRecorder>();
        m_window = std::make_unique<frm_Dotwright>();
        // These digits and this row length are what kShown spells out; the two must agree.
        ShowDocument(QStringLiteral("FF0000FF"), 2);
        m_window->show();
    }

    void cleanup() {
        // The window goes first, with any send window it still owns, while the recorder is there
        // to take a message shown on the way out.
        m_window.reset();
        m_messages.reset();
    }

    // Ctrl+P on the main window opens the window as designed, with the address field ready.
    void keyOpensTheWindow() {
        m_window->activateWindow();
        // A shortcut is delivered only in the active window, so the key must wait for activation.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QStringList seen;
        // The driver acts on the dialog while the key press below is still being handled. It only
        // gathers values: a failed QCOMPARE in here would return from the lambda alone and leave
        // the dialog open, so the comparison waits until Escape has closed it.
        const ModalDriver driver([&seen](QDialog& dialog) {
            seen << dialog.windowTitle() << QString::number(dialog.font().pointSizeF())
                 << dialog.focusWidget()->objectName()
                 << QString::number(ControlOf<QCheckBox>(dialog, "chk_TestLabel")->isChecked())
                 << ControlOf<QCheckBox>(dialog, "chk_TestLabel")->text() << status(dialog)
                 << QString::number(ControlOf<QPushButton>(dialog, "btn_Send")->isDefault());
            for (const char* name : {"btn_Send", "btn_Status", "btn_Close"})
                seen << ControlOf<QAbstractButton>(dialog, name)->text();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QTest::keySequence(m_window.get(), QKeySequence(QStringLiteral("Ctrl+P")));
        QCOMPARE(seen, QStringList({"Send to Printer", "7.5", "cmb_Printer", "0",
                                    "Print a test label with the graphic", "", "1", "&Send",
                                    "&Printer Status", "&Close"}));
    }

    void sendsAndRemembers_data() {
        QTest::addColumn<bool>("testLabel");
        QTest::newRow("graphic alone") << false;
        QTest::newRow("with the test label") << true;
    }

    void sendsAndRemembers() {
        QFETCH(bool, testLabel);
        const FakePrinter printer(FakePrinter::Behaviour::Takes);
        frm_SendToPrinter* dialog = open();
        ControlOf<QCheckBox>(*dialog, "chk_TestLabel")->setChecked(testLabel);
        sendTo(*dialog, printer.Address());
        // Read before the event loop runs again, so this is the text set by the click itself.
        QCOMPARE(status(*dialog), QStringLiteral("Sending..."));
        QVERIFY(dialog->Busy());
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->Busy(), 10000);
        QCOMPARE(status(*dialog), QStringLiteral("Sent to the printer at %1.\nNo status from the "
                                                 "printer.")
                                      .arg(printer.Address()));
        // The test label follows the graphic in the same job, right after its CR LF, and recalls
        // the graphic by the name it was just stored under. One job is expected in both rows, not
        // two.
        const QByteArray label = testLabel ? "^XA^FO0,0^XGR:LOGO.GRF,1,1^FS^XZ" : "";
        QCOMPARE(printer.Jobs(), QList<QByteArray>{kShown + label});
        QCOMPARE(m_messages->Lines(), QStringList());
        // Sending is no edit: the document stays unmodified.
        QCOMPARE(VarGlobais::Modified, qint16(0));
        dialog->close();

        // A second window, built from the stored settings, must show the address and the check box
        // as the first one left them.
        dialog = open();
        QCOMPARE(ControlOf<QComboBox>(*dialog, "cmb_Printer")->currentText(), printer.Address());
        QCOMPARE(ControlOf<QCheckBox>(*dialog, "chk_TestLabel")->isChecked(), testLabel);
        dialog->close();
    }

    // The field sends what was typed, though a recent address begins with it: the recent ones are
    // in the list, never completed into the field.
    void typedAddressIsSentAsItStands() {
        const PrinterPair printers = printersWhoseAddressesShareTheirStart();
        QVERIFY(printers.typed);
        PrinterSettings::RememberPrinter(printers.longer->Address());
        frm_SendToPrinter* dialog = open();
        auto* combo = ControlOf<QComboBox>(*dialog, "cmb_Printer");
        QCOMPARE(combo->itemText(0), printers.longer->Address());
        // One Backspace empties the field only if the whole address was selected on opening. Were
        // it not, the typed address would be added to what remains and the comparison below would
        // fail.
        QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(combo->lineEdit(), printers.typed->Address());
        // Inline completion would show here as the longer address, with its last digit filled in.
        QCOMPARE(combo->currentText(), printers.typed->Address());
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        // The job is awaited before Busy(), because a Return that started nothing would leave
        // Busy() false and let that wait pass at once.
        QTRY_VERIFY_WITH_TIMEOUT(printers.typed->Jobs().size() == 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->Busy(), 10000);
        QCOMPARE(printers.longer->Jobs(), QList<QByteArray>());
        // The newest address comes first, and the longer one keeps its place after it.
        QCOMPARE(PrinterSettings::RecentPrinters(),
                 QStringList({printers.typed->Address(), printers.longer->Address()}));
        dialog->close();
    }

    // Opened again, the field holds the last address, and the first Enter sends there.
    void firstEnterSendsToTheLastPrinter() {
        const FakePrinter printer(FakePrinter::Behaviour::Takes);
        PrinterSettings::RememberPrinter(printer.Address());
        frm_SendToPrinter* dialog = open();
        // Focus settles once the window is active, and the key below goes to whichever widget has
        // it.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QCOMPARE(dialog->focusWidget(), ControlOf<QComboBox>(*dialog, "cmb_Printer"));
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(printer.Jobs().size() == 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->Busy(), 10000);
        dialog->close();
    }

    // A printer with a problem took the graphic: sent, with the problem first and the warning's
    // icon; the next send to a healthy printer shows no warning.
    void problemIsWarnedFirst() {
        const FakePrinter troubled(FakePrinter::Behaviour::Takes, FakePrinter::Status::Answers,
                                   kProblemsReply);
        frm_SendToPrinter* dialog = open();
        sendTo(*dialog, troubled.Address());
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->Busy(), 10000);
        // The order matters: the problem first, then the sent line, then what the printer says of
        // itself. A printer in trouble still counts as sent, so no message box appears and the job
        // is complete.
        QCOMPARE(status(*dialog),
                 QStringLiteral("Sent, but the printer reports: paper out, paused, head open.\n"
                                "Sent to the printer at %1.\n"
                                "DW-200, firmware V2.0, 8 dots per mm\nGraphics stored: 1")
                     .arg(troubled.Address()));
        QVERIFY(ControlOf<QLabel>(*dialog, "lbl_Warning")->isVisible());
        QCOMPARE(m_messages->Lines(), QStringList());
        QCOMPARE(troubled.Jobs(), QList<QByteArray>{kShown});

        // The same window is used again on purpose: the icon left by the troubled printer must be
        // cleared by the next send.
        const FakePrinter healthy(FakePrinter::Behaviour::Takes);
        sendTo(*dialog, healthy.Address());
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->Busy(), 10000);
        QVERIFY(status(*dialog).startsWith(QStringLiteral("Sent to the printer at ")));
        QVERIFY(!ControlOf<QLabel>(*dialog, "lbl_Warning")->isVisible());
        dialog->close();
    }

    // The window says that the graphic was sent as soon as it was, while the printer is still
    // asked how it is, and shows the status, warning first, when it comes.
    void sentIsShownBeforeTheStatus() {
        FakePrinter printer(FakePrinter::Behaviour::Takes, FakePrinter::Status::AnswersWhenLet,
                            kProblemsReply);
        frm_SendToPrinter* dialog = open();
        sendTo(*dialog, printer.Address());
        // Once the request has arrived the printer holds its answer until LetAnswer(), so the
        // checks up to that call see a steady state, with no race against the reply.
        QTRY_COMPARE_WITH_TIMEOUT(printer.StatusRequests(), 1, 10000);
        const QString sent = QStringLiteral("Sent to the printer at %1.").arg(printer.Address());
        QCOMPARE(status(*dialog), sent);
        QVERIFY(!ControlOf<QLabel>(*dialog, "lbl_Warning")->isVisible());
        QCOMPARE(printer.Jobs(), QList<QByteArray>{kShown});
        // The address is remembered on the strength of the send alone, before any status comes.
        QCOMPARE(PrinterSettings::RecentPrinters(), QStringList{printer.Address()});
        printer.LetAnswer();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->Busy(), 10000);
        QCOMPARE(status(*dialog),
                 QStringLiteral("Sent, but the printer reports: paper out, paused, head open.\n") +
                     sent +
                     QStringLiteral("\nDW-200, firmware V2.0, 8 dots per mm\nGraphics stored: 1"));
        QVERIFY(ControlOf<QLabel>(*dialog, "lbl_Warning")->isVisible());
        QCOMPARE(m_messages->Lines(), QStringList());
        dialog->close();
    }

    // While the status is awaited the graphic is sent already: Close and Escape close the window
    // at once, without a message.
    void closesWhileTheStatusIsAwaited_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Close") << false;
        QTest::newRow("Escape") << true;
    }

    void closesWhileTheStatusIsAwaited() {
        QFETCH(bool, byEscape);
        const FakePrinter printer(FakePrinter::Behaviour::Takes,
                                  FakePrinter::Status::AnswersWhenLet, kProblemsReply);
        frm_SendToPrinter* dialog = open();
        // Becomes null when the window is deleted, which open() ties to its closing.
        const QPointer<frm_SendToPrinter> alive(dialog);
        sendTo(*dialog, printer.Address());
        QTRY_COMPARE_WITH_TIMEOUT(printer.StatusRequests(), 1, 10000);
        // Shows that the window closes while still busy; LetAnswer() is not called in this test,
        // so the closing cannot depend on a reply.
        QVERIFY(dialog->Busy());
        if (byEscape) QTest::keyClick(dialog, Qt::Key_Escape);
        else ControlOf<QAbstractButton>(*dialog, "btn_Close")->click();
        QTRY_VERIFY(!alive);
        QCOMPARE(printer.Jobs(), QList<QByteArray>{kShown});
        QCOMPARE(m_messages->Lines(), QStringList());
    }

    // The printer gets the very bytes that the Save type of the chosen form writes, and the
    // choice is kept for the next time.
    void sendsInTheChosenForm_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("saveType");
        // The first number is the index in the form list, the second the Save type handed to
        // FormOfSaveType(). They do not run in step (0, 1, 2 against 1, 3, 4), so one cannot be
        // worked out from the other by adding a constant.
        QTest::newRow("plain hex") << 0 << 1;
        QTest::newRow("Z64") << 1 << 3;
        QTest::newRow("repeat") << 2 << 4;
    }

    void sendsInTheChosenForm() {
        QFETCH(int, form);
        QFETCH(int, saveType);
        // Three rows of four bytes: FFFFFFFF, 00000000 and 0000FFFF.
        ShowDocument(QStringLiteral("FFFFFFFF000000000000FFFF"), 4);
        const QTemporaryDir folder;
        const QString saved = folder.filePath(QStringLiteral("saved.grf"));
        // The expected bytes come from the program's own file writer, run on the same document.
        // The test therefore holds sending and saving together and does not fix the format itself.
        QVERIFY(Functions::WriteDocumentInForm(*Functions::FormOfSaveType(saveType), saved));
        const FakePrinter printer(FakePrinter::Behaviour::Takes);
        frm_SendToPrinter* dialog = open();
        auto* forms = ControlOf<QComboBox>(*dialog, "cmb_Form");
        // The settings were cleared, so this is the choice a first-time user sees.
        QCOMPARE(forms->currentIndex(), 0);
        QCOMPARE(QStringList({forms->itemText(0), forms->itemText(1), forms->itemText(2)}),
                 QStringList({"GRF file, plain hex", "GRF file, Z64 compressed",
                              "GRF file, repeat compressed"}));
        forms->setCurrentIndex(form);
        sendTo(*dialog, printer.Address());
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->Busy(), 10000);
        QCOMPARE(printer.Jobs(), QList<QByteArray>{FileContents(saved)});
        dialog->close();
        dialog = open();
        QCOMPARE(ControlOf<QComboBox>(*dialog, "cmb_Form")->currentIndex(), form);
        dialog->close();
    }

    // A print server that answers one byte a second never holds the window: Ctrl+P then Escape
    // closes it at once, and a queue's name asked of it gets its silence after one deadline.
    void slowPrintServerNeverHoldsTheWindow() {
        const SlowPrintServer server;
        qputenv("CUPS_SERVER", server.Address().toLocal8Bit());
        // libcups keeps the server name it has once worked out; passing null makes it go back to
        // the default and read CUPS_SERVER again.
        cupsSetServer(nullptr);
        // A failed check returns early from the test, so the dead socket is put back by a guard;
        // otherwise later tests would go on asking the slow server.
        const auto noServer = qScopeGuard([this] {
            qputenv("CUPS_SERVER", m_settings.filePath(QStringLiteral("no-server.sock")).toLocal8Bit());
            cupsSetServer(nullptr);
        });
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QElapsedTimer clock;
        const ModalDriver driver([&clock](QDialog& dialog) {
            QTRY_VERIFY(QTest::qWaitForWindowExposed(&dialog));
            // Started only once the window is exposed, so the time covers Escape and the closing,
            // not the opening.
            clock.start();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QTest::keySequence(m_window.get(), QKeySequence(QStringLiteral("Ctrl+P")));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        // Proves that the server really was asked; without a connection a quick closing would say
        // nothing about slow servers.
        QTRY_VERIFY(server.Connections() > 0);

        frm_SendToPrinter* dialog = open();
        // A name without an address is looked up as a queue, so this send has to ask the slow
        // server.
        sendTo(*dialog, QStringLiteral("labels"));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->Busy(), 20000);
        const QString silent = QStringLiteral("The print server did not answer within 2 seconds.");
        QCOMPARE(status(*dialog), QStringLiteral("Not sent. ") + silent);
        // A recorded message reads as its text, its style number and its title, joined by bars.
        QCOMPARE(m_messages->Lines(), QStringList{silent + QStringLiteral("|16|Send to Printer")});
        dialog->close();
    }

    void recentPrintersKeepTen() {
        // After twelve names the list holds p12 down to p3, for p1 and p2 have dropped off the
        // end. Remembering p5 again moves it to the front instead of adding it twice, so p3 stays
        // and the count is still ten.
        for (int n = 1; n <= 12; ++n)
            PrinterSettings::RememberPrinter(QStringLiteral("p%1").arg(n));
        PrinterSettings::RememberPrinter(QStringLiteral("p5"));
        QCOMPARE(PrinterSettings::RecentPrinters(),
                 QStringList({"p5", "p12", "p11", "p10", "p9", "p8", "p7", "p6", "p4", "p3"}));
    }

    void notSent_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        // Lives only while the rows are made; notSent() gets just its address, as text.
        const FakePrinter refusing(FakePrinter::Behaviour::Refuses);
        QTest::newRow("refused") << refusing.Address()
                                 << "The printer at " + refusing.Address() +
                                        " refused the connection.";
        QTest::newRow("neither address nor queue")
            << "my printer" << "my printer is neither a printer's address nor a queue.";
        // A blank counts as nothing typed, and gets its own reason instead of being looked up as a
        // queue.
        QTest::newRow("nothing typed") << " " << "Type a printer's address or choose a queue.";
    }

    void notSent() {
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        frm_SendToPrinter* dialog = open();
        sendTo(*dialog, typed);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->Busy(), 10000);
        QCOMPARE(status(*dialog), QStringLiteral("Not sent. ") + reason);
        QCOMPARE(m_messages->Lines(), QStringList{reason + QStringLiteral("|16|Send to Printer")});
        // An address that failed is not offered again.
        QCOMPARE(PrinterSettings::RecentPrinters(), QStringList());
        dialog->close();
    }

    // Close stops a send that waits, says that nothing was sent, and closes the window after.
    void closeCancelsTheSend() {
        const FakePrinter printer(FakePrinter::Behaviour::NeverAccepts);
        frm_SendToPrinter* dialog = open();
        const QPointer<frm_SendToPrinter> alive(dialog);
        sendTo(*dialog, printer.Address());
        // Lets the event loop run so that the connection attempt is under way, and shows that it
        // is still waiting afterwards.
        QTest::qWait(200);
        QVERIFY(dialog->Busy());
        QCOMPARE(dialog->cursor().shape(), Qt::WaitCursor);
        ControlOf<QAbstractButton>(*dialog, "btn_Close")->click();
        // The first click only asks the send to stop; the window stays to say how it ended. The
        // second click, with nothing under way, closes it. This differs from closing while only
        // the status is awaited, when one click is enough.
        QVERIFY(dialog->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->Busy(), 2000);
        QCOMPARE(status(*dialog), QStringLiteral("Not sent. Talking to the printer at %1 was "
                                                 "cancelled.")
                                      .arg(printer.Address()));
        QCOMPARE(dialog->cursor().shape(), Qt::ArrowCursor);
        // The user asked for the cancelling, so the label tells of it and no message box does,
        // unlike the failures in notSent().
        QCOMPARE(m_messages->Lines(), QStringList());
        ControlOf<QAbstractButton>(*dialog, "btn_Close")->click();
        QTRY_VERIFY(!alive);
    }

    void statusButtonShowsTheAnswer() {
        // The line feed at the start and the xx between two frames lie outside any frame and must
        // be skipped. In the first frame the 1 after 030 is paper out and the 0 after it means not
        // paused; the third field of the second frame is head open, and its last field, 012, is
        // shown as 12 graphics.
        const QByteArray reply = "\n" + frame("030,1,0,1245,000,0,0,0,000,0,0,0") + "xx" +
                                 frame("000,0,1,0,0,2,6,0,00000000,1,012") + frame("1234,0") +
                                 frame("DW-600,V9,24,64MB");
        const FakePrinter printer(FakePrinter::Behaviour::Takes, FakePrinter::Status::Answers,
                                  reply);
        frm_SendToPrinter* dialog = open();
        ControlOf<QComboBox>(*dialog, "cmb_Printer")->setCurrentText(printer.Address());
        ControlOf<QAbstractButton>(*dialog, "btn_Status")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->Busy(), 10000);
        QCOMPARE(status(*dialog), QStringLiteral("DW-600, firmware V9, 24 dots per mm\n"
                                                 "Graphics stored: 12\nPaper out, head open"));
        // Asking for the status must not send the graphic.
        QVERIFY(printer.Jobs().isEmpty());
        dialog->close();
    }

    // A queue's name in the field is the queue; one with a driver is sent only when the user
    // says so.
    void queues() {
        // Declared before the print server, so it is destroyed after it and the queues have a
        // printer to reach for as long as they exist.
        const FakePrinter printer(FakePrinter::Behaviour::Takes);
        const PrivateCups cups;
        if (!cups.WhyNot().isEmpty()) QSKIP(qPrintable(cups.WhyNot()));
        QVERIFY(cups.AddLabelsAndOffice("socket://" + printer.Address()));
        frm_SendToPrinter* dialog = open();
        auto* combo = ControlOf<QComboBox>(*dialog, "cmb_Printer");
        // The queues appear some time after the window opens, so the count is awaited. Their order
        // is not fixed, hence the sorting below.
        QTRY_COMPARE(combo->count(), 2);
        QStringList listed{combo->itemText(0), combo->itemText(1)};
        listed.sort();
        QCOMPARE(listed, QStringList({"labels", "office"}));

        // The answer is set before the send, because the question comes up while the send runs.
        m_messages->Answer({Forms::ResultNo});
        sendTo(*dialog, QStringLiteral("office"));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->Busy(), 10000);
        QCOMPARE(status(*dialog), QStringLiteral("Not sent. The queue office is not raw."));
        QCOMPARE(m_messages->Lines(),
                 QStringList{"The queue office has a driver, which would print the graphic's "
                             "text instead of storing the graphic.\nSend it raw anyway?|20|"
                             "Send to Printer"});

        sendTo(*dialog, QStringLiteral("labels"));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->Busy(), 20000);
        QCOMPARE(status(*dialog), QStringLiteral("Sent to the queue labels.\nQueue labels: idle"));
        // Sent here means that the print server took the job; it passes the job to the printer in
        // its own time, so the arrival is awaited separately.
        QVERIFY(printer.WaitForJobs(1));
        QCOMPARE(printer.Jobs(), QList<QByteArray>{kShown});
        // Only addresses typed by the user are remembered; queues are listed by the print server
        // anyway.
        QCOMPARE(PrinterSettings::RecentPrinters(), QStringList());
        dialog->close();
    }
};

QTEST_MAIN(TestSendToPrinter)
#include "tst_sendtoprinter.moc"
