/*
 * Checks ToneDots, which turns a picture into black and white dots by threshold, ordered pattern
 * or error diffusion, along with Luminance and Inverted. The rule functions work out the same
 * results a second time in a slow and plain way, and everyMethodFollowsItsRule compares the two
 * dot by dot. Other tests fix results that can be told beforehand: flat greys, black bars, clear
 * areas. Both sides meet as rows of text or as hex digits, and the digits also cover the padding.
 */
#include "dotwright.h"
#include "support/DotRows.h"
#include "support/HexDots.h"

#include <QColor>
#include <QImage>
#include <QTest>

#include <functional>
#include <vector>

// Lets a ToneMethod travel in a test data column and come back through QFETCH.
Q_DECLARE_METATYPE(ToneMethod)

namespace {

// The rules as a reader of them would write them: pixel by pixel through QImage::pixelColor,
// a whole grid of real values, every share of an error pushed with its own bounds test.

int ruleTone(const QImage& picture, int x, int y) {
    const QColor colour = picture.pixelColor(x, y);
    if (colour.alpha() < 128) return 255;
    // The weights add up to 1000, so a grey keeps its own value and white stays 255. The division
    // drops the fraction: (10, 20, 30) gives 18150 / 1000 = 18.
    return (299 * colour.red() + 587 * colour.green() + 114 * colour.blue()) / 1000;
}

using Grid = std::vector<std::vector<bool>>;

// Black is strictly below the level, so level 0 inks nothing, and at 255 pure white stays white.
Grid ruleThreshold(const QImage& picture, int level) {
    Grid black(size_t(picture.height()), std::vector<bool>(size_t(picture.width()), false));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) black[y][x] = ruleTone(picture, x, y) < level;
    return black;
}

// Cell n of the repeating 4 x 4 matrix inks tones below (n + 0.5) * 16, from 8 for cell 0 to 248
// for cell 15. So tone 0 is black and tone 255 white wherever it lies.
Grid ruleOrdered(const QImage& picture) {
    const int matrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    Grid black(size_t(picture.height()), std::vector<bool>(size_t(picture.width()), false));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            black[y][x] = ruleTone(picture, x, y) < (matrix[y % 4][x % 4] + 0.5) * 16;
    return black;
}

using Spread = std::function<void(std::vector<std::vector<double>>& values, int x, int y,
                                  double error)>;

// Visits the pixels row by row from the left, and spread adds its shares to pixels still to come,
// so a decision depends on those before it. The values are not clamped and can leave the range 0
// to 255.
Grid ruleDiffusion(const QImage& picture, const Spread& spread) {
    const int width = picture.width();
    const int height = picture.height();
    std::vector<std::vector<double>> values(size_t(height),
                                            std::vector<double>(size_t(width), 0.0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) values[y][x] = ruleTone(picture, x, y);
    Grid black(size_t(height), std::vector<bool>(size_t(width), false));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double newValue = values[y][x] < 128 ? 0 : 255;
            black[y][x] = newValue == 0;
            // The error is what the dot got wrong: 100 turned black passes on +100, 200 turned
            // white passes on -55.
            spread(values, x, y, values[y][x] - newValue);
        }
    return black;
}

// The shares add up to 16/16, so away from the edges the whole error moves on: 100 splits into
// 43.75 right, 18.75 below left, 31.25 below and 6.25 below right. Shares that would fall outside
// the picture are dropped.
Grid ruleFloydSteinberg(const QImage& picture) {
    const int width = picture.width();
    const int height = picture.height();
    return ruleDiffusion(picture, [=](auto& values, int x, int y, double error) {
        if (x + 1 < width) values[y][x + 1] += error * 7 / 16;
        if (y + 1 < height) {
            if (x > 0) values[y + 1][x - 1] += error * 3 / 16;
            values[y + 1][x] += error * 5 / 16;
            if (x + 1 < width) values[y + 1][x + 1] += error * 1 / 16;
        }
    });
}

