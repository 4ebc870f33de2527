/*
 * Checks DotBits, which packs black and white dots into bytes, against plain rows of booleans
 * worked out the slow way. packed and plainDotsOf convert between the two, and plainHex packs the
 * plain rows by separate code, so a mistake in the class does not hide in the expected value. Most
 * results are compared twice: dot by dot, and as hex, which also shows the bits that pad a row to
 * whole bytes. Tests that read from a surface use TwoSurfaces, so that both ways of reading must
 * give the same dots.
 */
#include "dotwright.h"
#include "support/GridSurface.h"
#include "support/HexDots.h"

#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <vector>

namespace {

// The dots as plain rows of booleans, against which the packed form is checked.
using Plain = std::vector<std::vector<bool>>;

// All dots begin as false, which stands for white.
Plain whiteDots(qint32 width, qint32 height) {
    return Plain(size_t(height), std::vector<bool>(size_t(width)));
}

// The seed fixes the dots, so each run checks the same picture.
Plain randomDots(qint32 width, qint32 height, quint32 seed) {
    QRandomGenerator random(seed);
    Plain dots = whiteDots(width, height);
    for (auto& row : dots)
        for (size_t x = 0; x < row.size(); ++x) row[x] = random.bounded(2) == 1;
    return dots;
}

// The first row gives the width, so all rows must be equally long; with no rows the size is 0 by 0
// and dots[0] is not touched.
DotBits packed(const Plain& dots) {
    DotBits bits(dots.empty() ? 0 : qint32(dots[0].size()), qint32(dots.size()));
    for (qint32 y = 0; y < bits.Height(); ++y)
        for (qint32 x = 0; x < bits.Width(); ++x) bits.SetIfBlack(x, y, dots[size_t(y)][size_t(x)]);
    return bits;
}

// The dots packed by the written-out packing the program is checked against.
QString plainHex(const Plain& dots) {
    return HexOfDots(dots.empty() ? 0 : qint32(dots[0].size()), qint32(dots.size()),
                     [&dots](qint32 x, qint32 y) { return bool(dots[size_t(y)][size_t(x)]); });
}

// Reads only dots inside the width, so wrong padding bits do not show here; the comparisons of Hex
// are there for those.
Plain plainDotsOf(const DotBits& bits) {
    Plain dots = whiteDots(bits.Width(), bits.Height());
    for (qint32 y = 0; y < bits.Height(); ++y)
        for (qint32 x = 0; x < bits.Width(); ++x) dots[size_t(y)][size_t(x)] = bits.IsBlackAt(x, y);
    return dots;
}

// A picture box and an in-memory surface of the same size painted alike: the first lends its
// pixels to be read straight, the second is read through Point.
struct TwoSurfaces {
    // colourAt is asked once for each dot and the answer goes to both surfaces. Asking once per
    // surface would paint them differently when the colours come from a random generator.
    template <typename ColourAt>
    TwoSurfaces(QSize size, ColourAt colourAt) : grid(size.width(), size.height()) {
        box.SetPixelSize(size.width(), size.height());
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const qint32 colour = colourAt(x, y);
                box.PSet(x, y, colour);
                grid.PSet(x, y, colour);
            }
    }
    // The pointers lead to the members of this object and hold only as long as it lives.
    std::array<const Surface*, 2> Both() const { return {&box, &grid}; }

    PictureBox box;
    GridSurface grid;
};

// count columns from first, step apart.
QList<qint32> stepping(qint32 first, qint32 step, qint32 count) {
    QList<qint32> columns;
    for (qint32 index = 0; index < count; ++index) columns << first + index * step;
    return columns;
}

// Colours that are black, white, or one step from black in each of the three channels.
constexpr qint32 kColours[] = {kBlack, kWhite, 0x000001, 0x000100, 0x010000, kBlack};

}  // namespace

