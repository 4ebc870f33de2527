/*
 * Splices a new image into a label job and compares the result byte for byte, then checks whether
 * a graphic noted earlier is still recognised in a job that may have changed. Each test method
 * takes its rows from the _data method of the same name. The job is scanned before and after the
 * splice, and the scanned graphic's offsets and encoding drive the comparisons. Those offsets
 * point into one particular job text, so a graphic belongs with the job it was scanned from, and a
 * rewritten job has to be scanned again.
 */
#include "dotwright.h"
#include "support/CompressedData.h"
#include "support/HexDots.h"

#include <QtTest>

namespace {

using namespace Qt::Literals::StringLiterals;

// The ^XG recalls A.GRF and is no graphic itself. It has to come out unchanged even though the
// stored graphic becomes NEW.GRF, since it lies outside the replaced command.
const QByteArray kLabel = "^XA^FO0,0^XGR:A.GRF,1,1^FS^XZ\r\n";
// 8 x 3, a byte a row.
const QByteArray kSmall = "E0A020";

// The dots follow a fixed rule, so two calls with the same size give the same digits. At 600 x 600
// dots a row takes 75 bytes, which makes 45000 bytes or 90000 hex digits.
QByteArray largeHex(int width, int height) {
    return HexOfDots(width, height, [](int x, int y) { return (x * 3 + y * 5) % 11 < 4 || y == x; }).toLatin1();
}

// Odd graphics hold plain hex and even ones the repeat scheme, so number 500 has to be written
// back as repeat data.
QByteArray manyGraphics() {
    QByteArray job;
    for (int n = 1; n <= 1000; ++n)
        job += "~DGR:G" + QByteArray::number(n) + ".GRF,00002,001," + (n % 2 ? "F00F" : "HF,") + "\r\n";
    return job + "^XA^FO0,0^XGR:G500.GRF,1,1^FS^XZ\r\n";
}

// The device and name matter for a ~DG; a field has neither, and the test compares them only when
// the graphic is not a field.
GraphicReplacement replacementOf(const QByteArray& hex, qint16 bytesPerRow) {
    return {QByteArray::fromHex(hex), bytesPerRow, QStringLiteral("B:"), QStringLiteral("NEW.GRF")};
}

// Places count from 1 over stored graphics and fields together. If the filter does not leave
// exactly one graphic, qFatal ends the whole run, because the callers have no graphic to go on
// with.
JobGraphic graphicAt(const QByteArray& job, qint64 place) {
    const JobScan scan = ScanLabelJobText(job, [place](const JobGraphic& g) { return g.Place == place; });
    if (scan.Graphics.size() != 1) qFatal("the job has no such graphic");
    return scan.Graphics.constFirst();
}

// The b, c and d of a field's header, or a ~DG's total and row width, as the job holds them.
QList<QByteArray> counts(const QByteArray& job, const JobGraphic& graphic) {
    // The byte before the data is the delimiter in force there, so jobs that change it are split
    // correctly too.
    const char delimiter = job[graphic.DataStart - 1];
    // Skips the prefix and two command letters and leaves off the last delimiter:
    // ^GFA,3,3,1,E0A020 gives A,3,3,1.
    const QList<QByteArray> fields = job.mid(graphic.CommandStart + 3, graphic.DataStart - 1 - graphic.CommandStart - 3)
                                         .split(delimiter);
    // Drops the type letter or the name, which leaves 3, 3 and 1 in that example.
    return fields.mid(1);
}

}  // namespace