// Six neighbours get an eighth each, so a quarter of the error goes nowhere: of 100, 75 is passed
// on in parts of 12.5. The shares reach two pixels right and two rows down, hence the further
// bounds tests.
Grid ruleAtkinson(const QImage& picture) {
    const int width = picture.width();
    const int height = picture.height();
    return ruleDiffusion(picture, [=](auto& values, int x, int y, double error) {
        const double eighth = error / 8;
        if (x + 1 < width) values[y][x + 1] += eighth;
        if (x + 2 < width) values[y][x + 2] += eighth;
        if (y + 1 < height) {
            if (x > 0) values[y + 1][x - 1] += eighth;
            values[y + 1][x] += eighth;
            if (x + 1 < width) values[y + 1][x + 1] += eighth;
        }
        if (y + 2 < height) values[y + 2][x] += eighth;
    });
}

Grid ruleDots(const QImage& picture, ToneMethod method, int level) {
    switch (method) {
    case ToneMethod::Threshold: return ruleThreshold(picture, level);
    case ToneMethod::FloydSteinberg: return ruleFloydSteinberg(picture);
    case ToneMethod::Atkinson: return ruleAtkinson(picture);
    case ToneMethod::Ordered: return ruleOrdered(picture);
    }
    return {};
}

QStringList rowsOf(const Grid& black) {
    const qint32 width = black.empty() ? 0 : qint32(black[0].size());
    return DotRows(width, qint32(black.size()), [&](qint32 x, qint32 y) { return black[y][x]; });
}

QStringList rowsOf(const DotBits& dots) { return DotRows(dots); }

QImage flat(int width, int height, QRgb colour) {
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

QImage greyField(int width, int height, int tone) {
    return flat(width, height, qRgb(tone, tone, tone));
}

// Smooth colour ramps with a speckle and a see-through corner: every tone, both halves of
// the alpha test, and rows and columns of every length modulo 4 and 8.
QImage photoLike(int width, int height) {
    QImage picture(width, height, QImage::Format_ARGB32);
    // A fixed seed and unsigned arithmetic that wraps make the same picture on every run.
    quint32 noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            // The shift comes before the mask: five bits, 0 to 31, moved to -16 to 15.
            const int speckle = int(noise >> 16 & 31) - 16;
            // A picture one dot wide would divide by zero without qMax.
            const int red = qBound(0, 255 * x / qMax(width - 1, 1) + speckle, 255);
            const int green = qBound(0, 255 * y / qMax(height - 1, 1) - speckle, 255);
            const int blue = (x * y) % 256;
            // Alpha runs 60, 80, 100, 120, 140, 160 over the corner's diagonals, so the limit of
            // 128 falls between x + y = 3 and x + y = 4.
            const int alpha = x + y < 6 ? 60 + 20 * (x + y) : 255;
            picture.setPixel(x, y, qRgba(red, green, blue, alpha));
        }
    return picture;
}

// Black bars on white, across and down, one to three dots wide.
QImage bars(int width, int height) {
    QImage picture = greyField(width, height, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x % 7 < 2 || y % 9 == 4 || (x / 3) % 5 == 0) picture.setPixel(x, y, qRgb(0, 0, 0));
    return picture;
}

double inkedShare(const DotBits& dots) {
    qint64 black = 0;
    for (qint32 y = 0; y < dots.Height(); ++y)
        for (qint32 x = 0; x < dots.Width(); ++x) black += dots.IsBlackAt(x, y);
    return double(black) / (qint64(dots.Width()) * dots.Height());
}

void addMethodColumns() {
    QTest::addColumn<ToneMethod>("method");
    QTest::addColumn<int>("level");
}

// Call addMethodColumns() first, since these rows fill its two columns.
void addEveryMethod(const char* subject) {
    const struct {
        const char* name;
        ToneMethod method;
    } methods[] = {
        {"threshold", ToneMethod::Threshold},
        {"floyd-steinberg", ToneMethod::FloydSteinberg},
        {"atkinson", ToneMethod::Atkinson},
        {"ordered", ToneMethod::Ordered},
    };
    for (const auto& row : methods)
        QTest::addRow("%s, %s", row.name, subject) << row.method << 128;
}

}  // namespace

