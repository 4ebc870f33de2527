/*
 * Turns a black-and-white image a quarter left or right and checks where its dots land, how the
 * new width is padded to whole bytes and how the two sides swap. Each turn test puts up hex rows
 * with ShowDocument, turns them through Functions or a window button, and has VerifyShownImage
 * compare the outcome with hex worked out beforehand. The document lives in globals, so it must be
 * loaded before the turn. A new main window is made for each test row and destroyed after it.
 */
#include "support/ShownDocument.h"

#include <QAbstractButton>

#include <memory>

namespace {

// Eight white dots as two hex digits. A set bit is a black dot, the high bit leftmost, so 80 is
// one black dot at the left end.
const QString kWhiteByte = QStringLiteral("00");

// Repeats text, not rows: seven white bytes are seven rows of 8 dots, but a white row of 16 dots
// takes "0000".
QString times(qsizetype count, const QString& text) { return text.repeated(count); }

// "L" for a left turn, "R" for a right turn, in order.
void applyTurns(const QString& turns) {
    // Any character other than L turns right. Each turn works on the document the previous one
    // left.
    for (const QChar turn : turns)
        turn == u'L' ? Functions::RotateLeft() : Functions::RotateRight();
}

const auto topLeftQuarter = [](qint32 x, qint32 y) { return x < 300 && y < 300; };

// Dots with no symmetry: any dot put in the wrong place changes the image.
bool scattered(qint32 x, qint32 y) { return (x * 7 + y * y * 3 + x * y) % 11 < 4; }

}  // namespace

// QTest runs a _data slot before init, so the tables are built while no window exists and must not
// use m_window.
class tst_Rotation : public QObject {
    Q_OBJECT

private slots:
    // Runs before each data row, not just each test, so nothing a turn leaves on the window
    // reaches the next row.
    void init() { m_window = std::make_unique<frm_Dotwright>(); }
    void cleanup() { m_window.reset(); }

    void turnsLeft_data() { turnCases(); }
    void turnsLeft();
    void turnsRight_data() { turnCases(); }
    void turnsRight();
    void turnSequences_data();
    void turnSequences();
    void leavesImageWithoutRowsAlone();
    void turnsLargestImage_data();
    void turnsLargestImage();
    void buttonsTurn_data();
    void buttonsTurn();

private:
    static void turnCases();
    std::unique_ptr<frm_Dotwright> m_window;
};