// A label job written again with one graphic replaced: every byte outside the graphic's command
// stays, and the command reads back to the new dots with counts for them.
class TestJobSplice : public QObject {
    Q_OBJECT

private slots:
    void replacesOneCommand_data() {
        QTest::addColumn<QByteArray>("job");
        QTest::addColumn<int>("place");
        QTest::addColumn<QByteArray>("hex");  // the replacement's image
        QTest::addColumn<int>("bytesPerRow");
        QTest::addColumn<QByteArray>("expected");  // the whole job as written; empty: not compared
        // The Z64 rows pass this, so they rest on the bytes around the command, the read-back and
        // the counts.
        const QByteArray none;
        const QByteArray small = "~DGB:NEW.GRF,00003,001,E0A020";
        // A comma fills the rest of a row with zeros, so at one byte a row E, A, and 2, stand for
        // E0, A0 and 20.
        const QByteArray smallRepeat = "~DGB:NEW.GRF,00003,001,E,A,2,";
        QTest::newRow("~DG, plain hex, CRLF") << "~DGR:A.GRF,00004,002,FF0000FF\r\n" + kLabel << 1 << kSmall << 1
                                              << small + "\r\n" + kLabel;
        // Case follows the old command: its letters and the new digits are lower-case, while the
        // new name is written as given.
        QTest::newRow("~DG, lower-case hex, LF") << QByteArray("^XA^XZ\n~dgR:A.GRF,4,2,ff0000ff\n^XA^XZ\n") << 1
                                                 << kSmall << 1
                                                 << QByteArray("^XA^XZ\n~dgB:NEW.GRF,00003,001,e0a020\n^XA^XZ\n");
        // Line ends among the old digits go with the data; the one after the last digit lies
        // outside the command and stays.
        QTest::newRow("~DG, hex wrapped in lines") << "~DGR:A.GRF,4,2,\r\nFF00\r\n00FF\r\n" + kLabel << 1 << kSmall << 1
                                                   << small + "\r\n" + kLabel;
        // A total of 2 claims the four digits FF00, so the blank and the words behind them are not
        // part of the command.
        QTest::newRow("~DG, text after the total's digits stays")
            << "~DGR:A.GRF,2,1,FF00 old comment\r\n" + kLabel << 1 << kSmall << 1
            << small + " old comment\r\n" + kLabel;
        QTest::newRow("~DG, repeat scheme") << "~DGR:A.GRF,4,2,HFJ0HF\r\n" + kLabel << 1 << kSmall << 1
                                            << smallRepeat + "\r\n" + kLabel;
        QTest::newRow("~DG, B64") << "~DGR:A.GRF,4,2," + Base64Data("FF0000FF") + "\r\n" + kLabel << 1 << kSmall << 1
                                  << "~DGB:NEW.GRF,00003,001," + Base64Data(kSmall) + "\r\n" + kLabel;
        QTest::newRow("~DG, Z64 with CRC") << "~DGR:A.GRF,4,2," + Zlib64Data("FF0000FF") + "\r\n" + kLabel << 1 << kSmall
                                           << 1 << none;
        // Field counts are written without padding, where a ~DG gets five digits for the total and
        // three for the row width.
        QTest::newRow("^GFA, hex") << QByteArray("^XA^FO0,0^GFA,4,4,2,FF0000FF^FS^XZ\r\n") << 1 << kSmall << 1
                                   << QByteArray("^XA^FO0,0^GFA,3,3,1,E0A020^FS^XZ\r\n");
        // The line end and tab before the first digit are replaced with the data, but the line end
        // before ^fs is kept.
        QTest::newRow("^GFA, lower case letters and lines before ^FS")
            << QByteArray("^xa^fo0,0^gfa,4,4,2,\r\n\tff00\r\n\t00ff\r\n^fs^xz") << 1 << kSmall << 1
            << QByteArray("^xa^fo0,0^gfa,3,3,1,e0a020\r\n^fs^xz");
        QTest::newRow("^GFA, repeat scheme") << QByteArray("^XA^GFA,4,4,2,HFJ0HF^FS^XZ") << 1 << kSmall << 1
                                             << QByteArray("^XA^GFA,3,3,1,E,A,2,^FS^XZ");
        // The new b is 14: five characters for the :B64: head, four for three bytes in base64, and
        // five for the colon and check value.
        QTest::newRow("^GFA, B64: b counts the characters")
            << "^XA^GFA,14,4,2," + Base64Data("FF0000FF") + "^FS^XZ" << 1 << kSmall << 1
            << "^XA^GFA,14,3,1," + Base64Data(kSmall) + "^FS^XZ";
        QTest::newRow("^GFA, Z64") << "^XA^FO0,0^GFA,24,4,2," + Zlib64Data("FF0000FF") + "^FS^XZ" << 1 << kSmall << 1
                                   << none;
        // The _ba literal keeps its full length; a plain C string would end at the first zero byte
        // of the image.
        QTest::newRow("^GFB, binary") << "^XA^GFB,4,4,2,\xFF\x00\x00\xFF^FS^XZ"_ba << 1 << kSmall << 1
                                      << "^XA^GFB,3,3,1,\xE0\xA0\x20^FS^XZ"_ba;
        // CR and LF are image bytes here, so they may not be trimmed as line ends are in hex data.
        QTest::newRow("^GFB, binary whose last bytes are line ends")
            << "^XA^GFB,2,2,1,\r\n^FS^XZ"_ba << 1 << QByteArray("0D0A0D") << 1 << "^XA^GFB,3,3,1,\r\n\r^FS^XZ"_ba;
        QTest::newRow("the second of two graphics") << QByteArray("~DGR:A.GRF,2,1,F00F\r\n^XA^GFA,2,2,1,0FF0^FS^XZ") << 2
                                                    << kSmall << 1
                                                    << QByteArray("~DGR:A.GRF,2,1,F00F\r\n^XA^GFA,3,3,1,E0A020^FS^XZ");
        QTest::newRow("graphic 500 of 1,000") << manyGraphics() << 500 << kSmall << 1
                                              << manyGraphics().replace("~DGR:G500.GRF,00002,001,HF,", smallRepeat);
        // 600 dots are 75 bytes a row, and 75 x 600 gives 45000, which fills all five digits of
        // the total.
        QTest::newRow("grows from 8 x 1 to 600 x 600, ~DG") << "~DGR:A.GRF,1,1,FF\r\n" + kLabel << 1
                                                            << largeHex(600, 600) << 75
                                                            << "~DGB:NEW.GRF,45000,075," + largeHex(600, 600) + "\r\n" + kLabel;
        QTest::newRow("grows from 8 x 1 to 600 x 600, ^GFA Z64")
            << "^XA^GFA,24,1,1," + Zlib64Data("FF") + "^FS^XZ" << 1 << largeHex(600, 600) << 75 << none;
        QTest::newRow("shrinks from 600 x 600 to 8 x 3, repeat")
            << "~DGR:A.GRF,45000,75," + RepeatSchemeData(largeHex(600, 600), 75) + "\r\n" + kLabel << 1 << kSmall << 1
            << smallRepeat + "\r\n" + kLabel;
        // The new command has to start with #, the control prefix in force at that point, because
        // ~ no longer begins a command there.
        QTest::newRow("prefixes changed before the graphic")
            << QByteArray("~CC+~CT#+XA+XZ\r\n#DGR:A.GRF,4,2,FF0000FF\r\n+XA+XGR:A.GRF,1,1+FS+XZ") << 1 << kSmall << 1
            << QByteArray("~CC+~CT#+XA+XZ\r\n#DGB:NEW.GRF,00003,001,E0A020\r\n+XA+XGR:A.GRF,1,1+FS+XZ");
        QTest::newRow("delimiter changed") << QByteArray("~CD;^XA^GFA;4;4;2;FF0000FF^FS^XZ") << 1 << kSmall << 1
                                           << QByteArray("~CD;^XA^GFA;3;3;1;E0A020^FS^XZ");
        // The literal is split because \x takes as many hex digits as follow, and the D of DGR
        // would join the escape.
        QTest::newRow("control byte for the first command's prefix")
            << QByteArray("\x10" "DGR:A.GRF,4,2,FF0000FF\r\n") << 1 << kSmall << 1
            << QByteArray("\x10" "DGB:NEW.GRF,00003,001,E0A020\r\n");
    }
    void replacesOneCommand() {
        QFETCH(QByteArray, job);
        QFETCH(int, place);
        QFETCH(QByteArray, hex);
        QFETCH(int, bytesPerRow);
        QFETCH(QByteArray, expected);
        const JobGraphic old = graphicAt(job, place);
        const GraphicReplacement replacement = replacementOf(hex, qint16(bytesPerRow));
        const JobCommandSpan span = GraphicCommandSpan(job, old);
        const QByteArray written = JobWithGraphicReplaced(job, old, replacement);

        // Counted from the end, because the new command may differ in length and shift everything
        // behind it.
        const qint64 after = job.size() - span.End;
        QCOMPARE(written.left(span.Start), job.left(span.Start));
        QCOMPARE(written.right(after), job.right(after));
        if (!expected.isEmpty()) QCOMPARE(written, expected);

        // An equal count shows that no graphic was lost and that nothing in the new data is read
        // as another one.
        QCOMPARE(ScanLabelJobText(written).GraphicCount, ScanLabelJobText(job).GraphicCount);
        const JobGraphic now = graphicAt(written, place);
        QCOMPARE(now.IsField, old.IsField);
        QCOMPARE(now.CommandStart, old.CommandStart);
        QCOMPARE(now.Encoding, old.Encoding);
        const GrfParseResult read = ParseJobGraphic(written, now);
        QCOMPARE(read.Messages, QStringList());
        QVERIFY(read.Record);
        // Digits may be written in lower case to match the old command, so case is levelled before
        // comparing.
        QCOMPARE(read.Record->HexData.toUpper().toLatin1(), hex.toUpper());
        QCOMPARE(read.Record->BytesPerRow, qint16(bytesPerRow));
        if (!old.IsField) {
            QCOMPARE(read.Record->DeviceCode, replacement.DeviceCode);
            QCOMPARE(read.Record->InternalName, replacement.InternalName);
        }

        const qint64 imageBytes = hex.size() / 2;
        const QList<QByteArray> numbers = counts(written, now);
        const JobCommandSpan nowSpan = GraphicCommandSpan(written, now);
        // In a field, b counts the written characters for B64 and Z64 but the image's bytes for
        // the other encodings.
        const bool charactersCounted = now.Encoding == DataEncoding::Base64 || now.Encoding == DataEncoding::Zlib64;
        const QList<qint64> expectedCounts =
            now.IsField ? QList<qint64>{charactersCounted ? nowSpan.End - now.DataStart : imageBytes, imageBytes,
                                        bytesPerRow}
                        : QList<qint64>{imageBytes, bytesPerRow};
        QCOMPARE(numbers.size(), expectedCounts.size());
        // Compared as numbers, so the padded 00003 of a ~DG equals 3.
        for (qsizetype i = 0; i < expectedCounts.size(); ++i) QCOMPARE(numbers[i].toLongLong(), expectedCounts[i]);
    }

