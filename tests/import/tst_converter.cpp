/*
 * Runs the picture import and its converter window on small pictures made on the spot, and checks
 * window layout, choice of loader, size limit, damaged input, colour picking, conversion and
 * transfer. A test writes a picture into a temporary folder, puts its path in VarGlobais::FilePath
 * and then either builds the converter directly or calls import(), which runs a script on the
 * converter while it is shown. Results are read from the window and from the VarGlobais globals,
 * which the converter and the main window share. Because those globals and the one main window
 * outlive each test, init puts them back to a known state first.
 */
#include "dotwright.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/ShownDocument.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QtEndian>

#include <functional>

namespace {

// Red sits in the lowest byte, the reverse of QRgb: packed(255, 0, 0) is 255 and packed(0, 200, 0)
// is 51200.
constexpr qint32 packed(int red, int green, int blue) { return blue * 65536 + green * 256 + red; }

// Undoes packed() and adds full alpha, so the result can be compared directly with QImage::pixel.
QRgb rgbOf(qint32 colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Qt writes no GIF, so the test writes one: a two-entry colour table and the given indices as
// one row, compressed by hand for a 2 x 1 picture (red, blue).
QByteArray tinyGif() {
    return QByteArray::fromHex("474946383961" "02000100" "800000"
                               "ff0000" "0000ff"
                               "2c" "00000000" "02000100" "00"
                               "02" "02440a" "00" "3b");
}

// Low byte first, as GIF stores its sizes: a width of 800 is 0x0320 and becomes 20 03.
QByteArray littleEndianSize(quint16 width, quint16 height) {
    return QByteArray(1, char(width & 0xFF)) + char(width >> 8) + char(height & 0xFF) +
           char(height >> 8);
}

// Ends before any image block, so it serves both as a failing picture of its own and as the start
// of gifClaiming.
QByteArray gifHeaderOnly(quint16 width, quint16 height) {
    return "GIF89a" + littleEndianSize(width, height) + QByteArray::fromHex("800000ff00000000ff");
}

// The header and an image of the same size, cut off after its first data bytes.
QByteArray gifClaiming(quint16 width, quint16 height) {
    // The zero size in the middle is the image's left and top position, which the format stores as
    // the same kind of pair.
    return gifHeaderOnly(width, height) + "\x2c" + littleEndianSize(0, 0) +
           littleEndianSize(width, height) + QByteArray::fromHex("00020244");
}

// A bitmap header for 24-bit pixels with no pixels after it.
QByteArray bitmapHeaderClaiming(qint32 width, qint32 height) {
    // 54 bytes are the 14-byte file header plus the 40-byte info header. The file size and the
    // pixel offset both say 54, so the pixels would begin just where the data ends.
    QByteArray bytes(54, '\0');
    auto put32 = [&bytes](int at, qint32 value) { qToLittleEndian(value, bytes.data() + at); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    // One colour plane and 24 bits per pixel are 16-bit fields, so put32 would overwrite their
    // neighbours.
    qToLittleEndian<quint16>(1, bytes.data() + 26);
    qToLittleEndian<quint16>(24, bytes.data() + 28);
    return bytes;
}

// Needs at least one row, and each row as long as the first: a longer one would set pixels outside
// the image, a shorter one would leave some unset.
QImage pictureOf(const QList<QList<qint32>>& rows) {
    QImage image(int(rows[0].size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x) image.setPixel(x, y, rgbOf(rows[y][x]));
    return image;
}

QImage plainPicture(int width, int height, qint32 colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(rgbOf(colour));
    return image;
}

// Returns packed colours, so a whole row can be compared in one step with a list built from
// packed().
QList<qint32> rowOf(const PictureBox& box, int y) {
    QList<qint32> row;
    for (int x = 0; x < box.width(); ++x) row << box.Point(x, y);
    return row;
}

const qint32 kRed = packed(255, 0, 0);
const qint32 kGreen = packed(0, 200, 0);

}  // namespace

// The slots run in the order declared, with init and cleanup around each test row, while m_main
// and m_folder are kept for the whole run.
class TestConverter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void windowFitsThePicture_data();
    void windowFitsThePicture();
    void sixButtonsWithIconsAndTooltips();
    void contentDecidesTheLoader_data();
    void contentDecidesTheLoader();
    void tooLargeIsRefusedUnseen_data();
    void tooLargeIsRefusedUnseen();
    void damagedPictureEndsSafely_data();
    void damagedPictureEndsSafely();
    void anyButtonPicksTheColour_data();
    void anyButtonPicksTheColour();
    void convertReconvertAndReload();
    void conversionBeforeAPickTurnsAllWhite();
    void transferShowsTheNewDocument();
    void closingWithoutTransferChangesNothing_data();
    void closingWithoutTransferChangesNothing();
    void showingAgainStartsFresh();

private:
    QString write(const QString& name, const QByteArray& bytes);
    QString save(const QString& name, const QImage& image, const char* format);
    // Runs the import with the converter driven by the script; false when no converter showed.
    bool import(const std::function<void(frm_ConverteGRF&)>& script);
    void setTolerance(frm_ConverteGRF& converter, const QString& typed);
    static QAbstractButton* button(QWidget& window, const char* name);
    static PictureBox& swatch(QWidget& window);

    // Created once in initTestCase, so a title or document left by one test is still there until
    // init shows OLD.GRF again.
    std::unique_ptr<frm_Dotwright> m_main;
    QTemporaryDir m_folder;
    std::optional<MessageRecorder> m_messages;
};

void TestConverter::initTestCase() {
    QVERIFY(m_folder.isValid());
    // Guards the scaled runs: if the factor did not take effect, the size checks would pass
    // without having tested scaling.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QCOMPARE(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    m_main = std::make_unique<frm_Dotwright>();
    m_main->show();
}

void TestConverter::init() {
    using namespace VarGlobais;
    m_messages.emplace();
    ShowDocument(QStringLiteral("F0"), 1, std::nullopt, {.name = QStringLiteral("OLD.GRF")});
    // A value other than zero on purpose: tests that later find 0 prove that the import or the
    // converter reset it.
    ColorTolerance = 37;
    ConvertStatus = 0;
}

void TestConverter::cleanup() { m_messages.reset(); }

// Returns an empty path when the file cannot be opened or is written short.
QString TestConverter::write(const QString& name, const QByteArray& bytes) {
    const QString path = m_folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
}

// The format is passed explicitly, so the content need not match the extension in the name.
// Quality 100 keeps the JPEG close to the colour it was made from.
QString TestConverter::save(const QString& name, const QImage& image, const char* format) {
    const QString path = m_folder.filePath(name);
    return image.save(path, format, 100) ? path : QString();
}

bool TestConverter::import(const std::function<void(frm_ConverteGRF&)>& script) {
    bool shown = false;
    // The driver has to exist before ImportPicture is called, because the script must run while
    // the converter is open inside that call. Scripts that leave the converter open rely on the
    // Cancelled setting to end it.
    const ModalDriver driver(
        [&](QDialog& window) {
            auto* converter = qobject_cast<frm_ConverteGRF*>(&window);
            // Dialogs of other kinds, such as the tolerance dialog a script opens, are not counted
            // as a converter.
            if (!converter) return;
            shown = true;
            script(*converter);
        },
        LeftOpen::Cancelled);
    Functions::ImportPicture(m_main.get());
    return shown;
}

void TestConverter::setTolerance(frm_ConverteGRF& converter, const QString& typed) {
    // The tolerance dialog gets a driver of its own, installed before the click that opens it. It
    // types the value and presses OK.
    const ModalDriver driver([typed](QDialog& dialog) {
        QVERIFY(qobject_cast<frm_CTolerance*>(&dialog));
        QTest::keyClicks(ControlOf<QLineEdit>(dialog, "fld_CTolerance"), typed);
        ControlOf<QPushButton>(dialog, "bt_OK")->click();
    });
    button(converter, "bt_Tolerance")->click();
}

// Gives null for an unknown name or a widget that is not a button; apart from the icon test,
// callers use the result unchecked.
QAbstractButton* TestConverter::button(QWidget& window, const char* name) {
    return window.findChild<QAbstractButton*>(QString::fromLatin1(name));
}

// The colour swatch is a PictureBox, not a QAbstractButton, so button() cannot find it despite its
// name.
PictureBox& TestConverter::swatch(QWidget& window) {
    return *window.findChild<PictureBox*>(QStringLiteral("bt_Extract"));
}

void TestConverter::windowFitsThePicture_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("windowSize");
    // The window is 59 wider and 36 higher than the picture, as 300 x 250 gives 359 x 286. For 20
    // x 20 that would be 79 x 56, so the smallest size applies instead.
    QTest::newRow("20 x 20: smallest window") << 20 << 20 << QSize(188, 268);
    QTest::newRow("300 x 250") << 300 << 250 << QSize(359, 286);
    QTest::newRow("600 x 600 accepted") << 600 << 600 << QSize(659, 636);
}

void TestConverter::windowFitsThePicture() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, windowSize);
    VarGlobais::FilePath = save(QStringLiteral("my picture.bmp"),
                                plainPicture(width, height, kGreen), "BMP");
    // Constructing the converter already loads the picture, so title, messages and size can be
    // checked before it is shown.
    frm_ConverteGRF converter;
    QVERIFY(m_messages->Lines().isEmpty());
    QCOMPARE(converter.windowTitle(), QStringLiteral("GRF Converter - [my picture.bmp]"));
    // The offscreen screen is 800 x 800 pixels: at 200 % the window of a 600 x 600 picture does
    // not fit; it takes the whole screen, and its picture scrolls.
    const QSize screen = converter.screen()->availableGeometry().size();
    // boundedTo takes the smaller value in each direction: at 200 % the screen is 400 x 400, and
    // 659 x 636 becomes 400 x 400.
    if (windowSize.width() > screen.width() || windowSize.height() > screen.height())
        windowSize = windowSize.boundedTo(screen);
    QCOMPARE(converter.size(), windowSize);
    converter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&converter));
    const PictureBox& area = converter.ConvertArea();
    QCOMPARE(area.size(), QSize(width, height));
    // The picture starts to the right of the button column, which ends at 3 + 33 = 36.
    QCOMPARE(area.mapTo(&converter, QPoint()), QPoint(48, 3));
    // The last pixel shows that the picture was loaded down to its far corner.
    QCOMPARE(converter.ConvertArea().Point(width - 1, height - 1), kGreen);
    QVERIFY(button(converter, "bt_Transfer")->isHidden());
    // BackColor is optional and stays empty until a colour is picked.
    QVERIFY(!swatch(converter).BackColor());
    QCOMPARE(VarGlobais::ColorTolerance, qint16(0));
    QCOMPARE(VarGlobais::ConvertStatus, qint16(0));
}

