/*
 * Drives a converter window through keys, buttons and its threshold dialog, and compares what its
 * picture area then holds with dots computed directly by ToneDots from the same picture. Before
 * each test or data row a fresh gradient file is written, the path is put in VarGlobais and a new
 * converter is opened on it; afterwards the converter is closed and the recorded messages must be
 * empty. Tests read the result through the area's pixels, the state of the Transfer and Invert
 * controls, the method label, or the VarGlobais fields that a transfer fills. The threshold level
 * outlives a converter, so a test that accepts another level has to put 128 back.
 */
#include "dotwright.h"
#include "support/DotRows.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/ShownDocument.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// QTest::addColumn takes only types known to Qt's meta-type system, and both of these are used as
// data columns below.
Q_DECLARE_METATYPE(ToneMethod)
Q_DECLARE_METATYPE(ShownMethod)

namespace {

// Tones across and colours down: every method gives it a different face.
QImage gradient(int width, int height) {
    // Both sides must be at least 2, since the scaling divides by width - 1 and height - 1. In the
    // 41 x 23 picture used here, the pixel (30, 10) gets red 255 * 30 / 40 = 191, green 255 * 10 /
    // 22 = 115 and blue (1200 + 170) % 256 = 90.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(255 * x / (width - 1), 255 * y / (height - 1),
                                        (40 * x + 17 * y) % 256));
    return picture;
}

// Qt writes no GIF, so the test writes one: 2 x 1, both pixels black, the first see-through.
QByteArray seeThroughGif() {
    // The adjacent literals join into one string before fromHex sees it, so the grouping is only
    // for the reader.
    return QByteArray::fromHex("474946383961" "02000100" "800000" "000000" "000000"
                               "21f904" "01000000" "00"
                               "2c" "00000000" "02000100" "00"
                               "02" "02440a" "00" "3b");
}

// What the area shows, "#" for an exactly black pixel, "." for an exactly white one and "?" for
// any other colour.
QStringList shown(const PictureBox& area) {
    // Gives one string per pixel row, top row first, the same form as DotRows, so the two can be
    // compared directly. A pixel that is neither pure black nor pure white becomes "?" and can't
    // match a dot, so a picture that was only partly converted fails the comparison.
    QStringList rows;
    for (int y = 0; y < area.PixelHeight(); ++y) {
        QString row;
        for (int x = 0; x < area.PixelWidth(); ++x) {
            const qint32 colour = area.Point(x, y);
            row += colour == kBlack ? u'#' : colour == kWhite ? u'.' : u'?';
        }
        rows << row;
    }
    return rows;
}

QStringList rowsOf(const DotBits& dots) { return DotRows(dots); }

// Keeps the exact colours, which shown() would fold into "?". Tests that expect the loaded picture
// back need this one. Pixels go row by row, so in a 41 wide area the pixel (30, 10) is at index 10
// * 41 + 30 = 440.
QList<qint32> pixelsOf(const PictureBox& area) {
    QList<qint32> pixels;
    for (int y = 0; y < area.PixelHeight(); ++y)
        for (int x = 0; x < area.PixelWidth(); ++x) pixels << area.Point(x, y);
    return pixels;
}

// What a user's choice before the threshold dialog left on the area.
enum class Before { Untouched, Dithered };

}  // namespace

// Has to stand outside the unnamed namespace, because the macro specialises a Qt template.
Q_DECLARE_METATYPE(Before)