class TestToneMethods : public QObject {
    Q_OBJECT

private slots:
    void luminance_data();
    void luminance();
    void thresholdPutsEachPixelOnItsSideOfTheLevel_data();
    void thresholdPutsEachPixelOnItsSideOfTheLevel();
    void orderedFlatGreysGiveTheirPatterns_data();
    void orderedFlatGreysGiveTheirPatterns();
    void floydSteinbergInksFlatGreys_data();
    void floydSteinbergInksFlatGreys();
    void everyMethodFollowsItsRule_data();
    void everyMethodFollowsItsRule();
    void blackBarsOnWhiteComeThroughUnchanged_data();
    void blackBarsOnWhiteComeThroughUnchanged();
    void transparentAreaIsWhite_data();
    void transparentAreaIsWhite();
    void invertTurnsEveryDotAndTwiceGivesItBack();
};

void TestToneMethods::luminance_data() {
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QRgb>("pixel");
    QTest::addColumn<int>("tone");
    const QImage::Format plain = QImage::Format_ARGB32;
    QTest::newRow("black") << plain << qRgb(0, 0, 0) << 0;
    QTest::newRow("white") << plain << qRgb(255, 255, 255) << 255;
    QTest::newRow("red, 76.245 truncated") << plain << qRgb(255, 0, 0) << 76;
    QTest::newRow("green, 149.685 truncated") << plain << qRgb(0, 255, 0) << 149;
    QTest::newRow("blue, 29.07 truncated") << plain << qRgb(0, 0, 255) << 29;
    QTest::newRow("mixed, 18.15 truncated") << plain << qRgb(10, 20, 30) << 18;
    QTest::newRow("near white, 254.999") << plain << qRgb(255, 255, 254) << 254;
    QTest::newRow("alpha 127 is white") << plain << qRgba(0, 0, 0, 127) << 255;
    QTest::newRow("alpha 128 keeps its colour") << plain << qRgba(0, 0, 0, 128) << 0;
    QTest::newRow("alpha 0 is white") << plain << qRgba(255, 0, 0, 0) << 255;
    // Red 100 at alpha 200 is stored as about 78. Read raw, that would give tone 23; scaled back
    // it gives 29.
    QTest::newRow("premultiplied, read by its colour")
        << QImage::Format_ARGB32_Premultiplied << qRgba(100, 0, 0, 200) << 29;
    QTest::newRow("opaque 32-bit") << QImage::Format_RGB32 << qRgb(10, 20, 30) << 18;
    QTest::newRow("8-bit grey") << QImage::Format_Grayscale8 << qRgb(77, 77, 77) << 77;
    QTest::newRow("indexed") << QImage::Format_Indexed8 << qRgb(0, 255, 0) << 149;
}

void TestToneMethods::luminance() {
    QFETCH(QImage::Format, format);
    QFETCH(QRgb, pixel);
    QFETCH(int, tone);
    // Three pixels across, because QImage pads 8-bit rows to four bytes: exactly six values show
    // that the padding is not taken along.
    const QImage picture = flat(3, 2, pixel).convertToFormat(format);
    const Luminance tones = Luminance::Of(picture);
    QCOMPARE(tones.Width, 3);
    QCOMPARE(tones.Height, 2);
    QCOMPARE(tones.Values, std::vector<quint8>(6, quint8(tone)));
}

void TestToneMethods::thresholdPutsEachPixelOnItsSideOfTheLevel_data() {
    QTest::addColumn<int>("level");
    for (const int level : {0, 1, 64, 127, 128, 129, 254, 255})
        QTest::addRow("level %d", level) << level;
}

