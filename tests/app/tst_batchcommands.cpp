#include "dotwright.h"
#include "support/FileFixtures.h"
#include "support/HexDots.h"

#include <QImage>
#include <QProcess>
#include <QtTest>

#include <sys/stat.h>

namespace {

const QByteArray kLogo = "~DGR:LOGO.GRF,00004,002,FF0000FF\r\n";
const QString kLogoDots = QStringLiteral("16x2 FF0000FF");
// Two graphics: a stored one and a field of the label.
const QByteArray kJob = "~DGR:FIRST.GRF,2,1,F0F0\r\n^XA^FO10,10^GFA,4,4,2,0FF0C33C^FS^XZ\r\n";
// More graphics than a scan lists, the last one black.
QByteArray manyGraphics() {
    QByteArray job;
    for (int n = 1; n <= 1001; ++n) job += "~DGG" + QByteArray::number(n) + ".GRF,1,1," + (n == 1001 ? "FF" : "00") + "\r\n";
    return job;
}

const QString kKept = QStringLiteral("<kept>");
const QString kBigDocument = QStringLiteral("600x600 ") + QString(90000, u'A');

// The dots a written file holds, read back by the program's own readers: "WxH" and the hex of
// its rows; "<missing>" when there is no such file.
QString dotsOfFile(const QString& path) {
    if (!QFile::exists(path)) return QStringLiteral("<missing>");
    const auto dots = [](qint32 width, qint32 height, const QString& hex) {
        return QStringLiteral("%1x%2 %3").arg(width).arg(height).arg(hex);
    };
    if (path.endsWith(QStringLiteral(".bmp"))) {
        const QImage image(path);
        return dots(image.width(), image.height(), HexOfDots(image.width(), image.height(), [&](int x, int y) {
                        return (image.pixel(x, y) & 0xFFFFFF) == 0;
                    }));
    }
    GrfParseResult read = ParseGrfText(FileContents(path));
    if (!read.Record) {
        const JobScan job = Functions::ScanLabelJob(path);
        if (job.GraphicCount != 1) return QStringLiteral("<not one graphic>");
        read = Functions::ReadJobGraphic(path, job.Graphics[0]);
    }
    if (!read.Record) return read.Messages.join(u' ');
    return dots(qint32(read.Record->ImageWidth), read.Record->ImageHeight, read.Record->HexData);
}

}  // namespace

// The program run from a command line, with neither a display nor a platform named: each line's
// exit status, what it prints, and the files it leaves.
class TestBatchCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;
    QHash<QString, QByteArray> m_fixtures;

    QString path(const QString& name) const { return m_folder->filePath(name); }

    void writeFixtures() {
        m_fixtures = {
            {"logo.grf", kLogo},
            {"job.zpl", kJob},
            {"many.zpl", manyGraphics()},
            {"big.grf", "~DGBIG.GRF,45000,075," + QByteArray(90000, 'A') + "\r\n"},
            {"wrong-size.grf", "~DGW.GRF,00009,002,FF0000FF\r\n"},
            {"no-width.grf", "~DGX.GRF,2,0,FFFF\r\n"},
            {"old.grf", "an old file\n"},
            {"read-only.grf", "kept\n"},
        };
        for (auto fixture = m_fixtures.cbegin(); fixture != m_fixtures.cend(); ++fixture)
            WriteFixture(*m_folder, fixture.key(), fixture.value());
        ::chmod(QFile::encodeName(path(QStringLiteral("read-only.grf"))).constData(), 0444);
        QImage picture(10, 2, QImage::Format_RGB32);
        picture.fill(Qt::black);
        if (!picture.save(path(QStringLiteral("pic.bmp")), "BMP")) qFatal("cannot write a fixture");
    }