class TestConverterMethods : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, then runs the other slots in the order
    // declared here. A slot ending in _data isn't a test itself: it fills the table for the slot
    // of the same name, which runs once per row.
    void initTestCase();
    // Runs before each row as well as each plain test, so rows don't share a converter, a message
    // recorder or a ConvertStatus.
    void init();
    void cleanup();
    void commandsWithTheirKeys_data();
    void commandsWithTheirKeys();
    void methodStartsFromThePictureAsLoaded_data();
    void methodStartsFromThePictureAsLoaded();
    void seeThroughPixelsAreWhite_data();
    void seeThroughPixelsAreWhite();
    void invertWaitsForAResultAndTurnsEveryDot();
    void reloadHidesTheResult();
    void thresholdDialog();
    void thresholdPreviewsEachLevelAndOkKeepsIt();
    void closingTheThresholdPutsBackWhatWasShown_data();
    void closingTheThresholdPutsBackWhatWasShown();
    void transferTakesTheShownDots();
    void keyboardOpensTheMenuAndTheMouseStillPicks();
    void methodNames_data();
    void methodNames();
    void theLabelNamesWhatIsShown_data();
    void theLabelNamesWhatIsShown();
    void backslashShowsThePictureAsLoaded();

private:
    std::unique_ptr<frm_ConverteGRF> openConverter();
    void press(QKeyCombination key);
    // Runs act on the threshold dialog that the command opens.
    void withThreshold(const std::function<void(frm_Threshold&)>& act,
                       LeftOpen leftOpen = LeftOpen::Fails);
    static QAction* command(const QWidget& window, const char* name);

    // Members are destroyed in reverse order, so the converter goes before the main window whose
    // pointer it was given. Keep m_main declared first.
    std::unique_ptr<frm_Dotwright> m_main;
    std::unique_ptr<frm_ConverteGRF> m_converter;
    QTemporaryDir m_folder;
    // The width of 41 is deliberately useful as a non-multiple of 8: a row doesn't fill its last
    // byte, which transferTakesTheShownDots relies on.
    QImage m_picture = gradient(41, 23);
    // Optional so that each test can have its own recorder, made in init and dropped in cleanup.
    std::optional<MessageRecorder> m_messages;
};

void TestConverterMethods::initTestCase() {
    QVERIFY(m_folder.isValid());
    // The main window is made once and stays for the whole run; only the converters on it are
    // replaced.
    m_main = std::make_unique<frm_Dotwright>();
    m_main->show();
}

void TestConverterMethods::init() {
    // The recorder comes first so that it is in place while the document is shown and the
    // converter opens. emplace also replaces a recorder still there because a failed check made
    // cleanup return early.
    m_messages.emplace();
    ShowDocument(QStringLiteral("F0"), 1, std::nullopt, {.name = QStringLiteral("OLD.GRF")});
    // Cleared here so that the value 1 seen after a click on Transfer must come from that click.
    VarGlobais::ConvertStatus = 0;
    VarGlobais::FilePath = m_folder.filePath(QStringLiteral("sunset.bmp"));
    // The path and the file must both be ready before openConverter, as the converter works on the
    // picture named by FilePath. BMP stores these pixels without loss, so m_picture can stand for
    // the file when expected dots are computed.
    QVERIFY(m_picture.save(VarGlobais::FilePath, "BMP"));
    m_converter.reset();
    m_converter = openConverter();
    QVERIFY(m_converter);
}

void TestConverterMethods::cleanup() {
    // Closed before the messages are checked, so that a message raised while closing counts too.
    m_converter.reset();
    QVERIFY(m_messages->Lines().isEmpty());
    m_messages.reset();
}

std::unique_ptr<frm_ConverteGRF> TestConverterMethods::openConverter() {
    auto converter = std::make_unique<frm_ConverteGRF>(m_main.get());
    converter->show();
    // Shortcuts reach only an active window, so a converter that never becomes active is no use to
    // the tests. The failure is reported as null because QVERIFY returns without a value and can't
    // be used in this function; callers check the pointer.
    if (!QTest::qWaitForWindowActive(converter.get())) return nullptr;
    return converter;
}

void TestConverterMethods::press(QKeyCombination key) {
    // The key goes to the window itself, not to a child, and passes through Qt's shortcut
    // handling, so Ctrl+1 triggers the action that holds it.
    QTest::keyClick(m_converter.get(), key.key(), key.keyboardModifiers());
}