void TestToneMethods::thresholdPutsEachPixelOnItsSideOfTheLevel() {
    QFETCH(int, level);
    // Row 0 holds each grey once from black to white and row 1 the same in reverse, so a tone is
    // judged at two places.
    QImage ramp(256, 2, QImage::Format_ARGB32);
    for (int x = 0; x < 256; ++x) {
        ramp.setPixel(x, 0, qRgb(x, x, x));
        ramp.setPixel(255 - x, 1, qRgb(x, x, x));
    }
    const DotBits dots = ToneDots(ramp, ToneMethod::Threshold, level);
    for (int tone = 0; tone < 256; ++tone) {
        QCOMPARE(dots.IsBlackAt(tone, 0), tone < level);
        QCOMPARE(dots.IsBlackAt(255 - tone, 1), tone < level);
    }
    QCOMPARE(inkedShare(dots), level / 256.0);
}

// Each pattern follows from the limits (n + 0.5) * 16. At tone 64, cells 0 to 3 have limits 8 to
// 56 and stay white, while the other twelve start at 72 and are black. At 247 only cell 15, with
// its 248, is black.
void TestToneMethods::orderedFlatGreysGiveTheirPatterns_data() {
    QTest::addColumn<int>("tone");
    QTest::addColumn<QStringList>("pattern");
    QTest::newRow("0, all black") << 0 << QStringList{"####", "####", "####", "####"};
    QTest::newRow("8") << 8 << QStringList{".###", "####", "####", "####"};
    QTest::newRow("64") << 64 << QStringList{".#.#", "####", ".#.#", "####"};
    QTest::newRow("128, a checkerboard") << 128 << QStringList{".#.#", "#.#.", ".#.#", "#.#."};
    QTest::newRow("192") << 192 << QStringList{"....", "#.#.", "....", "#.#."};
    QTest::newRow("247") << 247 << QStringList{"....", "....", "....", "#..."};
    QTest::newRow("248, all white") << 248 << QStringList{"....", "....", "....", "...."};
}

void TestToneMethods::orderedFlatGreysGiveTheirPatterns() {
    QFETCH(int, tone);
    QFETCH(QStringList, pattern);
    QStringList tiled;
    // Neither 11 nor 10 is a multiple of four, so the pattern is cut off at the right and the
    // bottom: three copies make 12 characters, of which 11 stay.
    for (int y = 0; y < 10; ++y) tiled << (pattern[y % 4].repeated(3)).left(11);
    QCOMPARE(rowsOf(ToneDots(greyField(11, 10, tone), ToneMethod::Ordered)), tiled);
}

void TestToneMethods::floydSteinbergInksFlatGreys_data() {
    QTest::addColumn<int>("tone");
    QTest::addColumn<double>("inked");
    QTest::newRow("Y 128, half") << 128 << 0.5;
    QTest::newRow("Y 64, three quarters") << 64 << 0.75;
    QTest::newRow("Y 192, a quarter") << 192 << 0.25;
}

void TestToneMethods::floydSteinbergInksFlatGreys() {
    QFETCH(int, tone);
    QFETCH(double, inked);
    const DotBits dots = ToneDots(greyField(200, 150, tone), ToneMethod::FloydSteinberg);
    const double share = inkedShare(dots);
    // Diffusion roughly keeps the average tone, so about 1 - tone / 255 of the dots are black:
    // 0.498 for 128. The margin of 0.01, or 300 of 30000 dots, takes up that difference and what
    // is lost at the edges.
    QVERIFY2(qAbs(share - inked) <= 0.01, qPrintable(QString::number(share)));
}

