/*
 * Runs the dotwright program as a separate process, with the arguments and piped bytes a script
 * would give, and compares its exit status, both output streams and the files it leaves. init
 * fills a new folder with the same small inputs for each test and data row, and run starts the
 * program inside it, so the relative names in arguments, messages and tables refer to that folder.
 * commandLines checks the large table of single runs; the other tests cover a piped bitmap, a long
 * job, JSON and the short options.
 */
#include "support/FileFixtures.h"
#include "support/ProgramRun.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// Four bytes at two per row: the rows FF00 and 00FF, a graphic of 16 x 2 dots.
const QByteArray kLogo = "~DGR:LOGO.GRF,00004,002,FF0000FF\r\n";
// A stored graphic whose header claims more than 600 x 600 dots, then a field of the label.
const QByteArray kJob = "~DGR:HUGE.GRF,90000,100,00\r\n^XA^FO0,0^GFA,4,4,2,0FF0C33C^FS^XZ\r\n";
// The four bytes of kLogo, packed. The 26 counts the text from :Z64: to C868, that is 5 + 16 + 5
// characters, while 4 and 2 are still the unpacked size and the bytes per row. Rows put the ^FO
// with its place in front.
const QByteArray kLogoField = "^GFA,26,4,2,:Z64:eNr7z8DwHwAE/wH/:C868^FS";
// A 10 x 2 black picture at threshold 128, named after its file.
QByteArray blackGraphic(const QByteArray& name) { return "~DG" + name + ",00004,002,FFC0FFC0\r\n"; }

// What FileContents gives for an absent file. As an expected value it shows that a refused line
// wrote nothing under that name.
const QByteArray kMissing = "<missing>";
const QString kUsage = QStringLiteral("\nTry 'dotwright --help' for more information.\n");
// The first eight characters of product-01. A name cut from a file's name may keep its hyphen,
// though --name refuses one.
const QString kCutNote = QStringLiteral("the graphic is named product-; use --name to choose\n");

// The files a line leaves, by name: their bytes, or kMissing.
using Files = QMap<QString, QByteArray>;

// Ten black dots per row give the FFC0 of blackGraphic: ten set bits, then six of padding to fill
// two bytes. The quality of 100 matters to the JPEG, which would otherwise lose more in
// compression.
QByteArray blackBitmap(const char* format) {
    QImage picture(10, 2, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, format, 100)) qFatal("cannot make a picture");
    return bytes;
}

// Each graphic takes one line and one byte, so number n stands at place n on line n and measures 8
// x 1 dots.
QByteArray manyGraphics(int count) {
    QByteArray job;
    for (int n = 1; n <= count; ++n) job += "~DGG" + QByteArray::number(n) + ".GRF,1,1,00\r\n";
    return job;
}

}  // namespace

// The command line as scripts lean on it: names they choose, messages that say which file,
// pipes, folders of outputs, the picker's list and JSON.
class TestScriptCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;

    ProgramRun run(const QStringList& arguments, const QByteArray& input = {}) const {
        return RunProgram(m_folder->path(), arguments, input);
    }
    // Trouble is only warned about here, with the program's own words, because the callers compare
    // the result. Output that does not parse gives a null document, which fails their comparisons.
    QJsonDocument json(const QStringList& arguments) const {
        const ProgramRun ran = run(arguments);
        if (ran.Status != 0 || !ran.Errors.isEmpty()) qWarning() << ran.Errors;
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(ran.Output, &error);
        if (error.error != QJsonParseError::NoError) qWarning() << error.errorString() << ran.Output;
        return document;
    }

