/*
 * Checks percentage resizing of a one-bit picture at three levels: turning typed percentages into
 * a new size, sampling dots for that size, and replacing the shown document with the result. The
 * first two levels work on values and on a picture box of their own. The document tests go through
 * the global state in VarGlobais, so each of them shows its own source document before calling the
 * code under test, and then reads the globals or the recorded messages.
 */
#include "support/MessageRecorder.h"
#include "support/ShownDocument.h"

#include <QRandomGenerator>
#include <QtTest>

#include <memory>

namespace {

// The picture that hex draws, without a main window.
std::unique_ptr<PictureBox> Picture(const QString& hex, qint16 bytesPerRow) {
    // Two hex digits make a byte and a byte makes eight dots, so 12 digits at 2 bytes per row give
    // 16 x 3. The integer division drops an incomplete last row, and bytesPerRow must not be zero.
    auto picture = std::make_unique<PictureBox>();
    picture->SetPixelSize(8 * bytesPerRow, int(hex.size() / (2 * bytesPerRow)));
    DrawHexRows(*picture, hex, bytesPerRow);
    return picture;
}

}  // namespace

// Qt Test runs each private slot as a test and feeds it from the slot of the same name ending in
// _data. A renamed test must therefore keep its data slot in step, and QFETCH names must match the
// column names.
class tst_ResizeImage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void newSize_data();
    void newSize();
    void sampling_data();
    void sampling();
    void resizeReplacesDocument_data();
    void resizeReplacesDocument();
    void everyWidthRemainderPadsToWholeBytes_data();
    void everyWidthRemainderPadsToWholeBytes();
    void fullSizeGivesShownDotsBack();
    void refusalTellsTheUser_data();
    void refusalTellsTheUser();

private:
    // One window serves all the tests, so document state carries over from one test to the next
    // unless a test shows a document again.
    std::unique_ptr<frm_Dotwright> m_mainWindow;
};

// Qt Test calls this once before the first test, so the window exists by the time a document is
// shown.
void tst_ResizeImage::initTestCase() { m_mainWindow = std::make_unique<frm_Dotwright>(); }

void tst_ResizeImage::newSize_data() {
    QTest::addColumn<QString>("widthText");
    QTest::addColumn<QString>("heightText");
    QTest::addColumn<double>("imageWidth");
    QTest::addColumn<double>("imageHeight");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("valid");
    // Valid and allowed are separate answers: 601 dots is a valid size but over the limit of 600,
    // while a size below one dot is neither.
    QTest::addColumn<bool>("allowed");
    QTest::newRow("half wide, twice high") << "50"
                                           << "200" << 16.0 << 3.0 << 8.0 << 6.0 << true << true;
    // 33 % of 16 is 5.28 and 33 % of 10 is 3.3; both fractions are dropped.
    QTest::newRow("rounded down") << "33"
                                  << "33" << 16.0 << 10.0 << 5.0 << 3.0 << true << true;
    QTest::newRow("decimal point") << "2.5"
                                   << "100" << 200.0 << 3.0 << 5.0 << 3.0 << true << true;
    QTest::newRow("comma ends the number") << "1,5"
                                           << "100" << 200.0 << 3.0 << 2.0 << 3.0 << true << true;
    QTest::newRow("letter ends the number") << "5a"
                                            << "100" << 200.0 << 3.0 << 10.0 << 3.0 << true << true;
    // &H32 and &O62 both stand for 50, so each halves its side.
    QTest::newRow("hexadecimal") << "&H32"
                                 << "100" << 16.0 << 3.0 << 8.0 << 3.0 << true << true;
    QTest::newRow("octal") << "100"
                           << "&O62" << 16.0 << 4.0 << 16.0 << 2.0 << true << true;
    QTest::newRow("600 wide") << "500"
                              << "100" << 120.0 << 3.0 << 600.0 << 3.0 << true << true;
    QTest::newRow("601 wide") << "501"
                              << "100" << 120.0 << 3.0 << 601.0 << 3.0 << true << false;
    QTest::newRow("600 high") << "100"
                              << "600" << 8.0 << 100.0 << 8.0 << 600.0 << true << true;
    QTest::newRow("601 high") << "100"
                              << "601" << 8.0 << 100.0 << 8.0 << 601.0 << true << false;
    // 9e9 % of 3 rows is 270000000, which must come back as a number marked not allowed rather
    // than overflow a small integer.
    QTest::newRow("height beyond 16 bits")
        << "100"
        << "9e9" << 16.0 << 3.0 << 16.0 << 270000000.0 << true << false;
    QTest::newRow("width far too large")
        << "9e9"
        << "100" << 16.0 << 3.0 << 1440000000.0 << 3.0 << true << false;
    QTest::newRow("width of no dots") << "1"
                                      << "100" << 16.0 << 3.0 << 0.0 << 3.0 << false << false;
    QTest::newRow("height of no rows") << "100"
                                       << "20" << 16.0 << 3.0 << 16.0 << 0.0 << false << false;
    QTest::newRow("empty width") << ""
                                 << "100" << 16.0 << 3.0 << 0.0 << 3.0 << false << false;
    QTest::newRow("no number") << "a"
                               << "100" << 16.0 << 3.0 << 0.0 << 3.0 << false << false;
    QTest::newRow("zero height") << "100"
                                 << "0" << 16.0 << 3.0 << 16.0 << 0.0 << false << false;
    // Rounding goes down, not towards zero: -5 % of 16 is -0.8 and becomes -1, and in the next row
    // -1.5 becomes -2.
    QTest::newRow("negative width") << "-5"
                                    << "100" << 16.0 << 3.0 << -1.0 << 3.0 << false << false;
    QTest::newRow("negative height") << "100"
                                     << "-5" << 16.0 << 30.0 << 16.0 << -2.0 << false << false;
}