// Each image with what a left turn and what a right turn make of it.
void tst_Rotation::turnCases() {
    // A row gives its values in the order of these columns and in exactly their types. QTest
    // rejects a plain int for a qint16 column, hence the casts in the rows.
    QTest::addColumn<QString>("hex");
    QTest::addColumn<qint16>("bytesPerRow");
    QTest::addColumn<qint16>("height");
    QTest::addColumn<QString>("leftHex");
    QTest::addColumn<qint32>("leftWidth");
    QTest::addColumn<QString>("rightHex");
    QTest::addColumn<qint32>("rightWidth");

    // After a left turn, new dot (x, y) is old dot (7 - y, x): the last row reads column 0
    // downwards, XXX or E0, and the row above it column 1, X.X or A0. After a right turn it is old
    // dot (y, 2 - x), so columns are read upwards. Both turns put the five pad dots on the right.
    QTest::newRow("8 x 3, five pad dots")
        << "E080C0" << qint16(1) << qint16(3) << "000000000080A0E0" << 8 << "E0A0200000000000" << 8;
    QTest::newRow("8 x 8, no padding")
        << "000000000080A0E0" << qint16(1) << qint16(8) << "0000000000030107" << 8
        << "E080C00000000000" << 8;
    QTest::newRow("8 x 16, new width is the old height")
        << "FF" + times(14, kWhiteByte) + "01" << qint16(1) << qint16(16)
        << "8001" + times(7, "8000") << 16 << times(7, "0001") + "8001" << 16;
    // Twelve rows make a width of 12, stored as 16, so the last digit of each new row is padding:
    // dot 11 is written 0010.
    QTest::newRow("8 x 12, four pad dots in a digit of their own")
        << "FF" + times(10, kWhiteByte) + "01" << qint16(1) << qint16(12)
        << "8010" + times(7, "8000") << 16 << times(7, "0010") + "8010" << 16;
    QTest::newRow("8 x 1, one dot")
        << "80" << qint16(1) << qint16(1) << times(7, kWhiteByte) + "80" << 8
        << "80" + times(7, kWhiteByte) << 8;
    QTest::newRow("16 x 1, both end dots")
        << "8001" << qint16(2) << qint16(1) << "80" + times(14, kWhiteByte) + "80" << 8
        << "80" + times(14, kWhiteByte) + "80" << 8;
    QTest::newRow("lower-case digits are hex digits")
        << "FaC0e0A0" << qint16(1) << qint16(4) << "0080008080B0E0F0" << 8 << "F070D01010001000"
        << 8;
    // Three digits fill row 0 and half of row 1. The dots without data turn white, so columns 7 to
    // 4 give 80 and columns 3 to 0 give C0.
    QTest::newRow("short last row's background is white")
        << "FFF" << qint16(1) << qint16(2) << "80808080C0C0C0C0" << 8 << "C0C0C0C040404040" << 8;

    const auto diagonal = [](qint32 x, qint32 y) { return x == y % 16; };
    QTest::newRow("16 x 600 to 600 x 16")
        << HexOfDots(16, 600, diagonal) << qint16(2) << qint16(600)
        << HexOfDots(600, 16, [](qint32 x, qint32 y) { return 15 - y == x % 16; }) << 600
        << HexOfDots(600, 16, [](qint32 x, qint32 y) { return y == (599 - x) % 16; }) << 600;
    QTest::newRow("200 x 136, scattered dots")
        << HexOfDots(200, 136, scattered) << qint16(25) << qint16(136)
        << HexOfDots(136, 200, [](qint32 x, qint32 y) { return scattered(199 - y, x); }) << 136
        << HexOfDots(136, 200, [](qint32 x, qint32 y) { return scattered(y, 135 - x); }) << 136;
}

void tst_Rotation::turnsLeft() {
    QFETCH(QString, hex);
    QFETCH(qint16, bytesPerRow);
    QFETCH(qint16, height);
    QFETCH(QString, leftHex);
    QFETCH(qint32, leftWidth);
    ShowDocument(hex, bytesPerRow, height);
    Functions::RotateLeft();
    VerifyShownImage(leftHex, leftWidth, qint16(8 * bytesPerRow));
}

void tst_Rotation::turnsRight() {
    QFETCH(QString, hex);
    QFETCH(qint16, bytesPerRow);
    QFETCH(qint16, height);
    QFETCH(QString, rightHex);
    QFETCH(qint32, rightWidth);
    ShowDocument(hex, bytesPerRow, height);
    Functions::RotateRight();
    VerifyShownImage(rightHex, rightWidth, qint16(8 * bytesPerRow));
}

