/*
 * Sends key sequences to a real main window and reads the outcome from button clicks, the
 * clipboard, the VarGlobais document fields, the window title and recorded messages. init gives
 * each row a fresh window and recorder, and cleanup takes them away again. Tests that need a
 * document call openDocument, which fills VarGlobais directly and then announces the change, so no
 * file is read. Keys go through press, which needs the window active first. Dialogs and menus run
 * their own event loops, so what must answer them is set up before the key or event that opens
 * them.
 */
#include "dotwright.h"
#include "support/MessageRecorder.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

// The main window's keys, and the context menu that lists the commands that can act now.
class TestShortcuts : public QObject {
    Q_OBJECT

    std::unique_ptr<MessageRecorder> m_recorder;
    QTimer m_modalCloser;
    std::unique_ptr<frm_Dotwright> m_window;

    QAbstractButton* button(const QString& name) const { return m_window->findChild<QAbstractButton*>(name); }
    // Keys reach the window's commands only while it is active, as after a closed dialog.
    void press(const QString& keys) {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keySequence(m_window.get(), QKeySequence(keys));
    }
    void openDocument() {
        using namespace VarGlobais;
        FilePath = QStringLiteral("/labels/logo.grf");
        // Two rows of two bytes, F000 and 0000: 8 hex digits for 4 bytes, 16 dots wide. The
        // picture is not symmetrical, so a turn to the left changes the data, which
        // undoAndRedoKeys relies on.
        HexData = QStringLiteral("F0000000");
        BytesPerRow = 2;
        ImageWidth = 16;
        ImageHeight = 2;
        DataBytes = 4;
        Modified = 0;
        Functions::ShowChangedDocument();
        MainWindowLink::DocumentOpened();
    }
    // The texts and keys of the context menu that the window shows now.
    QStringList contextMenu() {
        QStringList listed;
        // Queued before the event is sent: the menu's own event loop runs it while sendEvent is
        // still waiting, so the list is filled by the time it is returned.
        QTimer::singleShot(0, this, [&listed] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            // A space joins text and key when the menu displays the key, a bar when it hides it:
            // "Quit Ctrl+Q" against "Quit|Ctrl+Q". A hidden key therefore fails the comparison.
            for (const QAction* action : menu->actions())
                listed << action->text() + (action->isShortcutVisibleInContextMenu() ? u' ' : u'|') +
                              action->shortcut().toString(QKeySequence::PortableText);
            menu->close();
        });
        const QPoint inside(100, 100);
        QContextMenuEvent event(QContextMenuEvent::Mouse, inside, m_window->mapToGlobal(inside));
        QApplication::sendEvent(m_window.get(), &event);
        return listed;
    }

