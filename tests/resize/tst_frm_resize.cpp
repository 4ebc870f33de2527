/*
 * Works the Resize dialog through its controls: two percentage fields, a padlock that ties the
 * height to the width, and OK or another way of closing. runDialog clicks the main window's button
 * and hands the open dialog to a lambda, which types, clicks and copies texts and states into
 * locals; the test compares those after the dialog is gone. One main window serves the whole run
 * and the document is held in globals, so each test loads its document before opening the dialog.
 * The tests of layout and lines build a dialog of their own instead.
 */
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/ShownDocument.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Searches all descendants by type and object name. A control that is missing stops a debug build
// at the assertion; QVERIFY cannot stand here, as it returns without a value.
template <typename Control>
Control* Find(QWidget& window, const char* name) {
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    Q_ASSERT(control);
    return control;
}

QLineEdit* Field(QWidget& dialog, const char* name) { return Find<QLineEdit>(dialog, name); }
QLabel* Label(QWidget& dialog, const char* name) { return Find<QLabel>(dialog, name); }
QAbstractButton* Button(QWidget& window, const char* name) {
    return Find<QAbstractButton>(window, name);
}

// Types over the field's whole text, as a user who selected it would.
void Type(QLineEdit* field, const QString& text) {
    field->selectAll();
    // Typing an empty text would press no key and leave the selection in place, so Backspace
    // deletes it.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}

// The dialog writes a new size in red when it is invalid or larger than 600 dots either way, and
// in black otherwise.
bool IsRed(const QLabel* label) { return label->palette().color(QPalette::WindowText) == Qt::red; }
bool IsBlack(const QLabel* label) {
    return label->palette().color(QPalette::WindowText) == Qt::black;
}

// The three new-size labels as one text, with the colour each is written in.
QString NewSizeShown(QWidget& dialog) {
    QStringList shown;
    for (const char* name : {"lbl_NSRes", "lbl_NS8Dots", "lbl_NS12Dots"}) {
        const QLabel* label = Label(dialog, name);
        // A colour that is neither red nor black becomes part of the text, so the comparison fails
        // and shows it.
        shown << label->text() + (IsRed(label) ? " red" : IsBlack(label) ? " black" : " other");
    }
    return shown.join(QStringLiteral(" | "));
}

}  // namespace

class tst_frm_Resize : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void opensWithTheCurrentSize();
    void typingShowsTheNewSize_data();
    void typingShowsTheNewSize();
    void constrainedHeightFollowsTheWidth();
    void widthLeavingNoRowsStillLetsLaterWidthsFollow();
    void gettingFocusSelectsTheWholeText();
    void spaceTogglesThePadlockAndKeepsItsFocus();
    void controlsKeepTheirPlaces();
    void linesAreWholeDevicePixels_data();
    void linesAreWholeDevicePixels();
    void okResizesAndTheMainWindowShowsIt_data();
    void okResizesAndTheMainWindowShowsIt();
    void okRefusesAnInvalidSize_data();
    void okRefusesAnInvalidSize();
    void closingWithoutOkChangesNothing_data();
    void closingWithoutOkChangesNothing();

private:
    // Clicks the main window's Resize button and lets act work on the dialog it shows; a dialog
    // that act leaves open is cancelled.
    void runDialog(const std::function<void(QDialog&)>& act);

    // Made once in initTestCase and kept for all tests. Its title and picture carry over from test
    // to test until the next ShowDocument.
    std::unique_ptr<frm_Dotwright> m_mainWindow;
};

void tst_frm_Resize::initTestCase() {
    m_mainWindow = std::make_unique<frm_Dotwright>();
    m_mainWindow->show();
}

void tst_frm_Resize::runDialog(const std::function<void(QDialog&)>& act) {
    // The driver must exist before the click, because it is what runs act while the dialog is up.
    // A failed check below returns only from runDialog; the test that called it goes on to its own
    // comparisons.
    const ModalDriver driver(act, LeftOpen::Cancelled);
    Button(*m_mainWindow, "bt_Redim")->click();
    QVERIFY(driver.Reached());
}

