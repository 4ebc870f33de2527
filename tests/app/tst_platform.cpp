/*
 * Checks the platform layer with Qt Test: a slot whose name ends in _data fills a table, and the
 * slot of the same name runs once for each of its rows. The test class has no fields, so each test
 * builds its own boxes, windows and temporary folders. What outlives a test is the file dialog
 * handler, which the dialog test installs and takes out again. Message boxes are answered and
 * noted by a recorder that must exist before the code that asks. Expected pixels, sizes and places
 * are written out as plain numbers rather than worked out by the code under test.
 */
#include "files/ReadOnce.h"
#include "forms/Icons.h"
#include "forms/PictureButton.h"
#include "dotwright.h"
#include "support/MessageRecorder.h"

#include <QPainter>
#include <QToolButton>
#include <QtTest>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// An icon with soft, partly transparent edges, where drawing it twice over would show.
QPixmap softDisc(QSize size) {
    QPixmap disc(size);
    // A new pixmap starts with undefined pixels, so it has to be cleared before the
    // half-transparent disc is blended onto it.
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(200, 40, 40, 160));
    painter.setPen(QPen(QColor(20, 20, 120, 90), 3));
    // The outline is inset by 2.5 and the pen reaches 1.5 further out, leaving one clear pixel at
    // each edge. For a 20 x 20 size the ellipse runs from 2.5 to 17.5 and its stroke from 1 to 19.
    painter.drawEllipse(QRectF(QPointF(2.5, 2.5), QSizeF(size) - QSizeF(5, 5)));
    return disc;
}

}  // namespace

