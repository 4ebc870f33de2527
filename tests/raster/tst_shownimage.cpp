/*
 * Checks the document's image as a grid of coloured dots, and the edits and undo steps that work
 * on it while no main window exists. showAsRead fills the document globals and draws them into the
 * one shared ShownImage. The tests then change that image directly, through Functions or through a
 * DocumentEdit. dotsShown turns the result into rows of letters to compare, and paintedAsRead
 * checks that the painted picture agrees with the dots. Globals and image outlive a test, so each
 * test begins with showAsRead.
 */
#include "dotwright.h"
#include "support/HexDots.h"

#include <QtTest>

namespace {

// Must differ from black and white, or dotsShown could not tell undrawn dots from drawn ones. Its
// three bytes differ too, so a painted picture with swapped channels would not match.
constexpr qint32 kBackground = 0x123456;

// The image shown as a document read from a file shows it: sized to it, cleared and drawn.
void showAsRead(const QString& hex, qint16 bytesPerRow, qint16 height) {
    using namespace VarGlobais;
    // The globals come first, because RenderImage takes no arguments and draws from them.
    DeviceCode = QStringLiteral("R:");
    InternalName = QStringLiteral("LOGO.GRF");
    HexData = hex;
    BytesPerRow = bytesPerRow;
    ImageWidth = 8.0 * bytesPerRow;
    ImageHeight = height;
    // Whole bytes only: the three digits of FFF count as one byte. The height is passed in for the
    // same reason, as it cannot be worked out from a short last row.
    DataBytes = qint32(hex.size() / 2);
    Modified = 0;
    ShownImage& shown = ShownImage::Document();
    shown.SetBackground(kBackground);
    shown.SetPixelSize(8 * bytesPerRow, height);
    Functions::RenderImage();
}

// X black, . white, - background, o any other colour.
QStringList dotsShown() {
    const ShownImage& shown = ShownImage::Document();
    QStringList rows;
    for (int y = 0; y < shown.PixelHeight(); ++y) {
        QString row;
        for (int x = 0; x < shown.PixelWidth(); ++x) {
            const qint32 colour = shown.Point(x, y);
            row += colour == kBlack        ? u'X'
                   : colour == kWhite      ? u'.'
                   : colour == kBackground ? u'-'
                                           : u'o';
        }
        rows << row;
    }
    return rows;
}

// The painted pixels are the colours Point reads, dot for dot.
bool paintedAsRead() {
    const ShownImage& shown = ShownImage::Document();
    const QImage& painted = shown.Painted();
    // Comparing sizes first keeps both the pixel and the Point calls below within the image.
    if (painted.size() != QSize(shown.PixelWidth(), shown.PixelHeight())) return false;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            if (painted.pixel(x, y) != RgbFromPacked(shown.Point(x, y))) return false;
    return true;
}

}  // namespace

// The document's image as shown, and the edits that read and write it, with no window at all.
class TestShownImage : public QObject {
    Q_OBJECT

private slots:
    // A failed check in init makes QTest skip the test itself, so no test here runs beside a main
    // window.
    void init() { QVERIFY(!frm_Dotwright::Instance()); }

    void showsWhatWasDrawn_data() {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<int>("height");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("whole rows")
            << "E080C0" << 3 << QStringList{"XXX.....", "X.......", "XX......"};
        // The third digit draws four dots of row 1. The other four have no data and keep the
        // background; they are not drawn white.
        QTest::newRow("short last row") << "FFF" << 2 << QStringList{"XXXXXXXX", "XXXX----"};
        QTest::newRow("rows the data never reaches")
            << "81" << 3 << QStringList{"X......X", "--------", "--------"};
        QTest::newRow("lower-case digit repeats") << "1a" << 1 << QStringList{"...XX.X."};
    }
    void showsWhatWasDrawn() {
        QFETCH(QString, hex);
        QFETCH(int, height);
        QFETCH(QStringList, rows);
        showAsRead(hex, 1, qint16(height));
        QCOMPARE(dotsShown(), rows);
        QVERIFY(paintedAsRead());
    }