// Each operation gets sizes and positions on both sides of byte borders, since packed dots are
// easily lost or doubled there. The random pictures have fixed seeds.
class TestDotBits : public QObject {
    Q_OBJECT

private slots:
    // A copy shares the dots until one side writes; a write never shows through to the other.
    void copiesWriteApart_data() {
        // The number picks the case of the switch in copiesWriteApart.
        QTest::addColumn<int>("write");
        QTest::newRow("Set black") << 0;
        QTest::newRow("Set white") << 1;
        QTest::newRow("SetIfBlack") << 2;
        QTest::newRow("Fill") << 3;
        QTest::newRow("RowBytes") << 4;
    }
    void copiesWriteApart() {
        QFETCH(int, write);
        const Plain dots = randomDots(13, 5, 8);
        const DotBits original = packed(dots);
        // Runs once writing to the copy and once to the one it was copied from, as either side may
        // be the one that has to part from the shared dots.
        for (const bool writeTheCopy : {true, false}) {
            // This is a copy as well, so original, first and second all hold the same dots when
            // the write comes.
            DotBits first = original;
            DotBits second = first;
            QVERIFY(first == second);
            DotBits& written = writeTheCopy ? second : first;
            const DotBits& kept = writeTheCopy ? first : second;
            // Each write changes the dots: dot (2, 3), dot (0, 0) with all the others, or a
            // byte of row 3.
            const bool wasBlack = dots[3][2];
            switch (write) {
            case 0: written.Set(2, 3, !wasBlack); break;
            // The first Set may change nothing, but the second leaves the dot the opposite of what
            // it was, so the result differs from the kept side either way.
            case 1: written.Set(2, 3, false); written.Set(2, 3, !wasBlack); break;
            case 2: written.Fill(false); written.SetIfBlack(2, 3, true); break;
            // Filling with the opposite of dot (0, 0) is sure to change at least that dot.
            case 3: written.Fill(!original.IsBlackAt(0, 0)); break;
            // With 13 dots a row the first byte is all image and the padding lies in the second,
            // so flipping a bit here changes a dot.
            case 4: written.RowBytes(3)[0] ^= 0x04; break;
            }
            QVERIFY(!(written == kept));
            QVERIFY(plainDotsOf(kept) == dots);
            // The third holder of the dots must be untouched too, and the second pass of the loop
            // starts from it again.
            QVERIFY(kept == original);
        }
    }
    void readsWhatPointReads_data() {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSize>("surface");
        QTest::newRow("narrower than sixteen") << QSize(5, 3) << QSize(5, 3);
        QTest::newRow("sixteen and one") << QSize(17, 2) << QSize(17, 2);
        QTest::newRow("widest image") << QSize(600, 2) << QSize(600, 2);
        // Dots 21 to 39 and rows 3 and 4 lie outside the surface; what Point says there decides
        // what Read has to give.
        QTest::newRow("image past the surface") << QSize(40, 5) << QSize(21, 3);
        QTest::newRow("surface past the image") << QSize(35, 2) << QSize(48, 4);
    }
    void readsWhatPointReads() {
        QFETCH(QSize, image);
        QFETCH(QSize, surface);
        QRandomGenerator random(7);
        // The place of the dot is ignored: each call draws the next colour from the generator.
        const TwoSurfaces surfaces(surface, [&](int, int) {
            return kColours[random.bounded(int(std::size(kColours)))];
        });
        // Built from one Point call for each dot of the image, not of the surface, so it covers
        // the part that hangs over the edge.
        Plain expected = whiteDots(image.width(), image.height());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                expected[size_t(y)][size_t(x)] = IsBlackDot(surfaces.grid.Point(x, y));
        for (const Surface* read : surfaces.Both()) {
            const DotBits dots = DotBits::Read(*read, image.width(), image.height());
            QVERIFY(plainDotsOf(dots) == expected);
            QCOMPARE(dots.Hex(), plainHex(expected));
        }
    }

