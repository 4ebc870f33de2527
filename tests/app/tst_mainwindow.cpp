/*
 * Drives the real main window through its public surface and checks what a user would see: title,
 * sizes in twips and pixels, buttons, scroll bars and paints. Document state sits in the globals
 * of VarGlobais, so a test sets those or calls ShowDocument and then reads the result from the
 * window it built before. Modal dialogs block the call that opens them, so a ModalDriver has to be
 * in place before the key or click. Slots ending in _data supply the rows for the slot of the same
 * name, which Qt Test runs once a row.
 */
#include "forms/MainWindowLink.h"
#include "dotwright.h"
#include "support/ModalDriver.h"
#include "support/ShownDocument.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    // The filter needs no removal: Qt drops it when either the counter or the widget is destroyed.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    // Mutable because the tests declare their counters const, while the filter still counts up and
    // changePaintsThePictureOnce sets it back to 0 between keys.
    mutable int Count = 0;

protected:
    // The comparison adds 0 or 1. Returning false passes the event on, so the widget still paints
    // as it would without the counter.
    bool eventFilter(QObject*, QEvent* event) override {
        Count += event->type() == QEvent::Paint;
        return false;
    }
};

}  // namespace

// The main window's start, its title, its fit to the image and its repaint.
class TestMainWindow : public QObject {
    Q_OBJECT

    static QAbstractButton* button(const frm_Dotwright& window, const char* name) {
        // findChild gives null for an unknown name, and most callers use the result at once, so a
        // renamed button ends the run with a crash rather than a failed check.
        return window.findChild<QAbstractButton*>(QString::fromLatin1(name));
    }

    // Shows an all-zero image. A hex digit holds four dots and a byte eight, so 16 x 2 becomes 4 *
    // 2 = 8 digits with 2 bytes a row. The width has to be a multiple of 8, or the division drops
    // the rest.
    static void showImage(double width, qint16 height) {
        ShowDocument(QString(int(width / 4) * height, u'0'), qint16(width / 8), height);
    }

private slots:
    void startsWithOnlyOpenAndAbout() {
        // Set before the window is built, so that the 0 checked below can only come from building
        // it.
        VarGlobais::Modified = 1;
        frm_Dotwright window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Dotwright 2 - [Untitled]"));
        QCOMPARE(VarGlobais::Modified, qint16(0));
        // 9 is 8 + 1, hence 1001 with the highest bit first. The table has to be filled by the
        // time a window exists.
        QCOMPARE(VarGlobais::NibbleBits[9], QStringLiteral("1001"));
        QCOMPARE(window.WidthTwips(), 2925.0);
        QCOMPARE(window.HeightTwips(), 4305.0);
        // The same size in pixels at 15 twips each: 2925 / 15 = 195 and 4305 / 15 = 287.
        QCOMPARE(window.size(), QSize(195, 287));
        window.show();
        for (const char* name : {"bt_OpenGRF", "bt_About"}) {
            QVERIFY2(button(window, name)->isVisible(), name);
            QVERIFY2(button(window, name)->isEnabled(), name);
        }
        // isVisible is false for every child of a hidden window, so this says something only after
        // show() above.
        for (QAbstractButton* editing : window.EditingButtons()) {
            QVERIFY2(!editing->isVisible(), qPrintable(editing->objectName()));
            QVERIFY2(!editing->isEnabled(), qPrintable(editing->objectName()));
        }
    }