private slots:
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        writeFixtures();
    }

    void commandLines_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<qint64>("sizeLimit");  // the largest file the program may write, 0: any
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("errors");
        QTest::addColumn<QString>("written");  // the file the line names to write
        QTest::addColumn<QString>("dots");     // what that file holds afterwards; kKept: as before
        const QString none;
        const QString missing = QStringLiteral("<missing>");
        const QString usage = QStringLiteral("\nTry 'dotwright --help' for more information.\n");

        for (const char* form : {"hex", "z64", "repeat", "zpl", "bmp"}) {
            const QString out = QStringLiteral("out.") + QLatin1String(form);
            QTest::newRow(form) << QStringList{"--export", form, "-o", out, "logo.grf"} << 0LL << 0 << none << none
                                << out << kLogoDots;
        }
        QTest::newRow("the name as given, not cut") << QStringList{"-o", "Shop sign.v2", "--export", "hex", "logo.grf"}
                                                    << 0LL << 0 << none << none << "Shop sign.v2" << kLogoDots;
        QTest::newRow("an existing file replaced") << QStringList{"--export", "z64", "-o", "old.grf", "logo.grf"}
                                                   << 0LL << 0 << none << none << "old.grf" << kLogoDots;
        QTest::newRow("a job's first graphic") << QStringList{"--export", "hex", "-o", "out.grf", "--graphic", "1", "job.zpl"}
                                               << 0LL << 0 << none << none << "out.grf" << "8x2 F0F0";
        QTest::newRow("a job's field") << QStringList{"--export", "repeat", "-o", "out.grf", "--graphic", "2", "job.zpl"}
                                       << 0LL << 0 << none << none << "out.grf" << "16x2 0FF0C33C";
        QTest::newRow("a graphic past those a scan lists")
            << QStringList{"--export", "hex", "-o", "out.grf", "--graphic", "1001", "many.zpl"} << 0LL << 0 << none << none
            << "out.grf" << "8x1 FF";
        QTest::newRow("a job without a choice") << QStringList{"--export", "hex", "-o", "out.grf", "job.zpl"} << 0LL << 1
                                                << none << "dotwright: job.zpl: the file holds 2 graphics; choose one with --graphic N\n"
                                                << "out.grf" << missing;
        QTest::newRow("a graphic the job lacks") << QStringList{"--export", "hex", "-o", "out.grf", "--graphic", "3", "job.zpl"}
                                                 << 0LL << 1 << none << "dotwright: job.zpl: there is no graphic 3; the file holds 2\n"
                                                 << "out.grf" << missing;
        QTest::newRow("a second graphic of a GRF file") << QStringList{"--export", "hex", "-o", "out.grf", "--graphic", "2", "logo.grf"}
                                                        << 0LL << 1 << none << "dotwright: logo.grf: there is no graphic 2; the file holds 1\n"
                                                        << "out.grf" << missing;
        QTest::newRow("a missing file") << QStringList{"--export", "hex", "-o", "out.grf", "gone.grf"} << 0LL << 1 << none
                                        << "The file gone.grf does not exist.\n" << "out.grf" << missing;
        QTest::newRow("a file that fails a check") << QStringList{"--export", "hex", "-o", "out.grf", "wrong-size.grf"} << 0LL << 1
                                                   << none << "Invalid internal file size.\n" << "out.grf" << missing;
        QTest::newRow("a file that cannot be parsed") << QStringList{"--export", "hex", "-o", "out.grf", "no-width.grf"} << 0LL
                                                      << 1 << none << "dotwright: no-width.grf: the file cannot be parsed\n"
                                                      << "out.grf" << missing;
        QTest::newRow("a picture") << QStringList{"--export", "hex", "-o", "out.grf", "pic.bmp"} << 0LL << 1 << none
                                   << "dotwright: pic.bmp: a picture is converted with --convert\n" << "out.grf" << missing;
        QTest::newRow("a protected file kept") << QStringList{"--export", "hex", "-o", "read-only.grf", "logo.grf"} << 0LL << 1
                                               << none << "The file read-only.grf is protected.\n" << "read-only.grf"
                                               << kKept;
        QTest::newRow("a full disk") << QStringList{"--export", "hex", "-o", "out.grf", "big.grf"} << 4096LL << 1 << none
                                     << "An error occurred when saving file out.grf\n" << "out.grf" << missing;
        QTest::newRow("a full disk, no file over the old one") << QStringList{"--export", "hex", "-o", "old.grf", "big.grf"}
                                                                << 4096LL << 1 << none
                                                                << "An error occurred when saving file old.grf\n"
                                                                << "old.grf" << kKept;
        QTest::newRow("the largest graphic") << QStringList{"--export", "repeat", "-o", "out.grf", "big.grf"} << 4096LL << 0
                                             << none << none << "out.grf" << kBigDocument;

        QTest::newRow("info") << QStringList{"--info", "logo.grf"} << 0LL << 0
                              << "name: LOGO.GRF\ndevice: DRAM (R:)\nwidth: 16\nheight: 2\nbytes per row: 2\n"
                                 "data bytes: 4\nsize at 8 dots/mm: 2,00x,25 mm\nsize at 12 dots/mm: 1,33x,16 mm\n"
                              << none << none << none;
        QTest::newRow("info of a job's field") << QStringList{"--info", "--graphic", "2", "job.zpl"} << 0LL << 0
                                               << "name: job\ndevice: <Default>\nwidth: 16\nheight: 2\nbytes per row: 2\n"
                                                  "data bytes: 4\nsize at 8 dots/mm: 2,00x,25 mm\nsize at 12 dots/mm: 1,33x,16 mm\n"
                                               << none << none << none;
        QTest::newRow("info of a missing file") << QStringList{"--info", "gone.grf"} << 0LL << 1 << none
                                                << "The file gone.grf does not exist.\n" << none << none;

        QTest::newRow("an unknown option") << QStringList{"--export", "hex", "-o", "out.grf", "-x", "logo.grf"} << 0LL << 2
                                           << none << "dotwright: unknown option '-x'" + usage << "out.grf" << missing;
        QTest::newRow("an unknown form") << QStringList{"--export", "png", "-o", "out.png", "logo.grf"} << 0LL << 2 << none
                                         << "dotwright: unknown form 'png': hex, z64, repeat, zpl or bmp" + usage << "out.png"
                                         << missing;
        QTest::newRow("no output") << QStringList{"--export", "hex", "logo.grf"} << 0LL << 2 << none
                                   << "dotwright: give -o OUT" + usage << none << none;
        QTest::newRow("two files") << QStringList{"--export", "hex", "-o", "out.grf", "logo.grf", "job.zpl"} << 0LL << 2
                                   << none << "dotwright: give one FILE" + usage << "out.grf" << missing;
        QTest::newRow("no graphic number") << QStringList{"--info", "--graphic", "first", "job.zpl"} << 0LL << 2 << none
                                           << "dotwright: --graphic takes a number from 1" + usage << none << none;
        QTest::newRow("an option given twice") << QStringList{"--export", "hex", "-o", "a.grf", "-o", "b.grf", "logo.grf"}
                                               << 0LL << 2 << none << "dotwright: -o is given twice" + usage << "a.grf" << missing;
        QTest::newRow("two commands") << QStringList{"--info", "--export", "hex", "-o", "out.grf", "logo.grf"} << 0LL << 2
                                      << none << "dotwright: give one command at a time" + usage << "out.grf" << missing;
        QTest::newRow("a value missing") << QStringList{"--info", "logo.grf", "--graphic"} << 0LL << 2 << none
                                         << "dotwright: --graphic needs a value" + usage << none << none;
    }
    void commandLines() {
        QFETCH(QStringList, arguments);
        QFETCH(qint64, sizeLimit);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(QString, errors);
        QFETCH(QString, written);
        QFETCH(QString, dots);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QLatin1String(name));
        // A private runtime folder, so that the toolkit has nothing to warn about.
        const QTemporaryDir runtime;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(m_folder->path());
        {
            const std::optional<FileSizeLimit> limit =
                sizeLimit > 0 ? std::make_optional<FileSizeLimit>(rlim_t(sizeLimit)) : std::nullopt;
            program.start(QStringLiteral(DOTWRIGHT_PROGRAM), arguments);
            QVERIFY(program.waitForStarted(10000));
        }
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), errors);
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()), output);
        QCOMPARE(program.exitCode(), status);
        if (dots == kKept) QCOMPARE(FileContents(path(written)), m_fixtures.value(written));
        else if (!written.isEmpty()) QCOMPARE(dotsOfFile(path(written)), dots);
    }

    // The largest graphic fits a few kilobytes in the compressed forms.
    void compressedFormsAreSmall() {
        for (const char* form : {"z64", "repeat", "zpl"}) {
            QProcess program;
            program.setWorkingDirectory(m_folder->path());
            program.start(QStringLiteral(DOTWRIGHT_PROGRAM), {"--export", form, "-o", "small", "big.grf"});
            QVERIFY(program.waitForFinished(30000));
            QCOMPARE(program.exitCode(), 0);
            QVERIFY2(QFileInfo(path(QStringLiteral("small"))).size() < 2000, form);
        }
    }
};

QTEST_GUILESS_MAIN(TestBatchCommands)
#include "tst_batchcommands.moc"
