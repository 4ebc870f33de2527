/*
 * Holds the image operations to time limits at 600 x 600 dots. Each test gives FastestMs one step
 * that sets up the input and one that runs the operation, then checks the result before the time,
 * so a quick but wrong answer fails too. The results are checked even in builds where VERIFY_QUICK
 * lets any time pass.
 */
#include "dotwright.h"
#include "support/MessageRecorder.h"
#include "support/ShownDocument.h"
#include "support/SpeedCheck.h"

#include <QRandomGenerator>
#include <QtTest>

#include <memory>

namespace {

// Red sits in the low byte: packed(5, 9, 7) is 7 * 65536 + 9 * 256 + 5 = 461061.
constexpr qint32 packed(int red, int green, int blue) { return blue * 65536 + green * 256 + red; }

// Black in one corner only, so a quarter turn either way has to change the digits.
const auto topLeftQuarter = [](qint32 x, qint32 y) { return x < 300 && y < 300; };

}  // namespace

// The operations on a 600 x 600 image, each well within the time a user waits for a click.
class TestSpeed : public QObject {
    Q_OBJECT

private slots:
    void init() { m_window = std::make_unique<frm_Dotwright>(); }
    // Destroys the window before the next init() builds another, so two never exist at once.
    void cleanup() { m_window.reset(); }

    void turnsLargestImageQuickly_data() {
        QTest::addColumn<bool>("left");
        QTest::newRow("left") << true;
        QTest::newRow("right") << false;
    }
    void turnsLargestImageQuickly() {
        QFETCH(bool, left);
        const QString quarter = HexOfDots(600, 600, topLeftQuarter);
        const qint64 elapsed =
            FastestMs([&] { ShowDocument(quarter, 75, 600); },
                      [&] { left ? Functions::RotateLeft() : Functions::RotateRight(); });
        QCOMPARE(VarGlobais::Modified, qint16(1));
        QVERIFY(VarGlobais::HexData != quarter);
        VERIFY_QUICK(elapsed, 50);
    }

    void cropsLargestImageQuickly() {
        const MessageRecorder messages;
        const qint64 elapsed =
            FastestMs([] { ShowDocument(HexOfDots(600, 600, topLeftQuarter), 75, 600); },
                      [] { Functions::AutoCrop(); });
        QCOMPARE(messages.Lines(), QStringList());
        // The 300 black columns need 37.5 bytes, rounded up to 38, and 38 * 8 = 304.
        QCOMPARE(VarGlobais::ImageWidth, 304.0);
        VERIFY_QUICK(elapsed, 50);
    }

    void refusesEmptyLargestImageQuickly() {
        const MessageRecorder messages;
        // 600 * 600 dots at four a digit make 90000 digits, all white.
        const qint64 elapsed = FastestMs([] { ShowDocument(QString(90000, u'0'), 75, 600); },
                                         [] { Functions::AutoCrop(); });
        // The recorder is not cleared between runs, so this count depends on how often FastestMs
        // repeats the operation.
        QCOMPARE(messages.Lines().size(), 5);
        VERIFY_QUICK(elapsed, 50);
    }

    void fullSizeGivesShownDotsBackQuickly() {
        QString hex;
        // The fixed seed gives the same digits each time, so a failure can be repeated.
        QRandomGenerator random(600);
        for (int digit = 0; digit < 90000; ++digit)
            hex += QChar(u"0123456789ABCDEF"[random.bounded(16)]);
        // With no height given, ShowDocument works it out as 90000 / (2 * 75) = 600 rows.
        const qint64 elapsed = FastestMs([&] { ShowDocument(hex, 75); },
                                         [] { Functions::ResizeImage(100, 100); });
        QCOMPARE(VarGlobais::HexData, hex);
        QCOMPARE(VarGlobais::ResizeDone, qint16(1));
        VERIFY_QUICK(elapsed, 50);
    }

    void largestPictureIsQuick() {
        PictureBox picture;
        picture.SetPixelSize(600, 600);
        // Mixes the colours along each row: x = 0 to 3 in row 0 give 0, 2, 4 and 1, so black,
        // white, white, black.
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 600; ++x)
                picture.PSet(x, y, (x * 7 + y * 3) % 5 < 2 ? kBlack : kWhite);
        const qint64 elapsed =
            FastestMs([] { VarGlobais::FilePath = QStringLiteral("/pics/big.bmp"); },
                      [&] { Functions::TransferPicture(picture); });
        QCOMPARE(VarGlobais::HexData.size(), 90000);
        VERIFY_QUICK(elapsed, 100);
    }

    void convertingTheLargestPictureIsQuick() {
        QImage colours(600, 600, QImage::Format_RGB32);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 600; ++x) colours.setPixel(x, y, qRgb(x % 256, y % 256, 7));
        PictureBox picture;
        picture.SetAutoSize(true);
        // The conversion changes the picture itself, so the colours are loaded again before each
        // run.
        const qint64 elapsed =
            FastestMs([&] { picture.SetPicture(colours); },
                      [&] { ConvertToBlackAndWhite(picture, packed(5, 9, 7), 0); });
        // Pixel (5, 9) has exactly the colour passed in, while its neighbour differs by one in red
        // and must turn white.
        QCOMPARE(picture.Point(5, 9), kBlack);
        QCOMPARE(picture.Point(6, 9), kWhite);
        VERIFY_QUICK(elapsed, 100);
    }

private:
    std::unique_ptr<frm_Dotwright> m_window;
};

QTEST_MAIN(TestSpeed)
#include "tst_speed.moc"