void TestConverter::sixButtonsWithIconsAndTooltips() {
    VarGlobais::FilePath = save(QStringLiteral("b.bmp"), plainPicture(4, 4, kRed), "BMP");
    frm_ConverteGRF converter;
    // Five of the six are listed here; the sixth, the swatch, is checked separately below because
    // it is a PictureBox and has no icon.
    const struct {
        const char* name;
        const char* toolTip;
        QPoint position;
    } designs[] = {{"bt_Reload", "Reload", {3, 0}},
                   {"bt_Tolerance", "Color Tolerance", {3, 80}},
                   {"bt_Convert", "Color Processing", {3, 120}},
                   {"bt_Transfer", "Convert to GRF", {3, 160}},
                   {"bt_Cancel", "Cancel", {3, 200}}};
    for (const auto& design : designs) {
        QAbstractButton* picture = button(converter, design.name);
        QVERIFY2(picture, design.name);
        QCOMPARE(picture->toolTip(), QString::fromLatin1(design.toolTip));
        QCOMPARE(picture->geometry(), QRect(design.position, QSize(33, 33)));
        QCOMPARE(qobject_cast<QToolButton*>(picture)->iconSize(), QSize(27, 27));
        QVERIFY2(!picture->icon().pixmap(24, 24).isNull(), design.name);
    }
    PictureBox& extract = swatch(converter);
    QCOMPARE(extract.toolTip(), QStringLiteral("Main Color"));
    QCOMPARE(extract.geometry(), QRect(3, 40, 33, 33));
    // The swatch covers 40 to 72 vertically and the tolerance button starts at 80, so a click
    // cannot reach both.
    QVERIFY(!extract.geometry().intersects(button(converter, "bt_Tolerance")->geometry()));
    const QImage face = extract.Image();
    QCOMPARE(face.size(), QSize(33, 33));
    // Centre and corner must differ, so the swatch has a visible face even before a colour is
    // picked.
    QVERIFY(face.pixel(16, 16) != face.pixel(1, 1));
}

