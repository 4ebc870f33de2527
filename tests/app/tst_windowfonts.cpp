/*
 * Measures fonts on live windows. initTestCase records the desktop font and saves a small picture;
 * each own window is then built, and its font and those of its buttons are held against 7.5
 * points. A message box and a file dialog are opened by blocking calls, so a zero timer queued
 * beforehand reads the font inside their event loop and closes them. Building an own window must
 * leave the application font as it was.
 */
#include "dotwright.h"
#include "support/OwnWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

// The program's own windows take the small font their twips layouts are made for; the message
// boxes and file dialogs keep the desktop's.
class TestWindowFonts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        m_desktopFont = QApplication::font();
        // On a desktop that already uses 7.5 points the tests could not tell the two fonts apart.
        QVERIFY(m_desktopFont.pointSizeF() != 7.5);
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        m_picture = m_folder.filePath(QStringLiteral("p.bmp"));
        QVERIFY(picture.save(m_picture, "BMP"));
    }

    void ownWindowTakesTheFormsFont_data() {
        QTest::addColumn<QString>("window");
        for (const QString& name : OwnWindowNames()) QTest::newRow(qPrintable(name)) << name;
    }
    void ownWindowTakesTheFormsFont() {
        QFETCH(QString, window);
        const std::unique_ptr<QWidget> made = makeWindow(window);
        QVERIFY(made->isWindow());
        QCOMPARE(made->font().pointSizeF(), 7.5);
        QCOMPARE(made->font().family(), m_desktopFont.family());
        const QList<QAbstractButton*> buttons = made->findChildren<QAbstractButton*>();
        // Without buttons the loop below would check nothing and still pass.
        QVERIFY(!buttons.isEmpty());
        for (const QAbstractButton* button : buttons)
            QCOMPARE(button->font().pointSizeF(), 7.5);
        QCOMPARE(QApplication::font(), m_desktopFont);
    }

    void messageBoxKeepsTheDesktopFont() {
        frm_Dotwright owner;
        owner.show();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        // Stays empty unless a message box was really seen, which the check after the call
        // reports.
        std::optional<QFont> boxFont;
        QFont textFont;
        QTimer::singleShot(0, this, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(shown)) {
                boxFont = box->font();
                // Qt's own object name for the label that holds the message text.
                textFont = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->font();
            }
            // Whatever opened is closed, or the blocking call would not return.
            shown->close();
        });
        Forms::MsgBox(QStringLiteral("Something went wrong."), Forms::StyleCritical,
                      QStringLiteral("Open File"));
        QVERIFY2(boxFont, "no message box showed");
        QCOMPARE(*boxFont, m_desktopFont);
        QCOMPARE(textFont.pointSizeF(), m_desktopFont.pointSizeF());
    }

    void fileDialogKeepsTheDesktopFont() {
        frm_Dotwright owner;
        owner.show();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        std::optional<QFont> dialogFont;
        QTimer::singleShot(0, this, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QFileDialog*>(shown)) dialogFont = dialog->font();
            shown->close();
        });
        CommonDialog dialog;
        dialog.DialogTitle = QStringLiteral("Open File");
        dialog.Filter = QStringLiteral("GRF files (*.grf)|*.grf");
        // Closing the dialog without a choice makes the call return false.
        QVERIFY(!dialog.ShowOpen());
        QVERIFY2(dialogFont, "no file dialog showed");
        QCOMPARE(*dialogFont, m_desktopFont);
    }

private:
    std::unique_ptr<QWidget> makeWindow(const QString& name) {
        // Set before the window is built, so that a window that reads the path while it is built
        // finds a real picture.
        VarGlobais::FilePath = m_picture;
        return MakeOwnWindow(name);
    }

    QTemporaryDir m_folder;
    QString m_picture;
    QFont m_desktopFont;
};

QTEST_MAIN(TestWindowFonts)
#include "tst_windowfonts.moc"