void tst_ResizeImage::newSize() {
    QFETCH(QString, widthText);
    QFETCH(QString, heightText);
    QFETCH(double, imageWidth);
    QFETCH(double, imageHeight);
    const Functions::NewSize size =
        Functions::NewSizeFor(Numbers::LeadingNumber(widthText), Numbers::LeadingNumber(heightText),
                              imageWidth, imageHeight);
    QTEST(size.Width, "width");
    QTEST(size.Height, "height");
    QTEST(size.Valid, "valid");
    QTEST(size.Allowed(), "allowed");
}

void tst_ResizeImage::sampling_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("bytesPerRow");
    QTest::addColumn<double>("widthPercent");
    QTest::addColumn<double>("heightPercent");
    QTest::addColumn<int>("newWidth");
    QTest::addColumn<int>("newHeight");
    QTest::addColumn<QString>("hex");
    // At 50 % every second column is read: F00F gives 11000011, which is C3.
    QTest::newRow("half wide, twice high")
        << "F00F0FF0AA55" << 2 << 50.0 << 200.0 << 8 << 6 << "C3C33CF0F0F0";
    // Columns 0, 4, 8 and 12 of F00F give 1001; the rest of the byte is filled with white zeros,
    // hence 90.
    QTest::newRow("quarter, four white pad dots") << "F00F" << 2 << 25.0 << 100.0 << 4 << 1 << "90";
    QTest::newRow("quarter, two white pad dots")
        << "F00FF0" << 3 << 25.0 << 100.0 << 6 << 1 << "98";
    // The last new row maps to 3 / 2 = 1.5, which rounds to row 2. The source has only rows 0 and
    // 1, so the result is white.
    QTest::newRow("row below the picture is white")
        << "FFFF" << 1 << 100.0 << 200.0 << 8 << 4 << "FFFFFF00";
    // Row positions that end in a half go to the even neighbour: 0.5 to 0, 1.5 to 2, 2.5 to 2. New
    // row 11 maps to 5.5, so to row 6 below the picture, which gives the final 00.
    QTest::newRow("200 % repeats rows 0 0 1 2 2 2 3 4 4 4 5")
        << "010204081020" << 1 << 100.0 << 200.0 << 8 << 12 << "010102040404081010102000";
    // 21 / 0.56 is 37.5 on paper, and a tie would go to the even row 38, which is white. The
    // expected FF pins row 37, so rewriting the arithmetic in an equivalent form can break this
    // case.
    QTest::newRow("56 %: row 21 takes source row 37")
        << RepeatedRows(QStringList(37, QStringLiteral("00")) << "FF"
                                                              << "00"
                                                              << "00",
                        1)
        << 1 << 100.0 << 56.0 << 8 << 22 << QString(QStringLiteral("00").repeated(21) + "FF");
    // The only black dot is in column 25, and new column 14 maps to 14 / 0.56 = 25. A quotient a
    // hair too small, cut to 24, would lose the dot.
    QTest::newRow("column handed over in single precision")
        << "00000040" << 4 << 56.0 << 100.0 << 17 << 1 << "000200";
    // Columns are cut down, unlike rows: new columns 14 and 15 map to 7 and 7.5 and both read
    // column 7, giving 0003.
    QTest::newRow("fractional columns read the pixel that holds them")
        << "01" << 1 << 200.0 << 100.0 << 16 << 1 << "0003";
    QTest::newRow("shown dots, not the text, in upper case")
        << "1a" << 1 << 100.0 << 100.0 << 8 << 1 << "1A";
}