void TestConverterMethods::withThreshold(const std::function<void(frm_Threshold&)>& act,
                                         LeftOpen leftOpen) {
    // The offscreen screen leaves no window active once a dialog has closed.
    m_converter->activateWindow();
    // Without an active window the Ctrl+T below would not reach its action and no dialog would
    // open.
    QVERIFY(QTest::qWaitForWindowActive(m_converter.get()));
    const ModalDriver driver(
        [&](QDialog& dialog) {
            // A failed check inside this lambda or inside act returns from that lambda only. The
            // rest of withThreshold and of the calling test still runs.
            auto* threshold = qobject_cast<frm_Threshold*>(&dialog);
            QVERIFY(threshold);
            act(*threshold);
        },
        leftOpen);
    // The driver has to exist before this key, because the dialog is handled while the key press
    // is still being processed. Each act in these tests ends the dialog itself, by reject, OK,
    // Return or CloseWindow, and the checks after withThreshold count on it being closed.
    press(Qt::CTRL | Qt::Key_T);
}

QAction* TestConverterMethods::command(const QWidget& window, const char* name) {
    // Looks the action up by object name at any depth and gives null when there is none.
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

void TestConverterMethods::commandsWithTheirKeys_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("threshold") << "mnu_Threshold" << "Threshold..." << QKeySequence("Ctrl+T");
    QTest::newRow("floyd-steinberg")
        << "mnu_DitherFloydSteinberg" << "Dither (Floyd-Steinberg)" << QKeySequence("Ctrl+1");
    QTest::newRow("atkinson") << "mnu_DitherAtkinson" << "Dither (Atkinson)"
                              << QKeySequence("Ctrl+2");
    QTest::newRow("ordered") << "mnu_DitherOrdered" << "Dither (Ordered)"
                             << QKeySequence("Ctrl+3");
    QTest::newRow("invert") << "mnu_Invert" << "Invert" << QKeySequence("Ctrl+Shift+I");
}

void TestConverterMethods::commandsWithTheirKeys() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QKeySequence, key);
    const QAction* action = m_converter->findChild<QAction*>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    // Compares the whole list, so an extra shortcut fails as well as a wrong one.
    QCOMPARE(action->shortcuts(), QList<QKeySequence>{key});
    // Being a child of the window is not enough for a shortcut to work: the action must also have
    // been added to a widget.
    QVERIFY(m_converter->actions().contains(action));
}

void TestConverterMethods::methodStartsFromThePictureAsLoaded_data() {
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<ToneMethod>("method");
    QTest::newRow("Ctrl+1") << (Qt::CTRL | Qt::Key_1) << ToneMethod::FloydSteinberg;
    QTest::newRow("Ctrl+2") << (Qt::CTRL | Qt::Key_2) << ToneMethod::Atkinson;
    QTest::newRow("Ctrl+3") << (Qt::CTRL | Qt::Key_3) << ToneMethod::Ordered;
}

void TestConverterMethods::methodStartsFromThePictureAsLoaded() {
    QFETCH(QKeyCombination, key);
    QFETCH(ToneMethod, method);
    // Computed from the picture in memory, so it doesn't depend on the file removed next.
    const QStringList expected = rowsOf(ToneDots(m_picture, method));
    // Neither the file nor what is shown now is where the method starts.
    QVERIFY(QFile::remove(VarGlobais::FilePath));
    // With no colour picked this turns the area all white. A method that started from the shown
    // pixels would then see a blank picture and miss the expected dots.
    m_converter->findChild<QAbstractButton*>(QStringLiteral("bt_Convert"))->click();
    press(key);
    QCOMPARE(shown(m_converter->ConvertArea()), expected);
    // isHidden looks at the button's own state, where isVisible would also depend on its parents.
    QVERIFY(!m_converter->findChild<QAbstractButton*>(QStringLiteral("bt_Transfer"))->isHidden());
    // The same key on top of its own result must give the same dots again.
    press(key);
    QCOMPARE(shown(m_converter->ConvertArea()), expected);
}