void TestConverter::contentDecidesTheLoader_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");  // empty: the hand-made GIF
    QTest::addColumn<QSize>("size");
    QTest::newRow("bitmap") << "p.bmp" << QByteArray("BMP") << QSize(5, 3);
    // Name and content disagree here and in the last row: a loader chosen by extension would fail
    // on them.
    QTest::newRow("bitmap named .grf") << "logo.grf" << QByteArray("BMP") << QSize(5, 3);
    QTest::newRow("JPEG") << "p.jpg" << QByteArray("JPEG") << QSize(16, 8);
    QTest::newRow("GIF") << "p.gif" << QByteArray() << QSize(2, 1);
    QTest::newRow("GIF named .bmp") << "g.bmp" << QByteArray() << QSize(2, 1);
}

void TestConverter::contentDecidesTheLoader() {
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    const qint32 blue = packed(0, 0, 255);
    VarGlobais::FilePath =
        format.isEmpty()
            ? write(name, tinyGif())
            : save(name, plainPicture(size.width(), size.height(), blue), format.constData());
    frm_ConverteGRF converter;
    QCOMPARE(converter.ConvertArea().size(), size);
    const qint32 last = converter.ConvertArea().Point(size.width() - 1, size.height() - 1);
    // JPEG is lossy, so the colour need only be within 7 of pure blue in the red and blue
    // channels.
    if (format == "JPEG") {
        QVERIFY2(qAbs(qRed(rgbOf(last))) < 8 && qAbs(qBlue(rgbOf(last)) - 255) < 8,
                 qPrintable(QString::number(last)));
        return;
    }
    QCOMPARE(last, blue);
    // The GIF is red then blue, so checking both pixels also proves their order.
    if (format.isEmpty()) QCOMPARE(converter.ConvertArea().Point(0, 0), kRed);
}

