/*
 * Checks the details window in two ways. The display tests set the document globals, construct the
 * window directly and read its labels by object name, so the globals must be set before
 * construction. The editing tests click through from the main window to the details window and on
 * to an editor, with a ModalDriver at each level, and then compare the globals, the refreshed
 * label and the main window's title. One main window serves the whole run, and init shows the same
 * 16 x 2 document again before each row.
 */
#include "dotwright.h"

#include "support/ModalDriver.h"
#include "support/ShownDocument.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The name must belong to a label in the window; the pointer that ControlOf finds is used without
// a check.
QString labelText(const QWidget& window, const char* name) {
    return ControlOf<QLabel>(window, name)->text();
}

// A document as a read leaves it, 16 x 2 dots, on the main window.
void showDocument(const QString& path, double width, qint16 height) {
    // Four dots make a hex digit and eight a byte, so the width should be a multiple of 8: 16 x 2
    // dots give 4 * 2 = 8 digits and 2 bytes per row. The file length is 34 whatever the size of
    // the picture.
    ShowDocument(QString(int(width / 4) * height, u'0'), qint16(width / 8), height,
                 {.path = path, .device = QString(), .fileLength = 34});
}

}  // namespace

class TestDetails : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void labels();
    void nameFromTheFileIsShownOnOneLine();
    void wideImage();
    void folder_data();
    void folder();
    void fileName_data();
    void fileName();
    void editButtonsShowSixteenPixelIcons();
    void deviceIconKeepsClearOfItsText_data();
    void deviceIconKeepsClearOfItsText();
    void device_data();
    void device();
    void editName_data();
    void editName();
    void editDevice_data();
    void editDevice();

private:
    // Opens the details window from the main window's button and acts on it.
    void throughDetailsButton(std::function<void(QDialog&)> act);

    std::unique_ptr<frm_Dotwright> m_mainWindow;
};

void TestDetails::initTestCase() { m_mainWindow = std::make_unique<frm_Dotwright>(); }

void TestDetails::init() { showDocument(QStringLiteral("/labels/logo.grf"), 16, 2); }

void TestDetails::throughDetailsButton(std::function<void(QDialog&)> act) {
    bool opened = false;
    // The driver has to exist before the click below, because that click does not return until the
    // details window is closed.
    const ModalDriver driver([&](QDialog& details) {
        opened = qobject_cast<frm_Details*>(&details) != nullptr;
        act(details);
        // Closing is done here, so an action passed in leaves the details window open and can
        // still read its labels after an edit.
        ControlOf<QAbstractButton>(details, "bt_Close")->click();
    });
    ControlOf<QAbstractButton>(*m_mainWindow, "bt_Details")->click();
    QVERIFY2(opened, "the details button did not show the details window");
}

void TestDetails::labels() {
    const frm_Details details(m_mainWindow.get());
    QCOMPARE(details.windowTitle(), QStringLiteral("Dotwright 2 - Details [logo.grf]"));
    QCOMPARE(labelText(details, "lbl_FileName"), QStringLiteral("logo.grf"));
    QCOMPARE(labelText(details, "lbl_Location"), QStringLiteral("/labels/"));
    QCOMPARE(labelText(details, "lbl_ArqSize"), QStringLiteral("34 bytes"));
    // No internal name was given for this document; the one expected is the file name in capitals.
    QCOMPARE(labelText(details, "lbl_IntName"), QStringLiteral("LOGO.GRF"));
    QCOMPARE(labelText(details, "lbl_Device"), QStringLiteral("<Default>"));
    QCOMPARE(labelText(details, "lbl_NumCols"), QStringLiteral("2"));
    QCOMPARE(labelText(details, "lbl_DataSize"), QStringLiteral("4 bytes"));
    QCOMPARE(labelText(details, "lbl_Resolution"), QStringLiteral("16x2 pixel"));
    // At 8 dots per mm, 16 dots are 2,00 mm and 2 dots are 0,25 mm. The decimal sign is a comma,
    // and a zero before it is left out.
    QCOMPARE(labelText(details, "lbl_Size08mm"), QStringLiteral("2,00x,25 mm"));
    // At 12 dots per mm, 2 dots are 0,1666 mm. The digits are cut after the second, giving ,16
    // where rounding would give ,17.
    QCOMPARE(labelText(details, "lbl_Size12mm"), QStringLiteral("1,33x,16 mm"));
}

void TestDetails::nameFromTheFileIsShownOnOneLine() {
    ShowDocument(QStringLiteral("00000000"), 2, 2,
                 {.path = QStringLiteral("/labels/logo.grf"),
                  .device = QString(),
                  .name = QStringLiteral("A\x1b]0;X\x07\nmodel: fake\x7f.GRF"),
                  .fileLength = 34});
    const frm_Details details(m_mainWindow.get());
    // Escape, bell, line feed and delete are each replaced by one U+FFFD, so the name keeps its
    // length and cannot break the line. The printable characters between them stay.
    QCOMPARE(labelText(details, "lbl_IntName"),
             QStringLiteral("A\uFFFD]0;X\uFFFD\uFFFDmodel: fake\uFFFD.GRF"));
}