void tst_frm_Resize::opensWithTheCurrentSize() {
    ShowDocument(QStringLiteral("F00F0FF0AA55"), 2);
    // Left over as if from an earlier resize. Opening the dialog must reset it to 0, and
    // cancelling must not set it again.
    VarGlobais::ResizeDone = 1;
    QString title, fields, actual, shown, selected, toolTips;
    bool freeProportions = false;
    // Neither 0 nor 1, so the comparison fails if the lambda never ran.
    qint16 resizeDoneWhileOpen = -1;
    runDialog([&](QDialog& dialog) {
        title = dialog.windowTitle();
        fields = Field(dialog, "fld_NSizeX")->text() + u'/' + Field(dialog, "fld_NSizeY")->text();
        actual = Label(dialog, "lbl_ASRes")->text() + " | " + Label(dialog, "lbl_AS8Dots")->text() +
                 " | " + Label(dialog, "lbl_AS12Dots")->text();
        shown = NewSizeShown(dialog);
        selected = Field(dialog, "fld_NSizeX")->selectedText();
        // Two buttons stand for one padlock: bt_unlock is visible while the fields are
        // independent, bt_lock while the height follows the width. Clicking the visible one
        // switches to the other state.
        freeProportions = Button(dialog, "bt_unlock")->isVisible() &&
                          !Button(dialog, "bt_lock")->isVisible() &&
                          Field(dialog, "fld_NSizeY")->isEnabled();
        toolTips =
            Button(dialog, "bt_unlock")->toolTip() + u'/' + Button(dialog, "bt_lock")->toolTip();
        resizeDoneWhileOpen = VarGlobais::ResizeDone;
    });
    QCOMPARE(title, QStringLiteral("Resize"));
    QCOMPARE(fields, QStringLiteral("100/100"));
    // Twelve digits at two bytes a row are 16 x 3 dots. At 8 dots per millimetre that is 2,00 by
    // ,37, at 12 it is 1,33 by ,25.
    QCOMPARE(actual, QStringLiteral("16x3 | 2,00x,37 mm | 1,33x,25 mm"));
    QCOMPARE(shown, QStringLiteral("16x3 black | 2,00x,37 mm black | 1,33x,25 mm black"));
    QCOMPARE(selected, QStringLiteral("100"));
    QVERIFY(freeProportions);
    QCOMPARE(toolTips, QStringLiteral("Constrain Proportions/Constrain Proportions"));
    QCOMPARE(resizeDoneWhileOpen, 0);
    QCOMPARE(VarGlobais::ResizeDone, 0);
}