void TestConverter::tooLargeIsRefusedUnseen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // empty: a bitmap of that size
    QTest::addColumn<QSize>("size");
    // One pixel over the limit in one direction is enough to be refused; 600 x 600 is accepted in
    // windowFitsThePicture.
    QTest::newRow("601 x 10") << "wide.bmp" << QByteArray() << QSize(601, 10);
    QTest::newRow("10 x 601") << "tall.bmp" << QByteArray() << QSize(10, 601);
    QTest::newRow("800 x 600") << "big.bmp" << QByteArray() << QSize(800, 600);
    // With no pixels to decode, the refusal and the size in its message can only come from the
    // header.
    QTest::newRow("bitmap header of 5000 x 5000, no pixels")
        << "huge.bmp" << bitmapHeaderClaiming(5000, 5000) << QSize(5000, 5000);
    // 60000 does not fit a signed 16-bit number, where it would read as -5536, so the message also
    // proves that the size is read as unsigned.
    QTest::newRow("GIF header of 60000 x 60000")
        << "huge.gif" << gifClaiming(60000, 60000) << QSize(60000, 60000);
}

void TestConverter::tooLargeIsRefusedUnseen() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    VarGlobais::FilePath =
        bytes.isEmpty() ? save(name, plainPicture(size.width(), size.height(), kRed), "BMP")
                        : write(name, bytes);
    const QString title = m_main->windowTitle();
    // The script is empty because no converter may appear; import() then returns false.
    QVERIFY(!import([](frm_ConverteGRF&) {}));
    QCOMPARE(m_messages->Lines(),
             QStringList{QStringLiteral("The image size is over limit.\nMax Size (600x600), "
                                        "File Size (%1x%2)|16|GRF Converter")
                             .arg(size.width())
                             .arg(size.height())});
    QCOMPARE(VarGlobais::ConvertStatus, qint16(0));
    // init left 37 here, so the tolerance is reset even when the picture is refused.
    QCOMPARE(VarGlobais::ColorTolerance, qint16(0));
    QCOMPARE(VarGlobais::Modified, qint16(0));
    QCOMPARE(VarGlobais::HexData, QStringLiteral("F0"));
    QCOMPARE(m_main->windowTitle(), title);
}