void tst_Rotation::turnSequences_data() {
    QTest::addColumn<QString>("hex");
    QTest::addColumn<qint16>("bytesPerRow");
    QTest::addColumn<qint16>("height");
    QTest::addColumn<QString>("turns");
    QTest::addColumn<QString>("expectedHex");
    QTest::addColumn<qint32>("expectedWidth");
    QTest::addColumn<qint16>("expectedHeight");

    const QString threeRows = QStringLiteral("E080C0");
    const QString fiveRows = QStringLiteral("8001400000020000F00F");
    // The first turn pads three rows to a width of 8, always on the right, and later turns carry
    // that padding along as image. Undoing a left turn brings it below the rows, undoing a right
    // turn above them. So LLLL and LR end alike, as do RRRR and RL.
    QTest::newRow("8 x 3, four left: white rows below")
        << threeRows << qint16(1) << qint16(3) << "LLLL" << threeRows + times(5, kWhiteByte) << 8
        << qint16(8);
    QTest::newRow("8 x 3, four right: white rows above")
        << threeRows << qint16(1) << qint16(3) << "RRRR" << times(5, kWhiteByte) + threeRows << 8
        << qint16(8);
    QTest::newRow("8 x 3, right then left")
        << threeRows << qint16(1) << qint16(3) << "RL" << times(5, kWhiteByte) + threeRows << 8
        << qint16(8);
    QTest::newRow("8 x 3, left then right")
        << threeRows << qint16(1) << qint16(3) << "LR" << threeRows + times(5, kWhiteByte) << 8
        << qint16(8);
    QTest::newRow("16 x 5, four left")
        << fiveRows << qint16(2) << qint16(5) << "LLLL" << fiveRows + times(3, "0000") << 16
        << qint16(8);
    QTest::newRow("16 x 5, four right")
        << fiveRows << qint16(2) << qint16(5) << "RRRR" << times(3, "0000") + fiveRows << 16
        << qint16(8);
}

void tst_Rotation::turnSequences() {
    QFETCH(QString, hex);
    QFETCH(qint16, bytesPerRow);
    QFETCH(qint16, height);
    QFETCH(QString, turns);
    QFETCH(QString, expectedHex);
    QFETCH(qint32, expectedWidth);
    QFETCH(qint16, expectedHeight);
    ShowDocument(hex, bytesPerRow, height);
    applyTurns(turns);
    VerifyShownImage(expectedHex, expectedWidth, expectedHeight);
}

// A turn that went ahead would give 8 rows, the old width, and mark the document as modified. With
// no rows to turn, all three values must stay.
void tst_Rotation::leavesImageWithoutRowsAlone() {
    ShowDocument(QString(), 1, 0);
    Functions::RotateLeft();
    QCOMPARE(VarGlobais::BytesPerRow, qint16(1));
    QCOMPARE(VarGlobais::ImageHeight, qint16(0));
    QCOMPARE(VarGlobais::Modified, qint16(0));
}

void tst_Rotation::turnsLargestImage_data() {
    QTest::addColumn<QString>("turns");
    QTest::addColumn<QString>("expectedHex");
    const auto bottomLeftQuarter = [](qint32 x, qint32 y) { return x < 300 && y >= 300; };
    const auto topRightQuarter = [](qint32 x, qint32 y) { return x >= 300 && y < 300; };
    QTest::newRow("left") << "L" << HexOfDots(600, 600, bottomLeftQuarter);
    QTest::newRow("right") << "R" << HexOfDots(600, 600, topRightQuarter);
}

void tst_Rotation::turnsLargestImage() {
    QFETCH(QString, turns);
    QFETCH(QString, expectedHex);
    // 75 bytes a row times 600 rows is 45,000 bytes, more than a qint16 can count.
    ShowDocument(HexOfDots(600, 600, topLeftQuarter), 75, 600);
    applyTurns(turns);
    VerifyShownImage(expectedHex, 600, 600);
}

void tst_Rotation::buttonsTurn_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expectedHex");
    QTest::newRow("bt_RotLeft") << "bt_RotLeft" << "000000000080A0E0";
    QTest::newRow("bt_RotRight") << "bt_RotRight" << "E0A0200000000000";
}

void tst_Rotation::buttonsTurn() {
    QFETCH(QString, button);
    QFETCH(QString, expectedHex);
    ShowDocument(QStringLiteral("E080C0"), 1, 3);
    m_window->findChild<QAbstractButton*>(button)->click();
    VerifyShownImage(expectedHex, 8, 8);
    // The click returns after the turn is done, and by then the pointer must be the plain arrow.
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
}

QTEST_MAIN(tst_Rotation)
#include "tst_rotation.moc"