void tst_frm_Resize::typingShowsTheNewSize_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("bytesPerRow");
    QTest::addColumn<QString>("widthText");
    QTest::addColumn<QString>("heightText");
    QTest::addColumn<QString>("shown");
    // Three rows of 75 bytes, 600 dots wide, which is the largest width allowed.
    const QString wide = RepeatedRows({"AA", "55", "FF"}, 75);
    QTest::newRow("half width") << "F00F0FF0AA55" << 2 << "50"
                                << "100"
                                << "8x3 black | 1,00x,37 mm black | ,66x,25 mm black";
    QTest::newRow("twice the height") << "F00F0FF0AA55" << 2 << "100"
                                      << "200"
                                      << "16x6 black | 2,00x,75 mm black | 1,33x,50 mm black";
    // 600 x 9.99 is 5994 dots. The size is still worked out and shown in full, but in red, as it
    // is over 600.
    QTest::newRow("999 % of 600 dots") << wide << 75 << "999"
                                       << "100"
                                       << "5994x3 red | 749,25x,37 mm red | 499,50x,25 mm red";
    // Reading stops at the comma, so 1,5 counts as 1 % and 600 dots become 6.
    QTest::newRow("comma ends the number") << wide << 75 << "1,5"
                                           << "100"
                                           << "6x3 black | ,75x,37 mm black | ,50x,25 mm black";
    QTest::newRow("letter ends the number") << wide << 75 << "5a"
                                            << "100"
                                            << "30x3 black | 3,75x,37 mm black | 2,50x,25 mm black";
    // The exponent is read as part of the number: 9,000,000,000 % of 3 rows is 270,000,000, which
    // must be shown without wrapping round.
    QTest::newRow("height beyond 16 bits")
        << "F00F0FF0AA55" << 2 << "100"
        << "9e9"
        << "16x270000000 red | 2,00x33750000,00 mm red | 1,33x22500000,00 mm red";
    QTest::newRow("empty width") << "F00F0FF0AA55" << 2 << ""
                                 << "100"
                                 << "Invalid Size red | Invalid Size red | Invalid Size red";
    // 1 % of 16 is 0.16, which leaves no whole dot.
    QTest::newRow("1 % of 16 dots") << "F00F0FF0AA55" << 2 << "1"
                                    << "100"
                                    << "Invalid Size red | Invalid Size red | Invalid Size red";
    QTest::newRow("negative height") << "F00F0FF0AA55" << 2 << "100"
                                     << "-5"
                                     << "Invalid Size red | Invalid Size red | Invalid Size red";
}

void tst_frm_Resize::typingShowsTheNewSize() {
    QFETCH(QString, source);
    QFETCH(int, bytesPerRow);
    QFETCH(QString, widthText);
    QFETCH(QString, heightText);
    ShowDocument(source, qint16(bytesPerRow));
    QString shown, fields;
    runDialog([&](QDialog& dialog) {
        // Both fields open at 100, so a row with 100 leaves its field untouched and tests the
        // other one alone.
        if (heightText != QStringLiteral("100")) Type(Field(dialog, "fld_NSizeY"), heightText);
        if (widthText != QStringLiteral("100")) Type(Field(dialog, "fld_NSizeX"), widthText);
        shown = NewSizeShown(dialog);
        fields = Field(dialog, "fld_NSizeX")->text() + u'/' + Field(dialog, "fld_NSizeY")->text();
    });
    // Compares with the column named "shown" of the current row; a QFETCH of it would clash with
    // the local of the same name.
    QTEST(shown, "shown");
    // The typed text must stay as it is, even where only part of it was read as a number.
    QCOMPARE(fields, widthText + u'/' + heightText);
}

void tst_frm_Resize::constrainedHeightFollowsTheWidth() {
    ShowDocument(QStringLiteral("F00F0FF0AA55"), 2);
    QStringList steps;
    runDialog([&](QDialog& dialog) {
        QLineEdit* width = Field(dialog, "fld_NSizeX");
        QLineEdit* height = Field(dialog, "fld_NSizeY");
        // Notes both fields, whether the height can be edited, which padlock is visible and the
        // new size, so each step is checked as a whole.
        const auto note = [&] {
            steps << width->text() + u'/' + height->text() + u' ' +
                         (height->isEnabled() ? "free" : "constrained") + " " +
                         (Button(dialog, "bt_lock")->isVisible() ? "locked" : "open") + " " +
                         Label(dialog, "lbl_NSRes")->text();
        };
        Type(width, QStringLiteral("50"));
        note();
        Button(dialog, "bt_unlock")->click();
        note();
        Type(width, QStringLiteral("200"));
        note();
        Type(width, QString());
        note();
        Button(dialog, "bt_lock")->click();
        note();
    });
    // Closing the padlock copies the width to the height at once: 50 % of 3 rows is 1.5, cut to 1.
    // An empty width leaves the height at 200, and opening the padlock keeps it there.
    const QStringList expected = {
        "50/100 free open 8x3",
        "50/50 constrained locked 8x1",
        "200/200 constrained locked 32x6",
        "/200 constrained locked Invalid Size",
        "/200 free open Invalid Size",
    };
    QCOMPARE(steps, expected);
}