    void graphicIsFoundAtItsPlace_data() {
        QTest::addColumn<QByteArray>("now");  // the job now; the graphic was the field of the first row
        QTest::addColumn<bool>("found");
        QTest::newRow("as it was") << QByteArray("^XA^XZ\r\n~DGA.GRF,1,1,FF\r\n^XA^GFA,1,1,1,0F^FS^XZ") << true;
        QTest::newRow("text added after it") << QByteArray("^XA^XZ\r\n~DGA.GRF,1,1,FF\r\n^XA^GFA,1,1,1,0F^FS^XZ^XA^XZ")
                                             << true;
        // Neither the data nor the counts have to match: the field still starts at byte 28 and is
        // still the second graphic.
        QTest::newRow("its data changed") << QByteArray("^XA^XZ\r\n~DGA.GRF,1,1,FF\r\n^XA^GFA,2,2,1,0F0F^FS^XZ") << true;
        // The extra line end moves the field from byte 28 to byte 30, so it no longer counts as
        // the same graphic.
        QTest::newRow("text added before it") << QByteArray("^XA^XZ\r\n\r\n~DGA.GRF,1,1,FF\r\n^XA^GFA,1,1,1,0F^FS^XZ")
                                              << false;
        QTest::newRow("a shorter graphic before it") << QByteArray("^XA^XZ\r\n~DGA.GRF,1,1,F\r\n^XA^GFA,1,1,1,0F^FS^XZ")
                                                     << false;
        QTest::newRow("a graphic fewer") << QByteArray("^XA^XZ\r\n~DGA.GRF,1,1,FF\r\n") << false;
        // The place and the starting byte agree here, but a ~DG is not accepted for what was a
        // field.
        QTest::newRow("a stored graphic in its place")
            << QByteArray("^XA^XZ\r\n~DGA.GRF,1,1,FF\r\n^XA~DGB.GRF,1,1,0F\r\n") << false;
        QTest::newRow("compressed binary in its place")
            << QByteArray("^XA^XZ\r\n~DGA.GRF,1,1,FF\r\n^XA^GFC,1,1,1,x^FS^XZ") << false;
    }
    void graphicIsFoundAtItsPlace() {
        QFETCH(QByteArray, now);
        QFETCH(bool, found);
        const QByteArray original("^XA^XZ\r\n~DGA.GRF,1,1,FF\r\n^XA^GFA,1,1,1,0F^FS^XZ");
        const JobOrigin origin = Functions::OriginOf(QStringLiteral("/jobs/a.zpl"), {}, graphicAt(original, 2));
        const std::optional<JobGraphic> graphic = Functions::GraphicAtItsPlace(now, origin);
        QCOMPARE(graphic.has_value(), found);
        if (found) QCOMPARE(graphic->CommandStart, graphicAt(original, 2).CommandStart);
    }
};

// Runs without a GUI application object, so no display is needed. The moc include below it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestJobSplice)
#include "tst_jobsplice.moc"
