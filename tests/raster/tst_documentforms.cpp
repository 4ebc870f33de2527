/*
 * Writes the document held in the VarGlobais globals in each form, reads the result back and
 * compares it with what was held or with what is drawn. The GRF forms go straight from
 * DocumentInForm to ParseGrfText; the label goes through a file, which ScanLabelJob searches and
 * ReadJobGraphic reads. holdDocument must run before DocumentInForm, which takes only the form and
 * finds the rest in the globals. A separate test sets ImageBytes against the dots that DrawHexRows
 * puts on a surface.
 */
#include "dotwright.h"
#include "support/GridSurface.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

// Lets a test table carry the form in a column and QFETCH read it back.
Q_DECLARE_METATYPE(GraphicForm)

namespace {

// Hex digits in either case, with now and then a character that is none.
QString textWithOthers(quint32 seed, qsizetype count) {
    const QString digits = QStringLiteral("0123456789ABCDEFabcdef");
    const QString others = QStringLiteral(",:!G z\u0130");
    QRandomGenerator random(seed);
    QString text;
    for (qsizetype i = 0; i < count; ++i) {
        // One character in five on average is no digit, so runs of several occur, at the start of
        // a row as well.
        const QString& pool = random.bounded(5) == 0 ? others : digits;
        text += pool[random.bounded(int(pool.size()))];
    }
    return text;
}

// The dots of the bytes, rows of bytesPerRow, as 0 and 1.
QString bitsOf(const QByteArray& bytes) {
    QString bits;
    // The cast keeps bytes from 0x80 up from turning negative where char is signed. The padding
    // restores leading zeros: 0x0F gives 1111, then 00001111.
    for (const char byte : bytes) bits += QString::number(quint8(byte), 2).rightJustified(8, u'0');
    return bits;
}

// Anything not black counts as 0, undrawn dots too. The rows follow one another without a break,
// so the text matches bitsOf only for a surface whose width is whole bytes.
QString dotsOf(const Surface& surface) {
    QString dots;
    for (int y = 0; y < surface.PixelHeight(); ++y)
        for (int x = 0; x < surface.PixelWidth(); ++x) dots += surface.Point(x, y) == kBlack ? u'1' : u'0';
    return dots;
}

// Fills the globals that DocumentInForm reads. The byte count is passed apart from the height
// because the data may end early: FFFF80 is 3 bytes, while 2 rows of 2 bytes would be 4.
void holdDocument(const QString& hex, qint16 bytesPerRow, qint32 dataBytes, qint16 height) {
    using namespace VarGlobais;
    DeviceCode = QStringLiteral("B:");
    InternalName = QStringLiteral("SIGN.GRF");
    HexData = hex;
    BytesPerRow = bytesPerRow;
    ImageWidth = 8.0 * bytesPerRow;
    ImageHeight = height;
    DataBytes = dataBytes;
}

}  // namespace