void tst_frm_Resize::widthLeavingNoRowsStillLetsLaterWidthsFollow() {
    ShowDocument(QStringLiteral("F00F0FF0AA55"), 2);
    QStringList steps;
    runDialog([&](QDialog& dialog) {
        QLineEdit* width = Field(dialog, "fld_NSizeX");
        Button(dialog, "bt_unlock")->click();
        // 20 % of 3 rows is 0.6, so no row is left and the size is invalid, yet the height field
        // must still take the 20. The 50 after it shows that an invalid size does not stop the
        // height from following.
        for (const QString& text : {QStringLiteral("20"), QStringLiteral("50")}) {
            Type(width, text);
            steps << Field(dialog, "fld_NSizeY")->text() + u' ' + NewSizeShown(dialog);
        }
    });
    const QStringList expected = {
        "20 Invalid Size red | Invalid Size red | Invalid Size red",
        "50 8x1 black | 1,00x,12 mm black | ,66x,08 mm black",
    };
    QCOMPARE(steps, expected);
}

void tst_frm_Resize::gettingFocusSelectsTheWholeText() {
    ShowDocument(QStringLiteral("F00F0FF0AA55"), 2);
    QString selectedHeight, selectedWidth;
    runDialog([&](QDialog& dialog) {
        dialog.activateWindow();
        // A window has to be active for its fields to get focus. If it never is, the check leaves
        // the lambda and the empty texts fail the comparisons below.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit* width = Field(dialog, "fld_NSizeX");
        QLineEdit* height = Field(dialog, "fld_NSizeY");
        height->setText(QStringLiteral("42"));
        height->deselect();
        // QLineEdit selects its text by itself when focus arrives by Tab. With this reason it does
        // not, so a selection here is the dialog's doing.
        height->setFocus(Qt::OtherFocusReason);
        selectedHeight = height->selectedText();
        width->deselect();
        // The width field had the focus when the dialog opened. It gets it anew only because the
        // height field took it in between.
        width->setFocus(Qt::OtherFocusReason);
        selectedWidth = width->selectedText();
    });
    QCOMPARE(selectedHeight, QStringLiteral("42"));
    QCOMPARE(selectedWidth, QStringLiteral("100"));
}

// Reached with Tab, the padlock takes Space after Space, and shows where the focus is.
void tst_frm_Resize::spaceTogglesThePadlockAndKeepsItsFocus() {
    ShowDocument(QStringLiteral("F00F0FF0AA55"), 2);
    QStringList steps;
    bool framed = false;
    runDialog([&](QDialog& dialog) {
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Notes the focused control, whether the height is free, and whether the dialog has
        // closed, as a Space that reached OK or Cancel would close it.
        const auto step = [&] {
            const QWidget* focus = dialog.focusWidget();
            steps << (focus ? focus->objectName() : QStringLiteral("none")) +
                         (Field(dialog, "fld_NSizeY")->isEnabled() ? " free" : " constrained") +
                         (dialog.isVisible() ? "" : " closed");
        };
        step();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        step();
        // Each press hides the button that has the focus and shows its twin, so the focus has to
        // move along or the next Space goes elsewhere. After three presses bt_lock is the visible
        // one, which the pictures below rely on.
        for (int press = 0; press < 3 && dialog.isVisible(); ++press) {
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);
            step();
        }
        QAbstractButton* padlock = Button(dialog, "bt_lock");
        const QImage focused = padlock->grab().toImage();
        // The same button is pictured with and without the focus, with nothing else changed in
        // between.
        Field(dialog, "fld_NSizeX")->setFocus(Qt::TabFocusReason);
        framed = focused != padlock->grab().toImage();
    });
    QCOMPARE(steps, QStringList({"fld_NSizeX free", "bt_unlock free", "bt_lock constrained",
                                 "bt_unlock free", "bt_lock constrained"}));
    QVERIFY2(framed, "the padlock looks the same with and without the focus");
}

