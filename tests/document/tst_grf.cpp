/*
 * Checks the way of a GRF graphic from its text into the document and back to a file. ParseGrfText
 * is tested alone on accepted and refused texts; then ReadGrfFile and WriteGrfFile are run on real
 * files. The document is the set of VarGlobais variables, shared by all tests, so each test sets
 * what it depends on before the call. The read and write tests also create a window, whose title
 * and picture follow the document. Messages are recorded afresh for each test, and their exact
 * text and order are compared.
 */
#include "dotwright.h"
#include "support/FileFixtures.h"
#include "files/ReadOnce.h"
#include "support/MessageRecorder.h"

#include <QAbstractButton>
#include <QtTest>

#include <sys/stat.h>

// Lets a GrfRecord be a column of a test table; it has to stand before the first use in addColumn
// or QFETCH.
Q_DECLARE_METATYPE(GrfRecord)

namespace {

// The width follows from the row width at 8 pixels a byte. The height is passed in, so that each
// row of a table states the rounding it expects.
GrfRecord record(const QString& device, const QString& name, qint32 total, qint16 rowWidth,
                 const QString& hex, qint16 height) {
    GrfRecord r;
    r.DeviceCode = device;
    r.InternalName = name;
    r.DataBytes = total;
    r.BytesPerRow = rowWidth;
    r.HexData = hex;
    r.ImageWidth = 8.0 * rowWidth;
    r.ImageHeight = height;
    return r;
}

const QString kHeader = QStringLiteral("Invalid file header. Expected ~DG.");
const QString kSize = QStringLiteral("Invalid internal file size.");
const QString kLarge = QStringLiteral("GRF size over 600x600.");
const QString kData = QStringLiteral("Invalid compressed data.");

// 34 bytes with the line end: 14 up to the first comma, 6 for the total, 4 for the row width, 8
// digits and CR LF.
const QByteArray kWorkedExample = "~DGR:LOGO.GRF,00004,002,FF0000FF\r\n";

// count digits, a line end after every lineLength of them.
QByteArray dataInLines(qsizetype count, qsizetype lineLength) {
    QByteArray data;
    for (qsizetype done = 0; done < count; done += lineLength)
        data += QByteArray(qMin(lineLength, count - done), 'F') + "\r\n";
    return data;
}

// Fills in the picture's variables only. FilePath, FileLength and Modified keep their values, so a
// test that looks at them sets them itself.
void setDocument(const GrfRecord& r) {
    using namespace VarGlobais;
    DeviceCode = r.DeviceCode;
    InternalName = r.InternalName;
    DataBytes = r.DataBytes;
    BytesPerRow = r.BytesPerRow;
    HexData = r.HexData;
    ImageWidth = r.ImageWidth;
    ImageHeight = r.ImageHeight;
}

}  // namespace

// The GRF text's parse, and reading and writing GRF files into and from the document.
class TestGrf : public QObject {
    Q_OBJECT

    std::optional<MessageRecorder> m_messages;
    // Unlike the messages, the folder lasts for the whole class, so a fixture written again under
    // the same name replaces an earlier one.
    QTemporaryDir m_folder;

private slots:
    // Runs before each test and each row of its table, so no message from one row can be counted
    // in the next.
    void init() { m_messages.emplace(); }
    void cleanup() { m_messages.reset(); }

