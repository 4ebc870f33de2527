/*
 * Drives the main window and its Printer Graphics window with keys and clicks, then reads the
 * outcome from the controls, the recorded messages and the printer's store. init() builds a fresh
 * window and recorder for each test; openWindow() brings up the graphics window, and listed() also
 * enters the printer and waits for its list. The window works while events go on, so a test starts
 * an action, waits until Busy() is false and then compares. Answers to questions are queued in the
 * recorder before the click that raises them. Settings, print server and runtime folder are
 * redirected once, before the first window exists.
 */
#include "dotwright.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/PrivateCups.h"
#include "support/ShownDocument.h"
#include "support/StoringPrinter.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

namespace {

const QByteArray kLogo = "~DGR:LOGO.GRF,00006,002,F8100C2003F0";
// The 24690 digits are the 12345 bytes of the header, enough to bring the thousands separator into
// the list.
const QByteArray kBig = "~DGE:BIG.GRF,12345,005," + QByteArray(24690, 'F');
const QByteArray kSmall = "~DGR:A_1.GRF,1,1,80";

QStringList rows(const QDialog& window) {
    QStringList shown;
    const auto* list = ControlOf<QListWidget>(window, "lst_Graphics");
    for (int row = 0; row < list->count(); ++row) shown << list->item(row)->text();
    return shown;
}

QString freeShown(const QDialog& window) { return ControlOf<QLabel>(window, "lbl_Free")->text(); }

void choose(QDialog& window, int row) {
    ControlOf<QListWidget>(window, "lst_Graphics")->setCurrentRow(row);
}

// click() does nothing on a disabled button, so choose a row before clicking btn_Open or
// btn_Delete; otherwise the call passes without effect.
void click(QDialog& window, const char* button) {
    ControlOf<QAbstractButton>(window, button)->click();
}

}  // namespace

// The Printer Graphics window: listing a printer's graphics, opening one, deleting one, and the
// list again after a send.
class TestPrinterGraphicsWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings;
    // Holds the dotwright-sends folder. Programs started by a test inherit its path through
    // XDG_RUNTIME_DIR, so both sides look in the same place.
    QTemporaryDir m_runtime;
    std::unique_ptr<frm_Dotwright> m_window;
    std::unique_ptr<MessageRecorder> m_messages;

    // Ctrl+Shift+P on the main window.
    frm_PrinterGraphics* openWindow() {
        // Shortcuts belong to the active window, and on a second call the graphics window may be
        // in front of the main one.
        m_window->activateWindow();
        QTest::keySequence(m_window.get(), QKeySequence(QStringLiteral("Ctrl+Shift+P")));
        return m_window->findChild<frm_PrinterGraphics*>();
    }

    frm_PrinterGraphics* listed(const StoringPrinter& printer) {
        frm_PrinterGraphics* window = openWindow();
        ControlOf<QComboBox>(*window, "cmb_Printer")->setCurrentText(printer.Address());
        QTest::keyClick(window->focusWidget(), Qt::Key_Return);
        // When the time runs out the QTRY macro executes a bare return, which does not compile in
        // a function that returns a pointer, so a lambda takes it. The test is then marked as
        // failed, but listed() still hands back the window.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!window->Busy(), 15000); }();
        return window;
    }

