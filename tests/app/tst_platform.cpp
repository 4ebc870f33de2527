#include "dotwright.h"

#include <QtTest>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// The platform layer: picture boxes, twips, the message box and file dialog seams, the cursor.
class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void twipsPerPixelOnThisScreen() {
        QCOMPARE(Forms::TwipsPerPixelX(), 15.0);
        QCOMPARE(Forms::TwipsPerPixelY(), 15.0);
        QCOMPARE(Forms::PixelsX(495), 33);
    }

    void colourReadsBackAsSet_data() {
        QTest::addColumn<qint32>("colour");
        QTest::newRow("black") << kBlack;
        QTest::newRow("white") << kWhite;
        QTest::newRow("red") << qint32(255);
        QTest::newRow("green") << qint32(255 << 8);
        QTest::newRow("blue") << qint32(255 << 16);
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
        QTest::newRow("right") << 4.0 << 0.0;
        QTest::newRow("below") << 0.0 << 3.0;
        QTest::newRow("left") << -0.5 << 0.0;
        QTest::newRow("above") << 0.0 << -1.0;
        QTest::newRow("just above") << 1.0 << -0.25;
        QTest::newRow("not a number") << qQNaN() << 0.0;
    }
    void outsideTheSurfaceIsNeverBlack() {
        QFETCH(double, x);
        QFETCH(double, y);
        PictureBox box;
        box.SetPixelSize(4, 3);
        box.SetBackColor(kBlack);
        box.Cls();
        QCOMPARE(box.Point(0, 0), kBlack);
        QVERIFY(box.Point(x, y) != 0);
        box.PSet(int(x), int(y), kWhite);  // ignored, not a crash
    }

    void clsKeepsBackgroundAndPicture() {
        PictureBox box;
        box.SetAutoSize(true);
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(qRgb(10, 20, 30));
        box.SetPicture(picture);
        QCOMPARE(box.PixelWidth(), 3);
        QCOMPARE(box.height(), 2);
        const qint32 pictureColour = 10 + 20 * 256 + 30 * 65536;
        box.PSet(1, 1, kBlack);
        QCOMPARE(box.Point(1, 1), kBlack);
        box.Cls();
        QCOMPARE(box.Point(1, 1), pictureColour);
        QVERIFY(!box.BackColor().has_value());
        box.SetBackColor(0x00FF00);
        QCOMPARE(box.BackColor().value(), 0x00FF00);
    }

    void resizingKeepsWhatFits() {
        PictureBox box;
        box.SetPixelSize(4, 4);
        box.PSet(1, 1, kBlack);
        box.SetPixelSize(2, 6);
        QCOMPARE(box.Point(1, 1), kBlack);
        QVERIFY(box.Point(1, 5) != kBlack);
        QCOMPARE(box.Image().size(), QSize(2, 6));
    }

    void copiesOfTheImageKeepWhatTheyHeld() {
        PictureBox box;
        box.SetPixelSize(3, 2);
        box.PSet(0, 0, kBlack);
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
        QTest::mouseClick(&box, Qt::RightButton, Qt::ShiftModifier, QPoint(7, 9));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].value<Qt::MouseButton>(), Qt::RightButton);
        QCOMPARE(spy[0][1].value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ShiftModifier));
        QCOMPARE(spy[0][2].toDouble(), 7.0);
        QCOMPARE(spy[0][3].toDouble(), 9.0);
    }

    void messageBoxGoesThroughTheSeam() {
        QString seen;
        Forms::SetMsgBoxHandler([&](const QString& prompt, int style, const QString& title) {
            seen = prompt + u'|' + QString::number(style) + u'|' + title;
            return Forms::ResultNo;
        });
        QCOMPARE(Forms::MsgBox(QStringLiteral("a\nb"), 20, QStringLiteral("T")), Forms::ResultNo);
        QCOMPARE(seen, QStringLiteral("a\nb|20|T"));
        Forms::SetMsgBoxHandler({});
    }

    void cancelledDialogThrowsOnlyWithCancelError() {
        CommonDialog dialog;
        Forms::SetFileDialogHandler([](CommonDialog&, bool) { return false; });
        QVERIFY(!dialog.ShowOpen());
        dialog.CancelError = true;
        QVERIFY_THROWS_EXCEPTION(Failure, dialog.ShowSave());
        Forms::SetFileDialogHandler([](CommonDialog& d, bool forSave) {
            d.FileName = forSave ? QStringLiteral("/tmp/saved.grf") : QStringLiteral("/tmp/x.grf");
            d.FilterIndex = 2;
            return true;
        });
        QVERIFY(dialog.ShowSave());
        QCOMPARE(dialog.FileName, QStringLiteral("/tmp/saved.grf"));
        QCOMPARE(dialog.FilterIndex, 2);
        QCOMPARE(dialog.LastFolder(), QStringLiteral("/tmp"));
        Forms::SetFileDialogHandler({});
    }

    void busyCursorRestoresWhatWasThere() {
        QWidget window;
        {
            const Forms::BusyCursor outer(&window);
            QCOMPARE(window.cursor().shape(), Qt::WaitCursor);
            { const Forms::BusyCursor inner(&window); }
            QCOMPARE(window.cursor().shape(), Qt::WaitCursor);
        }
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
        const Forms::BusyCursor none(nullptr);
    }

    void bitmapWriterWritesTheImage() {
        QTemporaryDir folder;
        QImage image(5, 2, QImage::Format_RGB32);
        image.fill(Qt::white);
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

    void loaderRefusesWhatIsNoPicture() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("text.bmp"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("BM not really a bitmap");
        file.close();
        QVERIFY_THROWS_EXCEPTION(Failure, PictureFiles::Load(path));
        QVERIFY(!PictureFiles::HeaderSize(folder.filePath(QStringLiteral("missing"))).isValid());
    }

    void pictureBuffersComeFromTheHeap() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
        KeepPictureMemory();
        // Bigger than any buffer freed so far, so the library's own rule would map it afresh.
        const size_t before = mallinfo2().hblks;
        const QImage picture(2000, 2000, QImage::Format_RGB32);
        QVERIFY(!picture.isNull());
        QCOMPARE(mallinfo2().hblks, before);
#else
        QSKIP("the heap is the C library's own only with glibc and no address checker");
#endif
    }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