void TestConverterMethods::seeThroughPixelsAreWhite_data() {
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("Ctrl+1") << (Qt::CTRL | Qt::Key_1);
    QTest::newRow("Ctrl+2") << (Qt::CTRL | Qt::Key_2);
    QTest::newRow("Ctrl+3") << (Qt::CTRL | Qt::Key_3);
}

void TestConverterMethods::seeThroughPixelsAreWhite() {
    QFETCH(QKeyCombination, key);
    QFile gif(m_folder.filePath(QStringLiteral("clear.gif")));
    QVERIFY(gif.open(QIODevice::WriteOnly));
    QVERIFY(gif.write(seeThroughGif()) > 0);
    // Closing writes out what QFile still buffers, so the converter finds the whole file.
    gif.close();
    VarGlobais::FilePath = gif.fileName();
    // init has already opened a converter on the gradient, so it is replaced by one opened after
    // FilePath changed.
    m_converter.reset();
    m_converter = openConverter();
    QVERIFY(m_converter);
    press(key);
    // Both pixels are stored as black, so a method that ignored transparency would give "##". The
    // single string also fixes the size of the area at 2 x 1.
    QCOMPARE(shown(m_converter->ConvertArea()), QStringList{".#"});
}

void TestConverterMethods::invertWaitsForAResultAndTurnsEveryDot() {
    QAction* invert = command(*m_converter, "mnu_Invert");
    const QList<qint32> untouched = pixelsOf(m_converter->ConvertArea());
    QVERIFY(!invert->isEnabled());
    // A disabled action ignores its shortcut, so the loaded picture must keep every colour.
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_I);
    QCOMPARE(pixelsOf(m_converter->ConvertArea()), untouched);

    press(Qt::CTRL | Qt::Key_2);
    QVERIFY(invert->isEnabled());
    const DotBits dots = ToneDots(m_picture, ToneMethod::Atkinson);
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_I);
    QCOMPARE(shown(m_converter->ConvertArea()), rowsOf(Inverted(dots)));
    // Inverting twice has to lead back to the very same dots.
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_I);
    QCOMPARE(shown(m_converter->ConvertArea()), rowsOf(dots));

    // Colour processing without a pick turns all white, which inverts to all black.
    m_converter->findChild<QAbstractButton*>(QStringLiteral("bt_Convert"))->click();
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_I);
    QCOMPARE(shown(m_converter->ConvertArea()),
             QStringList(m_picture.height(), QString(m_picture.width(), u'#')));
}

void TestConverterMethods::reloadHidesTheResult() {
    const QList<qint32> untouched = pixelsOf(m_converter->ConvertArea());
    press(Qt::CTRL | Qt::Key_3);
    m_converter->findChild<QAbstractButton*>(QStringLiteral("bt_Reload"))->click();
    QCOMPARE(pixelsOf(m_converter->ConvertArea()), untouched);
    QVERIFY(m_converter->findChild<QAbstractButton*>(QStringLiteral("bt_Transfer"))->isHidden());
    // After a reload there is no result left, so Invert goes back to the state it has in a new
    // converter.
    QVERIFY(!command(*m_converter, "mnu_Invert")->isEnabled());
}