// At any screen scale the controls keep their places and sizes in logical pixels.
void tst_frm_Resize::controlsKeepTheirPlaces() {
    ShowDocument(QStringLiteral("F00F0FF0AA55"), 2);
    // Never shown: the geometry is already set when the constructor is done.
    const frm_Resize dialog;
    const struct {
        const char* name;
        QRect geometry;
    } designs[] = {{"fld_NSizeX", QRect(20, 8, 33, 19)}, {"bt_unlock", QRect(80, 7, 22, 22)},
                   {"bt_lock", QRect(80, 7, 22, 22)},    {"Picture1", QRect(16, 32, 48, 48)},
                   {"fld_NSizeY", QRect(72, 56, 33, 19)}, {"bt_OK", QRect(199, 252, 73, 25)}};
    for (const auto& design : designs)
        QCOMPARE(dialog.findChild<QWidget*>(QString::fromLatin1(design.name))->geometry(),
                 design.geometry);
    for (const char* padlock : {"bt_unlock", "bt_lock"})
        QCOMPARE(dialog.findChild<QToolButton*>(QString::fromLatin1(padlock))->iconSize(),
                 QSize(16, 16));
}

void tst_frm_Resize::linesAreWholeDevicePixels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("across");
    QTest::newRow("padlock to width field") << "Line2" << true;
    QTest::newRow("padlock towards height field") << "Line3" << false;
    QTest::newRow("separator") << "Line1" << true;
}

// On the dialog as drawn, each pixel line across the line's widget, in device pixels, is the
// line's colour or the background, whole: no blurred edge, and never no line at all.
void tst_frm_Resize::linesAreWholeDevicePixels() {
    QFETCH(QString, name);
    QFETCH(bool, across);
    ShowDocument(QStringLiteral("F00F0FF0AA55"), 2);
    frm_Resize dialog;
    const QWidget* line = dialog.findChild<QWidget*>(name);
    const QPixmap drawn = dialog.grab();
    const qreal ratio = drawn.devicePixelRatio();
    const QImage image = drawn.toImage();
    const QRgb ink = dialog.palette().color(QPalette::WindowText).rgb();
    const QRgb paper = dialog.palette().color(QPalette::Window).rgb();
    // The widget's rectangle in device pixels. At a scale of 1.5 a widget from 5 to 8 covers 7.5
    // to 12.
    const QRectF area(QPointF(line->geometry().topLeft()) * ratio, QSizeF(line->size()) * ratio);
    // Keeps only pixels that lie wholly within the widget: 7.5 to 12 gives pixels 8 to 11. The 1
    // is taken off because a QRect made from two points includes both.
    const QRect inside(QPoint(qCeil(area.left()), qCeil(area.top())),
                       QPoint(qFloor(area.right()) - 1, qFloor(area.bottom()) - 1));
    QString kinds;  // a letter for each pixel line: I ink, b background, m mixed
    // Steps across the line's thickness and reads along its length, so a horizontal and a vertical
    // line go through the same loop.
    const int lines = across ? inside.height() : inside.width();
    const int length = across ? inside.width() : inside.height();
    for (int i = 0; i < lines; ++i) {
        int inked = 0;
        int blank = 0;
        for (int along = 0; along < length; ++along) {
            const QRgb pixel = across ? image.pixel(inside.left() + along, inside.top() + i)
                                      : image.pixel(inside.left() + i, inside.top() + along);
            // Adds 1 for a match. A pixel of any third colour counts for neither, which makes its
            // pixel line mixed.
            inked += pixel == ink;
            blank += pixel == paper;
        }
        kinds += inked == length ? u'I' : blank == length ? u'b' : u'm';
    }
    QVERIFY2(!kinds.contains(u'm') && kinds.contains(u'I'), qPrintable(kinds));
    // The line is one logical pixel thick, rounded to whole device pixels and at least one: 1 at a
    // scale of 1.25, 2 at 1.5. It cannot exceed the pixel lines the widget has.
    QCOMPARE(kinds.count(u'I'), qMin<qsizetype>(qMax(1, qRound(ratio)), kinds.size()));
}