void TestDetails::wideImage() {
    showDocument(QStringLiteral("/labels/wide.grf"), 600, 8);
    const frm_Details details(m_mainWindow.get());
    // One column is one byte of a row: 600 / 8 = 75. With 8 rows that makes the 600 bytes below.
    QCOMPARE(labelText(details, "lbl_NumCols"), QStringLiteral("75"));
    QCOMPARE(labelText(details, "lbl_DataSize"), QStringLiteral("600 bytes"));
    QCOMPARE(labelText(details, "lbl_Resolution"), QStringLiteral("600x8 pixel"));
    QCOMPARE(labelText(details, "lbl_Size08mm"), QStringLiteral("75,00x1,00 mm"));
    QCOMPARE(labelText(details, "lbl_Size12mm"), QStringLiteral("50,00x,66 mm"));
}

void TestDetails::folder_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("location");
    // The folder has 46 characters. The first 3 and the last 31 are kept with three dots between
    // them, 37 in all, so the cut can fall inside a folder's name, here after "Program File".
    QTest::newRow("long folder shortened")
        << "C:/Program Files/Label Printer Graphics/Logos/logo.grf"
        << "Dotwright 2 - Details [logo.grf]" << "C:/...s/Label Printer Graphics/Logos/";
    QTest::newRow("root folder") << "/logo.grf" << "Dotwright 2 - Details [logo.grf]" << "/";
    QTest::newRow("no file yet") << "" << "Dotwright 2 - Details []" << "";
}

void TestDetails::folder() {
    QFETCH(QString, path);
    QFETCH(QString, caption);
    QFETCH(QString, location);
    // Replaces the path that init set; the data and the other fields stay as they were.
    VarGlobais::FilePath = path;
    const frm_Details details(m_mainWindow.get());
    QCOMPARE(details.windowTitle(), caption);
    QCOMPARE(labelText(details, "lbl_Location"), location);
}

void TestDetails::fileName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short name whole") << "logo.grf" << false;
    QTest::newRow("long name cut at its end")
        << "shipping label for the north warehouse dock seven.grf" << true;
}

// The label holds the whole name and paints what a plain label with the cut name paints.
void TestDetails::fileName() {
    QFETCH(QString, name);
    QFETCH(bool, cut);
    VarGlobais::FilePath = QStringLiteral("/labels/") + name;
    frm_Details details(m_mainWindow.get());
    auto* label = ControlOf<QLabel>(details, "lbl_FileName");
    QCOMPARE(label->text(), name);
    QCOMPARE(label->toolTip(), name);
    // Works out the expected cut from the label's own font and inner width, so the test holds for
    // whatever font the desktop supplies.
    const QString shown =
        label->fontMetrics().elidedText(name, Qt::ElideRight, label->contentsRect().width());
    // Makes sure that the row really tests its case: the long name must be too wide for the label
    // and end in an ellipsis, the short one must fit.
    QCOMPARE(shown.endsWith(QChar(0x2026)), cut);
    // Made a child of the same window so that it inherits the same font and colours; with equal
    // geometry and margins, the two pictures can differ only in how the text is painted.
    QLabel plain(shown, &details);
    plain.setTextFormat(Qt::PlainText);
    plain.setGeometry(label->geometry());
    plain.setContentsMargins(label->contentsMargins());
    QCOMPARE(label->grab().toImage(), plain.grab().toImage());
}

// At one device pixel each the device icon is whole pixels, with no blurred edge.
void TestDetails::editButtonsShowSixteenPixelIcons() {
    const frm_Details details(m_mainWindow.get());
    const struct {
        const char* name;
        QRect geometry;
    } designs[] = {{"bt_EditName", QRect(48, 96, 17, 17)}, {"bt_DestDev", QRect(112, 112, 17, 17)}};
    for (const auto& design : designs) {
        const auto* button = ControlOf<QToolButton>(details, design.name);
        QCOMPARE(button->geometry(), design.geometry);
        QCOMPARE(button->iconSize(), QSize(16, 16));
    }
    // The ratio is fixed at 1.0, so the result is 16 x 16 pixels on a high-density screen as well.
    const QImage face = ControlOf<QToolButton>(details, "bt_DestDev")
                            ->icon()
                            .pixmap(QSize(16, 16), 1.0)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(face.size(), QSize(16, 16));
    int drawn = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // A pixel must be fully clear or fully opaque; a scaled or smoothed edge would leave
            // values in between.
            const int alpha = qAlpha(face.pixel(x, y));
            QVERIFY2(alpha == 0 || alpha == 255, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
            drawn += alpha == 255;
        }
    // An empty icon would pass the alpha check, so more than a quarter of the 256 pixels have to
    // be drawn.
    QVERIFY(drawn > 64);
}