    void transposes_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("one dot") << QSize(1, 1);
        QTest::newRow("a byte by two") << QSize(8, 16);
        // Rows of 17 dots take three bytes with 7 bits of padding, and the transposed rows of 9
        // dots take two, again with 7.
        QTest::newRow("neither side whole bytes") << QSize(17, 9);
        QTest::newRow("one row") << QSize(13, 1);
        QTest::newRow("one column") << QSize(1, 11);
        QTest::newRow("larger") << QSize(100, 37);
    }
    void transposes() {
        QFETCH(QSize, size);
        const Plain dots = randomDots(size.width(), size.height(), 11);
        for (const DotBits::Rows order : {DotBits::Rows::TopDown, DotBits::Rows::BottomUp}) {
            // Width and height change places: the dot in column x, row y goes to column y, row x.
            Plain expected = whiteDots(size.height(), size.width());
            for (int y = 0; y < size.height(); ++y) {
                // BottomUp takes the source rows from the last to the first, so with 9 rows column
                // 0 of the result is row 8 of the image.
                const int source = order == DotBits::Rows::TopDown ? y : size.height() - 1 - y;
                for (int x = 0; x < size.width(); ++x)
                    expected[size_t(x)][size_t(y)] = dots[size_t(source)][size_t(x)];
            }
            const DotBits transposed = packed(dots).Transposed(order);
            QVERIFY(plainDotsOf(transposed) == expected);
            QCOMPARE(transposed.Hex(), plainHex(expected));
            // Hex can turn the order of rows as well, here of the transposed image: the last row
            // is written first while the dots within a row keep their order.
            const Plain upsideDown(expected.rbegin(), expected.rend());
            QCOMPARE(transposed.Hex(DotBits::Rows::BottomUp), plainHex(upsideDown));
        }
    }

    void findsBlackBounds_data() {
        QTest::addColumn<QStringList>("rows");  // X black, . white
        QTest::addColumn<QRect>("bounds");      // null when there is no black dot
        QTest::newRow("no black dot") << QStringList{"..........", ".........."} << QRect();
        QTest::newRow("one dot, top left") << QStringList{"X..", "..."} << QRect(0, 0, 1, 1);
        QTest::newRow("one dot, bottom right") << QStringList{"...", "..X"} << QRect(2, 1, 1, 1);
        // Columns 7 and 8 are neighbours in different bytes, so the bounds start at 7 and are 2
        // wide.
        QTest::newRow("last dot of a byte and first of the next")
            << QStringList{"................", ".......XX.......", "................"}
            << QRect(7, 1, 2, 1);
        QTest::newRow("outer dots in different rows")
            << QStringList{"..................", ".X................", "................X."}
            << QRect(1, 1, 16, 2);
        // The left edge moves from 6 to 4 within the first byte, so a search that stopped at the
        // first byte with a black dot would keep 6. The right edge goes from 8 to 11 to 16, giving
        // columns 4 to 16, a width of 13.
        QTest::newRow("later rows further out within the same bytes")
            << QStringList{"......X.X.........", "....X......X......", ".....X..........X."}
            << QRect(4, 0, 13, 3);
        QTest::newRow("a white row inside") << QStringList{"..X..", ".....", "X...."}
                                            << QRect(0, 0, 3, 3);
    }
    void findsBlackBounds() {
        QFETCH(QStringList, rows);
        QFETCH(QRect, bounds);
        Plain dots;
        for (const QString& row : rows) {
            dots.emplace_back();
            for (const QChar dot : row) dots.back().push_back(dot == u'X');
        }
        const std::optional<QRect> found = packed(dots).BlackBounds();
        // Compared before the value is used: a null rectangle in the table means that BlackBounds
        // must return nothing.
        QCOMPARE(found.has_value(), !bounds.isNull());
        if (found) QCOMPARE(*found, bounds);
    }

    void crops_data() {
        QTest::addColumn<QRect>("area");
        QTest::newRow("the whole image") << QRect(0, 0, 37, 11);
        // Columns 7 to 15: the first dot is the last of its byte, so each of the other dots has to
        // move to another place in its byte.
        QTest::newRow("from inside a byte") << QRect(7, 1, 9, 5);
        QTest::newRow("from a byte's start") << QRect(8, 0, 8, 3);
        QTest::newRow("to the right edge") << QRect(9, 2, 28, 9);
        QTest::newRow("the last dot") << QRect(36, 10, 1, 1);
    }
    void crops() {
        QFETCH(QRect, area);
        const Plain dots = randomDots(37, 11, 5);
        Plain expected;
        // QRect counts its right and bottom edges as inside, hence the <= for rows and the + 1
        // that makes the end iterator point past the last column.
        for (int y = area.top(); y <= area.bottom(); ++y)
            expected.emplace_back(dots[size_t(y)].begin() + area.left(),
                                  dots[size_t(y)].begin() + area.right() + 1);
        const DotBits cropped = packed(dots).Cropped(area);
        QVERIFY(plainDotsOf(cropped) == expected);
        // The area may end inside a byte, and the hex shows whether dots to the right of it were
        // left behind in the padding.
        QCOMPARE(cropped.Hex(), plainHex(expected));
    }

    void samples_data() {
        // Dot (x, y) of the result comes from column columns[x] and row rows[y] of the image, so
        // the two lists also set its size.
        QTest::addColumn<QList<qint32>>("columns");
        QTest::addColumn<QList<qint32>>("rows");
        QTest::newRow("every other dot") << stepping(0, 2, 12) << QList<qint32>{0, 2, 4, 6};
        // Row 6 is asked for twice and row 3 after it, so rows may repeat and go backwards.
        QTest::newRow("every other dot from an odd one")
            << stepping(1, 2, 20) << QList<qint32>{0, 6, 6, 3};
        QTest::newRow("every other dot up to the last")
            << stepping(0, 2, 21) << QList<qint32>{6, 5};
        QTest::newRow("every other dot ending at the last")
            << stepping(26, 2, 8) << QList<qint32>{5, 6};
        // The steps of two end at 30 and repeated columns follow, so the spacing of the first
        // columns does not hold for the whole list.
        QTest::newRow("every other dot, then each twice")
            << stepping(0, 2, 16) + QList<qint32>{31, 31, 32, 32, 33} << QList<qint32>{6, 1};
        QTest::newRow("every other dot past the edge") << stepping(24, 2, 11) << QList<qint32>{6};
        QTest::newRow("every other dot, seven of them") << stepping(3, 2, 7) << QList<qint32>{6};
        QTest::newRow("each dot twice")
            << QList<qint32>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10}
            << QList<qint32>{0, 0, 1, 2, 2, 3, 4, 4, 5, 6, 6};
        // Column 40 and row 6 are the last inside the 41 by 7 image, 41 and 7 the first outside.
        // The largest 32-bit number is there for arithmetic on a column that could overflow.
        QTest::newRow("outside the image") << QList<qint32>{-1, 40, 41, 5, 2147483647}
                                           << QList<qint32>{-1, 6, 7, 7, 3};
    }
    // Dots far apart: a reduction to a seventh, an eighth or a ninth reads each target byte's
    // dots from up to 64 dots or more of a row.
    void samplesFarApart_data() {
        QTest::addColumn<qint32>("first");
        QTest::addColumn<qint32>("step");
        for (const qint32 step : {7, 8, 9})
            for (const qint32 first : {0, 5, 7})
                QTest::addRow("from %d, %d apart", first, step) << first << step;
    }
    void samplesFarApart() {
        QFETCH(qint32, first);
        QFETCH(qint32, step);
        const Plain dots = randomDots(170, 3, 11);
        // Rounds up, so the columns go as far as the image does and no further: from 7, 9 apart,
        // there are 19, and the last is 7 + 18 * 9 = 169.
        const QList<qint32> columns = stepping(first, step, (170 - first + step - 1) / step);
        // The last row comes first and row 0 twice, so the rows cannot simply be copied in order.
        const QList<qint32> rows{2, 0, 0};
        Plain expected;
        for (const qint32 row : rows) {
            expected.emplace_back();
            for (const qint32 column : columns)
                expected.back().push_back(dots[size_t(row)][size_t(column)]);
        }
        QVERIFY(plainDotsOf(packed(dots).Sampled(columns, rows)) == expected);
    }
    void samples() {
        QFETCH(QList<qint32>, columns);
        QFETCH(QList<qint32>, rows);
        // 41 dots are five bytes and one dot, so the last column shares its byte with 7 bits of
        // padding.
        const QSize size(41, 7);
        QRandomGenerator random(3);
        using Colours = std::vector<std::vector<qint32>>;
        const std::vector<qint32> blackRow(size_t(size.width()), kBlack);
        Colours colours(size_t(size.height()), blackRow);
        for (auto& row : colours)
            for (qint32& colour : row) colour = kColours[random.bounded(int(std::size(kColours)))];
        // All black as well: there, any dot read from outside the image shows.
        const Colours allBlack(size_t(size.height()), blackRow);
        // Both pictures go through the same steps, each with its own expected dots and surfaces.
        for (const auto& picture : {colours, allBlack}) {
            Plain expected;
            for (const qint32 row : rows) {
                expected.emplace_back();
                // Any dot outside the image is expected white. The bounds are tested before the
                // picture is indexed, which keeps -1 from being used as an index.
                for (const qint32 column : columns)
                    expected.back().push_back(row >= 0 && row < size.height() && column >= 0 &&
                                              column < size.width() &&
                                              IsBlackDot(picture[size_t(row)][size_t(column)]));
            }
            const TwoSurfaces surfaces(size,
                                       [&](int x, int y) { return picture[size_t(y)][size_t(x)]; });
            for (const Surface* read : surfaces.Both()) {
                const DotBits sampled =
                    DotBits::Read(*read, size.width(), size.height()).Sampled(columns, rows);
                QVERIFY(plainDotsOf(sampled) == expected);
                QCOMPARE(sampled.Hex(), plainHex(expected));
            }
        }
    }
};

// The tests paint picture boxes, hence this main and not the one without a GUI.
QTEST_MAIN(TestDotBits)
#include "tst_dotbits.moc"