void tst_frm_Resize::okResizesAndTheMainWindowShowsIt_data() {
    QTest::addColumn<bool>("pressEnter");
    QTest::newRow("OK button") << false;
    QTest::newRow("Enter") << true;
}

void tst_frm_Resize::okResizesAndTheMainWindowShowsIt() {
    QFETCH(bool, pressEnter);
    ShowDocument(QStringLiteral("F00F0FF0AA55"), 2);
    bool closed = false;
    runDialog([&](QDialog& dialog) {
        Type(Field(dialog, "fld_NSizeX"), QStringLiteral("50"));
        Type(Field(dialog, "fld_NSizeY"), QStringLiteral("200"));
        // Return is pressed in a field and not on the button, so it has to reach OK as the
        // dialog's default.
        if (pressEnter)
            QTest::keyClick(Field(dialog, "fld_NSizeY"), Qt::Key_Return);
        else
            Button(dialog, "bt_OK")->click();
        closed = !dialog.isVisible() && dialog.result() == QDialog::Accepted;
    });
    QVERIFY(closed);
    // Half the width keeps every second dot, so F00F becomes C3. The six new rows show source rows
    // 0, 0, 1, 2, 2, 2: the row number divided by 2, with 0.5 going to 0, 1.5 to 2 and 2.5 to 2.
    QCOMPARE(VarGlobais::HexData, QStringLiteral("C3C33CF0F0F0"));
    QCOMPARE(VarGlobais::FileLength, 36);
    QCOMPARE(VarGlobais::ResizeDone, 1);
    QCOMPARE(m_mainWindow->windowTitle(), QStringLiteral("Dotwright 2 - [logo.grf]*"));
    const PictureBox* graphArea = m_mainWindow->GraphArea();
    QCOMPARE(QSize(graphArea->width(), graphArea->height()), QSize(8, 6));
    // The expected picture is drawn afresh from the hex in a box of the same size, so the main
    // window has to match it pixel for pixel.
    PictureBox expected;
    expected.SetPixelSize(8, 6);
    DrawHexRows(expected, QStringLiteral("C3C33CF0F0F0"), 1);
    QCOMPARE(graphArea->Image(), expected.Image());
}

void tst_frm_Resize::okRefusesAnInvalidSize_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("bytesPerRow");
    QTest::addColumn<QString>("widthText");
    QTest::addColumn<QString>("heightText");
    QTest::addColumn<bool>("refused");
    // 15 bytes are 120 dots, so 500 % is exactly 600, while 501 % is 601.2 and counts as 601. The
    // 100 rows of the second image reach the same limit in height at 600 %.
    const QString wide = RepeatedRows({"AA", "55", "FF"}, 15);
    const QString high = RepeatedRows(QStringList(100, QStringLiteral("A5")), 1);
    QTest::newRow("600 wide") << wide << 15 << "500"
                              << "100" << false;
    QTest::newRow("601 wide") << wide << 15 << "501"
                              << "100" << true;
    QTest::newRow("600 high") << high << 1 << "100"
                              << "600" << false;
    QTest::newRow("601 high") << high << 1 << "100"
                              << "601" << true;
    QTest::newRow("height beyond 16 bits") << high << 1 << "100"
                                           << "9e9" << true;
    QTest::newRow("width of no dots") << "F00F0FF0AA55" << 2 << "1"
                                      << "100" << true;
    QTest::newRow("empty height") << "F00F0FF0AA55" << 2 << "100"
                                  << "" << true;
}

