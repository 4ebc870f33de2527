/*
 * Checks how a picture becomes black and white around a picked colour, which is plain arithmetic
 * on packed colour numbers rather than a distance between colours. One row of colours is painted
 * on a GridSurface, a PictureBox or a ShownPicture, goes through ConvertToBlackAndWhite() and is
 * read back as a list, so one table can check several kinds of surface. Other tests take the
 * band's bounds, the count of writes per pixel and the reading of a typed tolerance on their own.
 */
#include "support/GridSurface.h"
#include "dotwright.h"

#include <QTest>

#include <memory>

using Colours = QList<qint32>;

namespace {

// Red is the lowest byte and blue the highest, so neighbouring numbers need not look alike:
// packed(255, 0, 0) is 255 and packed(0, 1, 0) is 256.
constexpr qint32 packed(int red, int green, int blue) { return blue * 65536 + green * 256 + red; }

GridSurface rowOf(const Colours& colours) {
    GridSurface surface(int(colours.size()), 1);
    for (int x = 0; x < colours.size(); ++x) surface.PSet(x, 0, colours[x]);
    return surface;
}

// The same row on a picture box, whose pixels the conversion sets a row at a time.
std::unique_ptr<PictureBox> boxRowOf(const Colours& colours) {
    // Held by pointer because a widget cannot be copied or moved.
    auto box = std::make_unique<PictureBox>();
    box->SetPixelSize(int(colours.size()), 1);
    for (int x = 0; x < colours.size(); ++x) box->PSet(x, 0, colours[x]);
    return box;
}

// The same row on the converter's picture, which the conversion sets a row at a time.
ShownPicture pictureRowOf(const Colours& colours) {
    ShownPicture picture;
    picture.SetPixelSize(int(colours.size()), 1);
    for (int x = 0; x < colours.size(); ++x) picture.PSet(x, 0, colours[x]);
    return picture;
}

Colours rowColours(const Surface& surface) {
    Colours colours;
    for (int x = 0; x < surface.PixelWidth(); ++x) colours << surface.Point(x, 0);
    return colours;
}

}  // namespace

class TestColourProcessing : public QObject {
    Q_OBJECT

private slots:
    void bandBounds_data();
    void bandBounds();
    void conversion_data();
    void conversion();
    void conversionWithoutPickTurnsAllWhite();
    void conversionOfTheConverterPicture_data() { conversion_data(); }
    void conversionOfTheConverterPicture();
    void secondConversionTestsTheBlackAndWhitePixels_data();
    void secondConversionTestsTheBlackAndWhitePixels();
    void everyPixelOfEveryRowIsSetOnce();
    void toleranceFromText_data();
    void toleranceFromText();
    void convertingTheLargestPictureIsQuick();
};

void TestColourProcessing::bandBounds_data() {
    QTest::addColumn<qint32>("picked");
    QTest::addColumn<qint16>("tolerance");
    QTest::addColumn<double>("lower");
    QTest::addColumn<qint32>("upper");
    // The tolerance counts in thousandths of the picked number: 255 at 10 gives 255 - 2.55 =
    // 252.45 and 255 + 2.55 = 257.55. The lower bound stays a fraction, the upper is rounded to
    // 258.
    QTest::newRow("pure red, 10") << packed(255, 0, 0) << qint16(10) << 252.45 << 258;
    QTest::newRow("grey, 100") << packed(128, 128, 128) << qint16(100) << 7579353.6 << 9263654;
    QTest::newRow("white, 0") << packed(255, 255, 255) << qint16(0) << 16777215.0 << 16777215;
    QTest::newRow("black, 100") << kBlack << qint16(100) << 0.0 << 0;
    // 250 at 2 reaches up to 250.5 and rounds to 250, while 750 at 2 reaches 751.5 and rounds to
    // 752.
    QTest::newRow("upper half rounds down to even") << 250 << qint16(2) << 249.5 << 250;
    QTest::newRow("upper half rounds up to even") << 750 << qint16(2) << 748.5 << 752;
}