void TestConverterMethods::thresholdDialog() {
    withThreshold([this](frm_Threshold& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Threshold"));
        QCOMPARE(dialog.font().pointSizeF(), 7.5);
        // Equal minimum and maximum sizes mean that the user can't resize the dialog.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint |
                                           Qt::WindowMaximizeButtonHint)));
        // Beside the picture it previews, on the screen.
        QVERIFY(!dialog.frameGeometry().intersects(m_converter->frameGeometry()));
        // The available area leaves out space the desktop reserves, such as a task bar, so the
        // dialog must clear that too.
        QVERIFY(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
        auto* slider = ControlOf<QSlider>(dialog, "sld_Level");
        auto* spin = ControlOf<QSpinBox>(dialog, "spn_Level");
        QCOMPARE(std::pair(slider->minimum(), slider->maximum()), std::pair(0, 255));
        QCOMPARE(std::pair(spin->minimum(), spin->maximum()), std::pair(0, 255));
        // Holds only while no other level has been accepted before in this run.
        QCOMPARE(slider->value(), 128);
        QCOMPARE(spin->value(), 128);
        auto* ok = ControlOf<QPushButton>(dialog, "btn_OK");
        QVERIFY(ok->isDefault());
        QVERIFY(ControlOf<QPushButton>(dialog, "btn_Cancel"));
        // The list type is spelled out because the three pointers have different classes and no
        // common type would be deduced.
        for (QWidget* control : std::initializer_list<QWidget*>{slider, spin, ok})
            QVERIFY(dialog.rect().contains(control->geometry()));
        dialog.reject();
    });
}

void TestConverterMethods::thresholdPreviewsEachLevelAndOkKeepsIt() {
    QAbstractButton* transfer = m_converter->findChild<QAbstractButton*>("bt_Transfer");
    withThreshold([&](frm_Threshold& dialog) {
        const PictureBox& area = m_converter->ConvertArea();
        // The preview must be there as soon as the dialog opens, before either control is touched.
        QCOMPARE(shown(area), rowsOf(ToneDots(m_picture, ToneMethod::Threshold, 128)));
        auto* slider = ControlOf<QSlider>(dialog, "sld_Level");
        auto* spin = ControlOf<QSpinBox>(dialog, "spn_Level");
        // One page step is 16 levels, so 128 becomes 144. The spin box and the preview must both
        // follow the slider.
        QTest::keyClick(slider, Qt::Key_PageUp);
        QCOMPARE(spin->value(), 144);
        QCOMPARE(shown(area), rowsOf(ToneDots(m_picture, ToneMethod::Threshold, 144)));
        // Selecting the old text makes the typed digits replace 144 instead of being added to it.
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("40"));
        // Return hasn't been pressed yet, so the slider and the preview must follow the typing
        // itself.
        QCOMPARE(slider->value(), 40);
        QCOMPARE(shown(area), rowsOf(ToneDots(m_picture, ToneMethod::Threshold, 40)));
        // A preview isn't a result yet: Transfer stays hidden until the level is accepted.
        QVERIFY(transfer->isHidden());
        // The spin box passes Return on to the dialog, where it presses the default button, OK.
        QTest::keyClick(spin, Qt::Key_Return);
    });
    QCOMPARE(shown(m_converter->ConvertArea()),
             rowsOf(ToneDots(m_picture, ToneMethod::Threshold, 40)));
    QVERIFY(!transfer->isHidden());
    QVERIFY(command(*m_converter, "mnu_Invert")->isEnabled());

    // The next one starts at the level last chosen, also in a converter shown again.
    m_converter.reset();
    m_converter = openConverter();
    QVERIFY(m_converter);
    withThreshold([](frm_Threshold& dialog) {
        QCOMPARE(dialog.Level(), 40);
        // Accepting 128 puts the starting level back. The level survives the converter, and the
        // tests that follow expect the dialog to open at 128, not at 40.
        ControlOf<QSpinBox>(dialog, "spn_Level")->setValue(128);
        ControlOf<QPushButton>(dialog, "btn_OK")->click();
    });
}

void TestConverterMethods::closingTheThresholdPutsBackWhatWasShown_data() {
    QTest::addColumn<Before>("before");
    QTest::addColumn<Closing>("closing");
    QTest::newRow("untouched, Cancel") << Before::Untouched << Closing::CancelButton;
    QTest::newRow("untouched, Escape") << Before::Untouched << Closing::Escape;
    QTest::newRow("untouched, close box") << Before::Untouched << Closing::CloseBox;
    QTest::newRow("dithered, Cancel") << Before::Dithered << Closing::CancelButton;
    QTest::newRow("dithered, Escape") << Before::Dithered << Closing::Escape;
}