void tst_frm_Resize::okRefusesAnInvalidSize() {
    QFETCH(QString, source);
    QFETCH(int, bytesPerRow);
    QFETCH(QString, widthText);
    QFETCH(QString, heightText);
    QFETCH(bool, refused);
    ShowDocument(source, qint16(bytesPerRow));
    const QString title = m_mainWindow->windowTitle();
    // Must exist before OK is clicked, so that it catches the message the dialog puts up.
    const MessageRecorder messages;
    bool stayedOpen = false;
    QString fieldsAfterOk;
    runDialog([&](QDialog& dialog) {
        // The padlock is open here, so typing the width leaves the height alone and the order of
        // the two does not matter.
        Type(Field(dialog, "fld_NSizeX"), widthText);
        Type(Field(dialog, "fld_NSizeY"), heightText);
        Button(dialog, "bt_OK")->click();
        stayedOpen = dialog.isVisible();
        fieldsAfterOk =
            Field(dialog, "fld_NSizeX")->text() + u'/' + Field(dialog, "fld_NSizeY")->text();
    });
    QCOMPARE(stayedOpen, refused);
    if (!refused) {
        QVERIFY(messages.Lines().isEmpty());
        QCOMPARE(VarGlobais::ResizeDone, 1);
        // In each accepted row the longer side comes out at exactly the limit.
        QCOMPARE(qMax(VarGlobais::ImageWidth, double(VarGlobais::ImageHeight)), 600.0);
        return;
    }
    // Comparing the whole list also makes sure that the message came just once.
    QCOMPARE(messages.Lines(), QStringList(QStringLiteral("The new image size is invalid.\n"
                                                          "Maximum size : 600x600 pixels|16|Resize")));
    // A refused size stays in the fields for the user to correct, and nothing in the document or
    // the title has changed.
    QCOMPARE(fieldsAfterOk, widthText + u'/' + heightText);
    QCOMPARE(VarGlobais::HexData, source);
    QCOMPARE(VarGlobais::Modified, 0);
    QCOMPARE(VarGlobais::ResizeDone, 0);
    QCOMPARE(m_mainWindow->windowTitle(), title);
}

void tst_frm_Resize::closingWithoutOkChangesNothing_data() {
    QTest::addColumn<Closing>("how");
    QTest::newRow("Cancel") << Closing::CancelButton;
    QTest::newRow("Escape") << Closing::Escape;
    QTest::newRow("close box") << Closing::CloseBox;
}

void tst_frm_Resize::closingWithoutOkChangesNothing() {
    QFETCH(Closing, how);
    ShowDocument(QStringLiteral("F00F0FF0AA55"), 2);
    const QString title = m_mainWindow->windowTitle();
    // Holds the picture as it was; drawing in the window later does not alter this copy.
    const QImage picture = m_mainWindow->GraphArea()->Image();
    bool closed = false;
    runDialog([&](QDialog& dialog) {
        // A valid size that differs from the current one, so the dialog has something to apply and
        // only the way of closing keeps it from doing so.
        Type(Field(dialog, "fld_NSizeX"), QStringLiteral("50"));
        Type(Field(dialog, "fld_NSizeY"), QStringLiteral("200"));
        CloseWindow(dialog, how, "bt_Cancel");
        closed = !dialog.isVisible();
    });
    QVERIFY(closed);
    QCOMPARE(VarGlobais::HexData, QStringLiteral("F00F0FF0AA55"));
    QCOMPARE(VarGlobais::ImageWidth, 16.0);
    QCOMPARE(VarGlobais::ImageHeight, 3);
    QCOMPARE(VarGlobais::Modified, 0);
    QCOMPARE(VarGlobais::ResizeDone, 0);
    QCOMPARE(m_mainWindow->windowTitle(), title);
    QCOMPARE(m_mainWindow->GraphArea()->Image(), picture);
}

QTEST_MAIN(tst_frm_Resize)
#include "tst_frm_resize.moc"