// The document written in each form, and the bytes its text stands for.
class TestDocumentForms : public QObject {
    Q_OBJECT

private slots:
    // Whatever the text holds, its bytes are the dots that the drawing shows.
    void imageBytesAreTheDrawnDots_data() {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<int>("bytesPerRow");
        QTest::newRow("upper case") << QStringLiteral("F00F0FF0") << 2;
        QTest::newRow("lower case") << QStringLiteral("a5c3") << 1;
        // At two bytes a row the text splits into F,,, and :z0G. The second row begins with
        // characters that are no digits and must not carry on the F from the row above.
        QTest::newRow("others repeat the digit before, in their row only")
            << QStringLiteral("F,,,:z0G") << 2;
        for (quint32 seed = 1; seed <= 20; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("random %1").arg(seed)))
                << textWithOthers(seed, 2 * 7 * 9) << 7;
    }
    void imageBytesAreTheDrawnDots() {
        QFETCH(QString, hex);
        QFETCH(int, bytesPerRow);
        // The division drops a started row, so the texts in the table all fill whole rows: the
        // random ones have 126 characters, 9 rows of 14.
        GridSurface drawn(8 * bytesPerRow, int(hex.size() / (2 * bytesPerRow)), 0x123456);
        DrawHexRows(drawn, hex, qint16(bytesPerRow));
        QCOMPARE(bitsOf(ImageBytes(hex, qint16(bytesPerRow))), dotsOf(drawn));
    }

    // The GRF forms keep the name, the device, the counts and every byte.
    void grfFormsReadBack_data() {
        QTest::addColumn<GraphicForm>("form");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("readBack");
        const QString sign = QStringLiteral("FFFF8001BDBD8001FFFF");
        for (const auto& [name, form] : {std::pair{"hex", GraphicForm::Hex},
                                         std::pair{"z64", GraphicForm::Z64},
                                         std::pair{"repeat", GraphicForm::Repeat}}) {
            QTest::newRow(name) << form << sign << 5 << sign;
            QTest::newRow(qPrintable(QStringLiteral("%1, last row short").arg(QLatin1String(name))))
                << form << QStringLiteral("FFFF80") << 2 << QStringLiteral("FFFF80");
        }
        // The hex form gives the text back character for character, with its lower case and its @.
        QTest::newRow("hex, as held") << GraphicForm::Hex << QStringLiteral("ff@0") << 1
                                      << QStringLiteral("ff@0");
        // Here the text comes back as the bytes it draws: ff, then @ repeating the f, then 0, all
        // in upper case.
        QTest::newRow("z64, as drawn") << GraphicForm::Z64 << QStringLiteral("ff@0") << 1
                                       << QStringLiteral("FFF0");
        QTest::newRow("repeat, as drawn") << GraphicForm::Repeat << QStringLiteral("ff@0") << 1
                                          << QStringLiteral("FFF0");
    }
    void grfFormsReadBack() {
        QFETCH(GraphicForm, form);
        QFETCH(QString, hex);
        QFETCH(int, height);
        QFETCH(QString, readBack);
        holdDocument(hex, 2, qint32(hex.size() / 2), qint16(height));
        const GrfParseResult parsed = ParseGrfText(Functions::DocumentInForm(form));
        // Ends the test with the parser's messages if there is no record, before the lines below
        // reach into it.
        QVERIFY2(parsed.Record, qPrintable(parsed.Messages.join(u'\n')));
        QCOMPARE(parsed.Record->HexData, readBack);
        QCOMPARE(parsed.Record->DeviceCode, QStringLiteral("B:"));
        QCOMPARE(parsed.Record->InternalName, QStringLiteral("SIGN.GRF"));
        // The count stays at the bytes held, 3 for FFFF80, and is not rounded up to whole rows.
        QCOMPARE(parsed.Record->DataBytes, qint32(hex.size() / 2));
        QCOMPARE(parsed.Record->BytesPerRow, qint16(2));
        QCOMPARE(parsed.Record->ImageHeight, qint16(height));
    }

    // The label prints what is drawn: whole rows, white where the data ends early, none past
    // the height.
    void labelPrintsTheDrawnRows_data() {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("printed");
        QTest::newRow("whole rows") << QStringLiteral("FFFF8001FFFF") << 3 << QStringLiteral("FFFF8001FFFF");
        QTest::newRow("last row short") << QStringLiteral("FFFF80") << 2 << QStringLiteral("FFFF8000");
        // Two rows of two bytes take the first eight digits, so C3 is left out.
        QTest::newRow("data past the height") << QStringLiteral("FFFF8001C3") << 2 << QStringLiteral("FFFF8001");
        QTest::newRow("lower case and others") << QStringLiteral("a,0f") << 1 << QStringLiteral("AA0F");
    }
    void labelPrintsTheDrawnRows() {
        QFETCH(QString, hex);
        QFETCH(int, height);
        QFETCH(QString, printed);
        holdDocument(hex, 2, qint32(hex.size() / 2), qint16(height));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("sign.zpl"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Functions::DocumentInForm(GraphicForm::Label));
        // Closing writes out what is still buffered, which must happen before the scan opens the
        // same path.
        file.close();
        const JobScan job = Functions::ScanLabelJob(path);
        // Checked first, since the lines below use Graphics[0].
        QCOMPARE(job.GraphicCount, 1);
        QVERIFY(job.Graphics[0].IsField);
        const GrfParseResult read = Functions::ReadJobGraphic(path, job.Graphics[0]);
        QVERIFY2(read.Record, qPrintable(read.Messages.join(u'\n')));
        QCOMPARE(read.Record->HexData, printed);
        QCOMPARE(read.Record->BytesPerRow, qint16(2));
        QCOMPARE(read.Record->ImageHeight, qint16(height));
        // The graphic field made on its own must appear in the label unchanged, byte for byte.
        QVERIFY(Functions::DocumentInForm(GraphicForm::Label).contains(Functions::DocumentGraphicField()));
    }
};

// No window or picture box is made here, so the core application object is enough.
QTEST_GUILESS_MAIN(TestDocumentForms)
#include "tst_documentforms.moc"
