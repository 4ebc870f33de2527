/*
 * Checks the cropping of a picture to its black dots, by the window's command, by its button and
 * by the core function beneath. Each case puts hex rows into the shared document globals with
 * ShowDocument(), crops, and then compares the globals with what is expected: VerifyShownImage()
 * after a crop, documentState() taken before and after when the crop is refused. init() must have
 * made the window first, since the document is drawn in it. A recorder takes the place of message
 * boxes and notes the cursor at each one.
 */
#include "support/MessageRecorder.h"
#include "support/ShownDocument.h"

#include <QAbstractButton>

#include <memory>

namespace {

// Holds the same ten globals that ShowDocument() sets, so a refused crop that touches one of them
// shows up as a difference.
QVariantList documentState() {
    using namespace VarGlobais;
    return {FilePath,  DeviceCode,  InternalName, HexData,     DataBytes,
            FileLength, BytesPerRow, ImageWidth,   ImageHeight, Modified};
}

// Black in 300 x 300 dots from the top left. 300 is no multiple of 8, so a crop to it has to be
// padded to 304.
const auto topLeftQuarter = [](qint32 x, qint32 y) { return x < 300 && y < 300; };

}  // namespace

class tst_AutoCrop : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void crops_data();
    void crops();
    void refusesWithMessage_data();
    void refusesWithMessage();
    void refusesEmptyLargestImage();
    // The same rows serve both tests, which ties the core's refusal to the message the window
    // shows.
    void coreHandsBackItsRefusal_data() { refusesWithMessage_data(); }
    void coreHandsBackItsRefusal();
    void buttonCrops();

private:
    std::unique_ptr<frm_Dotwright> m_window;
    // Optional, so that each test gets a new recorder and cleanup() can end it before the window.
    std::optional<MessageRecorder> m_messages;
    QList<bool> m_hourglassShown;  // at each message
};

void tst_AutoCrop::init() {
    m_window = std::make_unique<frm_Dotwright>();
    m_hourglassShown.clear();
    m_messages.emplace();
    // The callback reads m_window, which is why cleanup() drops the recorder before the window.
    m_messages->WhenShown(
        [this] { m_hourglassShown << (m_window->cursor().shape() == Qt::WaitCursor); });
}

void tst_AutoCrop::cleanup() {
    m_messages.reset();
    m_window.reset();
}

void tst_AutoCrop::crops_data() {
    QTest::addColumn<QString>("hex");
    QTest::addColumn<qint16>("bytesPerRow");
    QTest::addColumn<qint16>("height");
    QTest::addColumn<QString>("expectedHex");
    QTest::addColumn<qint32>("expectedWidth");
    QTest::addColumn<qint16>("expectedHeight");

    QTest::newRow("dots at the left edge")
        << "000000000080A0E0" << qint16(1) << qint16(8) << "80A0E0" << 8 << qint16(3);
    // The leftmost black dot of the three rows is in column 5, from 07, so each row moves left by
    // 5: 03 becomes 60, 01 becomes 20 and 07 becomes E0.
    QTest::newRow("dots at the right edge move left")
        << "0000000000030107" << qint16(1) << qint16(8) << "6020E0" << 8 << qint16(3);
    // Seven columns remain and are padded back to eight, so the digits do not change; the document
    // is still marked modified and no message appears.
    QTest::newRow("only the last column white: same dots, still a crop")
        << "FE" << qint16(1) << qint16(1) << "FE" << 8 << qint16(1);
    QTest::newRow("single dot at the top left")
        << "80" << qint16(1) << qint16(1) << "80" << 8 << qint16(1);
    QTest::newRow("single dot in the last column")
        << "01" << qint16(1) << qint16(1) << "80" << 8 << qint16(1);
    QTest::newRow("single dot inside")
        << "0000" "0040" "0000" << qint16(2) << qint16(3) << "80" << 8 << qint16(1);
    // The dots are in column 5 of the first row and column 14 of the second. That makes 10
    // columns, padded to 16, with the second dot now in column 9: 8000 and 0040.
    QTest::newRow("across a byte boundary, padded to whole bytes")
        << "040000" "000200" << qint16(3) << qint16(2) << "80000040" << 16 << qint16(2);
    QTest::newRow("content exactly one byte wide")
        << "3FC0" << qint16(2) << qint16(1) << "FF" << 8 << qint16(1);
    // 1a has dots in columns 3, 4 and 6; moved left by 3 they read D0.
    QTest::newRow("lower-case digits are hex digits")
        << "1a" << qint16(1) << qint16(1) << "D0" << 8 << qint16(1);
    // Three digits for two rows of two: the missing last digit counts as white, so only the first
    // row has dots.
    QTest::newRow("short last row's background is white")
        << "0F0" << qint16(1) << qint16(2) << "F0" << 8 << qint16(1);
    QTest::newRow("600 x 600 to its top left quarter")
        << HexOfDots(600, 600, topLeftQuarter) << qint16(75) << qint16(600)
        << HexOfDots(304, 300, topLeftQuarter) << 304 << qint16(300);
    // The outermost black columns lie well inside, each beside other black columns.
    const auto inside = [](qint32 x, qint32 y) {
        // Left edge 70 and right edge 140 lie in different rows, so a crop that looked at one row
        // alone would miss one of them.
        return (y == 1 && (x == 70 || x == 75)) || (y == 3 && (x == 130 || x == 140)) ||
               (y == 2 && x == 100);
    };
    // Columns 70 to 140 make 71, padded to 72, and rows 1 to 3 remain. The expected picture is the
    // same pattern shifted by 70 and 1, with column 71 as white padding.
    QTest::newRow("200 x 5, edges deep inside")
        << HexOfDots(200, 5, inside) << qint16(25) << qint16(5)
        << HexOfDots(72, 3, [&](qint32 x, qint32 y) { return x < 71 && inside(x + 70, y + 1); })
        << 72 << qint16(3);
}