void TestDetails::deviceIconKeepsClearOfItsText_data() {
    QTest::addColumn<QString>("deviceCode");
    QTest::newRow("<Default>") << "";
    QTest::newRow("DRAM (R:)") << "R:";
}

// On the dialog as drawn, in device pixels: the columns of the device row that hold anything
// but the background are the icon, then the text, at least 60 twips apart.
void TestDetails::deviceIconKeepsClearOfItsText() {
    QFETCH(QString, deviceCode);
    VarGlobais::DeviceCode = deviceCode;
    frm_Details details(m_mainWindow.get());
    const QWidget* icon = ControlOf<QWidget>(details, "bt_DestDev");
    const QWidget* text = ControlOf<QWidget>(details, "lbl_Device");
    const QPixmap drawn = details.grab();
    const qreal ratio = drawn.devicePixelRatio();
    const QImage image = drawn.toImage();
    // A sample near the right edge at half height, which has to be bare background for the
    // comparison below to mean anything.
    const QRgb background = image.pixel(image.width() - 2, image.height() / 2);
    const QRect row = icon->geometry().united(text->geometry());
    const auto devicePixel = [ratio](int logical) { return int(logical * ratio); };
    // Columns with at least one pixel that differs from the background, in rising order. The inner
    // loop stops at the first such pixel, so a column is listed once.
    QList<int> markedColumns;
    for (int x = devicePixel(row.left()); x < devicePixel(row.right()); ++x)
        for (int y = devicePixel(row.top()); y < devicePixel(row.bottom()); ++y)
            if (image.pixel(x, y) != background) {
                markedColumns << x;
                break;
            }
    // Icon and letters may have narrow gaps of their own, so the widest one is taken as the space
    // between them. Marked columns 125 and 134 with none between give 134 - 125 - 1 = 8.
    int widestGap = 0;
    int gapAfter = -1;  // the icon's last column
    for (qsizetype i = 1; i < markedColumns.size(); ++i)
        if (markedColumns[i] - markedColumns[i - 1] - 1 > widestGap) {
            widestGap = markedColumns[i] - markedColumns[i - 1] - 1;
            gapAfter = markedColumns[i - 1];
        }
    // The gap must start within the icon's part of the row. A wider gap between two words of the
    // text would start further right and fail here, as would a row with no gap, where gapAfter is
    // still -1.
    QVERIFY2(gapAfter >= devicePixel(icon->x()) && gapAfter < devicePixel(text->x()) + 2,
             qPrintable(QStringLiteral("no gap between the icon and the text: columns %1 to %2")
                            .arg(markedColumns.value(0)).arg(markedColumns.value(markedColumns.size() - 1))));
    // Dividing by the ratio turns device pixels into logical ones before the change to twips. With
    // 15 twips to a pixel and a ratio of 2, a gap of 8 columns is 4 pixels, or exactly 60 twips.
    const double gapTwips = widestGap / ratio * Forms::TwipsPerPixelX();
    QVERIFY2(gapTwips >= 60, qPrintable(QStringLiteral("%1 twips").arg(gapTwips)));
}

void TestDetails::device_data() {
    QTest::addColumn<QString>("deviceCode");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << "" << "<Default>";
    QTest::newRow("DRAM") << "R:" << "DRAM (R:)";
    QTest::newRow("DRAM in lower case") << "r:" << "DRAM (R:)";
    QTest::newRow("optional memory") << "B:" << "Optional Memory (B:)";
    QTest::newRow("optional memory in lower case") << "b:" << "Optional Memory (B:)";
    // A letter outside the known ones is not an error: the label is just left empty.
    QTest::newRow("another letter") << "E:" << "";
}

void TestDetails::device() {
    QFETCH(QString, deviceCode);
    QFETCH(QString, shown);
    VarGlobais::DeviceCode = deviceCode;
    const frm_Details details(m_mainWindow.get());
    QCOMPARE(labelText(details, "lbl_Device"), shown);
}

void TestDetails::editName_data() {
    QTest::addColumn<QString>("internalName");
    QTest::addColumn<QString>("typed");  // null: the editor is cancelled
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("title");
    QTest::newRow("cancelled") << "LOGO.GRF" << QString() << "LOGO.GRF" << "Dotwright 2 - [logo.grf]";
    QTest::newRow("same name") << "LOGO.GRF" << "LOGO" << "LOGO.GRF" << "Dotwright 2 - [logo.grf]";
    QTest::newRow("new name") << "LOGO.GRF" << "SHIP" << "SHIP.GRF" << "Dotwright 2 - [logo.grf]*";
    // Names are compared with case, so logo.GRF to LOGO.GRF counts as a change and earns the star.
    QTest::newRow("only the case changed") << "logo.GRF" << "LOGO" << "LOGO.GRF"
                                           << "Dotwright 2 - [logo.grf]*";
}