    void keepsEveryColourSetAndWhatFitsASize() {
        showAsRead(QStringLiteral("F0"), 1, 1);
        ShownImage& shown = ShownImage::Document();
        shown.PSet(0, 0, 0x0000FF);
        shown.PSet(5, 0, kBlack);
        shown.PSet(8, 0, kBlack);  // outside: nothing happens
        QCOMPARE(shown.Point(0, 0), 0x0000FF);
        QCOMPARE(shown.Point(8, 0), kOutside);
        shown.SetPixelSize(10, 2);
        // The old dots stay at the top left and the added area takes the background. The extra
        // parentheses are needed because the macro would split its arguments at the comma inside
        // the braces.
        QCOMPARE(dotsShown(), (QStringList{"oXXX.X..--", "----------"}));
        QVERIFY(paintedAsRead());
        // Shrinking cuts off the right and the bottom and leaves the remaining dots in place.
        shown.SetPixelSize(3, 1);
        QCOMPARE(dotsShown(), QStringList{"oXX"});
        shown.Cls();
        QCOMPARE(dotsShown(), QStringList{"---"});
        QVERIFY(paintedAsRead());
    }

    // Each edit reads the dots as shown, background as white, and shows the dots it made.
    void editsWithoutAWindow_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("editedHex");
        QTest::addColumn<int>("editedWidth");
        QTest::newRow("rotate left") << "L" << "E080C0" << 3 << "000000000080A0E0" << 8;
        QTest::newRow("rotate right") << "R" << "E080C0" << 3 << "E0A0200000000000" << 8;
        QTest::newRow("rotate left, short last row as white")
            << "L" << "FFF" << 2 << "80808080C0C0C0C0" << 8;
        // Row 2 is 0030, with black dots at x = 10 and 11. The crop moves them to x = 0 and pads
        // the width of 2 to a byte, giving C0.
        QTest::newRow("automatic crop") << "C" << "000000000030" << 3 << "C0" << 8;
        // Halving the width keeps the even dots: AA55 has all its black dots of the left byte at
        // even places and those of the right byte at odd ones, so it becomes F0.
        QTest::newRow("resize to half") << "S" << "F00F0FF0AA55" << 3 << "C33CF0" << 8;
    }
    void editsWithoutAWindow() {
        QFETCH(QString, edit);
        QFETCH(QString, hex);
        QFETCH(int, height);
        QFETCH(QString, editedHex);
        QFETCH(int, editedWidth);
        // The crop and resize rows are written with 16 dots a row, the rotations with 8.
        const qint16 bytesPerRow = qint16(edit == u'C' || edit == u'S' ? 2 : 1);
        showAsRead(hex, bytesPerRow, qint16(height));
        if (edit == u'L') Functions::RotateLeft();
        else if (edit == u'R') Functions::RotateRight();
        else if (edit == u'C') Functions::AutoCrop();
        else Functions::ResizeImage(50, 100);
        using namespace VarGlobais;
        QCOMPARE(HexData, editedHex);
        QCOMPARE(ImageWidth, double(editedWidth));
        // Four dots a digit: 16 digits at a width of 8 are 64 / 8 = 8 rows.
        const qint16 editedHeight = qint16(editedHex.size() * 4 / editedWidth);
        QCOMPARE(ImageHeight, editedHeight);
        QCOMPARE(DataBytes, qint32(editedHex.size() / 2));
        QCOMPARE(FileLength, qint32(2 + 14 + 8 + editedHex.size()));
        QCOMPARE(Modified, qint16(1));
        QStringList rows;
        for (qint32 y = 0; y < editedHeight; ++y) {
            QString row;
            for (qint32 x = 0; x < editedWidth; ++x)
                row += DotIsBlack(editedHex, editedWidth, x, y) ? u'X' : u'.';
            rows << row;
        }
        // The expected rows hold only X and a full stop, so an edited image that still shows
        // background anywhere fails.
        QCOMPARE(dotsShown(), rows);
    }

    // Undone, an edit puts back the dots as they were shown, background and colours too.
    void undoPutsBackTheShownDots() {
        showAsRead(QStringLiteral("FFF"), 1, 2);
        // Changes the shown image but not HexData, so undo cannot restore this dot by drawing the
        // hex again.
        ShownImage::Document().PSet(1, 0, 0x00FF00);
        const QStringList shownBefore = dotsShown();
        const ShownState before = ShownState::Take();
        // The edit's label does not matter here: its new state is simply the black dots of the
        // same 8 x 2 area, with no turn made.
        DocumentEdit turn(QStringLiteral("Rotate Left"), before,
                          before.WithImage(ShownImage::Document().BlackDots(8, 2)));
        turn.redo();
        QCOMPARE(VarGlobais::Modified, qint16(1));
        QVERIFY(dotsShown() != shownBefore);
        turn.undo();
        QCOMPARE(dotsShown(), shownBefore);
        QCOMPARE(VarGlobais::HexData, QStringLiteral("FFF"));
        QVERIFY(DocumentSnapshot::Take() == before.Document);
    }

    // Undone and done again, an edit gives back its exact text and shows its dots, painted on
    // the background of the moment: the last row was never drawn and shows it.
    void undoAndRedoShowTheirDots_data() {
        QTest::addColumn<QSize>("kept");
        QTest::addColumn<bool>("newBackground");
        // One size ends inside the first byte, one inside the second, and one keeps the full 16 x
        // 4, including the row without data.
        for (const QSize kept : {QSize(5, 3), QSize(11, 2), QSize(16, 4)}) {
            const QByteArray size = QByteArray::number(kept.width()) + " x " +
                                    QByteArray::number(kept.height());
            QTest::newRow(size) << kept << false;
            QTest::newRow(size + ", background changed") << kept << true;
        }
    }
    void undoAndRedoShowTheirDots() {
        QFETCH(QSize, kept);
        QFETCH(bool, newBackground);
        // Six bytes at two a row are three rows, so the fourth of the four rows stays background.
        const QString read = QStringLiteral("A5F0C3E17B2D");
        showAsRead(read, 2, 4);
        ShownImage& shown = ShownImage::Document();
        QStringList readDots = dotsShown();
        QVERIFY(readDots.last().contains(u'-'));
        QVERIFY(paintedAsRead());
        const ShownState before = ShownState::Take();
        DocumentEdit edit(QStringLiteral("Crop"), before,
                          before.WithImage(shown.BlackDots(kept.width(), kept.height())));
        edit.redo();
        const QString doneHex = VarGlobais::HexData;
        const QStringList doneDots = dotsShown();
        QVERIFY(paintedAsRead());
        if (newBackground) {
            shown.SetBackground(0x654321);
            // dotsShown writes the new background as o. Only the read image needs this change: the
            // edited one has white where background was, so doneDots must hold under either
            // colour.
            readDots.replaceInStrings(QStringLiteral("-"), QStringLiteral("o"));
        }
        // The second round starts from what an undo and a redo left, not from the first run of the
        // edit.
        for (int time = 0; time < 2; ++time) {
            edit.undo();
            QCOMPARE(VarGlobais::HexData, read);
            QCOMPARE(dotsShown(), readDots);
            QVERIFY(paintedAsRead());
            edit.redo();
            QCOMPARE(VarGlobais::HexData, doneHex);
            QCOMPARE(dotsShown(), doneDots);
            QVERIFY(paintedAsRead());
        }
    }
};

QTEST_MAIN(TestShownImage)
#include "tst_shownimage.moc"