void tst_ResizeImage::sampling() {
    QFETCH(QString, source);
    QFETCH(int, bytesPerRow);
    QFETCH(double, widthPercent);
    QFETCH(double, heightPercent);
    QFETCH(int, newWidth);
    QFETCH(int, newHeight);
    const auto picture = Picture(source, qint16(bytesPerRow));
    // The dots are read back from the drawn picture, so the case of the source text cannot reach
    // the result.
    const DotBits dots = DotBits::Read(*picture, picture->PixelWidth(), picture->PixelHeight());
    QTEST(Functions::SampleResized(dots, widthPercent, heightPercent, newWidth, newHeight).Hex(),
          "hex");
}

void tst_ResizeImage::resizeReplacesDocument_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("sourceBytesPerRow");
    QTest::addColumn<QString>("device");
    QTest::addColumn<double>("widthPercent");
    QTest::addColumn<double>("heightPercent");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<int>("bytesPerRow");
    QTest::addColumn<int>("height");
    // The expected length is the digits of the new data plus the device text plus 22: 12 + 2 + 22
    // = 36 in the first row, 2 + 0 + 22 = 24 in the second.
    QTest::addColumn<int>("fileLength");
    QTest::newRow("half wide, twice high")
        << "F00F0FF0AA55" << 2 << "R:" << 50.0 << 200.0 << "C3C33CF0F0F0" << 1 << 6 << 36;
    QTest::newRow("no device") << "F00F" << 2 << "" << 25.0 << 100.0 << "90" << 1 << 1 << 24;
    QTest::newRow("wider") << "F0" << 1 << "B:" << 150.0 << 100.0 << "FC00" << 2 << 1 << 28;
}

void tst_ResizeImage::resizeReplacesDocument() {
    QFETCH(QString, source);
    QFETCH(int, sourceBytesPerRow);
    QFETCH(QString, device);
    QFETCH(double, widthPercent);
    QFETCH(double, heightPercent);
    QFETCH(QString, hex);
    QFETCH(int, bytesPerRow);
    QFETCH(int, height);
    QFETCH(int, fileLength);
    ShowDocument(source, qint16(sourceBytesPerRow), std::nullopt, {.device = device});
    Functions::ResizeImage(widthPercent, heightPercent);
    using namespace VarGlobais;
    QCOMPARE(HexData, hex);
    QCOMPARE(DataBytes, hex.size() / 2);
    QCOMPARE(BytesPerRow, bytesPerRow);
    // The stored width counts the padding: 150 % of 8 dots is 12, but two whole bytes make it 16.
    QCOMPARE(ImageWidth, 8.0 * bytesPerRow);
    QCOMPARE(ImageHeight, height);
    QCOMPARE(FileLength, fileLength);
    QCOMPARE(Modified, 1);
    QCOMPARE(ResizeDone, 1);
    // Device and name must survive the resize; only the picture and its sizes change.
    QCOMPARE(DeviceCode, device);
    QCOMPARE(InternalName, QStringLiteral("LOGO.GRF"));
}