void TestConverterMethods::closingTheThresholdPutsBackWhatWasShown() {
    QFETCH(Before, before);
    QFETCH(Closing, closing);
    // Ctrl+1 leaves a result on the area, so Transfer and Invert are available before the dialog
    // opens. In the untouched rows neither is.
    if (before == Before::Dithered) press(Qt::CTRL | Qt::Key_1);
    const QList<qint32> pixels = pixelsOf(m_converter->ConvertArea());
    QAbstractButton* transfer = m_converter->findChild<QAbstractButton*>("bt_Transfer");
    const bool transferShown = !transfer->isHidden();
    withThreshold([&](frm_Threshold& dialog) {
        ControlOf<QSlider>(dialog, "sld_Level")->setValue(200);
        // Makes sure that the preview really changed the area; otherwise finding the old pixels
        // afterwards would prove nothing.
        QVERIFY(pixelsOf(m_converter->ConvertArea()) != pixels);
        CloseWindow(dialog, closing, "btn_Cancel");
    });
    QCOMPARE(pixelsOf(m_converter->ConvertArea()), pixels);
    QCOMPARE(!transfer->isHidden(), transferShown);
    // Invert is available exactly when Transfer is shown, so one flag serves as the expected value
    // for both.
    QCOMPARE(command(*m_converter, "mnu_Invert")->isEnabled(), transferShown);
    // A level left by a cancel is not the next one's.
    withThreshold([](frm_Threshold& dialog) {
        // The cancelled dialog stood at 200, so 200 here would mean that the level was stored
        // without OK.
        QCOMPARE(dialog.Level(), 128);
        dialog.reject();
    });
}

void TestConverterMethods::transferTakesTheShownDots() {
    press(Qt::CTRL | Qt::Key_1);
    // Inverting first shows that the transfer takes the dots as last changed, not those the method
    // first made.
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_I);
    const DotBits dots = Inverted(ToneDots(m_picture, ToneMethod::FloydSteinberg));
    m_converter->findChild<QAbstractButton*>(QStringLiteral("bt_Transfer"))->click();
    QCOMPARE(VarGlobais::ConvertStatus, qint16(1));
    QCOMPARE(VarGlobais::HexData, dots.Hex());
    // The width is that of whole bytes: 41 dots need 6 bytes, and 6 * 8 = 48. The height of 23
    // needs no rounding.
    QCOMPARE(VarGlobais::ImageWidth, 48.0);
    QCOMPARE(VarGlobais::ImageHeight, qint16(23));
}