void TestToneMethods::everyMethodFollowsItsRule_data() {
    addMethodColumns();
    QTest::addColumn<QImage>("picture");
    // Sizes at the limits of the neighbour rules: a single pixel has nowhere to pass its error,
    // two columns leave no room for a share two to the right, and a width of 53 fills its last
    // byte only in part.
    const struct {
        const char* name;
        QImage picture;
    } pictures[] = {
        {"photo 53 x 41", photoLike(53, 41)},
        {"photo 8 x 8", photoLike(8, 8)},
        {"one pixel", flat(1, 1, qRgb(90, 90, 90))},
        {"one column", photoLike(1, 9)},
        {"one row", photoLike(9, 1)},
        {"two columns", photoLike(2, 7)},
    };
    const struct {
        const char* name;
        ToneMethod method;
        int level;
    } methods[] = {
        {"threshold 0", ToneMethod::Threshold, 0},
        {"threshold 100", ToneMethod::Threshold, 100},
        {"threshold 255", ToneMethod::Threshold, 255},
        {"floyd-steinberg", ToneMethod::FloydSteinberg, 128},
        {"atkinson", ToneMethod::Atkinson, 128},
        {"ordered", ToneMethod::Ordered, 128},
    };
    for (const auto& method : methods)
        for (const auto& picture : pictures)
            QTest::addRow("%s, %s", method.name, picture.name)
                << method.method << method.level << picture.picture;
}

void TestToneMethods::everyMethodFollowsItsRule() {
    QFETCH(ToneMethod, method);
    QFETCH(int, level);
    QFETCH(QImage, picture);
    const DotBits dots = ToneDots(picture, method, level);
    QCOMPARE(dots.Width(), picture.width());
    QCOMPARE(dots.Height(), picture.height());
    const Grid expected = ruleDots(picture, method, level);
    QCOMPARE(rowsOf(dots), rowsOf(expected));
    // The rows' padding past the width stays white.
    QCOMPARE(dots.Hex(), HexOfDots(picture.width(), picture.height(),
                                   [&](qint32 x, qint32 y) { return bool(expected[y][x]); }));
}

void TestToneMethods::blackBarsOnWhiteComeThroughUnchanged_data() {
    addMethodColumns();
    addEveryMethod("bars");
}

void TestToneMethods::blackBarsOnWhiteComeThroughUnchanged() {
    QFETCH(ToneMethod, method);
    QFETCH(int, level);
    // The tones are just 0 and 255: the diffusion errors are zero, and the ordered limits of 8 to
    // 248 lie between them. So one plain threshold gives the expected dots for the four methods.
    const QImage picture = bars(45, 30);
    QCOMPARE(rowsOf(ToneDots(picture, method, level)),
             rowsOf(ruleThreshold(picture, 128)));
}

void TestToneMethods::transparentAreaIsWhite_data() {
    addMethodColumns();
    addEveryMethod("clear black beside black");
}

void TestToneMethods::transparentAreaIsWhite() {
    QFETCH(ToneMethod, method);
    QFETCH(int, level);
    // The cleared pixels stay black in colour, so only the alpha test can make them white. They
    // span x 5 to 16 and y 3 to 8, the twelve dots in the middle of the expected rows.
    QImage picture = flat(24, 12, qRgb(0, 0, 0));
    for (int y = 3; y < 9; ++y)
        for (int x = 5; x < 17; ++x) picture.setPixel(x, y, qRgba(0, 0, 0, 0));
    QStringList expected;
    for (int y = 0; y < 12; ++y)
        expected << (y >= 3 && y < 9 ? QStringLiteral("#####............#######")
                                     : QStringLiteral("#").repeated(24));
    QCOMPARE(rowsOf(ToneDots(picture, method, level)), expected);
}

void TestToneMethods::invertTurnsEveryDotAndTwiceGivesItBack() {
    // 37 dots need five bytes with three dots to spare. Turning whole bytes would blacken those
    // three, which the expected hex keeps white.
    const DotBits dots = ToneDots(photoLike(37, 19), ToneMethod::FloydSteinberg);
    const DotBits inverted = Inverted(dots);
    QCOMPARE(inverted.Hex(), HexOfDots(37, 19, [&](qint32 x, qint32 y) {
                 return !dots.IsBlackAt(x, y);
             }));
    QCOMPARE(Inverted(inverted).Hex(), dots.Hex());
}

// Runs without a GUI application; QImage does not need one.
QTEST_GUILESS_MAIN(TestToneMethods)
#include "tst_tonemethods.moc"