    void buttonsHaveTheirPlacesAndTips_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<int>("topTwips");
        QTest::newRow("open") << "bt_OpenGRF" << "Open GRF File" << 0;
        QTest::newRow("save") << "bt_SaveGRF" << "Save GRF File" << 480;
        QTest::newRow("resize") << "bt_Redim" << "Resize Image" << 960;
        QTest::newRow("crop") << "bt_Crop" << "Automatic Crop" << 1440;
        // Down to this button the places are 480 twips apart; from here on the step is 600, as
        // 1920, 2520, 3120 and 3720 show.
        QTest::newRow("left") << "bt_RotLeft" << "Rotate Left" << 1920;
        QTest::newRow("right") << "bt_RotRight" << "Rotate Right" << 2520;
        QTest::newRow("details") << "bt_Details" << "GRF File Detail" << 3120;
        QTest::newRow("about") << "bt_About" << "About" << 3720;
    }
    void buttonsHaveTheirPlacesAndTips() {
        QFETCH(QString, name);
        QFETCH(QString, toolTip);
        QFETCH(int, topTwips);
        frm_Dotwright window;
        const auto* control = window.findChild<QAbstractButton*>(name);
        QVERIFY(control);
        QCOMPARE(control->toolTip(), toolTip);
        // The place goes through the twips conversion, so 480 twips come out as 32 pixels at 15
        // twips each, while the face is a fixed 33 pixels square.
        QCOMPARE(control->geometry(), QRect(Forms::PixelsX(40), Forms::PixelsY(topTwips), 33, 33));
        QVERIFY(!control->icon().isNull());
    }

    void titleFollowsPathAndMark() {
        frm_Dotwright window;
        VarGlobais::FilePath = QStringLiteral("/labels/logo.grf");
        VarGlobais::Modified = 0;
        // Setting the globals alone changes no title; UpdateTitle carries them to the window. Only
        // the file name is shown, without its folder, and the star follows the closing bracket.
        Functions::UpdateTitle();
        QCOMPARE(window.windowTitle(), QStringLiteral("Dotwright 2 - [logo.grf]"));
        VarGlobais::Modified = 1;
        Functions::UpdateTitle();
        QCOMPARE(window.windowTitle(), QStringLiteral("Dotwright 2 - [logo.grf]*"));
        // The flag is global and outlives the window, so it is put back for the tests that follow.
        VarGlobais::Modified = 0;
    }

    void windowFitsTheImage_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("windowWidth");
        QTest::addColumn<double>("windowHeight");
        // The window needs 770 + 15 * width by 470 + 15 * height twips. For 16 x 2 that is 1010 x
        // 500, below the least size of 3015 x 4680, which therefore wins on both sides.
        QTest::newRow("16 x 2, both minimums") << 16.0 << 2 << 3015.0 << 4680.0;
        // Just past both minimums: 770 + 3000 = 3770 and 470 + 4500 = 4970.
        QTest::newRow("200 x 300") << 200.0 << 300 << 3770.0 << 4970.0;
        QTest::newRow("600 x 600") << 600.0 << 600 << 9770.0 << 9470.0;
    }
    void windowFitsTheImage() {
        QFETCH(double, width);
        QFETCH(int, height);
        QFETCH(double, windowWidth);
        QFETCH(double, windowHeight);
        frm_Dotwright window;
        showImage(width, qint16(height));
        QCOMPARE(window.GraphArea()->size(), QSize(int(width), height));
        QCOMPARE(window.GraphArea()->width() * Forms::TwipsPerPixelX(), width * 15);
        // The offscreen screen is 800 x 800 pixels: at 150 % and 200 % the window of a 600 x 600
        // image does not fit, and takes the whole screen instead.
        const QSize screen = window.screen()->availableGeometry().size();
        const QSize wanted(Forms::PixelsX(windowWidth), Forms::PixelsY(windowHeight));
        // One side over is enough to expect the full screen on both sides. That holds for these
        // rows because 600 x 600 needs about 651 x 631 pixels, and a screen of 800 / 1.5 = 533 is
        // too small either way.
        if (wanted.width() > screen.width() || wanted.height() > screen.height()) {
            QCOMPARE(window.size(), screen);
            windowWidth = screen.width() * Forms::TwipsPerPixelX();
            windowHeight = screen.height() * Forms::TwipsPerPixelY();
        }
        // An unbounded window reports the twips it was asked for, not its pixels converted back:
        // 9770 twips are 651.33 pixels, and no whole number of pixels gives 9770 again.
        QCOMPARE(window.WidthTwips(), windowWidth);
        QCOMPARE(window.HeightTwips(), windowHeight);
        QCOMPARE(window.size(), QSize(Forms::PixelsX(windowWidth), Forms::PixelsY(windowHeight)));
    }

    // A window too large for the screen is bounded by it, with scroll bars where the picture is
    // cut: each part stays reachable, still at one pixel a dot.
    void boundToTheScreen_data() {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("across");
        QTest::addColumn<bool>("down");
        const QSize room(500, 400);
        QTest::newRow("fits") << QSize(500, 400) << QSize(500, 400) << false << false;
        // 600 is over the 400 there is, so a bar down is needed and adds its 16 to the width: 300
        // + 16 = 316, which still fits in 500.
        QTest::newRow("too high: the bar down takes width") << QSize(300, 600) << QSize(316, 400) << false << true;
        QTest::newRow("too wide: the bar across takes height") << QSize(700, 300) << QSize(500, 316) << true << false;
        // The bar across takes 16 of the height, and 390 + 16 = 406 is over 400, so the second bar
        // follows from the first. Testing each side once against the bare room would miss this.
        QTest::newRow("too wide, and then too high with the bar") << QSize(700, 390) << QSize(500, 400) << true
                                                                  << true;
        // The mirror case: 490 fits by itself, but 490 + 16 = 506 is over 500.
        QTest::newRow("too high, and then too wide with the bar") << QSize(490, 600) << QSize(500, 400) << true
                                                                  << true;
        QTest::newRow("both") << QSize(900, 900) << QSize(500, 400) << true << true;
    }
    void boundToTheScreen() {
        QFETCH(QSize, wanted);
        QFETCH(QSize, client);
        QFETCH(bool, across);
        QFETCH(bool, down);
        // The last argument is the thickness of a scroll bar. The client size that comes back
        // includes the bars.
        const ScreenBound bound = BoundToScreen(wanted, QSize(500, 400), 16);
        QCOMPARE(bound.Client, client);
        QCOMPARE(bound.ScrollsAcross, across);
        QCOMPARE(bound.ScrollsDown, down);
    }

    void largePictureScrollsWithinTheScreen_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("600 x 600") << 600.0 << 600;
        // Needs about 651 x 331 pixels, so a screen 533 pixels square cuts the width alone; the
        // next row, about 355 x 631, is cut in height alone.
        QTest::newRow("600 x 300") << 600.0 << 300;
        QTest::newRow("304 x 600") << 304.0 << 600;
    }
    void largePictureScrollsWithinTheScreen() {
        QFETCH(double, width);
        QFETCH(int, height);
        frm_Dotwright window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        showImage(width, qint16(height));
        const QRect screen = window.screen()->availableGeometry();
        // frameGeometry takes in the window's frame, so the title bar and borders have to be on
        // the screen too, not just the contents.
        QVERIFY(screen.contains(window.frameGeometry()));
        // The picture keeps its full size even when the window is bounded; only the view around it
        // gets smaller.
        QCOMPARE(window.GraphArea()->size(), QSize(int(width), height));
        const auto* view = ControlOf<QScrollArea>(window, "GraphView");
        const QSize shown = view->viewport()->size();
        const QSize wanted(Forms::PixelsX(770 + 15 * width), Forms::PixelsY(470 + 15 * height));
        if (wanted.width() <= screen.width() && wanted.height() <= screen.height()) {
            // Where the window fits, it is the window of old: GraphArea whole at 600, 40 twips.
            QCOMPARE(window.size(), wanted);
            QCOMPARE(window.WidthTwips(), 770 + 15 * width);
            QCOMPARE(shown, window.GraphArea()->size());
            QCOMPARE(view->geometry().topLeft(), QPoint(Forms::PixelsX(600), Forms::PixelsY(40)));
        } else {
            // A bounded window takes its twips from the pixels it really got, so the figures asked
            // for no longer apply.
            QCOMPARE(window.WidthTwips(), window.width() * Forms::TwipsPerPixelX());
            QCOMPARE(window.HeightTwips(), window.height() * Forms::TwipsPerPixelY());
        }
        // What the view does not show, its bars reach; a direction that fits does not scroll.
        QCOMPARE(view->horizontalScrollBar()->maximum(), qMax(0, int(width) - shown.width()));
        QCOMPARE(view->verticalScrollBar()->maximum(), qMax(0, height - shown.height()));
        // QRect::right() and bottom() name the last pixel inside, so strictly less means that the
        // view ends within the window.
        QVERIFY(view->geometry().right() < window.width() && view->geometry().bottom() < window.height());
    }

    // A window moved partly off its screen comes back within it at the next fit, also one that
    // keeps its size.
    void fitOfTheSameSizeKeepsTheWindowOnItsScreen() {
        frm_Dotwright window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        showImage(304, 300);
        const QRect screen = window.screen()->availableGeometry();
        // Leaves about 40 pixels of the window on the screen in each direction. The window is far
        // larger than that, so the check below is sure to find it partly outside.
        window.move(screen.right() - 40, screen.bottom() - 40);
        QVERIFY(!screen.contains(window.frameGeometry()));
        // The same image asks for the same size, so nothing is resized and the move back has to
        // come from the fit itself.
        showImage(304, 300);
        QVERIFY(screen.contains(window.frameGeometry()));
    }

    void windowShrinksAndButtonsStay() {
        frm_Dotwright window;
        window.show();
        showImage(600, 600);
        // Going from large to small shows that the size is worked out afresh from the image and
        // does not merely grow.
        showImage(16, 2);
        QCOMPARE(window.WidthTwips(), 3015.0);
        QCOMPARE(window.HeightTwips(), 4680.0);
        QCOMPARE(window.GraphArea()->size(), QSize(16, 2));
        QStringList order;
        for (QAbstractButton* editing : window.EditingButtons()) {
            QVERIFY(editing->isVisible());
            QVERIFY(editing->isEnabled());
            order << editing->objectName();
        }
        // The list has an order of its own, which differs from the order of the buttons down the
        // window.
        QCOMPARE(order, (QStringList{"bt_Details", "bt_Redim", "bt_RotLeft", "bt_RotRight",
                                     "bt_SaveGRF", "bt_Crop"}));
    }

    void repaintPaintsWhatChangedAtOnce() {
        frm_Dotwright window;
        window.show();
        showImage(16, 2);
        // Clears the paints still waiting from show() and the new image, so that the counters
        // below start from rest.
        QCoreApplication::processEvents();
        const PaintCounter picture(window.GraphArea());
        const PaintCounter unchanged(button(window, "bt_About"));
        window.GraphArea()->PSet(1, 1, kBlack);
        // No events are processed between this call and the count, so the paint has to happen
        // inside Repaint. The second call finds nothing changed and must paint nothing, and the
        // untouched button shows that the rest of the window is left alone.
        MainWindowLink::Repaint();
        QCOMPARE(picture.Count, 1);
        MainWindowLink::Repaint();
        QCOMPARE(picture.Count, 1);
        QCOMPARE(unchanged.Count, 0);
    }

    // A change that keeps the window's size paints the picture once, after the change.
    void changePaintsThePictureOnce_data() {
        QTest::addColumn<QString>("keys");
        QTest::newRow("rotate right") << "Ctrl+R";
        // The bar separates keys pressed one after another on the same window, each counted for
        // itself.
        QTest::newRow("rotate left, undo and redo") << "Ctrl+L|Ctrl+Z|Ctrl+Y";
        QTest::newRow("resize to the same size") << "Ctrl+E";
    }
    void changePaintsThePictureOnce() {
        QFETCH(QString, keys);
        frm_Dotwright window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The image is square so that a turn keeps the window's size, and the pattern is not its
        // own image when turned, so the hex data has to change. The 5 is the bytes a row: 40 / 8.
        ShowDocument(HexOfDots(40, 40, [](qint32 x, qint32 y) { return (x * 3 + y) % 7 < 3; }), 5);
        MainWindowLink::DocumentOpened();
        QCoreApplication::processEvents();
        const PaintCounter picture(window.GraphArea());
        for (const QString& key : keys.split(u'|')) {
            const QString before = VarGlobais::HexData;
            const bool resize = key == u"Ctrl+E"_s;
            std::optional<ModalDriver> driver;
            // Ctrl+E opens a modal dialog and the key call returns only once it is closed, so the
            // driver that presses OK must exist first. It lasts for one turn of the loop.
            if (resize) driver.emplace([](QDialog& dialog) { ControlOf<QAbstractButton>(dialog, "bt_OK")->click(); });
            QTest::keySequence(&window, QKeySequence(key));
            // Resizing to the same size may leave the data as it was, so only the other keys have
            // to change it.
            QVERIFY(VarGlobais::HexData != before || resize);
            // Paints made while the key was handled, such as those around a dialog, are left out;
            // what counts is the one paint still waiting after the change.
            picture.Count = 0;
            QCoreApplication::processEvents();
            QCOMPARE(picture.Count, 1);
        }
    }

    // Its release line names the version that --version prints, whole within the box.
    void aboutBoxOpensAndCloses() {
        frm_Dotwright window;
        QString caption;
        QString release;
        int releaseWidth = 0;
        int roomForIt = 0;
        // The texts and widths are copied out here because the dialog is reached only while it is
        // open, and the click at the end closes it.
        const ModalDriver driver([&](QDialog& about) {
            caption = about.windowTitle();
            const auto* line = ControlOf<QLabel>(about, "lbl_Release");
            release = line->text();
            // The width the text needs in the label's own font; more than the label's width would
            // mean a cut line.
            releaseWidth = line->fontMetrics().horizontalAdvance(release);
            roomForIt = line->width();
            ControlOf<QAbstractButton>(about, "bt_Ok")->click();
        });
        button(window, "bt_About")->click();
        QCOMPARE(caption, QStringLiteral("About Dotwright"));
        const QString printed = CommandLine::Read({QStringLiteral("dotwright"), QStringLiteral("--version")}).Message;
        // The last word of the printed message, without its line end and with a comma added, has
        // to equal the second word of the release line.
        QCOMPARE(printed.section(u' ', -1).trimmed() + u',', release.section(u' ', 1, 1));
        QCOMPARE(release.section(u' ', 0, 0), QStringLiteral("Version"));
        QVERIFY2(releaseWidth <= roomForIt, qPrintable(QStringLiteral("%1 > %2").arg(releaseWidth).arg(roomForIt)));
    }
};

// Q_OBJECT in a .cpp file needs the .moc file included below the class, or the meta-object is
// missing when linking.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