void TestColourProcessing::bandBounds() {
    QFETCH(qint32, picked);
    QFETCH(qint16, tolerance);
    QFETCH(double, lower);
    QFETCH(qint32, upper);
    const ColourBand band = BandAround(picked, tolerance);
    QCOMPARE(band.lower, lower);
    QCOMPARE(band.upper, upper);
}

void TestColourProcessing::conversion_data() {
    QTest::addColumn<qint32>("picked");
    QTest::addColumn<qint16>("tolerance");
    QTest::addColumn<Colours>("before");
    QTest::addColumn<Colours>("after");
    const qint32 B = kBlack;
    const qint32 W = kWhite;
    // The band is 252.45 to 258: packed(2, 1, 0) is 258 and just inside, while packed(255, 0, 1)
    // is 65791 and far out, though it looks the same red.
    QTest::newRow("pure red, 10: packed 253 to 258")
        << packed(255, 0, 0) << qint16(10)
        << Colours{252, packed(253, 0, 0), packed(255, 0, 0), packed(0, 1, 0), packed(2, 1, 0),
                   259, packed(255, 0, 1), B, W}
        << Colours{W, B, B, B, B, W, W, W, W};
    // In the band of 7579353.6 to 9263654, packed(255, 255, 115) is 7602175 and turns black, while
    // packed(0, 0, 115) is 7536640 and does not; packed(128, 128, 0) matches in red and green but
    // falls far below without its blue.
    QTest::newRow("grey, 100: the blue byte decides")
        << packed(128, 128, 128) << qint16(100)
        << Colours{packed(0, 0, 116), packed(255, 255, 140), packed(0, 88, 141),
                   packed(0, 255, 141), packed(0, 0, 115), packed(255, 255, 115),
                   packed(128, 128, 0)}
        << Colours{B, B, B, W, W, B, W};
    QTest::newRow("white, 0: only white")
        << W << qint16(0) << Colours{W, W - 1, packed(255, 255, 254), B}
        << Colours{B, W, W, W};
    // A share of zero is zero, so with black picked even a tolerance of 100 leaves a band of one
    // number.
    QTest::newRow("black, 100: only black")
        << B << qint16(100) << Colours{B, 1, packed(0, 0, 1), W} << Colours{B, W, W, W};
    QTest::newRow("tolerance 0: the exact colour")
        << packed(10, 20, 30) << qint16(0)
        << Colours{packed(10, 20, 30), packed(11, 20, 30), packed(9, 20, 30)}
        << Colours{B, W, W};
    QTest::newRow("nothing in the band")
        << packed(10, 20, 30) << qint16(0) << Colours{B, W, packed(1, 2, 3)}
        << Colours{W, W, W};
}

void TestColourProcessing::conversion() {
    QFETCH(qint32, picked);
    QFETCH(qint16, tolerance);
    QFETCH(Colours, before);
    QFETCH(Colours, after);
    GridSurface surface = rowOf(before);
    ConvertToBlackAndWhite(surface, picked, tolerance);
    QCOMPARE(rowColours(surface), after);
    const std::unique_ptr<PictureBox> box = boxRowOf(before);
    ConvertToBlackAndWhite(*box, picked, tolerance);
    QCOMPARE(rowColours(*box), after);
}

void TestColourProcessing::conversionWithoutPickTurnsAllWhite() {
    const Colours before{kBlack, kWhite, packed(255, 0, 0), 1};
    GridSurface surface = rowOf(before);
    // Without a pick there is no band for a pixel to be in, so black ones turn white too, whatever
    // room the tolerance would give.
    ConvertToBlackAndWhite(surface, std::nullopt, 100);
    QCOMPARE(rowColours(surface), Colours(4, kWhite));
    const std::unique_ptr<PictureBox> box = boxRowOf(before);
    ConvertToBlackAndWhite(*box, std::nullopt, 100);
    QCOMPARE(rowColours(*box), Colours(4, kWhite));
}

