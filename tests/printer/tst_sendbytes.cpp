/*
 * Checks the bytes that BytesToSend and TestLabelBytes build, without a printer. The label has to
 * recall the graphic under the very device and name it was stored with, so the defaults for both
 * are tested. The document's bytes are compared with a file that WriteGrfFile writes from the same
 * state.
 */
#include "dotwright.h"
#include "support/FileFixtures.h"
#include "support/ShownDocument.h"

#include <QtTest>

// What goes to the printer: the GRF file's bytes, and the test label after them.
class TestSendBytes : public QObject {
    Q_OBJECT

private slots:
    void testLabel_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("label");
        QTest::newRow("device and name")
            << "B:" << "LOGO.GRF" << QByteArray("^XA^FO0,0^XGB:LOGO.GRF,1,1^FS^XZ");
        QTest::newRow("no device is the DRAM")
            << "" << "LOGO.GRF" << QByteArray("^XA^FO0,0^XGR:LOGO.GRF,1,1^FS^XZ");
        QTest::newRow("a name without extension")
            << "E:" << "logo" << QByteArray("^XA^FO0,0^XGE:logo.GRF,1,1^FS^XZ");
        QTest::newRow("another extension stays")
            << "R:" << "SHIP.PNG" << QByteArray("^XA^FO0,0^XGR:SHIP.PNG,1,1^FS^XZ");
    }

    void testLabel() {
        QFETCH(QString, device);
        QFETCH(QString, name);
        QFETCH(QByteArray, label);
        QCOMPARE(TestLabelBytes(device, name), label);
    }

    // The very bytes a save writes, for the document as it is now, and sending saves nothing.
    void bytesAreTheSavedFile() {
        frm_Dotwright window;
        ShowDocument(QStringLiteral("FF0000FF"), 2, {},
                     ReadFrom{QStringLiteral("/labels/a.grf"), QString(), QStringLiteral("MARK")});
        // Changes the document in memory, so that it differs from what was read and counts as
        // modified.
        Functions::RotateRight();
        const QTemporaryDir folder;
        const QString saved = folder.filePath(QStringLiteral("saved.grf"));

        // Both are built before the file is written, so the checks on path, mark and missing file
        // speak for building the bytes alone.
        const QByteArray plain = BytesToSend(Functions::GrfFileBytes(), TestLabel::Without);
        const QByteArray labelled = BytesToSend(Functions::GrfFileBytes(), TestLabel::With);
        QCOMPARE(VarGlobais::Modified, qint16(1));
        QCOMPARE(VarGlobais::FilePath, QStringLiteral("/labels/a.grf"));
        QVERIFY(!QFile::exists(saved));

        QCOMPARE(Functions::WriteGrfFile(saved), qint16(0));
        QCOMPARE(plain, FileContents(saved));
        QVERIFY(plain.startsWith("~DGMARK,"));
        // The name is the document's own, MARK, not a from the path. It has no device or
        // extension, so the label fills in R: and .GRF.
        QCOMPARE(labelled, plain + "^XA^FO0,0^XGR:MARK.GRF,1,1^FS^XZ");
    }
};

QTEST_MAIN(TestSendBytes)
#include "tst_sendbytes.moc"