private slots:
    void init() {
        m_recorder = std::make_unique<MessageRecorder>();
        // The answer false comes at once, so Ctrl+O and Ctrl+S do not wait for someone to pick a
        // file.
        Forms::SetFileDialogHandler([](CommonDialog&, bool) { return false; });
        // The resize, details and About windows that a key opens are closed again at once.
        connect(&m_modalCloser, &QTimer::timeout, this, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
        });
        // It repeats, because the moment at which a key opens a dialog is not known here; ticks
        // that find no modal dialog do nothing.
        m_modalCloser.start(10);
        m_window = std::make_unique<frm_Dotwright>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup() {
        m_modalCloser.stop();
        // init connects the timer again for each row, so the old connection has to go or the
        // handlers would pile up.
        m_modalCloser.disconnect();
        // The window goes before the recorder, so a message raised while it is destroyed still
        // finds the recorder in place.
        m_window.reset();
        m_recorder.reset();
        Forms::SetFileDialogHandler({});
    }

    void keyActsOnlyWhileItsButtonIsShown_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shownAtStart");
        QTest::newRow("open") << "Ctrl+O" << "bt_OpenGRF" << true;
        QTest::newRow("save") << "Ctrl+S" << "bt_SaveGRF" << false;
        QTest::newRow("resize") << "Ctrl+E" << "bt_Redim" << false;
        QTest::newRow("automatic crop") << "Ctrl+Shift+X" << "bt_Crop" << false;
        QTest::newRow("rotate left") << "Ctrl+L" << "bt_RotLeft" << false;
        QTest::newRow("rotate right") << "Ctrl+R" << "bt_RotRight" << false;
        QTest::newRow("details") << "Ctrl+I" << "bt_Details" << false;
        QTest::newRow("about") << "F1" << "bt_About" << true;
    }
    // One spy counts over both presses. A button shown from the start gives 1 and then 2; one that
    // appears with the document gives 0 and then 1, the first press being ignored.
    void keyActsOnlyWhileItsButtonIsShown() {
        QFETCH(QString, keys);
        QFETCH(QString, name);
        QFETCH(bool, shownAtStart);
        const QSignalSpy clicked(button(name), &QAbstractButton::clicked);
        press(keys);
        QCOMPARE(clicked.count(), shownAtStart ? 1 : 0);
        openDocument();
        press(keys);
        QCOMPARE(clicked.count(), shownAtStart ? 2 : 1);
    }

    // The key, and the command of the context menu, put the label's field on the clipboard once
    // a document is shown.
    void copyAsZplPutsTheFieldOnTheClipboard() {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("before"));
        press(QStringLiteral("Ctrl+Shift+C"));
        QCOMPARE(clipboard->text(), QStringLiteral("before"));
        openDocument();
        press(QStringLiteral("Ctrl+Shift+C"));
        const QString field = clipboard->text();
        QVERIFY2(field.startsWith(QStringLiteral("^FO0,0^GFA,")) && field.endsWith(QStringLiteral("^FS")),
                 qPrintable(field));
        // The prefix ^FO0,0^GFA, is 11 characters long. After it come three numbers: the length of
        // the data as written, then 4 bytes in total and 2 bytes per row.
        const QStringList counts = field.mid(11).section(u',', 0, 2).split(u',');
        QCOMPARE(counts.mid(1), (QStringList{"4", "2"}));
        // Taken from the fourth part to the end, so commas inside the data would survive; the 3
        // characters dropped are the closing ^FS.
        const QString data = field.mid(11).section(u',', 3).chopped(3);
        QCOMPARE(counts[0].toInt(), data.size());
        // The dots are compared after decoding, so the test does not depend on how the data was
        // packed.
        QCOMPARE(DecodeGraphicData(data.toLatin1(), 2, 4).Hex, QByteArray("F0000000"));
        // Nothing else shows that the copy happened: a tooltip at the picture says it, a while.
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), Functions::CopiedFieldMessage(field.size()));
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 20000);
    }

    void copiedFieldMessage_data() {
        QTest::addColumn<qsizetype>("characters");
        QTest::addColumn<QString>("message");
        QTest::newRow("thousands") << qsizetype(13750) << "Copied a ^GF field of 13,750 characters.";
        QTest::newRow("under a thousand") << qsizetype(999) << "Copied a ^GF field of 999 characters.";
        QTest::newRow("millions") << qsizetype(1234567) << "Copied a ^GF field of 1,234,567 characters.";
    }
    void copiedFieldMessage() {
        QFETCH(qsizetype, characters);
        QFETCH(QString, message);
        QCOMPARE(Functions::CopiedFieldMessage(characters), message);
    }

    void undoAndRedoKeys_data() {
        QTest::addColumn<QString>("redo");
        QTest::newRow("Ctrl+Shift+Z") << "Ctrl+Shift+Z";
        QTest::newRow("Ctrl+Y") << "Ctrl+Y";
    }
    void undoAndRedoKeys() {
        QFETCH(QString, redo);
        openDocument();
        // Nothing has been done since the document opened, so the key must leave the data alone.
        press(QStringLiteral("Ctrl+Z"));
        QCOMPARE(VarGlobais::HexData, QStringLiteral("F0000000"));
        press(QStringLiteral("Ctrl+L"));
        const QString turned = VarGlobais::HexData;
        QVERIFY(turned != QStringLiteral("F0000000"));
        press(QStringLiteral("Ctrl+Z"));
        QCOMPARE(VarGlobais::HexData, QStringLiteral("F0000000"));
        // Undoing the single change also takes back the star that marks the title as changed.
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Dotwright 2 - [logo.grf]"));
        press(redo);
        QCOMPARE(VarGlobais::HexData, turned);
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Dotwright 2 - [logo.grf]*"));
        // The history has no further step, so a second redo must not turn the picture again.
        press(redo);
        QCOMPARE(VarGlobais::HexData, turned);
    }

    void quitKeyClosesThroughTheExitQuestion_data() {
        QTest::addColumn<bool>("changed");
        QTest::newRow("unchanged") << false;
        QTest::newRow("changed") << true;
    }
    void quitKeyClosesThroughTheExitQuestion() {
        QFETCH(bool, changed);
        openDocument();
        if (changed) press(QStringLiteral("Ctrl+R"));
        // Queued before the key, since the question comes up inside the press. In the unchanged
        // row nothing asks and the answer stays unused.
        m_recorder->Answer({Forms::ResultNo});
        press(QStringLiteral("Ctrl+Q"));
        QVERIFY(!m_window->isVisible());
        QCOMPARE(m_recorder->Lines(), changed ? QStringList{"Save changes in logo.grf before exiting?|20|Dotwright 2"}
                                     : QStringList());
    }

    void contextMenuListsWhatCanAct_data() {
        // -1 opens no document at all; 0 opens one and leaves it as read.
        QTest::addColumn<int>("turns");
        QTest::addColumn<int>("undos");
        QTest::addColumn<QStringList>("listed");
        const QString editing = QStringLiteral("Resize Image Ctrl+E|Automatic Crop Ctrl+Shift+X|Rotate Left Ctrl+L|"
                                               "Rotate Right Ctrl+R|GRF File Detail Ctrl+I|"
                                               "Send to Printer... Ctrl+P");
        const QString always = QStringLiteral("Printer Graphics... Ctrl+Shift+P|About F1|Quit Ctrl+Q");
        QTest::newRow("no document") << -1 << 0 << QStringList{"Open GRF File Ctrl+O", "Printer Graphics... Ctrl+Shift+P",
                                                                 "About F1", "Quit Ctrl+Q"};
        QTest::newRow("a document as read") << 0 << 0
            << QStringLiteral("Open GRF File Ctrl+O|Save GRF File Ctrl+S|Copy as ZPL Ctrl+Shift+C|%1|%2")
                   .arg(editing, always).split(u'|');
        QTest::newRow("turned") << 1 << 0
            << QStringLiteral("Open GRF File Ctrl+O|Save GRF File Ctrl+S|Copy as ZPL Ctrl+Shift+C|Undo Rotate Right Ctrl+Z|%1|%2")
                   .arg(editing, always).split(u'|');
        // Of two turns one is undone, so the history can go both ways and both commands are
        // listed. Redo shows Ctrl+Shift+Z, though Ctrl+Y works too.
        QTest::newRow("turned twice, one undone") << 2 << 1
            << QStringLiteral("Open GRF File Ctrl+O|Save GRF File Ctrl+S|Copy as ZPL Ctrl+Shift+C|Undo Rotate Right Ctrl+Z|"
                              "Redo Rotate Right Ctrl+Shift+Z|%1|%2")
                   .arg(editing, always).split(u'|');
    }
    void contextMenuListsWhatCanAct() {
        QFETCH(int, turns);
        QFETCH(int, undos);
        QFETCH(QStringList, listed);
        if (turns >= 0) openDocument();
        for (int turn = 0; turn < turns; ++turn) press(QStringLiteral("Ctrl+R"));
        for (int undo = 0; undo < undos; ++undo) press(QStringLiteral("Ctrl+Z"));
        QCOMPARE(contextMenu(), listed);
    }
};

QTEST_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