private slots:
    // Assigning the new folder destroys the one before, with the files the last run wrote. Each
    // row thus starts without outputs, and a kMissing check cannot be misled by an earlier row.
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        WriteFixture(*m_folder, "logo.grf", kLogo);
        WriteFixture(*m_folder, "job.zpl", kJob);
        WriteFixture(*m_folder, "product-01.bmp", blackBitmap("BMP"));
        WriteFixture(*m_folder, "product-02.bmp", blackBitmap("BMP"));
        WriteFixture(*m_folder, "sign.bmp", blackBitmap("BMP"));
        WriteFixture(*m_folder, "sign.jpg", blackBitmap("JPG"));
        // The BM signature makes this look like a bitmap, but the bytes behind it are no usable
        // header, so decoding has to fail.
        WriteFixture(*m_folder, "broken.bmp", "BM" + QByteArray(60, '\x7F'));
        QDir(m_folder->path()).mkdir(QStringLiteral("out"));
    }

    // Status 1 goes with work that failed and 2 with a wrong command line, whose message ends in
    // kUsage. Notes such as kCutNote also go to standard error but leave the status at 0, so a row
    // has to give status and errors separately.
    void commandLines_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");   // on standard input
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("output");  // on standard output
        QTest::addColumn<QString>("errors");
        QTest::addColumn<Files>("files");
        const QByteArray none;
        const QString quiet;
        const QByteArray bitmap = blackBitmap("BMP");

        QTest::newRow("a name cut from the picture's")
            << QStringList{"--convert", "-o", "out.grf", "--method", "threshold:128", "product-01.bmp"} << none << 0
            << none << "dotwright: product-01.bmp: " + kCutNote << Files{{"out.grf", blackGraphic("product-")}};
        QTest::newRow("a name chosen, lower case kept")
            << QStringList{"--convert", "-o", "out.grf", "--name", "Prod_01", "--method", "threshold:128", "product-01.bmp"}
            << none << 0 << none << quiet << Files{{"out.grf", blackGraphic("Prod_01")}};
        QTest::newRow("a name chosen keeps the extension")
            << QStringList{"--export", "hex", "--name", "SHOP", "-o", "out.grf", "logo.grf"} << none << 0 << none << quiet
            << Files{{"out.grf", "~DGR:SHOP.GRF,00004,002,FF0000FF\r\n"}};
        QTest::newRow("a name that fits is not noted")
            << QStringList{"--convert", "-o", "out.grf", "--method", "threshold:128", "sign.bmp"} << none << 0 << none
            << quiet << Files{{"out.grf", blackGraphic("sign")}};
        // One fault each: a hyphen, nine characters and no characters at all. LOGO.GRF has just
        // eight characters, so it is refused for its dot and not for its length.
        for (const char* name : {"shop-1", "NINELONG1", "", "LOGO.GRF"})
            QTest::newRow(qPrintable(QStringLiteral("a wrong name '%1'").arg(QLatin1String(name))))
                << QStringList{"--export", "hex", "--name", name, "-o", "out.grf", "logo.grf"} << none << 2 << none
                << "dotwright: --name takes 1 to 8 characters: letters A-Z of either case, digits and _" + kUsage
                << Files{{"out.grf", kMissing}};

        QTest::newRow("written to standard output") << QStringList{"--export", "hex", "-o", "-", "logo.grf"} << none << 0
                                                    << kLogo << quiet << Files{{"-", kMissing}};
        QTest::newRow("a GRF file from standard input")
            << QStringList{"--export", "z64", "-o", "out.grf", "-"} << kLogo << 0 << none << quiet
            << Files{{"out.grf", "~DGR:LOGO.GRF,00004,002,:Z64:eNr7z8DwHwAE/wH/:C868\r\n"}};
        QTest::newRow("a job's field from standard input, to standard output")
            << QStringList{"--export", "gf", "-o", "-", "--graphic", "2", "-"} << kJob << 0
            << QByteArray("^FO0,0^GFA,26,4,2,:Z64:eNrj/3DYBgAE0gH/:0FFB^FS") << quiet << Files{};
        // Piped bytes bring no file name, so the graphic is called Untitled. That is exactly eight
        // characters, so nothing is cut and no note appears.
        QTest::newRow("a picture from standard input")
            << QStringList{"--convert", "--method", "threshold:128", "-o", "-", "-"} << bitmap << 0 << blackGraphic("Untitled")
            << quiet << Files{};
        QTest::newRow("nothing on standard input")
            << QStringList{"--info", "-"} << none << 1 << none << "dotwright: -: Invalid file format\n" << Files{};
        QTest::newRow("a missing folder")
            << QStringList{"--export", "hex", "-o", "missing-folder/a.grf", "logo.grf"} << none << 1 << none
            << "dotwright: missing-folder/a.grf: the folder missing-folder does not exist\n" << Files{{"missing-folder", kMissing}};
        // out exists and only gone is lacking, so the message has to name the whole path out/gone.
        // The program does not make the folder.
        QTest::newRow("a missing folder within one")
            << QStringList{"--export", "hex", "-o", "out/gone/a.grf", "logo.grf"} << none << 1 << none
            << "dotwright: out/gone/a.grf: the folder out/gone does not exist\n" << Files{{"out/gone", kMissing}};

        QTest::newRow("a field alone") << QStringList{"--export", "gf", "-o", "field.zpl", "logo.grf"} << none << 0 << none
                                       << quiet << Files{{"field.zpl", "^FO0,0" + kLogoField}};
        QTest::newRow("a field placed") << QStringList{"--export", "gf", "--at", "5,7", "-o", "-", "logo.grf"} << none << 0
                                        << "^FO5,7" + kLogoField << quiet << Files{};
        QTest::newRow("a label with its field placed")
            << QStringList{"--export", "zpl", "--at", "30,40", "-o", "l.zpl", "logo.grf"} << none << 0 << none << quiet
            << Files{{"l.zpl", "^XA\r\n^FO30,40" + kLogoField + "\r\n^XZ\r\n"}};
        QTest::newRow("a converted picture's field placed")
            << QStringList{"--convert", "--method", "threshold:128", "--as", "gf", "--at", "3,4", "-o", "-", "sign.bmp"}
            << none << 0 << QByteArray("^FO3,4^GFA,26,4,2,:Z64:eNr7f+D/AQAI/gN/:156F^FS") << quiet << Files{};
        QTest::newRow("a place at the most") << QStringList{"--export", "gf", "--at", "32000,0", "-o", "-", "logo.grf"}
                                             << none << 0 << "^FO32000,0" + kLogoField << quiet << Files{};
        // One past the limit, a single number, an empty second one, a negative one and three
        // numbers. 32000 itself is accepted by the row above, so the range includes its end.
        for (const char* at : {"32001,0", "5", "5,", "-1,2", "5,7,9"})
            QTest::newRow(qPrintable(QStringLiteral("a wrong place %1").arg(QLatin1String(at))))
                << QStringList{"--export", "gf", "--at", at, "-o", "f.zpl", "logo.grf"} << none << 2 << none
                << "dotwright: --at takes X,Y, whole numbers of dots from 0 to 32000" + kUsage << Files{{"f.zpl", kMissing}};
        QTest::newRow("a place for a GRF file") << QStringList{"--export", "z64", "--at", "1,1", "-o", "a.grf", "logo.grf"}
                                                << none << 2 << none << "dotwright: --at goes with the forms zpl and gf" + kUsage
                                                << Files{{"a.grf", kMissing}};

        // The broken picture stands in the middle to show that the inputs after it are still
        // converted, though the run ends with 1. The output files keep the full input names; only
        // the graphic's name inside is cut to eight characters.
        QTest::newRow("several into a folder, each on its own")
            << QStringList{"--convert", "-o", "out/", "--method", "threshold:128", "product-01.bmp", "broken.bmp",
                           "product-02.bmp"}
            << none << 1 << none
            << "dotwright: product-01.bmp: " + kCutNote + "dotwright: broken.bmp: the picture cannot be decoded\n" +
                   "dotwright: product-02.bmp: " + kCutNote
            << Files{{"out/product-01.grf", blackGraphic("product-")},
                     {"out/broken.grf", kMissing},
                     {"out/product-02.grf", blackGraphic("product-")}};
        // out already exists as a folder, so it is taken as one without the slash. In the repeat
        // form H stands for two, so HF is FF, the comma fills the rest of the first row with
        // zeros, and H0HF is 00FF.
        QTest::newRow("several into a folder named without its slash")
            << QStringList{"--export", "repeat", "-o", "out", "logo.grf", "job.zpl"} << none << 1 << none
            << "dotwright: job.zpl: the file holds 2 graphics; choose one with --graphic N\n"
            << Files{{"out/logo.grf", "~DGR:LOGO.GRF,00004,002,HF,H0HF\r\n"}, {"out/job.grf", kMissing}};
        // Both inputs would become out/sign.grf. The first keeps it and the second is reported,
        // where a plain overwrite would lose a result unnoticed.
        QTest::newRow("two inputs with one output name")
            << QStringList{"--convert", "-o", "out/", "--method", "threshold:128", "sign.bmp", "sign.jpg"} << none << 1 << none
            << "dotwright: sign.jpg: out/sign.grf is written from sign.bmp already\n"
            << Files{{"out/sign.grf", blackGraphic("sign")}};
        QTest::newRow("several into a missing folder")
            << QStringList{"--export", "hex", "-o", "gone/", "logo.grf", "job.zpl"} << none << 1 << none
            << "dotwright: gone/: the folder gone does not exist\n" << Files{{"gone", kMissing}};
        QTest::newRow("several into one file") << QStringList{"--export", "hex", "-o", "a.grf", "logo.grf", "job.zpl"} << none
                                               << 2 << none
                                               << "dotwright: several FILEs are written into a folder: give -o FOLDER/" + kUsage
                                               << Files{{"a.grf", kMissing}};
        // logo.grf comes first and could be written, yet it has to be missing: a wrong line is
        // refused before any output is made.
        QTest::newRow("standard input into a folder")
            << QStringList{"--export", "hex", "-o", "out/", "logo.grf", "-"} << kLogo << 2 << none
            << "dotwright: standard input is written to -o OUT, not a folder" + kUsage << Files{{"out/logo.grf", kMissing}};
        QTest::newRow("one name for several") << QStringList{"--export", "hex", "--name", "A", "-o", "out/", "logo.grf", "job.zpl"}
                                              << none << 2 << none << "dotwright: --name names one graphic: give one FILE" + kUsage
                                              << Files{{"out/logo.grf", kMissing}};

        // The size comes from the header: 100 bytes per row are 800 dots, and 90000 / 100 gives
        // 900 rows, although the data is a single byte. Such a graphic is still listed, with its
        // limit in the last column; otherwise that column is empty and the line ends in a tab.
        QTest::newRow("the list of a job")
            << QStringList{"--list", "job.zpl"} << none << 0
            << QByteArray("place\tline\tname\twidth\theight\tencoding\tlimit\n"
                          "1\t1\tR:HUGE.GRF\t800\t900\thex\ttoo-large\n"
                          "2\t2\tGraphic field 1\t16\t2\thex\t\n")
            << quiet << Files{};
        QTest::newRow("the list of a GRF file")
            << QStringList{"--list", "logo.grf"} << none << 0
            << QByteArray("place\tline\tname\twidth\theight\tencoding\tlimit\n1\t1\tR:LOGO.GRF\t16\t2\thex\t\n") << quiet
            << Files{};
        QTest::newRow("the list of a picture") << QStringList{"--list", "sign.bmp"} << none << 1 << none
                                               << "dotwright: sign.bmp: a picture is converted with --convert\n" << Files{};
        // The escape byte in the name comes out as U+FFFD, the bytes EF BF BD, so a terminal
        // showing the list does not act on it. The [2J behind it stays as plain text.
        QTest::newRow("the list of a name from a file")
            << QStringList{"--list", "-"} << QByteArray("~DGR:A\x1b[2J.GRF,1,1,00\r\n^XA^XZ\r\n") << 0
            << QByteArray("place\tline\tname\twidth\theight\tencoding\tlimit\n1\t1\tR:A\xEF\xBF\xBD[2J.GRF\t8\t1\thex\t\n")
            << quiet << Files{};
    }
    void commandLines() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QByteArray, output);
        QFETCH(QString, errors);
        QFETCH(Files, files);
        const ProgramRun ran = run(arguments, input);
        QVERIFY(ran.Ended);
        QCOMPARE(ran.Errors, errors);
        QCOMPARE(ran.Output, output);
        QCOMPARE(ran.Status, status);
        for (auto file = files.cbegin(); file != files.cend(); ++file)
            QCOMPARE(FileContents(m_folder->filePath(file.key())), file.value());
    }

    // A bitmap on standard output holds the bytes of the bitmap file.
    void bitmapToStandardOutput() {
        const ProgramRun written = run({"--export", "bmp", "-o", "logo.bmp", "logo.grf"});
        const ProgramRun piped = run({"--export", "bmp", "-o", "-", "logo.grf"});
        QVERIFY(written.Ended && piped.Ended);
        QCOMPARE(piped.Status, 0);
        const QByteArray file = FileContents(m_folder->filePath(QStringLiteral("logo.bmp")));
        QCOMPARE(QImage::fromData(file, "BMP").size(), QSize(16, 2));
        QCOMPARE(piped.Output, file);
        QVERIFY(!QFile::exists(m_folder->filePath(QStringLiteral("-"))));
    }

    // Every graphic of a job is listed, those past the first thousand that the picker shows too.
    void listsEveryGraphic() {
        WriteFixture(*m_folder, "many.zpl", manyGraphics(1001));
        const ProgramRun ran = run({"--list", "many.zpl"});
        QVERIFY(ran.Ended);
        QCOMPARE(ran.Status, 0);
        const QList<QByteArray> lines = ran.Output.split('\n');
        // A heading, 1001 graphics and the empty piece after the last line end. With the heading
        // at index 0, lines[1000] is graphic 1000 and lines[1001] the first one beyond the
        // thousand.
        QCOMPARE(lines.size(), 1 + 1001 + 1);
        QCOMPARE(lines[1000], QByteArray("1000\t1000\tG1000.GRF\t8\t1\thex\t"));
        QCOMPARE(lines[1001], QByteArray("1001\t1001\tG1001.GRF\t8\t1\thex\t"));
        const QJsonArray listed = json({"--list", "--json", "many.zpl"}).array();
        QCOMPARE(listed.size(), 1001);
        QCOMPARE(listed.last().toObject().value("name").toString(), QStringLiteral("G1001.GRF"));
    }

    void jsonOfInfo() {
        // 16 dots / 8 = 2 mm across and 2 / 8 = 0.25 mm down.
        const QJsonObject eight{{"width", 2}, {"height", 0.25}};
        // 16 / 12 = 1.333 and 2 / 12 = 0.1667, which the lines cut to 1,33 and ,16.
        const QJsonObject twelve{{"width", 1.33}, {"height", 0.17}};
        // The whole object is compared, so an added or renamed key fails here. The name stands
        // without its device, which has keys of its own, while the list gives R:LOGO.GRF in one
        // piece.
        const QJsonObject expected{{"name", "LOGO.GRF"},       {"device", "DRAM (R:)"},
                                   {"device_code", "R:"},      {"width", 16},
                                   {"height", 2},              {"bytes_per_row", 2},
                                   {"data_bytes", 4},          {"size_at_8_dots_per_mm", eight},
                                   {"size_at_12_dots_per_mm", twelve}};
        const QJsonDocument document = json({"--info", "--json", "logo.grf"});
        QVERIFY(document.isObject());
        QCOMPARE(document.object(), expected);
        QVERIFY(document.object().value("width").isDouble());
    }

    void jsonOfList() {
        const QJsonArray expected{
            QJsonObject{{"place", 1}, {"line", 1}, {"name", "R:HUGE.GRF"}, {"width", 800}, {"height", 900},
                        {"encoding", "hex"}, {"too_large", true}},
            QJsonObject{{"place", 2}, {"line", 2}, {"name", "Graphic field 1"}, {"width", 16}, {"height", 2},
                        {"encoding", "hex"}, {"too_large", false}}};
        const QJsonDocument document = json({"--list", "--json", "job.zpl"});
        QVERIFY(document.isArray());
        QCOMPARE(document.array(), expected);
    }

    // The short forms answer without a display, as the long ones do.
    void shortOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("longForm");
        QTest::newRow("-h") << QStringList{"-h"} << QStringList{"--help"};
        QTest::newRow("-V") << QStringList{"-V"} << QStringList{"--version"};
        // --info lacks its FILE here, but -h is answered before that could count as a wrong line.
        QTest::newRow("-h of a command") << QStringList{"--info", "-h"} << QStringList{"--help"};
        QTest::newRow("-V of a command") << QStringList{"--export", "hex", "-V"} << QStringList{"--version"};
    }
    void shortOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, longForm);
        const ProgramRun ran = run(arguments);
        // The long form is run as well, so its text can change without touching this test. The
        // check of the opening words is still needed, since two empty outputs would be equal.
        const ProgramRun expected = run(longForm);
        QVERIFY(ran.Ended);
        QCOMPARE(ran.Errors, QString());
        QVERIFY(ran.Output.startsWith("Usage: dotwright") || ran.Output.startsWith("Dotwright 2 version"));
        QCOMPARE(ran.Output, expected.Output);
        QCOMPARE(ran.Status, 0);
    }
};

// No GUI application is made, so the tests need no display: QImage works without one, and the
// program runs in its own process.
QTEST_GUILESS_MAIN(TestScriptCommands)
#include "tst_scriptcommands.moc"
