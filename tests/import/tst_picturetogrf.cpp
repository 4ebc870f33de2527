/*
 * Checks how a picture turns into the graphic held in the VarGlobais globals: hex data, row size,
 * padded width, length and proposed names. PictureToGrf is tested on its own for the dots, with
 * ImageHeight set beforehand, and TransferPicture for the whole step, which also takes the names
 * from FilePath and marks the document modified. The tests share these globals, so init() puts
 * known old values there before each one.
 */
#include "support/GridSurface.h"
#include "support/HexDots.h"
#include "dotwright.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Black and white dots in a pattern that differs from row to row and column to column.
bool patternDot(int x, int y) { return (x * 7 + y * 3) % 5 < 2; }

// Dots that are not black get a colour that is neither black nor white, to show that it too comes
// out white. Row 0 of the pattern starts 10010 and row 1 starts 01001; a period of five does not
// line up with the eight dots of a byte.
GridSurface patternPicture(int width, int height) {
    GridSurface picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.PSet(x, y, patternDot(x, y) ? kBlack : qint32(0x3F7F1F));
    return picture;
}

// The expected row, written out dot by dot with its white padding.
QString expectedRow(int width, int y) {
    return HexOfDots(width, 1, [y](qint32 x, qint32) { return patternDot(x, y); });
}

// Row one is 10101010 11, padded to AA C0. Row two has its one black dot at x = 9, giving 00 40.
GridSurface myLogo() {
    GridSurface picture(10, 2);
    const char* const rows[] = {"BWBWBWBWBB", "WWWWWWWWWB"};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 10; ++x) picture.PSet(x, y, rows[y][x] == 'B' ? kBlack : kWhite);
    return picture;
}

}  // namespace

class TestPictureToGrf : public QObject {
    Q_OBJECT

private slots:
    void init();
    void transferOfTheWorkedExample();
    void everyWidthGivesWholeBytesPaddedWhite_data();
    void everyWidthGivesWholeBytesPaddedWhite();
    void onlyExactBlackIsADot();
    void proposedNames_data();
    void proposedNames();
    void largestPictureTransfersWhole();
};

// Values that a transfer has to replace: one it missed would show up as R:, OLD.GRF or FF in a
// comparison.
void TestPictureToGrf::init() {
    using namespace VarGlobais;
    FilePath = QStringLiteral("/pics/old.grf");
    DeviceCode = QStringLiteral("R:");
    InternalName = QStringLiteral("OLD.GRF");
    HexData = QStringLiteral("FF");
    Modified = 0;
    ConvertStatus = 0;
}

void TestPictureToGrf::transferOfTheWorkedExample() {
    using namespace VarGlobais;
    FilePath = QStringLiteral("/pics/my logo.bmp");
    Functions::TransferPicture(myLogo());
    QCOMPARE(FilePath, QStringLiteral("/pics/mylogo.grf"));
    QCOMPARE(InternalName, QStringLiteral("mylogo"));
    QCOMPARE(DeviceCode, QString());
    QCOMPARE(HexData, QStringLiteral("AAC00040"));
    QCOMPARE(DataBytes, 4);
    QCOMPARE(ImageHeight, qint16(2));
    QCOMPARE(ImageWidth, 16.0);
    QCOMPARE(BytesPerRow, qint16(2));
    // No device, 14 for the header, 6 for mylogo and 8 hex digits.
    QCOMPARE(FileLength, 28);
    QCOMPARE(Modified, qint16(1));
    QCOMPARE(ConvertStatus, qint16(1));
}

void TestPictureToGrf::everyWidthGivesWholeBytesPaddedWhite_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Widths 1 to 17 cross from one byte to two and to three. 593 is the narrowest width that
    // needs 75 bytes.
    for (int width = 1; width <= 17; ++width)
        QTest::addRow("%d x 3", width) << width << 3;
    QTest::newRow("600 x 2") << 600 << 2;
    QTest::newRow("593 x 1") << 593 << 1;
}