void tst_AutoCrop::crops() {
    QFETCH(QString, hex);
    QFETCH(qint16, bytesPerRow);
    QFETCH(qint16, height);
    QFETCH(QString, expectedHex);
    QFETCH(qint32, expectedWidth);
    QFETCH(qint16, expectedHeight);
    ShowDocument(hex, bytesPerRow, height);
    Functions::AutoCrop();
    QVERIFY(m_messages->Lines().isEmpty());
    VerifyShownImage(expectedHex, expectedWidth, expectedHeight);
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
}

void tst_AutoCrop::refusesWithMessage_data() {
    QTest::addColumn<QString>("hex");
    QTest::addColumn<qint16>("height");
    QTest::addColumn<QString>("prompt");

    const QString empty = QStringLiteral("This is an empty image.");
    const QString noNeed = QStringLiteral("No need to Automatic Crop.");
    QTest::newRow("no black dot") << "0000" << qint16(2) << empty;
    QTest::newRow("white dots and background") << "0" << qint16(1) << empty;
    QTest::newRow("black on all four edges") << "81FF81" << qint16(3) << noNeed;
    // The rows are 10, 81 and 08: the top and bottom edges are each touched by one dot inside the
    // row, the sides by the middle row. Nothing can be cut although the corners are white.
    QTest::newRow("all four edges, white corners") << "108108" << qint16(3) << noNeed;
}

void tst_AutoCrop::refusesWithMessage() {
    QFETCH(QString, hex);
    QFETCH(qint16, height);
    QFETCH(QString, prompt);
    ShowDocument(hex, 1, height);
    const QVariantList stateBefore = documentState();
    const QImage pictureBefore = m_window->GraphArea()->Image();
    const QString titleBefore = m_window->windowTitle();

    Functions::AutoCrop();

    QCOMPARE(m_messages->Lines(), QStringList{prompt + "|16|Automatic Crop"});
    // The message comes up while the wait cursor still shows, exactly once; the arrow is back when
    // the command returns.
    QCOMPARE(m_hourglassShown, QList<bool>{true});
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(documentState(), stateBefore);
    QCOMPARE(m_window->GraphArea()->Image(), pictureBefore);
    QCOMPARE(m_window->windowTitle(), titleBefore);
}

// The core's crop shows nothing itself: it hands back what the window shows.
void tst_AutoCrop::coreHandsBackItsRefusal() {
    QFETCH(QString, hex);
    QFETCH(qint16, height);
    QFETCH(QString, prompt);
    ShowDocument(hex, 1, height);
    const QVariantList stateBefore = documentState();

    // Leaves the showing to its caller: the refusal carries the text, style and title that the
    // window's command puts in its message.
    const std::optional<Refusal> refused = Functions::CropToBlackDots();

    QVERIFY(refused);
    QCOMPARE(refused->Text, prompt);
    QCOMPARE(refused->Style, 16);
    QCOMPARE(refused->Title, QStringLiteral("Automatic Crop"));
    QCOMPARE(m_messages->Lines(), QStringList());
    QCOMPARE(documentState(), stateBefore);
}

void tst_AutoCrop::refusesEmptyLargestImage() {
    // 600 rows of 75 bytes, two digits each, make 90000 digits, all white, so every dot has to be
    // searched before the refusal.
    ShowDocument(QString(90000, u'0'), 75, 600);
    Functions::AutoCrop();
    QCOMPARE(m_messages->Lines().size(), 1);
}

void tst_AutoCrop::buttonCrops() {
    ShowDocument(QStringLiteral("000000000080A0E0"), 1, 8);
    // Goes through the button, so a lost connection to the crop would fail here even if the tests
    // that call the function directly pass.
    m_window->findChild<QAbstractButton*>(QStringLiteral("bt_Crop"))->click();
    VerifyShownImage(QStringLiteral("80A0E0"), 8, 3);
}

QTEST_MAIN(tst_AutoCrop)
#include "tst_autocrop.moc"