void TestConverterMethods::keyboardOpensTheMenuAndTheMouseStillPicks() {
    // Runs open and returns the texts of the menu it brings up, or an empty list if none appears.
    // The timer is set before open, so that it can fire inside the menu's own event loop, read the
    // entries and close the menu.
    const auto menuOpenedBy = [this](const std::function<void()>& open) {
        QStringList listed;
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (const QAction* action : menu->actions())
                listed << action->text() + (action->isEnabled() ? "" : " (disabled)");
            menu->close();
        });
        open();
        // If open brought up no menu, the timer hasn't fired yet. It must do so before this
        // function returns, because it holds references to the locals here.
        QTest::qWait(1);
        return listed;
    };
    // Invert is listed as disabled because no method has been run in this new converter.
    const QStringList commands = {"Threshold...", "Dither (Floyd-Steinberg)", "Dither (Atkinson)",
                                  "Dither (Ordered)", "Invert (disabled)"};
    QCOMPARE(menuOpenedBy([this] { press(Qt::SHIFT | Qt::Key_F10); }), commands);
    // Our own button, in the room under the Part's buttons, opens the same menu and names the keys.
    auto* methods = m_converter->findChild<QAbstractButton*>(QStringLiteral("bt_Methods"));
    QCOMPARE(menuOpenedBy([methods] { methods->click(); }), commands);
    QVERIFY(methods->toolTip().contains(QStringLiteral("Menu key")) &&
            methods->toolTip().contains(QStringLiteral("Shift+F10")));
    const QRect cancel = m_converter->findChild<QAbstractButton*>(QStringLiteral("bt_Cancel"))->geometry();
    // The button has the column and size of Cancel, and only its top is its own.
    QCOMPARE(methods->geometry(), QRect(cancel.left(), Forms::PixelsY(3510), cancel.width(), cancel.height()));
    QVERIFY(m_converter->rect().contains(methods->geometry()));
    QCOMPARE(menuOpenedBy([this] {
                 const QPoint inside(5, 5);
                 QContextMenuEvent event(QContextMenuEvent::Keyboard, inside,
                                         m_converter->mapToGlobal(inside));
                 QApplication::sendEvent(m_converter.get(), &event);
             }),
             commands);

    PictureBox& area = m_converter->ConvertArea();
    const QPoint picked(30, 10);
    const QStringList noMenu = menuOpenedBy([&] {
        QTest::mousePress(&area, Qt::RightButton, {}, picked);
        QContextMenuEvent event(QContextMenuEvent::Mouse, picked, area.mapToGlobal(picked));
        QApplication::sendEvent(&area, &event);
        QTest::mouseRelease(&area, Qt::RightButton, {}, picked);
    });
    // The right button picks a colour on the picture, so a menu asked for by the mouse there must
    // not open.
    QCOMPARE(noMenu, QStringList());
    const PictureBox* swatch = m_converter->findChild<PictureBox*>(QStringLiteral("bt_Extract"));
    // No method has run, so the area still shows the loaded picture and the swatch must hold the
    // colour under the pointer.
    QCOMPARE(swatch->BackColor(), std::optional(area.Point(picked.x(), picked.y())));
}

void TestConverterMethods::methodNames_data() {
    QTest::addColumn<ShownMethod>("method");
    QTest::addColumn<QString>("text");
    // A default ShownMethod stands for the picture as loaded and has an empty text.
    QTest::newRow("as loaded") << ShownMethod() << "";
    QTest::newRow("threshold") << ShownMethod::Toned(ToneMethod::Threshold, 140) << "Threshold 140";
    QTest::newRow("Floyd-Steinberg") << ShownMethod::Toned(ToneMethod::FloydSteinberg) << "Floyd-Steinberg";
    QTest::newRow("Atkinson inverted") << ShownMethod::Toned(ToneMethod::Atkinson).TurnedOver()
                                       << "Atkinson, inverted";
    QTest::newRow("inverted twice") << ShownMethod::Toned(ToneMethod::Ordered).TurnedOver().TurnedOver()
                                    << "Ordered";
    // Packed blue x 65536 + green x 256 + red, written red first.
    QTest::newRow("colour band") << ShownMethod::Band(0x0000FF, 10) << "Colour FF0000, tolerance 10";
    // Three different channels show up any mix-up of their order: blue 0A, green 7F and red 03 are
    // written as 037F0A. The values below 16 also show that leading zeros are kept.
    QTest::newRow("colour of every channel") << ShownMethod::Band(0x0A7F03, 0) << "Colour 037F0A, tolerance 0";
    QTest::newRow("no colour picked") << ShownMethod::Band(std::nullopt, 0).TurnedOver()
                                      << "Colour none picked, tolerance 0, inverted";
}

void TestConverterMethods::methodNames() {
    QFETCH(ShownMethod, method);
    QFETCH(QString, text);
    QCOMPARE(ShownMethodText(method), text);
}