void TestPictureToGrf::everyWidthGivesWholeBytesPaddedWhite() {
    using namespace VarGlobais;
    QFETCH(int, width);
    QFETCH(int, height);
    ImageHeight = qint16(height);
    Functions::PictureToGrf(patternPicture(width, height));
    const int paddedWidth = (width + 7) / 8 * 8;
    QCOMPARE(ImageWidth, double(paddedWidth));
    QCOMPARE(BytesPerRow, qint16(paddedWidth / 8));
    QCOMPARE(DataBytes, BytesPerRow * height);
    QCOMPARE(HexData.size(), 2 * DataBytes);
    for (int y = 0; y < height; ++y)
        QCOMPARE(HexData.mid(y * BytesPerRow * 2, BytesPerRow * 2), expectedRow(width, y));
    QCOMPARE(FileLength, qint32(DeviceCode.size() + 14 + InternalName.size()) + 2 * DataBytes);
}

void TestPictureToGrf::onlyExactBlackIsADot() {
    using namespace VarGlobais;
    GridSurface picture(12, 1, kBlack);
    ImageHeight = 1;
    Functions::PictureToGrf(picture);
    QCOMPARE(HexData, QStringLiteral("FFF0"));
    QCOMPARE(BytesPerRow, qint16(2));
    // One bit set in the low, middle and high byte of the colour, then white. Clearing dots 0, 3,
    // 6 and 9 turns 1111 1111 1111 into 0110 1101 1011, so FFF0 becomes 6DB0.
    const qint32 nearBlack[] = {1, 256, 65536, kWhite};
    for (int x = 0; x < 4; ++x) picture.PSet(x * 3, 0, nearBlack[x]);
    Functions::PictureToGrf(picture);
    QCOMPARE(HexData, QStringLiteral("6DB0"));
}

void TestPictureToGrf::proposedNames_data() {
    QTest::addColumn<QString>("picturePath");
    QTest::addColumn<QString>("filePath");
    QTest::addColumn<QString>("internalName");
    QTest::newRow("blanks removed") << "/pics/my logo.bmp" << "/pics/mylogo.grf" << "mylogo";
    QTest::newRow("cut to eight") << "/pics/a very long name.jpeg" << "/pics/averylon.grf"
                                  << "averylon";
    QTest::newRow("no extension") << "/pics/photo" << "/pics/photo.grf" << "photo";
    // Removing the blank leaves an empty name, so Untitled steps in.
    QTest::newRow("nothing left") << "/pics/ .gif" << "/pics/Untitled.grf" << "Untitled";
    QTest::newRow("bitmap named grf") << "/pics/logo.grf" << "/pics/logo.grf" << "logo";
    QTest::newRow("root folder") << "/logo.bmp" << "/logo.grf" << "logo";
}

void TestPictureToGrf::proposedNames() {
    QFETCH(QString, picturePath);
    QFETCH(QString, filePath);
    QFETCH(QString, internalName);
    VarGlobais::FilePath = picturePath;
    Functions::TransferPicture(GridSurface(3, 1, kBlack));
    QCOMPARE(VarGlobais::FilePath, filePath);
    QCOMPARE(VarGlobais::InternalName, internalName);
    // The device code set in init() is emptied by the transfer, so 14, the name and the two digits
    // of one byte remain: 20 for logo.
    QCOMPARE(VarGlobais::FileLength, qint32(14 + internalName.size() + 2));
}

void TestPictureToGrf::largestPictureTransfersWhole() {
    using namespace VarGlobais;
    PictureBox picture;
    picture.SetPixelSize(600, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x) picture.PSet(x, y, patternDot(x, y) ? kBlack : kWhite);
    FilePath = QStringLiteral("/pics/big.bmp");
    Functions::TransferPicture(picture);
    // 600 dots fill 75 bytes without padding, so 600 rows give 45000 bytes at 150 digits a row.
    // The first and the last row show that neither end was cut.
    QCOMPARE(BytesPerRow, qint16(75));
    QCOMPARE(ImageWidth, 600.0);
    QCOMPARE(DataBytes, 45000);
    QCOMPARE(HexData.size(), 90000);
    QCOMPARE(HexData.left(150), expectedRow(600, 0));
    QCOMPARE(HexData.right(150), expectedRow(600, 599));
}

QTEST_MAIN(TestPictureToGrf)
#include "tst_picturetogrf.moc"