private slots:
    void initTestCase() {
        // setPath() does not affect QSettings objects that already exist, so this has to come
        // before the first one is made.
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_settings.path());
        // Points CUPS at a socket in an empty temporary folder, so that the print queues of the
        // machine running the tests do not turn up.
        qputenv("CUPS_SERVER", m_settings.filePath(QStringLiteral("no-server.sock")).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    }

    void init() {
        // Forgets printers remembered by an earlier test; refusals() relies on starting with none.
        QSettings(QStringLiteral("Dotwright"), QStringLiteral("Dotwright")).clear();
        m_messages = std::make_unique<MessageRecorder>();
        m_window = std::make_unique<frm_Dotwright>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() {
        // The window goes first, the reverse of init(), so that a message raised while it closes
        // still finds the recorder in place.
        m_window.reset();
        m_messages.reset();
    }

    // The key opens one window, of our own design, offering the Send window's addresses; asked
    // again, the same window comes; Enter lists, sorted by device then name.
    void listsWhatThePrinterStores() {
        StoringPrinter printer;
        for (const QByteArray& graphic : {kLogo, kBig, kSmall}) printer.Store(graphic);
        PrinterSettings::RememberPrinter(printer.Address());
        frm_PrinterGraphics* window = openWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible() && !window->isModal());
        QCOMPARE(openWindow(), window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Printer Graphics"));
        QCOMPARE(window->font().pointSizeF(), 7.5);
        QCOMPARE(window->focusWidget()->objectName(), QStringLiteral("cmb_Printer"));
        QCOMPARE(ControlOf<QComboBox>(*window, "cmb_Printer")->currentText(), printer.Address());
        QVERIFY(ControlOf<QPushButton>(*window, "btn_Refresh")->isDefault());
        QStringList captions;
        for (const char* name : {"btn_Refresh", "btn_Open", "btn_Delete", "btn_Close"})
            captions << ControlOf<QAbstractButton>(*window, name)->text();
        QCOMPARE(captions, (QStringList{"&Refresh", "&Open", "&Delete", "&Close"}));

        QTest::keyClick(window->focusWidget(), Qt::Key_Return);
        // Listing does not block the window, so its busy state can be seen right after the key: a
        // wait cursor, and a Refresh button that cannot start a second list.
        QVERIFY(window->Busy());
        QCOMPARE(window->cursor().shape(), Qt::WaitCursor);
        QVERIFY(!ControlOf<QPushButton>(*window, "btn_Refresh")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!window->Busy(), 15000);
        QCOMPARE(m_messages->Lines(), QStringList());
        QCOMPARE(rows(*window), (QStringList{"E:BIG.GRF, 12,345 bytes", "R:A_1.GRF, 1 bytes",
                                             "R:LOGO.GRF, 6 bytes"}));
        // For E: 1234567 - 12345 is 1222222, and for R: 1234567 - 6 - 1 is 1234560.
        QCOMPARE(freeShown(*window),
                 QStringLiteral("E: 1,222,222 bytes free, R: 1,234,560 bytes free"));
        QVERIFY(!ControlOf<QPushButton>(*window, "btn_Open")->isEnabled());
        choose(*window, 2);
        QVERIFY(ControlOf<QPushButton>(*window, "btn_Open")->isEnabled());
        QVERIFY(ControlOf<QPushButton>(*window, "btn_Delete")->isEnabled());
    }

    void refusals_data() {
        // Left empty, this stands for the printer's own address, which is not known until
        // refusals() has started the printer.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<StoringPrinter::Behaviour>("behaviour");
        QTest::addColumn<QString>("message");
        QTest::newRow("no address") << "a b" << StoringPrinter::Behaviour::Answers
                                    << "a b is neither a printer's address nor a queue.";
        QTest::newRow("garbage") << "" << StoringPrinter::Behaviour::Garbage
                                 << "The printer at %1 sent no list of its graphics.";
        QTest::newRow("resets") << "" << StoringPrinter::Behaviour::Resets
                                << "The printer at %1 closed the connection without an answer.";
    }

    void refusals() {
        QFETCH(QString, typed);
        QFETCH(StoringPrinter::Behaviour, behaviour);
        QFETCH(QString, message);
        StoringPrinter printer(behaviour);
        frm_PrinterGraphics* window = openWindow();
        ControlOf<QComboBox>(*window, "cmb_Printer")
            ->setCurrentText(typed.isEmpty() ? printer.Address() : typed);
        click(*window, "btn_Refresh");
        QTRY_VERIFY_WITH_TIMEOUT(!window->Busy(), 15000);
        // A recorded line is the message text, a number and the title of the box, joined by |.
        QCOMPARE(m_messages->Lines(),
                 QStringList{QString(message).replace(QStringLiteral("%1"), printer.Address()) +
                             QStringLiteral("|16|Printer Graphics")});
        QCOMPARE(rows(*window), QStringList());
        // A printer is not remembered for the next time when it gave no list.
        QVERIFY(PrinterSettings::RecentPrinters().isEmpty());
    }

    void aQueueCannotAnswer() {
        StoringPrinter printer;
        const PrivateCups cups;
        if (!cups.WhyNot().isEmpty()) QSKIP(qPrintable(cups.WhyNot()));
        QVERIFY(cups.AddLabelsAndOffice("socket://" + printer.Address()));
        frm_PrinterGraphics* window = openWindow();
        ControlOf<QComboBox>(*window, "cmb_Printer")->setCurrentText(QStringLiteral("labels"));
        click(*window, "btn_Refresh");
        QTRY_VERIFY_WITH_TIMEOUT(!window->Busy(), 15000);
        QCOMPARE(m_messages->Lines(),
                 QStringList{"A print queue cannot list what the printer stores; use the printer's "
                             "address.|16|Printer Graphics"});
        QCOMPARE(printer.Connections(), QList<QByteArray>());
    }

    // Open asks the save question first, then opens the graphic as a new, unsaved document named
    // after it, with its stored device and name and no file of its own.
    void opensTheGraphic_data() {
        QTest::addColumn<StoringPrinter::Style>("style");
        QTest::newRow("hex, framed") << StoringPrinter::Style{};
        QTest::newRow("z64, unframed")
            << StoringPrinter::Style{StoringPrinter::Layout::Spaced, StoringPrinter::Reply::Z64,
                                     false};
    }

    void opensTheGraphic() {
        QFETCH(StoringPrinter::Style, style);
        StoringPrinter printer(StoringPrinter::Behaviour::Answers, style);
        printer.Store(kLogo);
        ShowDocument(QStringLiteral("FF00"), 1, {}, {QStringLiteral("/labels/old.grf")});
        // Marks the shown document as changed, which is what brings up the save question;
        // opensNothingOnAGuess() leaves this out and gets no question.
        VarGlobais::Modified = 1;
        frm_PrinterGraphics* window = listed(printer);
        choose(*window, 0);
        m_messages->Answer({Forms::ResultNo});
        click(*window, "btn_Open");
        QTRY_VERIFY_WITH_TIMEOUT(!window->Busy(), 15000);
        QCOMPARE(m_messages->Lines(),
                 QStringList{"Save changes in old.grf before open new file?|20|Dotwright 2"});
        using namespace VarGlobais;
        QCOMPARE(HexData, QStringLiteral("F8100C2003F0"));
        // The width is that of the stored rows, 2 bytes or 16 dots, since a graphic does not say
        // how many of its dots are padding.
        QCOMPARE(ImageWidth, 16.0);
        QCOMPARE(ImageHeight, qint16(3));
        QCOMPARE(DeviceCode, QStringLiteral("R:"));
        QCOMPARE(InternalName, QStringLiteral("LOGO.GRF"));
        // FilePath holds only a name to show, so DocumentHasItsFile() must say no and the title
        // carries the * of an unsaved document.
        QCOMPARE(FilePath, QStringLiteral("LOGO.grf"));
        QVERIFY(!Functions::DocumentHasItsFile());
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Dotwright 2 - [LOGO.grf]*"));
        QVERIFY(window->isVisible());
    }

    // A reply that holds no whole graphic gets the Open command's messages and opens nothing.
    void opensNothingOnAGuess() {
        StoringPrinter printer(StoringPrinter::Behaviour::Answers);
        // Nine bytes cannot be split into rows of two, and the data holds six. The printer still
        // lists the graphic, so the mismatch comes to light only on Open.
        printer.Store("~DGR:LOGO.GRF,00009,002,F8100C2003F0");
        ShowDocument(QStringLiteral("FF00"), 1);
        frm_PrinterGraphics* window = listed(printer);
        choose(*window, 0);
        click(*window, "btn_Open");
        QTRY_VERIFY_WITH_TIMEOUT(!window->Busy(), 15000);
        QCOMPARE(m_messages->Lines(), QStringList{"Invalid internal file size.|16|Open File"});
        QCOMPARE(VarGlobais::HexData, QStringLiteral("FF00"));
        QCOMPARE(VarGlobais::FilePath, ReadFrom().path);
    }

    // Delete asks; No sends nothing; Yes deletes and lists again, and the row goes only when the
    // new list no longer has it.
    void deletes_data() {
        QTest::addColumn<StoringPrinter::Behaviour>("behaviour");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("message");
        using B = StoringPrinter::Behaviour;
        QTest::newRow("yes") << B::Answers << Forms::ResultYes << QStringList{"R:LOGO.GRF, 6 bytes"}
                             << "";
        QTest::newRow("no") << B::Answers << Forms::ResultNo
                            << QStringList{"R:A_1.GRF, 1 bytes", "R:LOGO.GRF, 6 bytes"} << "";
        QTest::newRow("still listed")
            << B::KeepsDeleted << Forms::ResultYes
            << QStringList{"R:A_1.GRF, 1 bytes", "R:LOGO.GRF, 6 bytes"}
            << "The printer at %1 still lists R:A_1.GRF.|16|Printer Graphics";
    }

    void deletes() {
        QFETCH(StoringPrinter::Behaviour, behaviour);
        QFETCH(int, answer);
        QFETCH(QStringList, after);
        QFETCH(QString, message);
        StoringPrinter printer(behaviour);
        printer.Store(kLogo);
        printer.Store(kSmall);
        frm_PrinterGraphics* window = listed(printer);
        // A_1 was stored last but sorts before LOGO on R:, so it is row 0.
        choose(*window, 0);
        m_messages->Answer({answer});
        click(*window, "btn_Delete");
        QTRY_VERIFY_WITH_TIMEOUT(!window->Busy(), 15000);
        QStringList expected{QStringLiteral("Delete R:A_1.GRF from the printer at %1?|36|Printer "
                                            "Graphics")
                                 .arg(printer.Address())};
        if (!message.isEmpty()) expected << message.arg(printer.Address());
        QCOMPARE(m_messages->Lines(), expected);
        QCOMPARE(rows(*window), after);
        // The printer's store has to agree with the rows shown: one graphic left after Yes, two
        // after No or when the printer keeps what it was told to delete.
        QCOMPARE(printer.Stored().size(), qsizetype(after.size()));
    }

    // A send from the Send window lists the printer shown again.
    void listsAgainAfterASend() {
        StoringPrinter printer;
        ShowDocument(QStringLiteral("F8100C2003F0"), 2);
        frm_PrinterGraphics* window = listed(printer);
        QCOMPARE(rows(*window), QStringList());
        auto* send = new frm_SendToPrinter(GraphicInSendForm, m_window.get());
        send->setAttribute(Qt::WA_DeleteOnClose);
        send->open();
        ControlOf<QComboBox>(*send, "cmb_Printer")->setCurrentText(printer.Address());
        click(*send, "btn_Send");
        // Waits for the rows and not for Busy(), because the new list starts by itself after the
        // send and Busy() may still be false from the first one.
        QTRY_COMPARE_WITH_TIMEOUT(rows(*window), QStringList{"R:LOGO.GRF, 6 bytes"}, 20000);
        // With a single device in the list its letter is left out; with two, as in
        // listsWhatThePrinterStores(), each count has its own.
        QCOMPARE(freeShown(*window), QStringLiteral("1,234,561 bytes free"));
        static_cast<QDialog*>(send)->reject();
    }

    // So does a send from the command line of another run of the program, and only while the
    // window is open.
    void listsAgainAfterACommandLineSend() {
        StoringPrinter printer;
        const QString logo = m_settings.filePath(QStringLiteral("logo.grf"));
        QFile file(logo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kLogo);
        file.close();
        frm_PrinterGraphics* window = listed(printer);
        const QPointer<frm_PrinterGraphics> watched = window;
        // A check that fails in here leaves only the lambda. waitForFinished() does not run the
        // event loop of the test, so the window can show the new list only during the QTRY wait
        // that follows.
        const auto sendFromTheCommandLine = [&] {
            QProcess program;
            program.start(QStringLiteral(DOTWRIGHT_PROGRAM),
                          {"--send-to", printer.Address(), logo});
            QVERIFY(program.waitForFinished(60000));
            QCOMPARE(program.exitCode(), 0);
        };
        sendFromTheCommandLine();
        QTRY_COMPARE_WITH_TIMEOUT(rows(*window), QStringList{"R:LOGO.GRF, 6 bytes"}, 20000);
        QTRY_VERIFY(!window->Busy());
        static_cast<QDialog*>(window)->reject();
        QTRY_VERIFY(!watched);
        // Sockets are left out of a folder listing unless QDir::System is given. None may remain
        // once the window is gone, and the send below must still end with status 0 when nobody
        // listens.
        const QDir listeners(m_runtime.filePath(QStringLiteral("dotwright-sends")));
        QCOMPARE(listeners.entryList(QDir::System), QStringList());
        sendFromTheCommandLine();
    }

    // Close ends a wait on a silent printer at once, and the window goes.
    void closeCancels() {
        StoringPrinter printer(StoringPrinter::Behaviour::Silent);
        frm_PrinterGraphics* window = openWindow();
        const QPointer<frm_PrinterGraphics> watched = window;
        ControlOf<QComboBox>(*window, "cmb_Printer")->setCurrentText(printer.Address());
        click(*window, "btn_Refresh");
        QVERIFY(window->Busy());
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(window, Qt::Key_Escape);
        // Four seconds are fewer than the 5 a silent printer is given, so a window that merely
        // waited for that limit would fail here.
        QTRY_VERIFY_WITH_TIMEOUT(!watched, 4000);
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
        // The list call has a Reason for being cancelled, but closing the window must not show it
        // to the user.
        QCOMPARE(m_messages->Lines(), QStringList());
    }
};

QTEST_MAIN(TestPrinterGraphicsWindow)
#include "tst_printergraphicswindow.moc"