    void parseAccepts_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<GrfRecord>("expected");
        QTest::newRow("worked example") << kWorkedExample << record("R:", "LOGO.GRF", 4, 2, "FF0000FF", 2);
        // Line ends are dropped before the fields are read, even inside a number: 000, a line end
        // and 04 make 00004.
        QTest::newRow("line ends anywhere")
            << QByteArray("~DGR:LO\r\nGO.GRF,000\n04,0\r\n02,FF00\r\n00FF\r\n")
            << record("R:", "LOGO.GRF", 4, 2, "FF0000FF", 2);
        QTest::newRow("lower-case command") << QByteArray("~dgLOGO.GRF,4,2,FF0000FF")
                                            << record("", "LOGO.GRF", 4, 2, "FF0000FF", 2);
        QTest::newRow("blank in the name") << QByteArray("~DGMY LOGO.GRF,2,1,FF00")
                                           << record("", "MYLOGO.GRF", 2, 1, "FF00", 2);
        QTest::newRow("device B") << QByteArray("~DGB:LOGO.GRF,1,1,FF") << record("B:", "LOGO.GRF", 1, 1, "FF", 1);
        QTest::newRow("device E") << QByteArray("~DGE:LOGO.GRF,1,1,FF") << record("E:", "LOGO.GRF", 1, 1, "FF", 1);
        QTest::newRow("device alone") << QByteArray("~DGR:,1,1,FF") << record("R:", "", 1, 1, "FF", 1);
        QTest::newRow("empty name field") << QByteArray("~DG,1,1,FF") << record("", "", 1, 1, "FF", 1);
        QTest::newRow("tabs dropped everywhere") << QByteArray("~DG\tA\tB,\t1,1\t,F\tF\t")
                                                 << record("", "AB", 1, 1, "FF", 1);
        // The height is the data's bytes over the row width, rounded half to even: 3 / 2 = 1.5 and
        // 5 / 2 = 2.5 both give 2 rows.
        QTest::newRow("height rounds 1.5 up to even") << QByteArray("~DGX,3,2,FF00FF")
                                                      << record("", "X", 3, 2, "FF00FF", 2);
        QTest::newRow("height rounds 2.5 down to even") << QByteArray("~DGX,5,2,FF00FF00FF")
                                                        << record("", "X", 5, 2, "FF00FF00FF", 2);
        // The largest row width taken: 75 bytes are 600 pixels. The refusal table has the first
        // width and height beyond the limits, 76 bytes and 601 rows.
        QTest::newRow("75 bytes a row") << "~DGX,75,75," + QByteArray(150, 'F')
                                        << record("", "X", 75, 75, QString(150, u'F'), 1);
        QTest::newRow("600 rows") << "~DGX,600,1," + QByteArray(1200, '0')
                                  << record("", "X", 600, 1, QString(1200, u'0'), 600);
        // A number is read up to its first character that is no digit; the rest of the field is
        // ignored.
        QTest::newRow("numbers with text after them") << QByteArray("~DGX,1abc,1x,FF")
                                                      << record("", "X", 1, 1, "FF", 1);
        // Only the first three commas separate fields. This one belongs to the data: with 2 digits
        // a row it completes F to F0, and 0F follows.
        QTest::newRow("comma in the data ends the row") << QByteArray("~DGX,2,1,F,0F")
                                                        << record("", "X", 2, 1, "F00F", 2);
        // H is a count of 2: Hf gives FF, upper-cased, and the comma fills the row to FF00. The
        // second row, 0HF0, gives 0FF0.
        QTest::newRow("repeat scheme, upper-cased") << QByteArray("~DGX,00004,002,\r\nHf,\r\n0HF0")
                                                    << record("", "X", 4, 2, "FF000FF0", 2);
        QTest::newRow("repeat scheme, ! fills the row with black") << QByteArray("~DGX,6,3,\r\nH0!\r\n!")
                                                                 << record("", "X", 6, 3, "00FFFFFFFFFF", 2);
        QTest::newRow("B64") << QByteArray("~DGX,4,2,:B64:/wAP8A==:128D") << record("", "X", 4, 2, "FF000FF0", 2);
        QTest::newRow("Z64") << QByteArray("~DGX,4,2,:Z64:eJz7z8D/AQAFDgH/\r\n:e1cf\r\n")
                             << record("", "X", 4, 2, "FF000FF0", 2);
        // The first colon gives a white row and each further one copies it: 600 rows of 75 bytes
        // make 45000 bytes, or 90000 digits.
        QTest::newRow("600 rows of repeat scheme") << "~DGX,45000,75," + QByteArray(600, ':')
                                                   << record("", "X", 45000, 75, QString(90000, u'0'), 600);
        QTest::newRow("lower-case digits kept") << QByteArray("~DGX,1,1,fa") << record("", "X", 1, 1, "fa", 1);
        // Name bytes above 127 are taken one by one as Latin-1 characters, not as UTF-8.
        QTest::newRow("bytes above 127") << QByteArray("~DG\xE9T\xC9,1,1,FF")
                                         << record("", QString::fromLatin1("\xE9T\xC9"), 1, 1, "FF", 1);
    }
    // Acceptance means three things together: no message, not stopped, and a record. The fields
    // are compared one at a time so that a failure names the field; a new field in GrfRecord needs
    // its own line here.
    void parseAccepts() {
        QFETCH(QByteArray, text);
        QFETCH(GrfRecord, expected);
        const GrfParseResult result = ParseGrfText(text);
        QCOMPARE(result.Messages, QStringList());
        QVERIFY(!result.Stopped);
        QVERIFY(result.Record);
        QCOMPARE(result.Record->DeviceCode, expected.DeviceCode);
        QCOMPARE(result.Record->InternalName, expected.InternalName);
        QCOMPARE(result.Record->DataBytes, expected.DataBytes);
        QCOMPARE(result.Record->BytesPerRow, expected.BytesPerRow);
        QCOMPARE(result.Record->HexData, expected.HexData);
        QCOMPARE(result.Record->ImageWidth, expected.ImageWidth);
        QCOMPARE(result.Record->ImageHeight, expected.ImageHeight);
    }

    // There are two ways to refuse. A failed check adds its message and the parse goes on, so
    // several can gather; a text that cannot be taken apart or calculated with stops the parse,
    // keeping the messages collected so far.
    void parseRefuses_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("stopped");
        QTest::newRow("bad header, parse goes on") << QByteArray("~DXLOGO,1,1,FF") << QStringList{kHeader} << false;
        QTest::newRow("76 bytes a row") << "~DGX,76,76," + QByteArray(152, 'F') << QStringList{kLarge} << false;
        QTest::newRow("601 rows") << "~DGX,601,1," + QByteArray(1202, '0') << QStringList{kLarge} << false;
        // Seven digits are no whole number of bytes. Halving them and dropping the rest would give
        // 3, the announced total, so the comparison must not lose the odd digit.
        QTest::newRow("odd data length") << QByteArray("~DGX,3,1,FFFFFFF") << QStringList{kSize} << false;
        // The carets make the data count as written, so the text after FF adds to its length and
        // the size no longer fits.
        QTest::newRow("text after the data") << QByteArray("~DGX,1,1,FF^XA^XZ") << QStringList{kSize} << false;
        // 160 digits are 80 bytes, not 1, and 80 bytes a row are 640 pixels. The messages come in
        // the order of the checks: header, size, dimensions.
        QTest::newRow("wrong size and too wide")
            << "~DGX,1,80," + QByteArray(160, 'F') << QStringList{kSize, kLarge} << false;
        QTest::newRow("all three checks") << "~DXX,1,80," + QByteArray(160, 'F')
                                          << QStringList{kHeader, kSize, kLarge} << false;
        QTest::newRow("negative total never matches") << QByteArray("~DGX,-1,1,FF") << QStringList{kSize} << false;
        // G is a count of 1, so GF gives one F and the comma fills the row to F000: 2 bytes where
        // 3 were announced.
        QTest::newRow("repeat scheme of the wrong size") << QByteArray("~DGX,3,2,GF,") << QStringList{kSize} << false;
        QTest::newRow("repeat scheme of 601 rows") << "~DGX,45075,75," + QByteArray(601, ':') << QStringList{kLarge} << false;
        QTest::newRow("Z64 of 601 rows")
            << QByteArray("~DGX,45075,75,:Z64:eJztwQENAAAAwqD3T20ON6AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
                          "4NIAsBMAAQ==:3DB4")
            << QStringList{kLarge} << false;
        QTest::newRow("Z64 inflating past the total")
            << QByteArray("~DGX,4,2,:Z64:eJxbtWoUjIJRMNwBAJs+mC8=:4DDE") << QStringList{kSize} << false;
        // Data that cannot be decoded has no size to compare, so only the data message appears,
        // without a size message.
        QTest::newRow("B64, wrong CRC") << QByteArray("~DGX,4,2,:B64:/wAP8A==:128E") << QStringList{kData} << false;
        // With no decoded data the height comes from the announced total: 90000 / 75 = 1200 rows,
        // which is over 600.
        QTest::newRow("undecodable, then sized by the total")
            << QByteArray("~DGX,90000,75,:Z64:/wAP8A==:128D") << QStringList{kData, kLarge} << false;
        QTest::newRow("row width 0 stops") << QByteArray("~DGX.GRF,2,0,FFFF") << QStringList{} << true;
        QTest::newRow("negative row width stops") << QByteArray("~DGX,1,-1,FF") << QStringList{} << true;
        // The size is checked before the row width is used as a divisor, so the size message is
        // already there when the parse stops.
        QTest::newRow("row width 0 after a size message") << QByteArray("~DGX,9,0,FF") << QStringList{kSize} << true;
        QTest::newRow("no comma") << QByteArray("~DGLOGO") << QStringList{} << true;
        // The name field starts after the three header characters, so a comma among those three
        // cannot end it. The header message comes first, then the parse stops.
        QTest::newRow("comma in the first three") << QByteArray("~D,X,1,1,FF") << QStringList{kHeader} << true;
        QTest::newRow("shorter than a header") << QByteArray("~") << QStringList{kHeader} << true;
        QTest::newRow("no second comma") << QByteArray("~DGX,1") << QStringList{} << true;
        QTest::newRow("no third comma") << QByteArray("~DGX,1,1") << QStringList{} << true;
        QTest::newRow("total over 32 bits") << QByteArray("~DGX,2147483648,1,FF") << QStringList{} << true;
        // The total still fits 32 bits, and the parse does not stop on the height. That height
        // comes from the one decoded byte; taken from the total, it would be far over 16 bits.
        QTest::newRow("total at 32 bits") << QByteArray("~DGX,2147483647,1,FF") << QStringList{kSize} << false;
        QTest::newRow("row width over 16 bits") << QByteArray("~DGX,1,32768,FF") << QStringList{} << true;
        // The width in pixels must fit 16 bits as well: 4096 * 8 = 32768 is one too many and stops
        // the parse, while 4095 * 8 = 32760 passes and is merely too large.
        QTest::newRow("row width 4096") << QByteArray("~DGX,1,4096,FF") << QStringList{} << true;
        QTest::newRow("row width 4095") << QByteArray("~DGX,1,4095,FF") << QStringList{kLarge} << false;
        QTest::newRow("row width -4097") << QByteArray("~DGX,1,-4097,FF") << QStringList{} << true;
        // The size is right here, but 32768 rows of one byte are one more than a signed 16-bit
        // height can hold.
        QTest::newRow("height over 16 bits") << "~DGX,32768,1," + QByteArray(65536, '0') << QStringList{} << true;
        // 1048578 digits are 524289 bytes, the announced total, so no size message may appear.
        // Digits have to be counted beyond those that are kept, and line ends left out of the
        // count on either side of that point.
        QTest::newRow("line ends on both sides of the kept data's end")
            << "~DGX,524289,75," + dataInLines(1024 * 1024 + 2, 1000) << QStringList{kLarge} << false;
    }
    void parseRefuses() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, messages);
        QFETCH(bool, stopped);
        const GrfParseResult result = ParseGrfText(text);
        QCOMPARE(result.Messages, messages);
        QCOMPARE(result.Stopped, stopped);
        // A single message is enough to withhold the record, even where the parse ran to its end.
        QVERIFY(!result.Record);
    }

    void readMakesTheDocument() {
        frm_Dotwright window;
        VarGlobais::FilePath = WriteFixture(m_folder, QStringLiteral("logo.grf"), kWorkedExample);
        // Set beforehand, so that the zero below proves that reading clears it.
        VarGlobais::Modified = 1;
        Functions::ReadGrfFile();
        QCOMPARE(m_messages->Lines(), QStringList());
        QCOMPARE(VarGlobais::DeviceCode, QStringLiteral("R:"));
        QCOMPARE(VarGlobais::InternalName, QStringLiteral("LOGO.GRF"));
        QCOMPARE(VarGlobais::HexData, QStringLiteral("FF0000FF"));
        QCOMPARE(VarGlobais::FileLength, 34);
        QCOMPARE(VarGlobais::Modified, qint16(0));
        QCOMPARE(window.windowTitle(), QStringLiteral("Dotwright 2 - [logo.grf]"));
        QCOMPARE(window.GraphArea()->size(), QSize(16, 2));
        // FF00 is the first row: bits of FF are black pixels 0 to 7, bits of 00 are white pixels 8
        // to 15. Points 7 and 8 lie on either side of the byte boundary.
        QCOMPARE(window.GraphArea()->Point(7, 0), kBlack);
        QCOMPARE(window.GraphArea()->Point(8, 0), kWhite);
        QCOMPARE(window.GraphArea()->Point(15, 1), kBlack);
        QVERIFY(window.EditingButtons().constFirst()->isEnabled());
    }

    // Within one command the file is read once: the signature, the length and the GRF read take
    // what that read kept, even once the file changed on disk. A file past the limit of what is
    // kept is read whole again.
    void oneReadServesTheCommand_data() {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("changedOnDisk");
        QTest::newRow("kept whole, then changed") << qint64(1 << 20) << true;
        // The file has 34 bytes, so a limit of 10 keeps it from being held whole. It is not
        // changed here, because it is read from disk again.
        QTest::newRow("past the limit") << qint64(10) << false;
    }
    void oneReadServesTheCommand() {
        QFETCH(qint64, limit);
        QFETCH(bool, changedOnDisk);
        frm_Dotwright window;
        const QString name = QStringLiteral("kept.grf");
        VarGlobais::FilePath = WriteFixture(m_folder, name, kWorkedExample);
        const ReadFileOnce readOnce(VarGlobais::FilePath, limit);
        QCOMPARE(Functions::ReadSignature(), QStringLiteral("~DG"));
        // Changed only after the signature has made the first read. The new file has 29 bytes and
        // another name, so a second read from disk would show in the length and in the document.
        if (changedOnDisk) WriteFixture(m_folder, name, "~DGR:OTHER.GRF,00001,001,0F\r\n");
        QCOMPARE(Functions::GetFileLength(VarGlobais::FilePath), 34);
        Functions::ReadGrfFile();
        QCOMPARE(VarGlobais::InternalName, QStringLiteral("LOGO.GRF"));
        QCOMPARE(VarGlobais::HexData, QStringLiteral("FF0000FF"));
        QCOMPARE(VarGlobais::FileLength, 34);
    }

    // A file larger than what a command keeps of it, a label job, keeps only its head, for the
    // signature; the scan reads the rest in pieces and finds every graphic.
    void largerFileKeepsOnlyItsHead() {
        QByteArray job;
        for (int label = 0; label < 4000; ++label)
            job += "~DGR:G" + QByteArray::number(label) + ".GRF,2,1,FFFF\r\n^XA^FO1,2^FDtext^FS^XZ\r\n";
        VarGlobais::FilePath = WriteFixture(m_folder, QStringLiteral("job.zpl"), job);
        // One byte under the file's size: the smallest excess for which only the head is kept.
        const ReadFileOnce readOnce(VarGlobais::FilePath, job.size() - 1);
        QCOMPARE(Functions::ReadSignature(), QStringLiteral("~DG"));
        // Checked before the two lines below look into the result, since they rely on there being
        // one.
        QVERIFY(BytesReadOnceOf(VarGlobais::FilePath));
        QCOMPARE(BytesReadOnceOf(VarGlobais::FilePath)->FileSize, job.size());
        QVERIFY(BytesReadOnceOf(VarGlobais::FilePath)->Bytes.size() <= 64 * 1024);
        const JobScan scan = Functions::ScanLabelJob(VarGlobais::FilePath);
        QCOMPARE(scan.GraphicCount, 4000);
        // The job ends with G3999, yet the last entry in Graphics is G999, so the end of that list
        // does not stand for the end of the job. GraphicCount covers all 4000.
        QCOMPARE(scan.Graphics.constLast().NameField, QByteArray("R:G999.GRF"));
    }

    void refusedFileLeavesTheDocument() {
        frm_Dotwright window;
        VarGlobais::FilePath = WriteFixture(m_folder, QStringLiteral("logo.grf"), kWorkedExample);
        Functions::ReadGrfFile();
        VarGlobais::Modified = 1;
        // Puts the star for unsaved changes into the title, so that the comparison at the end can
        // show that it survived.
        Functions::UpdateTitle();
        // FilePath already names the refused file while the title still has to show logo.grf: a
        // refused read must not rebuild the title.
        VarGlobais::FilePath = WriteFixture(m_folder, QStringLiteral("bad.grf"), "~DGB:X,1,80," + QByteArray(160, 'F'));
        Functions::ReadGrfFile();
        QCOMPARE(m_messages->Lines(), (QStringList{kSize + "|16|Open File", kLarge + "|16|Open File"}));
        QCOMPARE(VarGlobais::DeviceCode, QStringLiteral("R:"));
        QCOMPARE(VarGlobais::HexData, QStringLiteral("FF0000FF"));
        QCOMPARE(VarGlobais::FileLength, 34);
        QCOMPARE(VarGlobais::Modified, qint16(1));
        QCOMPARE(window.windowTitle(), QStringLiteral("Dotwright 2 - [logo.grf]*"));
        QCOMPARE(window.GraphArea()->size(), QSize(16, 2));
    }

    // Each kind of data opened as a user opens a file: one picture, held as plain hex.
    void openCommandReadsEachKind_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        QTest::newRow("lower-case hex") << QByteArray("ff000ff0") << "ff000ff0" << none;
        QTest::newRow("tabs") << QByteArray("\tFF00\t0FF0\t") << "FF000FF0" << none;
        QTest::newRow("repeat scheme") << QByteArray("HF,0HF0") << "FF000FF0" << none;
        QTest::newRow("B64") << QByteArray(":B64:/wAP8A==:128D") << "FF000FF0" << none;
        QTest::newRow("Z64") << QByteArray(":Z64:eJz7z8D/AQAFDgH/:E1CF") << "FF000FF0" << none;
        QTest::newRow("Z64 truncated") << QByteArray(":Z64:eJz7z8D/AQA=:B739") << "before"
                                       << QStringList{kData + "|16|Open File"};
    }
    void openCommandReadsEachKind() {
        QFETCH(QByteArray, data);
        QFETCH(QString, hex);
        QFETCH(QStringList, messages);
        frm_Dotwright window;
        const QString untitled = window.windowTitle();
        // A marker that is no hex: if it is still there afterwards, the failed open left the data
        // alone.
        VarGlobais::HexData = QStringLiteral("before");
        const QString path = WriteFixture(m_folder, QStringLiteral("each.grf"), "~DGR:EACH.GRF,00004,002," + data + "\r\n");
        // Stands in for the file dialog: it sets the chosen name and returns true as if the user
        // had accepted. The path is captured by value, so the handler does not depend on this
        // function's variable.
        Forms::SetFileDialogHandler([path](CommonDialog& dialog, bool) {
            dialog.FileName = path;
            return true;
        });
        window.findChild<QAbstractButton*>(QStringLiteral("bt_OpenGRF"))->click();
        // The click has finished its work by now. The handler is not tied to this window, so it is
        // taken out before a check below can end the test early.
        Forms::SetFileDialogHandler({});
        QCOMPARE(m_messages->Lines(), messages);
        QCOMPARE(VarGlobais::HexData, hex);
        if (!messages.isEmpty()) {
            QCOMPARE(window.windowTitle(), untitled);
            return;
        }
        QCOMPARE(VarGlobais::Modified, qint16(0));
        QCOMPARE(window.windowTitle(), QStringLiteral("Dotwright 2 - [each.grf]"));
        // One character for each pixel of FF00 and 0FF0, with X for black.
        const QStringList rows{"XXXXXXXX........", "....XXXXXXXX...."};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 16; ++x)
                QCOMPARE(window.GraphArea()->Point(x, y), rows[y][x] == u'X' ? kBlack : kWhite);
        const QString saved = m_folder.filePath(QStringLiteral("saved.grf"));
        QCOMPARE(Functions::WriteGrfFile(saved), qint16(0));
        // Whatever encoding was read, the saved file holds plain digits, as the document keeps no
        // trace of the original encoding.
        QCOMPARE(FileContents(saved), "~DGR:EACH.GRF,00004,002," + hex.toLatin1() + "\r\n");
    }

    // A row width of 0 stops the parse without a message. ReadGrfFile passes that on as a Failure
    // and shows nothing, so telling the user is left to its caller.
    void unparseableFileThrowsSilently() {
        frm_Dotwright window;
        VarGlobais::FilePath = WriteFixture(m_folder, QStringLiteral("zero.grf"), "~DGX.GRF,2,0,FFFF");
        QVERIFY_THROWS_EXCEPTION(Failure, Functions::ReadGrfFile());
        QCOMPARE(m_messages->Lines(), QStringList());
    }

    void writeGivesTheExactLine_data() {
        QTest::addColumn<GrfRecord>("document");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("worked example") << record("R:", "LOGO.GRF", 4, 2, "FF0000FF", 2) << kWorkedExample;
        // The total is padded to five digits and the row width to three, but a longer number is
        // never cut. The digits here do not match the total: the writer puts out the document as
        // it stands.
        QTest::newRow("long total written whole") << record("", "X", 123456, 75, "00", 1)
                                                  << QByteArray("~DGX,123456,075,00\r\n");
        QTest::newRow("lower-case kept") << record("", "n", 1, 1, "fa", 1) << QByteArray("~DGn,00001,001,fa\r\n");
    }
    void writeGivesTheExactLine() {
        QFETCH(GrfRecord, document);
        QFETCH(QByteArray, bytes);
        frm_Dotwright window;
        setDocument(document);
        VarGlobais::FilePath = m_folder.filePath(QStringLiteral("doc.grf"));
        VarGlobais::Modified = 1;
        const QString path = m_folder.filePath(QStringLiteral("written.grf"));
        QCOMPARE(Functions::WriteGrfFile(path), qint16(0));
        QCOMPARE(FileContents(path), bytes);
        QCOMPARE(VarGlobais::Modified, qint16(0));
        // The file went to written.grf, but the title names doc.grf: it follows FilePath, which
        // the write leaves alone. Code that saves under a new name has to set FilePath itself.
        QCOMPARE(window.windowTitle(), QStringLiteral("Dotwright 2 - [doc.grf]"));
    }

    void writeThenReadGivesTheSameDocument() {
        frm_Dotwright window;
        setDocument(record("B:", "ROUND.GRF", 6, 2, "A5C3FF0081E7", 3));
        const QString path = m_folder.filePath(QStringLiteral("round.grf"));
        QCOMPARE(Functions::WriteGrfFile(path), qint16(0));
        // Empties the document between writing and reading, so the values compared below can only
        // come from the file.
        setDocument(record("", "", 0, 1, "", 0));
        VarGlobais::FilePath = path;
        Functions::ReadGrfFile();
        QCOMPARE(VarGlobais::DeviceCode, QStringLiteral("B:"));
        QCOMPARE(VarGlobais::InternalName, QStringLiteral("ROUND.GRF"));
        QCOMPARE(VarGlobais::HexData, QStringLiteral("A5C3FF0081E7"));
        QCOMPARE(VarGlobais::ImageHeight, qint16(3));
        // The estimate leaves out the CR LF at the end of the line, which the length of the real
        // file includes.
        QCOMPARE(VarGlobais::FileLength, Functions::EstimatedFileLength() + 2);
    }

    // 0640 differs from the 0644 that a newly created file usually gets, so a write that replaced
    // the file without carrying over its mode would show.
    void replacingKeepsThePermissions() {
        frm_Dotwright window;
        setDocument(record("", "X", 1, 1, "FF", 1));
        const QString path = WriteFixture(m_folder, QStringLiteral("perm.grf"), "old");
        ::chmod(QFile::encodeName(path).constData(), 0640);
        QCOMPARE(Functions::WriteGrfFile(path), qint16(0));
        struct stat info {};
        ::stat(QFile::encodeName(path).constData(), &info);
        // The mask drops the file type, which st_mode holds along with the permissions.
        QCOMPARE(info.st_mode & 07777, mode_t(0640));
    }

    void failedWriteLeavesTheOldFile_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("read-only target") << "read-only";
        QTest::newRow("write fails part-way") << "file size limit";
        QTest::newRow("folder vanished") << "no folder";
    }
    void failedWriteLeavesTheOldFile() {
        QFETCH(QString, fault);
        frm_Dotwright window;
        // The text for this record has 40 bytes, twice the limit of 20 set below, so the write
        // begins and then fails. The old file has only 15 bytes and fits under the limit.
        setDocument(record("", "LONGNAME", 8, 1, "FF00FF00FF00FF00", 8));
        VarGlobais::FilePath = m_folder.filePath(QStringLiteral("doc.grf"));
        VarGlobais::Modified = 1;
        Functions::UpdateTitle();
        const QByteArray old = "~DGOLD,1,1,FF\r\n";
        const bool noFolder = fault == QStringLiteral("no folder");
        // The folder gone is never created, so there is no place for the target or for a temporary
        // file beside it.
        const QString path = noFolder ? m_folder.filePath(QStringLiteral("gone/target.grf"))
                                      : WriteFixture(m_folder, QStringLiteral("target.grf"), old);
        qint16 result = 0;
        if (fault == QStringLiteral("read-only")) {
            ::chmod(QFile::encodeName(path).constData(), 0444);
            result = Functions::WriteGrfFile(path);
        } else if (fault == QStringLiteral("file size limit")) {
            // The limit is held in a block of its own, around the one call it is meant for.
            const FileSizeLimit limit(20);
            result = Functions::WriteGrfFile(path);
        } else {
            result = Functions::WriteGrfFile(path);
        }
        QCOMPARE(result, qint16(1));
        QCOMPARE(m_messages->Lines(), QStringList{"An error occurred when saving file target.grf|16|Save File"});
        QCOMPARE(FileContents(path), noFolder ? QByteArray("<missing>") : old);
        // Hidden files are listed too, so a temporary file left beside the target under a dotted
        // name would be found.
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("target")),
                 noFolder ? QStringList() : QStringList{"target.grf"});
        // A failed save must leave the document marked as changed, with the star in the title, or
        // the user could close it and lose the work.
        QCOMPARE(VarGlobais::Modified, qint16(1));
        QCOMPARE(window.windowTitle(), QStringLiteral("Dotwright 2 - [doc.grf]*"));
        ::chmod(QFile::encodeName(path).constData(), 0644);
        // The last row expects no file with target in its name, so each row has to clear away its
        // own. In that last row there is nothing to remove, and the failure is ignored.
        QFile::remove(path);
    }
};

// The tests create windows, so they need the main function that sets up an application with a user
// interface.
QTEST_MAIN(TestGrf)
#include "tst_grf.moc"