void TestColourProcessing::conversionOfTheConverterPicture() {
    QFETCH(qint32, picked);
    QFETCH(qint16, tolerance);
    QFETCH(Colours, before);
    QFETCH(Colours, after);
    ShownPicture picture = pictureRowOf(before);
    ConvertToBlackAndWhite(picture, picked, tolerance);
    QCOMPARE(rowColours(picture), after);
    // The picture now holds the result of the first conversion; one without a pick has to clear
    // its black pixels too.
    ConvertToBlackAndWhite(picture, std::nullopt, tolerance);
    QCOMPARE(rowColours(picture), Colours(before.size(), kWhite));
}

void TestColourProcessing::secondConversionTestsTheBlackAndWhitePixels_data() {
    QTest::addColumn<qint32>("picked");
    QTest::addColumn<Colours>("afterSecond");
    // The second pass works on the pixels left by the first. With red picked these are black,
    // white, white, none of them red; with white picked they are white, black, white, which then
    // swap.
    QTest::newRow("red: all white") << packed(255, 0, 0) << Colours(3, kWhite);
    QTest::newRow("white: black and white swap") << kWhite << Colours{kBlack, kWhite, kBlack};
}

void TestColourProcessing::secondConversionTestsTheBlackAndWhitePixels() {
    QFETCH(qint32, picked);
    QFETCH(Colours, afterSecond);
    const Colours before{packed(255, 0, 0), kWhite, packed(0, 255, 0)};
    GridSurface surface = rowOf(before);
    ConvertToBlackAndWhite(surface, picked, 0);
    ConvertToBlackAndWhite(surface, picked, 0);
    QCOMPARE(rowColours(surface), afterSecond);
    const std::unique_ptr<PictureBox> box = boxRowOf(before);
    ConvertToBlackAndWhite(*box, picked, 0);
    ConvertToBlackAndWhite(*box, picked, 0);
    QCOMPARE(rowColours(*box), afterSecond);
}

void TestColourProcessing::everyPixelOfEveryRowIsSetOnce() {
    GridSurface surface(5, 3, packed(1, 2, 3));
    // This write counts, the fill by the constructor does not; the conversion then adds one to
    // each pixel, even where the colour stays, so (4, 2) ends at 2.
    surface.PSet(4, 2, kBlack);
    ConvertToBlackAndWhite(surface, kBlack, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            QCOMPARE(surface.WritesAt(x, y), x == 4 && y == 2 ? 2 : 1);
            QCOMPARE(surface.Point(x, y), x == 4 && y == 2 ? kBlack : kWhite);
        }
}

void TestColourProcessing::toleranceFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tolerance");  // -1: refused
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("100") << "100" << 100;
    QTest::newRow("101") << "101" << -1;
    QTest::newRow("-1") << "-1" << -1;
    QTest::newRow("999") << "999" << -1;
    // A half is rounded to the even neighbour, a text without a leading number counts as 0, and
    // the refused rows are numbers outside 0 to 100.
    QTest::newRow("2.5 halves to even") << "2.5" << 2;
    QTest::newRow("1.5 halves to even") << "1.5" << 2;
    QTest::newRow("0.5 halves to even") << "0.5" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("no number") << "abc" << 0;
    QTest::newRow("number then text") << "50x" << 50;
    QTest::newRow("leading blank") << " 7" << 7;
}

void TestColourProcessing::toleranceFromText() {
    QFETCH(QString, text);
    QFETCH(int, tolerance);
    const std::optional<qint16> read = ToleranceFromText(text);
    QCOMPARE(read.has_value(), tolerance >= 0);
    if (read) QCOMPARE(int(*read), tolerance);
}

void TestColourProcessing::convertingTheLargestPictureIsQuick() {
    PictureBox picture;
    QImage colours(600, 600, QImage::Format_RGB32);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x) colours.setPixel(x, y, qRgb(x % 256, y % 256, 7));
    picture.SetAutoSize(true);
    picture.SetPicture(colours);
    ConvertToBlackAndWhite(picture, packed(5, 9, 7), 0);
    // Pixel (5, 9) holds packed(5, 9, 7), or 461061; its right neighbour is one higher and already
    // outside a band of tolerance 0.
    QCOMPARE(picture.Point(5, 9), kBlack);
    QCOMPARE(picture.Point(6, 9), kWhite);
}

QTEST_MAIN(TestColourProcessing)
#include "tst_colourprocessing.moc"