void TestDetails::editName() {
    QFETCH(QString, internalName);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, title);
    VarGlobais::InternalName = internalName;
    // A title that no row expects, so even a cancelled edit has to write the title anew for the
    // test to pass.
    m_mainWindow->setWindowTitle(QStringLiteral("stale"));
    QString shownName;
    QString shownLength;
    throughDetailsButton([&](QDialog& details) {
        // A second driver inside the first one's action, ready before the click that opens the
        // editor on top of the details window.
        const ModalDriver editorDriver([&](QDialog& editor) {
            QVERIFY(qobject_cast<frm_EditIntName*>(&editor));
            // A null string cancels, while an empty one would be typed as no keys and confirmed
            // with OK.
            if (typed.isNull()) return editor.reject();
            QTest::keyClicks(ControlOf<QLineEdit>(editor, "fld_NewName"), typed);
            ControlOf<QAbstractButton>(editor, "btn_OK")->click();
        });
        ControlOf<QAbstractButton>(details, "bt_EditName")->click();
        // Read while the details window is still open: the label has to be refreshed as soon as
        // the editor closes.
        shownName = labelText(details, "lbl_IntName");
        shownLength = labelText(details, "lbl_ArqSize");
    });
    QCOMPARE(VarGlobais::InternalName, stored);
    QCOMPARE(shownName, stored);
    QCOMPARE(m_mainWindow->windowTitle(), title);
    // The expected flag is derived from the expected title, so the star and the flag cannot drift
    // apart.
    QCOMPARE(VarGlobais::Modified, qint16(title.endsWith(u'*') ? 1 : 0));
    // The length is that of the file as read, so a new name leaves it at 34.
    QCOMPARE(shownLength, QStringLiteral("34 bytes"));
    QCOMPARE(VarGlobais::FileLength, 34);
}

void TestDetails::editDevice_data() {
    QTest::addColumn<QString>("deviceCode");
    QTest::addColumn<QString>("clicked");  // empty: no option clicked
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<qint16>("modified");
    // Confirming without a click still stores the capital letter, and since r: and R: differ, the
    // document counts as changed.
    QTest::newRow("lower case confirmed") << "r:" << "" << true << "R:" << "DRAM (R:)" << qint16(1);
    QTest::newRow("same device") << "R:" << "" << true << "R:" << "DRAM (R:)" << qint16(0);
    // With no option clicked, OK keeps a letter that the editor has no name for instead of falling
    // back to the default.
    QTest::newRow("another letter kept") << "E:" << "" << true << "E:" << "" << qint16(0);
    QTest::newRow("another letter replaced")
        << "E:" << "chk_Optional" << true << "B:" << "Optional Memory (B:)" << qint16(1);
    QTest::newRow("to none") << "B:" << "chk_Default" << true << "" << "<Default>" << qint16(1);
    // An option is clicked and then given up, so neither the code nor the flag may move.
    QTest::newRow("cancelled") << "" << "chk_DRAM" << false << "" << "<Default>" << qint16(0);
}

void TestDetails::editDevice() {
    QFETCH(QString, deviceCode);
    QFETCH(QString, clicked);
    QFETCH(bool, confirmed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(qint16, modified);
    VarGlobais::DeviceCode = deviceCode;
    m_mainWindow->setWindowTitle(QStringLiteral("stale"));
    QString shownDevice;
    throughDetailsButton([&](QDialog& details) {
        const ModalDriver editorDriver([&](QDialog& editor) {
            QVERIFY(qobject_cast<frm_EditIntDevice*>(&editor));
            // Without a click the editor keeps the choice it opened with, which is what the first
            // three rows test.
            if (!clicked.isEmpty())
                ControlOf<QRadioButton>(editor, clicked.toLatin1().constData())->click();
            ControlOf<QAbstractButton>(editor, confirmed ? "bt_OK" : "bt_Cancel")->click();
        });
        ControlOf<QAbstractButton>(details, "bt_DestDev")->click();
        shownDevice = labelText(details, "lbl_Device");
    });
    QCOMPARE(VarGlobais::DeviceCode, stored);
    QCOMPARE(shownDevice, shown);
    QCOMPARE(VarGlobais::Modified, modified);
    const QString title = QStringLiteral("Dotwright 2 - [logo.grf]");
    QCOMPARE(m_mainWindow->windowTitle(), modified ? title + u'*' : title);
}

QTEST_MAIN(TestDetails)
#include "tst_details.moc"