// The platform layer: picture boxes, twips, where windows stand on the screen, the message box and file dialog seams, the cursor.
class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void twipsPerPixelOnThisScreen() {
        // There are 1440 twips to an inch, so 15 for each pixel means a screen of 96 pixels to the
        // inch; at that rate 495 twips make 33 pixels.
        QCOMPARE(Forms::TwipsPerPixelX(), 15.0);
        QCOMPARE(Forms::TwipsPerPixelY(), 15.0);
        QCOMPARE(Forms::PixelsX(495), 33);
    }

    void colourReadsBackAsSet_data() {
        QTest::addColumn<qint32>("colour");
        QTest::newRow("black") << kBlack;
        QTest::newRow("white") << kWhite;
        // Red sits in the lowest byte, then green, then blue, which is the reverse of qRgb.
        QTest::newRow("red") << qint32(255);
        QTest::newRow("green") << qint32(255 << 8);
        QTest::newRow("blue") << qint32(255 << 16);
        // Three different bytes, red 0x56, green 0x34 and blue 0x12, so two swapped channels
        // cannot go unnoticed.
        QTest::newRow("mixed") << qint32(0x123456);
    }
    void colourReadsBackAsSet() {
        QFETCH(qint32, colour);
        PictureBox box;
        box.SetPixelSize(4, 3);
        box.PSet(2, 1, colour);
        QCOMPARE(box.Point(2, 1), colour);
        QCOMPARE(box.Point(2.99, 1.5), colour);  // a fractional position reads its pixel
    }

    void outsideTheSurfaceIsNeverBlack_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // The box is 4 x 3, so columns 0 to 3 and rows 0 to 2 exist; 4 and 3 are the first
        // positions past the edge.
        QTest::newRow("right") << 4.0 << 0.0;
        QTest::newRow("below") << 0.0 << 3.0;
        // Cutting -0.5 down to a whole number would give column 0, a real pixel, so the range has
        // to be tested before the fraction is dropped. The row at -0.25 does the same for y.
        QTest::newRow("left") << -0.5 << 0.0;
        QTest::newRow("above") << 0.0 << -1.0;
        QTest::newRow("just above") << 1.0 << -0.25;
        // Comparisons with NaN are false, so a test written as "less than 0 or at least the width"
        // would let it through.
        QTest::newRow("not a number") << qQNaN() << 0.0;
    }
    void outsideTheSurfaceIsNeverBlack() {
        QFETCH(double, x);
        QFETCH(double, y);
        PictureBox box;
        box.SetPixelSize(4, 3);
        // With every pixel inside black, which reads as 0, an answer other than 0 must come from
        // the position being outside.
        box.SetBackColor(kBlack);
        box.Cls();
        QCOMPARE(box.Point(0, 0), kBlack);
        QVERIFY(box.Point(x, y) != 0);
        box.PSet(int(x), int(y), kWhite);  // ignored, not a crash
    }

    void clsKeepsBackgroundAndPicture() {
        PictureBox box;
        // Set before the picture arrives, so that the box takes the picture's 3 x 2 size.
        box.SetAutoSize(true);
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(qRgb(10, 20, 30));
        box.SetPicture(picture);
        QCOMPARE(box.PixelWidth(), 3);
        QCOMPARE(box.height(), 2);
        // The same colour as qRgb(10, 20, 30) in the box's own byte order, red lowest: 10 + 5120 +
        // 1966080 = 1971210.
        const qint32 pictureColour = 10 + 20 * 256 + 30 * 65536;
        box.PSet(1, 1, kBlack);
        QCOMPARE(box.Point(1, 1), kBlack);
        box.Cls();
        QCOMPARE(box.Point(1, 1), pictureColour);
        // Neither the picture nor Cls counts as a background colour; the optional stays empty
        // until SetBackColor is called.
        QVERIFY(!box.BackColor().has_value());
        box.SetBackColor(0x00FF00);
        QCOMPARE(box.BackColor().value(), 0x00FF00);
    }

    // A face drawn for a dense screen covers its size in logical pixels, as a loaded picture does.
    void pictureTakesItsLogicalSize_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("one device pixel each") << 1.0;
        QTest::newRow("150 %") << 1.5;
        QTest::newRow("200 %") << 2.0;
    }
    void pictureTakesItsLogicalSize() {
        QFETCH(qreal, ratio);
        // At 150 % the face is 18 x 12 device pixels, which still has to come out as 12 x 8.
        QImage face(qRound(12 * ratio), qRound(8 * ratio), QImage::Format_RGB32);
        face.fill(qRgb(0, 0, 255));
        face.setDevicePixelRatio(ratio);
        PictureBox box;
        box.SetAutoSize(true);
        box.SetPicture(face);
        QCOMPARE(box.size(), QSize(12, 8));
        QCOMPARE(box.Image().size(), QSize(12, 8));
        // The last logical pixel is read, so a face drawn too small for its box would leave it
        // unpainted. Blue is the high byte here.
        QCOMPARE(box.Point(11, 7), qint32(255 << 16));
    }

    void resizingKeepsWhatFits_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("smaller") << QSize(2, 3);
        QTest::newRow("narrower") << QSize(3, 4);
        QTest::newRow("narrower and taller") << QSize(2, 6);
        QTest::newRow("larger") << QSize(6, 5);
        QTest::newRow("empty") << QSize(0, 0);
    }

    void resizingKeepsWhatFits() {
        QFETCH(QSize, size);
        PictureBox box;
        box.SetPixelSize(4, 4);
        // Read before anything is drawn; this is the colour that newly gained area must show.
        const qint32 blank = box.Point(0, 0);
        // Blackens (0, 0), (1, 3), (2, 2) and (3, 1), one pixel in each row and column, so rows or
        // columns that are shifted or swapped while copying show up. At 2 x 3 just (0, 0)
        // survives.
        for (int i = 0; i < 4; ++i) box.PSet(i, (i * 3) % 4, kBlack);
        const QImage before = box.Image().copy();
        box.SetPixelSize(size.width(), size.height());
        QCOMPARE(box.Image().size(), size);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                // The bounds come first because the old image is 4 x 4 and must not be asked for a
                // pixel beyond that when the box has grown.
                const bool black = x < 4 && y < 4 && before.pixel(x, y) == qRgb(0, 0, 0);
                const qint32 expected = black ? kBlack : blank;
                QCOMPARE(box.Point(x, y), expected);
            }
        // The resized box takes what is drawn next.
        box.PSet(size.width() - 1, size.height() - 1, kWhite);
        // In the 0 x 0 row the PSet above aims at (-1, -1) and has to be harmless; there is no
        // pixel to read back.
        if (!size.isEmpty()) QCOMPARE(box.Point(size.width() - 1, size.height() - 1), kWhite);
    }

    void copiesOfTheImageKeepWhatTheyHeld() {
        PictureBox box;
        box.SetPixelSize(3, 2);
        box.PSet(0, 0, kBlack);
        // Taken without copy(), so it may share its pixels with the box. Drawing afterwards must
        // leave this image as it is: black at (0, 0), and nothing yet at (2, 1).
        const QImage before = box.Image();
        box.PSet(0, 0, kWhite);
        box.PSet(2, 1, kBlack);
        QCOMPARE(before.pixel(0, 0), qRgb(0, 0, 0));
        QVERIFY(before.pixel(2, 1) != qRgb(0, 0, 0));
        QCOMPARE(box.Point(0, 0), kWhite);
        QCOMPARE(box.Point(2, 1), kBlack);
        QCOMPARE(box.Image().pixel(2, 1), qRgb(0, 0, 0));
    }

    void mouseDownGivesButtonAndPixel() {
        PictureBox box;
        box.SetPixelSize(20, 20);
        box.show();
        QSignalSpy spy(&box, &PictureBox::MouseDown);
        // A click is a press and a release, yet just one MouseDown may come of it. The coordinates
        // differ so that x and y cannot be mixed up unseen.
        QTest::mouseClick(&box, Qt::RightButton, Qt::ShiftModifier, QPoint(7, 9));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].value<Qt::MouseButton>(), Qt::RightButton);
        QCOMPARE(spy[0][1].value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ShiftModifier));
        QCOMPARE(spy[0][2].toDouble(), 7.0);
        QCOMPARE(spy[0][3].toDouble(), 9.0);
    }

    void messageBoxGoesThroughTheSeam() {
        MessageRecorder messages;
        // The answer is queued before the question, since MsgBox returns it at once instead of
        // waiting for a user.
        messages.Answer({Forms::ResultNo});
        QCOMPARE(Forms::MsgBox(QStringLiteral("a\nb"), 20, QStringLiteral("T")), Forms::ResultNo);
        // The recorder notes each box as text, number and title joined by bars.
        QCOMPARE(messages.Lines(), QStringList{QStringLiteral("a\nb|20|T")});
    }

    // A command ends at what it throws; only running out of memory is told.
    void commandsEndAtWhatTheyThrow_data() {
        QTest::addColumn<int>("thrown");  // 0 nothing, 1 Failure, 2 out of memory, 3 another error
        QTest::addColumn<QStringList>("told");
        QTest::newRow("runs to its end") << 0 << QStringList();
        QTest::newRow("a failure, quietly") << 1 << QStringList();
        QTest::newRow("out of memory, told")
            << 2 << QStringList{"There is not enough memory to finish this.|16|Dotwright 2"};
        QTest::newRow("another error, quietly") << 3 << QStringList();
    }
    void commandsEndAtWhatTheyThrow() {
        QFETCH(int, thrown);
        QFETCH(QStringList, told);
        MessageRecorder messages;
        bool after = false;
        const bool finished = Forms::RunCommand([&] {
            if (thrown == 1) throw Failure("cannot be read");
            if (thrown == 2) throw std::bad_alloc();
            // A standard exception that is not bad_alloc, to show that being a library error is
            // not enough to be told.
            if (thrown == 3) throw std::length_error("too long");
            // Reached only if nothing was thrown, so it must agree with what RunCommand returns.
            after = true;
        });
        QCOMPARE(finished, thrown == 0);
        QCOMPARE(after, thrown == 0);
        QCOMPARE(messages.Lines(), told);
    }

    void cancelledDialogThrowsOnlyWithCancelError() {
        CommonDialog dialog;
        // A handler that returns false plays the user cancelling. ShowOpen then just returns
        // false; once CancelError is set, the same answer makes ShowSave throw.
        Forms::SetFileDialogHandler([](CommonDialog&, bool) { return false; });
        QVERIFY(!dialog.ShowOpen());
        dialog.CancelError = true;
        QVERIFY_THROWS_EXCEPTION(Failure, dialog.ShowSave());
        // Returning true means a file was chosen, so CancelError, still set, no longer matters.
        // The name depends on forSave, which proves that ShowSave passes true.
        Forms::SetFileDialogHandler([](CommonDialog& d, bool forSave) {
            d.FileName = forSave ? QStringLiteral("/tmp/saved.grf") : QStringLiteral("/tmp/x.grf");
            d.FilterIndex = 2;
            return true;
        });
        QVERIFY(dialog.ShowSave());
        QCOMPARE(dialog.FileName, QStringLiteral("/tmp/saved.grf"));
        QCOMPARE(dialog.FilterIndex, 2);
        // The folder follows from the chosen file name, with the last part taken off.
        QCOMPARE(dialog.LastFolder(), QStringLiteral("/tmp"));
        // The handler is not tied to the dialog object, so it is emptied here to keep later tests
        // from getting these answers.
        Forms::SetFileDialogHandler({});
    }

    void busyCursorRestoresWhatWasThere() {
        QWidget window;
        {
            const Forms::BusyCursor outer(&window);
            QCOMPARE(window.cursor().shape(), Qt::WaitCursor);
            { const Forms::BusyCursor inner(&window); }
            // The inner cursor puts back what it found, the wait cursor, and not the arrow; only
            // the end of the outer one brings the arrow back.
            QCOMPARE(window.cursor().shape(), Qt::WaitCursor);
        }
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
        // Without a window there is nothing to change, and both making and destroying the object
        // have to cope with that.
        const Forms::BusyCursor none(nullptr);
    }

    void bitmapWriterWritesTheImage() {
        QTemporaryDir folder;
        QImage image(5, 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        // A single black pixel in the far corner: an image written upside down or mirrored would
        // have it elsewhere.
        image.setPixel(4, 1, qRgb(0, 0, 0));
        const QString path = folder.filePath(QStringLiteral("out.bmp"));
        PictureFiles::SaveBitmap(image, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(2), QByteArray("BM"));
        const QImage back(path);
        QCOMPARE(back.size(), image.size());
        QCOMPARE(back.pixel(4, 1), qRgb(0, 0, 0));
        QCOMPARE(back.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(PictureFiles::HeaderSize(path), QSize(5, 2));
        QCOMPARE(PictureFiles::Load(path).size(), QSize(5, 2));
    }

    // Within one command the loader takes the picture from the command's one read of the file,
    // even once the file changed on disk; a file past what is kept is read again.
    void loaderTakesTheCommandsOneRead_data() {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QSize>("loaded");
        // One row's limit is 1048576 bytes, ample for this small bitmap, so the old 5 x 2 picture
        // is expected. The other's 10 bytes are fewer than a bitmap's 14-byte file header, so the
        // new 3 x 4 one is.
        QTest::newRow("kept whole, then changed") << qint64(1 << 20) << QSize(5, 2);
        QTest::newRow("past the limit") << qint64(10) << QSize(3, 4);
    }
    void loaderTakesTheCommandsOneRead() {
        QFETCH(qint64, limit);
        QFETCH(QSize, loaded);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("kept.bmp"));
        QImage first(5, 2, QImage::Format_RGB32);
        first.fill(Qt::black);
        QVERIFY(first.save(path, "BMP"));
        // Has to be made after the first save and stay alive until the last check, as it stands
        // for the command during which the bytes are kept.
        const ReadFileOnce readOnce(path, limit);
        // Asked before the file is overwritten, so any bytes kept by now are those of the first
        // picture.
        QVERIFY(BytesReadOnceOf(path));
        QImage second(3, 4, QImage::Format_RGB32);
        second.fill(Qt::white);
        QVERIFY(second.save(path, "BMP"));
        QCOMPARE(PictureFiles::HeaderSize(path), loaded);
        QCOMPARE(PictureFiles::Load(path).size(), loaded);
    }

    // Each icon file is read once, and each path keeps its own icon.
    void iconsAreReadOnceAPath() {
        QTemporaryDir folder;
        const QString open = folder.filePath(QStringLiteral("open.svg"));
        const QString save = folder.filePath(QStringLiteral("save.svg"));
        // Both files get the same content, so different keys below show that icons are told apart
        // by path. Each QFile closes at the end of its turn, which puts the bytes on disk before
        // IconOf reads them.
        for (const QString& path : {open, save}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)"
                       R"(<rect width="8" height="8"/></svg>)");
        }
        QVERIFY(!Forms::IconOf(open).isNull());
        // Copies of one QIcon share their cache key, while an icon loaded afresh gets a new one;
        // equal keys therefore mean the second call read nothing.
        QCOMPARE(Forms::IconOf(open).cacheKey(), Forms::IconOf(open).cacheKey());
        QVERIFY(Forms::IconOf(open).cacheKey() != Forms::IconOf(save).cacheKey());
    }

    void loaderRefusesWhatIsNoPicture() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("text.bmp"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Starts with the right two letters, so looking at the signature alone would accept it;
        // the loader has to fail on what follows.
        file.write("BM not really a bitmap");
        file.close();
        QVERIFY_THROWS_EXCEPTION(Failure, PictureFiles::Load(path));
        // For a missing file HeaderSize answers with an invalid size, where Load throws for a file
        // it cannot decode.
        QVERIFY(!PictureFiles::HeaderSize(folder.filePath(QStringLiteral("missing"))).isValid());
    }

    void pictureButtonLooksLikeAToolButton_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("hovered");
        QTest::newRow("enabled") << true << false << false << false;
        QTest::newRow("disabled") << false << false << false << false;
        QTest::newRow("checked") << true << true << false << false;
        QTest::newRow("down") << true << false << true << false;
        QTest::newRow("hovered") << true << false << false << true;
    }

    // Each state is shown after the button was first drawn as it starts, so a picture kept from
    // an earlier state shows up as a difference.
    void pictureButtonLooksLikeAToolButton() {
        QFETCH(bool, enabled);
        QFETCH(bool, checked);
        QFETCH(bool, down);
        QFETCH(bool, hovered);
        QWidget window;
        // Away from where the offscreen pointer rests, so that neither button starts hovered.
        window.setGeometry(300, 300, 100, 50);
        QAbstractButton* ours = MakePictureButton(&window, QStringLiteral("ours"), QString(),
                                                  QString(), 0, 0);
        QToolButton* plain = new QToolButton(&window);
        plain->setAutoRaise(true);
        plain->setGeometry(ours->geometry().translated(50, 0));
        // Relies on MakePictureButton handing out a QToolButton; for another type the cast gives
        // null and this line would crash.
        plain->setIconSize(qobject_cast<QToolButton*>(ours)->iconSize());
        const QIcon icon(softDisc(ours->size()));
        QAbstractButton* const both[] = {ours, plain};
        for (QAbstractButton* button : both) {
            button->setIcon(icon);
            // setChecked does nothing on a button that is not checkable, so this has to come
            // before the states are set.
            button->setCheckable(true);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // This first drawing also gives the button the chance to keep a picture, which the later
        // states must not reuse.
        const QImage first = ours->grab().toImage();
        QCOMPARE(first, plain->grab().toImage());
        for (QAbstractButton* button : both) {
            button->setEnabled(enabled);
            button->setChecked(checked);
            button->setDown(down);
            // Styles learn of hovering from this attribute, so no real pointer has to be moved.
            button->setAttribute(Qt::WA_UnderMouse, hovered);
        }
        const QImage shown = ours->grab().toImage();
        QCOMPARE(shown, plain->grab().toImage());
        // Guards against both buttons ignoring a state alike: only the row that changes nothing
        // may look as at first, and every other row must look different.
        QCOMPARE(shown == first, enabled && !checked && !down && !hovered);
    }

    // room is 0, 0, 1000 x 600; each frame is 200 x 100 unless a row says otherwise.
    void windowsStandWhollyInTheRoom_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("placed");
        QTest::newRow("inside stays") << QRect(100, 50, 200, 100) << QPoint(100, 50);
        // The right edge would be at 1100, so x becomes 1000 - 200 = 800. Only the position is
        // corrected; the frame keeps its size, even when larger than the room.
        QTest::newRow("past the right comes back") << QRect(900, 50, 200, 100) << QPoint(800, 50);
        QTest::newRow("above the top comes down") << QRect(10, -30, 200, 100) << QPoint(10, 0);
        QTest::newRow("off two sides") << QRect(-50, 560, 200, 100) << QPoint(0, 500);
        QTest::newRow("larger than the room: its top left on it")
            << QRect(300, 200, 1200, 700) << QPoint(0, 0);
    }
    void windowsStandWhollyInTheRoom() {
        QFETCH(QRect, frame);
        QFETCH(QPoint, placed);
        QCOMPARE(ScreenPlace::WithinRoom(frame, QRect(0, 0, 1000, 600)),
                 QRect(placed, frame.size()));
    }

    void aGrownWindowKeepsItsCentre_data() {
        QTest::addColumn<QRect>("before");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("placed");
        // It grows by 200 each way, half of that on each side: 300 - 100 = 200 and 200 - 100 =
        // 100.
        QTest::newRow("room around it") << QRect(300, 200, 200, 100) << QSize(400, 300)
                                        << QPoint(200, 100);
        // The growth of 199 halves to 99.5. Cutting that to 99 would put the corner at 201, 101,
        // so the expected 200, 100 needs the larger half on the left and top.
        QTest::newRow("odd growth keeps the centre") << QRect(300, 200, 201, 101) << QSize(400, 300)
                                                     << QPoint(200, 100);
        // Centred it would start at 650 and end at 1050, so it moves back by 50 to 600.
        QTest::newRow("near the right edge: moved only as far as it must")
            << QRect(750, 200, 200, 100) << QSize(400, 100) << QPoint(600, 200);
        QTest::newRow("shrinks about its centre") << QRect(200, 100, 400, 300) << QSize(200, 100)
                                                  << QPoint(300, 200);
        QTest::newRow("same size moved off comes back") << QRect(-40, 0, 200, 100)
                                                        << QSize(200, 100) << QPoint(0, 0);
    }
    void aGrownWindowKeepsItsCentre() {
        QFETCH(QRect, before);
        QFETCH(QSize, size);
        QFETCH(QPoint, placed);
        QCOMPARE(ScreenPlace::ResizedInPlace(before, size, QRect(0, 0, 1000, 600)),
                 QRect(placed, size));
    }

    void aToolWindowStandsBesideItsOwner_data() {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QPoint>("placed");
        QTest::newRow("room on the right") << QRect(100, 100, 300, 300) << QPoint(400, 100);
        // The right side would end at 900 + 200 = 1100, beyond 1000, so it goes to 500 - 200 =
        // 300.
        QTest::newRow("no room on the right: left") << QRect(500, 100, 400, 300) << QPoint(300, 100);
        QTest::newRow("neither side: below") << QRect(0, 50, 1000, 300) << QPoint(0, 350);
        // The owner ends at 510, and 510 + 100 passes 600, so the window is pushed up to 500 and
        // overlaps the owner by 10 pixels.
        QTest::newRow("below, kept on the screen's bottom edge")
            << QRect(0, 50, 1000, 460) << QPoint(0, 500);
        QTest::newRow("an owner low on the screen: the side moves up")
            << QRect(100, 550, 300, 300) << QPoint(400, 500);
        // Every place covers the full 200 x 100 here, so the tie goes to the right side, pulled
        // back from 1000 to 800.
        QTest::newRow("no free room: over it, where it covers least")
            << QRect(0, 0, 1000, 600) << QPoint(800, 0);
        // Right and left, once pulled into the room, each cover 150 x 100 = 15000 pixels of the
        // owner; below, at 500, covers 200 x 60 = 12000 and wins.
        QTest::newRow("no free room: below covers least of it")
            << QRect(50, 0, 900, 560) << QPoint(50, 500);
    }
    void aToolWindowStandsBesideItsOwner() {
        QFETCH(QRect, owner);
        QFETCH(QPoint, placed);
        QCOMPARE(ScreenPlace::BesideOwner(owner, QSize(200, 100), QRect(0, 0, 1000, 600)),
                 QRect(placed, QSize(200, 100)));
    }

    void pictureBuffersComeFromTheHeap() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
        // Must run before the picture is allocated, since it settles where later large buffers
        // come from.
        KeepPictureMemory();
        // Bigger than any buffer freed so far, so the library's own rule would map it afresh.
        const size_t before = mallinfo2().hblks;
        const QImage picture(2000, 2000, QImage::Format_RGB32);
        // A failed allocation would leave the count unchanged too, so the image has to be checked
        // first. It needs 2000 x 2000 x 4 = 16000000 bytes.
        QVERIFY(!picture.isNull());
        QCOMPARE(mallinfo2().hblks, before);
#else
        QSKIP("the heap is the C library's own only with glibc and no address checker");
#endif
    }
};

// Creates the application object that widgets and pixmaps need, then runs the slots. The moc file
// is included after it because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