void TestConverter::damagedPictureEndsSafely_data() {
    QTest::addColumn<QByteArray>("bytes");
    // A valid size means the converter opens with that picture; an invalid one means that import
    // must throw.
    QTest::addColumn<QSize>("shownSize");  // invalid: the import fails
    // An intact bitmap is built in memory for the first row to cut. Its first 70 bytes hold the
    // 54-byte headers and 16 bytes of pixels, while one row of 20 pixels at 24 bits takes 60.
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    plainPicture(20, 20, kRed).save(&buffer, "BMP");
    // A bitmap shorter than its rows is refused; the GIF loader decodes what a cut-off file holds.
    QTest::newRow("truncated bitmap") << bitmap.left(70) << QSize();
    QTest::newRow("GIF image cut off") << gifClaiming(10, 10) << QSize(10, 10);
    QTest::newRow("bitmap signature, then noise")
        << QByteArray("BM\x01\x02\x03 not a picture") << QSize();
    // The bitmap reader itself refuses a header this large.
    QTest::newRow("bitmap header of 60000 x 60000") << bitmapHeaderClaiming(60000, 60000)
                                                    << QSize();
    QTest::newRow("GIF without image") << gifHeaderOnly(10, 10) << QSize();
    QTest::newRow("GIF signature only") << QByteArray("GIF") << QSize();
    // The length is given because the data contains a zero byte, where a constructor without it
    // would stop: 5 signature bytes and 5 letters make 10.
    QTest::newRow("JPEG signature, then noise")
        << QByteArray("\xFF\xD8\xFF\x00\x01noise", 10) << QSize();
}

void TestConverter::damagedPictureEndsSafely() {
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, shownSize);
    VarGlobais::FilePath = write(QStringLiteral("broken.bmp"), bytes);
    // Starts out invalid and is set only by the script, so it also tells whether a converter was
    // shown.
    QSize converterSize;
    const auto script = [&](frm_ConverteGRF& converter) {
        converterSize = converter.ConvertArea().size();
        // Converting before cancelling checks that a partly decoded picture can be worked on, not
        // just displayed.
        button(converter, "bt_Convert")->click();
        button(converter, "bt_Cancel")->click();
    };
    if (shownSize.isValid()) {
        QVERIFY(import(script));
        QCOMPARE(converterSize, shownSize);
    } else {
        // The exception has to pass out through ImportPicture, and afterwards no converter
        // instance may be left behind.
        QVERIFY_THROWS_EXCEPTION(Failure, import(script));
        QVERIFY(!converterSize.isValid());
        QVERIFY(!frm_ConverteGRF::Instance());
    }
    // Neither outcome shows a message box: a failed load is reported by the exception alone.
    QVERIFY(m_messages->Lines().isEmpty());
    QCOMPARE(VarGlobais::ConvertStatus, qint16(0));
    QCOMPARE(VarGlobais::HexData, QStringLiteral("F0"));
}