void tst_ResizeImage::everyWidthRemainderPadsToWholeBytes_data() {
    QTest::addColumn<int>("newWidth");
    QTest::addColumn<QString>("hex");
    QTest::newRow("1") << 1 << "80";
    QTest::newRow("2") << 2 << "C0";
    QTest::newRow("3") << 3 << "E0";
    QTest::newRow("4") << 4 << "F0";
    QTest::newRow("5") << 5 << "F8";
    QTest::newRow("6") << 6 << "FC";
    QTest::newRow("7") << 7 << "FE";
    QTest::newRow("8") << 8 << "FF";
    QTest::newRow("12") << 12 << "FFF0";
    QTest::newRow("13") << 13 << "FFF8";
}

void tst_ResizeImage::everyWidthRemainderPadsToWholeBytes() {
    QFETCH(int, newWidth);
    QFETCH(QString, hex);
    ShowDocument(QStringLiteral("FFFF"), 2);
    // The source is 16 black dots wide and 6.25 is 100 / 16, so the percentage yields exactly
    // newWidth dots. For 13 that is 81.25 %, giving 13 ones and three white pad dots, FFF8.
    Functions::ResizeImage(6.25 * newWidth, 100);
    QCOMPARE(VarGlobais::HexData, hex);
    QCOMPARE(VarGlobais::BytesPerRow, hex.size() / 2);
    // Each hex digit holds four dots, so this is the padded width again.
    QCOMPARE(VarGlobais::ImageWidth, 4.0 * hex.size());
}

void tst_ResizeImage::fullSizeGivesShownDotsBack() {
    QString hex;
    // The fixed seed gives the same picture on every run, so a failure can be repeated.
    QRandomGenerator random(600);
    // 90000 digits at 150 per row make 600 rows of 600 dots, the largest size allowed.
    for (int digit = 0; digit < 90000; ++digit)
        hex += QChar(u"0123456789ABCDEF"[random.bounded(16)]);
    ShowDocument(hex, 75);
    Functions::ResizeImage(100, 100);
    QCOMPARE(VarGlobais::HexData, hex);
    QCOMPARE(VarGlobais::ImageHeight, 600);
    // A resize marks the document as modified even when no dot changes.
    QCOMPARE(VarGlobais::Modified, 1);
}

void tst_ResizeImage::refusalTellsTheUser_data() {
    QTest::addColumn<double>("widthPercent");
    QTest::addColumn<double>("heightPercent");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("within the limit") << 100.0 << 100.0 << true;
    // The document is 120 dots wide and 3 rows high, so 501 % gives 601 columns and 20034 % gives
    // 601 rows, each just one over the limit.
    QTest::newRow("too wide") << 501.0 << 100.0 << false;
    QTest::newRow("too high") << 100.0 << 20034.0 << false;
    QTest::newRow("no width") << 0.0 << 100.0 << false;
}

void tst_ResizeImage::refusalTellsTheUser() {
    QFETCH(double, widthPercent);
    QFETCH(double, heightPercent);
    QFETCH(bool, accepted);
    ShowDocument(
        RepeatedRows({QStringLiteral("AA"), QStringLiteral("55"), QStringLiteral("FF")}, 15), 15);
    // The recorder has to exist before the call, because it collects the messages the call raises.
    const MessageRecorder messages;
    QCOMPARE(Functions::AcceptNewSize(widthPercent, heightPercent), accepted);
    // An accepted size must raise no message at all, and a width of zero gets the same text as a
    // size that is too large.
    const QStringList expected =
        accepted ? QStringList()
                 : QStringList(QStringLiteral("The new image size is invalid.\n"
                                              "Maximum size : 600x600 pixels|16|Resize"));
    QCOMPARE(messages.Lines(), expected);
}

// Q_OBJECT is used in a source file here, so the generated moc code has to be included after the
// class definition.
QTEST_MAIN(tst_ResizeImage)
#include "tst_resizeimage.moc"