void TestConverterMethods::theLabelNamesWhatIsShown_data() {
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("loaded") << QList<QKeyCombination>{} << "";
    QTest::newRow("Atkinson") << QList<QKeyCombination>{Qt::CTRL | Qt::Key_2} << "Atkinson";
    QTest::newRow("ordered, inverted")
        << QList<QKeyCombination>{Qt::CTRL | Qt::Key_3, Qt::CTRL | Qt::SHIFT | Qt::Key_I} << "Ordered, inverted";
    // A new method starts without the invert of the one before, so the label must lose ",
    // inverted".
    QTest::newRow("a method after an invert")
        << QList<QKeyCombination>{Qt::CTRL | Qt::Key_3, Qt::CTRL | Qt::SHIFT | Qt::Key_I, Qt::CTRL | Qt::Key_1}
        << "Floyd-Steinberg";
}

void TestConverterMethods::theLabelNamesWhatIsShown() {
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QString, text);
    const auto* label = m_converter->findChild<QLabel*>(QStringLiteral("lbl_Method"));
    // The keys are pressed in the order of the list; an empty list leaves the picture as loaded.
    for (const QKeyCombination key : keys) press(key);
    QCOMPARE(label->text(), text);
    // Under the picture, within the window.
    const QRect area(m_converter->ConvertArea().mapTo(m_converter.get(), QPoint()),
                     m_converter->ConvertArea().size());
    // The area's corner is mapped to the window first, so that both rectangles use window
    // coordinates. QRect::bottom is the last row inside, so an area 23 high from 0 ends at 22 and
    // the label may start at 23.
    QVERIFY(label->geometry().top() > area.bottom());
    QVERIFY(m_converter->rect().contains(label->geometry()));
    m_converter->findChild<QAbstractButton*>(QStringLiteral("bt_Reload"))->click();
    QCOMPARE(label->text(), QString());
}

void TestConverterMethods::backslashShowsThePictureAsLoaded() {
    const QList<qint32> untouched = pixelsOf(m_converter->ConvertArea());
    press(Qt::CTRL | Qt::Key_2);
    const QStringList dithered = shown(m_converter->ConvertArea());
    const auto* label = m_converter->findChild<QLabel*>(QStringLiteral("lbl_Method"));
    // A press without a release stands for a key held down.
    QTest::keyPress(m_converter.get(), Qt::Key_Backslash);
    QCOMPARE(pixelsOf(m_converter->ConvertArea()), untouched);
    QCOMPARE(label->text(), QString());
    // The keyboard's own repeat while the key is held changes nothing.
    QKeyEvent repeatedRelease(QEvent::KeyRelease, Qt::Key_Backslash, {}, QStringLiteral("\\"), true);
    // The last argument of the event marks it as an auto-repeat. Acting on it would bring the dots
    // back while the key is still down.
    QApplication::sendEvent(m_converter.get(), &repeatedRelease);
    QCOMPARE(pixelsOf(m_converter->ConvertArea()), untouched);
    // The real release brings back both the dots and the label.
    QTest::keyRelease(m_converter.get(), Qt::Key_Backslash);
    QCOMPARE(shown(m_converter->ConvertArea()), dithered);
    QCOMPARE(label->text(), QStringLiteral("Atkinson"));
    // The transfer takes the dots made, never the picture shown for a look.
    QTest::keyPress(m_converter.get(), Qt::Key_Backslash);
    // The key is still held here, so the area shows the loaded picture while the transfer runs.
    m_converter->findChild<QAbstractButton*>(QStringLiteral("bt_Transfer"))->click();
    QCOMPARE(VarGlobais::ConvertStatus, qint16(1));
    QCOMPARE(VarGlobais::HexData, ToneDots(m_picture, ToneMethod::Atkinson).Hex());
}

// Supplies main with the application object that the widgets need. The moc output is included
// after it because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TestConverterMethods)
#include "tst_convertermethods.moc"