void TestConverter::anyButtonPicksTheColour_data() {
    QTest::addColumn<Qt::MouseButton>("mouseButton");
    QTest::addColumn<Qt::KeyboardModifiers>("shift");
    QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers();
    QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers();
    QTest::newRow("middle with shift") << Qt::MiddleButton << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("left with control") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void TestConverter::anyButtonPicksTheColour() {
    QFETCH(Qt::MouseButton, mouseButton);
    QFETCH(Qt::KeyboardModifiers, shift);
    // Differs from its neighbours in all three channels, so swapped red and blue would be noticed.
    const qint32 violet = packed(120, 30, 200);
    VarGlobais::FilePath = save(QStringLiteral("pick.bmp"),
                                pictureOf({{kRed, kGreen, violet}, {violet, kRed, kGreen}}), "BMP");
    QVERIFY(import([&](frm_ConverteGRF& converter) {
        PictureBox& area = converter.ConvertArea();
        PictureBox& extract = swatch(converter);
        // Column 2 is violet in row 0 and green in row 1, so the two clicks check both coordinates
        // and that a later pick replaces the earlier one.
        QTest::mouseClick(&area, mouseButton, shift, QPoint(2, 0));
        QCOMPARE(extract.BackColor(), std::optional<qint32>(violet));
        QCOMPARE(extract.Image().pixel(16, 16), rgbOf(violet));
        QTest::mouseClick(&area, mouseButton, shift, QPoint(2, 1));
        QCOMPARE(extract.BackColor(), std::optional<qint32>(kGreen));
        QCOMPARE(extract.Image().pixel(16, 16), rgbOf(kGreen));
        // Only the inner part of the swatch takes the picked colour; the pixel near the corner
        // must not.
        QVERIFY(extract.Image().pixel(1, 1) != rgbOf(kGreen));
    }));
}

void TestConverter::convertReconvertAndReload() {
    // As packed numbers these are 252, 253, 255, 256, 258, 259 and 51200. With 255 picked and a
    // tolerance of 10, those from 253 to 258 turn black. The number is compared as a whole and not
    // by channel: packed(0, 1, 0) is nearly black to the eye, but at 256 it lies next to red.
    const QList<qint32> colours{252, packed(253, 0, 0), kRed, packed(0, 1, 0), packed(2, 1, 0),
                                259, kGreen};
    const QList<qint32> banded{kWhite, kBlack, kBlack, kBlack, kBlack, kWhite, kWhite};
    VarGlobais::FilePath = save(QStringLiteral("band.bmp"), pictureOf({colours}), "BMP");
    QVERIFY(import([&](frm_ConverteGRF& converter) {
        PictureBox& area = converter.ConvertArea();
        QAbstractButton* transfer = button(converter, "bt_Transfer");
        // Column 2 holds kRed, the middle of the band.
        QTest::mouseClick(&area, Qt::LeftButton, {}, QPoint(2, 0));
        setTolerance(converter, QStringLiteral("10"));
        QCOMPARE(VarGlobais::ColorTolerance, qint16(10));
        button(converter, "bt_Convert")->click();
        QCOMPARE(rowOf(area, 0), banded);
        QVERIFY(transfer->isVisible());
        // A second conversion works on the black and white result. Neither colour lies in the band
        // around 255, so the whole row turns white.
        button(converter, "bt_Convert")->click();
        QCOMPARE(rowOf(area, 0), QList<qint32>(colours.size(), kWhite));
        // Reload brings the picture back and hides Transfer but keeps the picked colour and the
        // tolerance, so the next conversion gives the same band without a new pick.
        button(converter, "bt_Reload")->click();
        QCOMPARE(rowOf(area, 0), colours);
        QVERIFY(transfer->isHidden());
        QCOMPARE(swatch(converter).BackColor(), std::optional<qint32>(kRed));
        QCOMPARE(VarGlobais::ColorTolerance, qint16(10));
        QCOMPARE(converter.size(), QSize(188, 268));
        button(converter, "bt_Convert")->click();
        QCOMPARE(rowOf(area, 0), banded);
        button(converter, "bt_Cancel")->click();
    }));
    QCOMPARE(VarGlobais::ConvertStatus, qint16(0));
}

void TestConverter::conversionBeforeAPickTurnsAllWhite() {
    VarGlobais::FilePath =
        save(QStringLiteral("nopick.bmp"), pictureOf({{kBlack, kWhite, kRed}}), "BMP");
    QVERIFY(import([&](frm_ConverteGRF& converter) {
        // Without a picked colour no pixel matches, not even a black one, yet Transfer is still
        // offered.
        button(converter, "bt_Convert")->click();
        QCOMPARE(rowOf(converter.ConvertArea(), 0), QList<qint32>(3, kWhite));
        QVERIFY(button(converter, "bt_Transfer")->isVisible());
        button(converter, "bt_Cancel")->click();
    }));
}

void TestConverter::transferShowsTheNewDocument() {
    using namespace VarGlobais;
    const qint32 R = kRed;
    const qint32 G = kGreen;
    // The space in the name is deliberate: the new document must be called mylogo.grf, without it.
    FilePath = save(QStringLiteral("my logo.bmp"),
                    pictureOf({{R, G, R, G, R, G, R, G, R, R}, {G, G, G, G, G, G, G, G, G, R}}),
                    "BMP");
    QVERIFY(import([&](frm_ConverteGRF& converter) {
        QTest::mouseClick(&converter.ConvertArea(), Qt::RightButton, {}, QPoint(0, 0));
        button(converter, "bt_Convert")->click();
        // The conversion to hex is called directly, with the height set by hand, to check the
        // digits while the converter is still open. Transfer must then arrive at the same ones.
        ImageHeight = 2;
        Functions::PictureToGrf();
        // Red becomes a 1 bit. The first row, 1010101011, is padded to 16 bits and gives AA C0;
        // the second, 0000000001, gives 00 40.
        QCOMPARE(HexData, QStringLiteral("AAC00040"));
        button(converter, "bt_Transfer")->click();
    }));
    QCOMPARE(ConvertStatus, qint16(1));
    QCOMPARE(Modified, qint16(1));
    QCOMPARE(FilePath, m_folder.filePath(QStringLiteral("mylogo.grf")));
    // Transfer only names the new document; no file is written until the user saves, which is why
    // Modified is 1.
    QVERIFY(!QFile::exists(FilePath));
    QCOMPARE(InternalName, QStringLiteral("mylogo"));
    QCOMPARE(DeviceCode, QString());
    QCOMPARE(HexData, QStringLiteral("AAC00040"));
    QCOMPARE(FileLength, 28);
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Dotwright 2 - [mylogo.grf]*"));
    const PictureBox& graph = *m_main->GraphArea();
    // Ten pixels need two whole bytes per row, so the shown graphic is 16 wide.
    QCOMPARE(graph.size(), QSize(16, 2));
    // The second half of the lower row is the byte 40, or 01000000, so only its second pixel is
    // black.
    QCOMPARE(rowOf(graph, 1).mid(8), (QList<qint32>{kWhite, kBlack, kWhite, kWhite, kWhite,
                                                     kWhite, kWhite, kWhite}));
    for (QAbstractButton* editing : m_main->EditingButtons()) QVERIFY(editing->isVisible());
}

void TestConverter::closingWithoutTransferChangesNothing_data() {
    QTest::addColumn<Closing>("way");
    QTest::newRow("Cancel") << Closing::CancelButton;
    QTest::newRow("close box") << Closing::CloseBox;
    // Escape alone must leave the converter open, so this row needs a second step to end it.
    QTest::newRow("Escape, then close box") << Closing::Escape;
}

void TestConverter::closingWithoutTransferChangesNothing() {
    QFETCH(Closing, way);
    VarGlobais::FilePath = save(QStringLiteral("keep.bmp"), plainPicture(4, 4, kRed), "BMP");
    const QString title = m_main->windowTitle();
    QVERIFY(import([&](frm_ConverteGRF& converter) {
        QTest::mouseClick(&converter.ConvertArea(), Qt::LeftButton, {}, QPoint(1, 1));
        // Converting first makes Transfer available, so closing without it is a real choice to
        // discard a result.
        button(converter, "bt_Convert")->click();
        CloseWindow(converter, way, "bt_Cancel");
        if (way == Closing::Escape) {
            QVERIFY(converter.isVisible());
            converter.close();
        }
        QVERIFY(!converter.isVisible());
    }));
    QCOMPARE(VarGlobais::ConvertStatus, qint16(0));
    QCOMPARE(VarGlobais::Modified, qint16(0));
    // The document, its name and the title must still be those that init set up.
    QCOMPARE(VarGlobais::HexData, QStringLiteral("F0"));
    QCOMPARE(VarGlobais::InternalName, QStringLiteral("OLD.GRF"));
    QCOMPARE(m_main->windowTitle(), title);
}

void TestConverter::showingAgainStartsFresh() {
    VarGlobais::FilePath = save(QStringLiteral("again.bmp"), plainPicture(4, 4, kRed), "BMP");
    // Transfer changes FilePath to the new document's name, so the picture's path is kept for the
    // second import.
    const QString picture = VarGlobais::FilePath;
    QVERIFY(import([&](frm_ConverteGRF& converter) {
        QTest::mouseClick(&converter.ConvertArea(), Qt::LeftButton, {}, QPoint(1, 1));
        setTolerance(converter, QStringLiteral("20"));
        button(converter, "bt_Convert")->click();
        button(converter, "bt_Transfer")->click();
    }));
    QCOMPARE(VarGlobais::ConvertStatus, qint16(1));
    VarGlobais::FilePath = picture;
    // An odd leftover value, so that the 0 found inside the script can only come from the
    // converter's own reset.
    VarGlobais::ConvertStatus = 5;
    // Tolerance, pick and the visible Transfer button of the first import must not carry over to
    // the second. The script closes nothing, so the driver cancels the converter and the status
    // stays 0.
    QVERIFY(import([&](frm_ConverteGRF& converter) {
        QCOMPARE(VarGlobais::ConvertStatus, qint16(0));
        QCOMPARE(VarGlobais::ColorTolerance, qint16(0));
        QVERIFY(!swatch(converter).BackColor());
        QVERIFY(button(converter, "bt_Transfer")->isHidden());
        QCOMPARE(converter.ConvertArea().Point(0, 0), kRed);
    }));
    QCOMPARE(VarGlobais::ConvertStatus, qint16(0));
}

QTEST_MAIN(TestConverter)
#include "tst_converter.moc"
