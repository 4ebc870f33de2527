/*
 * Runs the command-line program as a child process in a folder of fixtures and compares its exit
 * status, its two output streams and the files it leaves. The folder is made anew before each test
 * and each data row, and m_fixtures keeps the bytes first written, so that a row can demand that a
 * file is unchanged. commandLines is the large table; the tests after it cover what its columns
 * cannot express, such as names of raw bytes, locked input and loaded libraries. The last test
 * calls the error reporting directly in this process.
 */
#include "dotwright.h"
#include "support/FileFixtures.h"
#include "support/HexDots.h"

#include <QImage>
#include <QProcess>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <new>

namespace {

// Four data bytes at two a row make 16 dots by 2 rows, FF00 above 00FF, which is what kLogoDots
// spells out.
const QByteArray kLogo = "~DGR:LOGO.GRF,00004,002,FF0000FF\r\n";
const QString kLogoDots = QStringLiteral("16x2 FF0000FF");
// Two graphics: a stored one and a field of the label.
const QByteArray kJob = "~DGR:FIRST.GRF,2,1,F0F0\r\n^XA^FO10,10^GFA,4,4,2,0FF0C33C^FS^XZ\r\n";
// More graphics than a scan lists, the last one black.
QByteArray manyGraphics() {
    QByteArray job;
    // Numbers 1 to 1000 hold 00 and only 1001 holds FF, so a result of FF proves that the right
    // graphic was read.
    for (int n = 1; n <= 1001; ++n) job += "~DGG" + QByteArray::number(n) + ".GRF,1,1," + (n == 1001 ? "FF" : "00") + "\r\n";
    return job;
}

// Stands in the dots column for a file that must still have its fixture's bytes; commandLines then
// compares bytes instead of dots.
const QString kKept = QStringLiteral("<kept>");
// The same header as kLogo with 0F for the first FF. It is a well-formed graphic by itself, so
// only the backup beside it tells that its save did not finish.
const QByteArray kTorn = "~DGR:LOGO.GRF,00004,002,0F0000FF\r\n";

// What a call writes to standard error.
QByteArray standardErrorOf(const std::function<void()>& call) {
    // Redirects the descriptor and not just the stream, so that text written past stdio is caught
    // too. The call has to return normally, because standard error is put back only after it.
    QTemporaryFile written;
    if (!written.open()) qFatal("cannot make a file for standard error");
    // Text still buffered from before belongs to the real standard error and must leave before the
    // descriptor is switched.
    std::fflush(stderr);
    const int kept = ::dup(STDERR_FILENO);
    ::dup2(written.handle(), STDERR_FILENO);
    call();
    // Pushes what the call left in the buffer into the file before the descriptor is switched
    // back.
    std::fflush(stderr);
    ::dup2(kept, STDERR_FILENO);
    ::close(kept);
    // The duplicated descriptor shares its offset with the file, which therefore stands at the end
    // of what was written.
    written.seek(0);
    return written.readAll();
}
// 600 dots are 75 bytes a row, times 600 rows 45000 bytes, so 90000 hex digits.
const QString kBigDocument = QStringLiteral("600x600 ") + QString(90000, u'A');

// The dots a written file holds, read back by the program's own readers: "WxH" and the hex of
// its rows; "<missing>" when there is no such file.
QString dotsOfFile(const QString& path) {
    if (!QFile::exists(path)) return QStringLiteral("<missing>");
    const auto dots = [](qint32 width, qint32 height, const QString& hex) {
        return QStringLiteral("%1x%2 %3").arg(width).arg(height).arg(hex);
    };
    // Only the ending of the name tells a bitmap here, so a row that exports one and checks its
    // dots must name its output .bmp.
    if (path.endsWith(QStringLiteral(".bmp"))) {
        const QImage image(path);
        // The mask drops the alpha byte, so a pixel counts as black by its colour alone.
        return dots(image.width(), image.height(), HexOfDots(image.width(), image.height(), [&](int x, int y) {
                        return (image.pixel(x, y) & 0xFFFFFF) == 0;
                    }));
    }
    // The text is tried as a GRF file first. Without a record from that it is scanned as a label
    // job, which must then hold exactly one graphic.
    GrfParseResult read = ParseGrfText(FileContents(path));
    if (!read.Record) {
        const JobScan job = Functions::ScanLabelJob(path);
        if (job.GraphicCount != 1) return QStringLiteral("<not one graphic>");
        read = Functions::ReadJobGraphic(path, job.Graphics[0]);
    }
    // A failed read comes back as its messages, so the comparison in the test shows the reason
    // instead of only a mismatch.
    if (!read.Record) return read.Messages.join(u' ');
    return dots(qint32(read.Record->ImageWidth), read.Record->ImageHeight, read.Record->HexData);
}

}  // namespace

// The program run from a command line, with neither a display nor a platform named: each line's
// exit status, what it prints, and the files it leaves.
class TestBatchCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;
    // The bytes of each fixture by file name. Only files listed here can be used with kKept; for
    // others, such as the pictures, the lookup gives an empty array.
    QHash<QString, QByteArray> m_fixtures;

    QString path(const QString& name) const { return m_folder->filePath(name); }

    void writeFixtures() {
        // wrong-size.grf announces 9 bytes but carries 4, and no-width.grf announces 0 bytes a
        // row. The name in controls.grf is split after \x07, because the B that follows would
        // otherwise be read as another digit of that escape.
        m_fixtures = {
            {"logo.grf", kLogo},
            {"job.zpl", kJob},
            {"many.zpl", manyGraphics()},
            {"big.grf", "~DGBIG.GRF,45000,075," + QByteArray(90000, 'A') + "\r\n"},
            {"wrong-size.grf", "~DGW.GRF,00009,002,FF0000FF\r\n"},
            {"no-width.grf", "~DGX.GRF,2,0,FFFF\r\n"},
            {"old.grf", "an old file\n"},
            {"controls.grf", "~DGE:A\x1b]0;T\x07" "B\x1b[2J.GRF,2,2,FFFF\r\n"},
            {"read-only.grf", "kept\n"},
            {"linked.grf", "~DGLINKED.GRF,00001,001,00\r\n"},
            {"read-only-logo.grf", kLogo},
            {"torn.grf", kTorn},
        };
        for (auto fixture = m_fixtures.cbegin(); fixture != m_fixtures.cend(); ++fixture)
            WriteFixture(*m_folder, fixture.key(), fixture.value());
        ::chmod(QFile::encodeName(path(QStringLiteral("read-only.grf"))).constData(), 0444);
        ::chmod(QFile::encodeName(path(QStringLiteral("read-only-logo.grf"))).constData(), 0444);
        // A second hard link gives each of these files two names for one content. Replacing the
        // file under one name would part them, so linked.grf serves the row that expects writing
        // in place.
        for (const char* name : {"linked", "torn"})
            ::link(QFile::encodeName(path(QLatin1String(name) + QStringLiteral(".grf"))).constData(),
                   QFile::encodeName(path(QLatin1String(name) + QStringLiteral("-too.grf"))).constData());
        // Needs torn.grf on disk already, since the backup's name is made from that file's device
        // and inode.
        writeBackupOfTorn();
        writeLongJob();
        savePicture(QImage(10, 2, QImage::Format_RGB32), Qt::black, "pic.bmp");
        // Red, then a red near it, then white.
        QImage reds(10, 2, QImage::Format_RGB32);
        // Each row is four red pixels, two of red 248 and four white. Since 248 / 255 is about
        // 0.973, a tolerance of 30, which lowers the band to 0.970 of the picked colour, takes the
        // second red in.
        reds.fill(Qt::white);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 6; ++x) reds.setPixel(x, y, x < 4 ? qRgb(255, 0, 0) : qRgb(248, 0, 0));
        savePicture(reds, Qt::transparent, "reds.bmp");
        savePicture(reds, Qt::transparent, "my logo.bmp");
        savePicture(reds, Qt::transparent, "rdonly.bmp");
        ::chmod(QFile::encodeName(path(QStringLiteral("rdonly.bmp"))).constData(), 0444);
        savePicture(greys(), Qt::transparent, "greys.bmp");
        // Black in columns 0 to 7 gives FF00 a row. The edge lies on the border of JPEG's 8 x 8
        // blocks, so each block is one flat tone and compression cannot smear the edge.
        QImage half(16, 16, QImage::Format_RGB32);
        half.fill(Qt::white);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) half.setPixel(x, y, qRgb(0, 0, 0));
        WriteFixture(*m_folder, QStringLiteral("half.gif"), gifOf(half));
        savePicture(half, Qt::transparent, "half.jpg");
        // One dot wider than the limit of 600, while the height is well within it.
        savePicture(QImage(601, 10, QImage::Format_RGB32), Qt::white, "wide.bmp");
        // The BM signature makes it look like a bitmap, but no usable header follows, so the
        // failure comes from decoding.
        WriteFixture(*m_folder, QStringLiteral("broken.bmp"), "BM" + QByteArray(60, '\x7F'));
    }
    // Two graphics, a hole of NUL bytes, and a third past the 64 MiB that a scan reads.
    void writeLongJob() {
        QFile job(path(QStringLiteral("long.zpl")));
        // The third graphic starts at 65 MiB, beyond what is read, so a scan finds two. Seeking
        // over the gap leaves a sparse file that needs little disk space.
        if (!job.open(QIODevice::WriteOnly) || job.write("~DGA.GRF,1,1,FF\r\n~DGB.GRF,1,1,00\r\n") < 0 ||
            !job.seek(65 * 1024 * 1024) || job.write("~DGC.GRF,1,1,FF\r\n") < 0)
            qFatal("cannot write a fixture");
    }
    // What a save in place of torn.grf killed half-way leaves: the backup of the old content.
    void writeBackupOfTorn() {
        // The numbers of the file as it now stands: were torn.grf written anew under another
        // inode, the backup would no longer belong to it.
        struct stat torn {};
        ::stat(QFile::encodeName(path(QStringLiteral("torn.grf"))).constData(), &torn);
        // Both numbers are in hex: device 2049 and inode 42 would give .dotwright-801-2a.bak.
        const QString backup = QStringLiteral(".dotwright-%1-%2.bak").arg(quint64(torn.st_dev), 0, 16).arg(quint64(torn.st_ino), 0, 16);
        WriteFixture(*m_folder, backup, kLogo);
        // The access and modification times are set far back, so the backup is older than torn.grf
        // however quickly the fixtures are written.
        const timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(path(backup)).constData(), longAgo, 0);
    }
    // Transparent means that the picture keeps its own pixels. Any other colour fills it, which a
    // QImage made only with a size needs, as its pixels start out undefined. The picture is taken
    // by value, so the caller's stays as it was.
    void savePicture(QImage picture, Qt::GlobalColor fill, const char* name) {
        if (fill != Qt::transparent) picture.fill(fill);
        // The ending of the name picks the format, so half.jpg is saved as JPG. The quality of 100
        // below keeps a JPEG as close to its pixels as it can be.
        const QByteArray format = QString::fromLatin1(name).section(u'.', -1).toUpper().toLatin1();
        if (!picture.save(path(QLatin1String(name)), format.constData(), 100)) qFatal("cannot write a fixture");
    }
    // Qt writes no GIF, so the test does, black and white: a clear code before every two pixels
    // keeps each code three bits wide.
    static QByteArray gifOf(const QImage& picture) {
        // Two bytes, the low one first, as GIF stores its sizes: 300 becomes 2C 01.
        const auto littleEndian = [](int value) { return QByteArray(1, char(value & 0xFF)) + char(value >> 8); };
        const QByteArray size = littleEndian(picture.width()) + littleEndian(picture.height());
        QByteArray codes;
        quint32 bits = 0;
        int bitCount = 0;
        // Packs three-bit codes from the lowest bit up and moves out each full byte. At most 7
        // bits wait, so one more code makes at most 10 and the loop runs once at most. Codes 4, 0,
        // 0 give the byte 04 and leave one bit waiting.
        const auto put = [&](int code) {
            bits |= quint32(code) << bitCount;
            for (bitCount += 3; bitCount >= 8; bitCount -= 8, bits >>= 8) codes += char(bits & 0xFF);
        };
        for (int i = 0; i < picture.width() * picture.height(); ++i) {
            // With two-bit pixels code 4 clears the decoder's table and 5 ends the data. New
            // entries start at 6, and two pixels after a clear add just one, so the table never
            // grows to where codes become four bits wide.
            if (i % 2 == 0) put(4);
            // The codes 0 and 1 are places in the palette written below, black first and then
            // white.
            put(picture.pixel(i % picture.width(), i / picture.width()) == qRgb(0, 0, 0) ? 0 : 1);
        }
        put(5);
        // The last codes seldom fill a byte; the bits left over go out padded with zeros.
        if (bitCount > 0) codes += char(bits & 0xFF);
        QByteArray blocks;
        // GIF carries its data in blocks of at most 255 bytes, each after its length, and a block
        // of length 0 ends them. The 16 x 16 picture needs 385 codes, 1155 bits or 145 bytes, so
        // one block.
        for (qsizetype at = 0; at < codes.size(); at += 255) {
            const QByteArray block = codes.mid(at, 255);
            blocks += char(block.size()) + block;
        }
        return "GIF89a" + size + QByteArray::fromHex("800000" "000000" "ffffff") + ',' + littleEndian(0) +
               littleEndian(0) + size + '\0' + '\2' + blocks + '\0' + ';';
    }
    static QImage greys() {
        QImage picture(20, 6, QImage::Format_RGB32);
        // The tone rises by 12 a column. The row number added to blue never shows in it, as 114 x
        // 5 / 1000 truncates to 0, so each row has Y = 12x. At threshold 100 columns 0 to 8 (up to
        // 96) turn black and column 9 (108) stays white.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 20; ++x) picture.setPixel(x, y, qRgb(12 * x, 12 * x, 12 * x + y));
        return picture;
    }
    // What the window's method gives for the picture, as dotsOfFile shows it.
    static QString toneDots(ToneMethod method, int level, bool invert) {
        // The expected dots come from the same tone code, so these rows prove that the command
        // picks the right method, level and inversion, not that the method itself is right.
        const DotBits dots = invert ? Inverted(ToneDots(greys(), method, level)) : ToneDots(greys(), method, level);
        // The 20 columns are padded to whole bytes, hence 24.
        return QStringLiteral("24x6 ") + dots.Hex();
    }

private slots:
    void init() {
        // Qt Test calls this before each data row too, so a row may overwrite or add files without
        // touching the next one's.
        m_folder = std::make_unique<QTemporaryDir>();
        writeFixtures();
    }
    void cleanup() {
        // namesThatAreNotTextStayApart leaves names that a QString may not be able to carry, and
        // QTemporaryDir's own removal works on such strings.
        RemoveFolderByItsBytes(m_folder->path());
        m_folder.reset();
    }

    // Arguments name files relative to the fixture folder, where the program runs. In this table
    // status 1 goes with a file that cannot be read, converted or written, and status 2 with a
    // wrong line, whose message ends with the usage hint. Both streams are compared in full, so a
    // stray warning fails a row.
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

        // Whatever the form, reading the output back must give the dots of the input; the forms
        // differ in their text, not in the picture.
        for (const char* form : {"hex", "z64", "repeat", "zpl", "bmp"}) {
            const QString out = QStringLiteral("out.") + QLatin1String(form);
            QTest::newRow(form) << QStringList{"--export", form, "-o", out, "logo.grf"} << 0LL << 0 << none << none
                                << out << kLogoDots;
        }
        // The name has a space and something like an ending, and must be neither shortened at the
        // dot nor given another ending.
        QTest::newRow("the name as given, not cut") << QStringList{"-o", "Shop sign.v2", "--export", "hex", "logo.grf"}
                                                    << 0LL << 0 << none << none << "Shop sign.v2" << kLogoDots;
        QTest::newRow("an existing file replaced") << QStringList{"--export", "z64", "-o", "old.grf", "logo.grf"}
                                                   << 0LL << 0 << none << none << "old.grf" << kLogoDots;
        QTest::newRow("a job's first graphic") << QStringList{"--export", "hex", "-o", "out.grf", "--graphic", "1", "job.zpl"}
                                               << 0LL << 0 << none << none << "out.grf" << "8x2 F0F0";
        // The second graphic is a ^GFA field inside a label, not a stored graphic, and is counted
        // along with the first.
        QTest::newRow("a job's field") << QStringList{"--export", "repeat", "-o", "out.grf", "--graphic", "2", "job.zpl"}
                                       << 0LL << 0 << none << none << "out.grf" << "16x2 0FF0C33C";
        // Number 1001 lies past the scan's list, yet must be reachable by its number.
        QTest::newRow("a graphic past those a scan lists")
            << QStringList{"--export", "hex", "-o", "out.grf", "--graphic", "1001", "many.zpl"} << 0LL << 0 << none << none
            << "out.grf" << "8x1 FF";
        // With several graphics the program does not pick one by itself: it names the count and
        // writes nothing.
        QTest::newRow("a job without a choice") << QStringList{"--export", "hex", "-o", "out.grf", "job.zpl"} << 0LL << 1
                                                << none << "dotwright: job.zpl: the file holds 2 graphics; choose one with --graphic N\n"
                                                << "out.grf" << missing;
        QTest::newRow("a graphic the job lacks") << QStringList{"--export", "hex", "-o", "out.grf", "--graphic", "3", "job.zpl"}
                                                 << 0LL << 1 << none << "dotwright: job.zpl: there is no graphic 3; the file holds 2\n"
                                                 << "out.grf" << missing;
        // Graphic 3 does exist in the file, so the message tells how far reading went instead of
        // claiming that there is no such graphic.
        QTest::newRow("a graphic past what a scan reads")
            << QStringList{"--export", "hex", "-o", "out.grf", "--graphic", "3", "long.zpl"} << 0LL << 1 << none
            << "dotwright: long.zpl: only the first 64 MiB are read; they hold 2 graphics\n" << "out.grf" << missing;
        QTest::newRow("a second graphic of a GRF file") << QStringList{"--export", "hex", "-o", "out.grf", "--graphic", "2", "logo.grf"}
                                                        << 0LL << 1 << none << "dotwright: logo.grf: there is no graphic 2; the file holds 1\n"
                                                        << "out.grf" << missing;
        QTest::newRow("a missing file") << QStringList{"--export", "hex", "-o", "out.grf", "gone.grf"} << 0LL << 1 << none
                                        << "dotwright: gone.grf: The file gone.grf does not exist.\n" << "out.grf" << missing;
        QTest::newRow("a file that fails a check") << QStringList{"--export", "hex", "-o", "out.grf", "wrong-size.grf"} << 0LL << 1
                                                   << none << "dotwright: wrong-size.grf: Invalid internal file size.\n" << "out.grf" << missing;
        QTest::newRow("a file that cannot be parsed") << QStringList{"--export", "hex", "-o", "out.grf", "no-width.grf"} << 0LL
                                                      << 1 << none << "dotwright: no-width.grf: the file cannot be parsed\n"
                                                      << "out.grf" << missing;
        QTest::newRow("a picture") << QStringList{"--export", "hex", "-o", "out.grf", "pic.bmp"} << 0LL << 1 << none
                                   << "dotwright: pic.bmp: a picture is converted with --convert\n" << "out.grf" << missing;
        QTest::newRow("a protected file kept") << QStringList{"--export", "hex", "-o", "read-only.grf", "logo.grf"} << 0LL << 1
                                               << none << "dotwright: read-only.grf: The file read-only.grf is protected.\n" << "read-only.grf"
                                               << kKept;
        // The hex text is over 90000 bytes, so the limit of 4096 makes the write fail part of the
        // way, as a full disk would. No partial file may stay behind.
        QTest::newRow("a full disk") << QStringList{"--export", "hex", "-o", "out.grf", "big.grf"} << 4096LL << 1 << none
                                     << "dotwright: out.grf: An error occurred when saving file out.grf\n" << "out.grf" << missing;
        // Here the output exists already, and a failed write must leave its old content.
        QTest::newRow("a full disk, no file over the old one") << QStringList{"--export", "hex", "-o", "old.grf", "big.grf"}
                                                                << 4096LL << 1 << none
                                                                << "dotwright: old.grf: An error occurred when saving file old.grf\n"
                                                                << "old.grf" << kKept;
        // linked.grf has a second hard link, so its content is overwritten where it stands; after
        // the failure the old bytes must be back.
        QTest::newRow("a full disk, written in place") << QStringList{"--export", "hex", "-o", "linked.grf", "big.grf"}
                                                       << 4096LL << 1 << none
                                                       << "dotwright: linked.grf: An error occurred when saving file linked.grf\n"
                                                       << "linked.grf" << kKept;
        const QString unfinished = QStringLiteral(
            "dotwright: torn.grf: The last save did not finish. Open it in the window to choose between it and the copy "
            "kept before it.\n");
        // The refusal comes on reading the input, so all three rows for torn.grf get the same
        // words, whether the line writes over it, writes elsewhere or only asks for information.
        QTest::newRow("an unfinished save, written over") << QStringList{"--export", "z64", "-o", "torn.grf", "torn.grf"}
                                                          << 0LL << 1 << none << unfinished << "torn.grf" << kKept;
        QTest::newRow("an unfinished save, written elsewhere") << QStringList{"--export", "z64", "-o", "out.grf", "torn.grf"}
                                                               << 0LL << 1 << none << unfinished << "out.grf" << missing;
        QTest::newRow("an unfinished save, read") << QStringList{"--info", "torn.grf"} << 0LL << 1 << none << unfinished
                                                  << "torn.grf" << kKept;
        QTest::newRow("a read-only file read") << QStringList{"--export", "hex", "-o", "out.grf", "read-only-logo.grf"}
                                               << 0LL << 0 << none << none << "out.grf" << kLogoDots;
        // A file without write permission serves as input in the row above, but as output it is
        // refused, even with its own content.
        QTest::newRow("a read-only file written over itself")
            << QStringList{"--export", "hex", "-o", "read-only-logo.grf", "read-only-logo.grf"} << 0LL << 1 << none
            << "dotwright: read-only-logo.grf: The file read-only-logo.grf is protected.\n" << "read-only-logo.grf" << kKept;
        // The same graphic and limit as in the full-disk rows, but repeat counts shrink the 90000
        // equal digits to fit below 4096 bytes.
        QTest::newRow("the largest graphic") << QStringList{"--export", "repeat", "-o", "out.grf", "big.grf"} << 4096LL << 0
                                             << none << none << "out.grf" << kBigDocument;

        // Without a tolerance given, only the four pure red pixels of each row turn black: 1111
        // and twelve clear dots, F000. The 10 columns are padded to 16.
        QTest::newRow("colour") << QStringList{"--convert", "-o", "out.grf", "--colour", "FF0000", "reds.bmp"} << 0LL << 0
                                << none << none << "out.grf" << "16x2 F000F000";
        // The near red now lies in the band as well, six black dots a row: FC00.
        QTest::newRow("colour and tolerance") << QStringList{"--convert", "--tolerance", "30", "--colour", "ff0000", "-o",
                                                             "out.grf", "reds.bmp"}
                                              << 0LL << 0 << none << none << "out.grf" << "16x2 FC00FC00";
        // Inverting turns dots 4 to 9 black and leaves the six padding dots clear, so F000 becomes
        // 0FC0 and not 0FFF.
        QTest::newRow("colour inverted, as a label") << QStringList{"--convert", "-o", "out.zpl", "--colour", "FF0000",
                                                                    "--invert", "--as", "zpl", "reds.bmp"}
                                                     << 0LL << 0 << none << none << "out.zpl" << "16x2 0FC00FC0";
        QTest::newRow("colour, as a bitmap") << QStringList{"--convert", "-o", "out.bmp", "--colour", "FF0000", "--as",
                                                            "bmp", "reds.bmp"}
                                             << 0LL << 0 << none << none << "out.bmp" << "16x2 F000F000";
        // The input is the GIF put together by gifOf, so this row also depends on that writer
        // being right.
        QTest::newRow("threshold of a GIF, in Z64") << QStringList{"--convert", "-o", "out.grf", "--method", "threshold:128",
                                                                   "--as", "z64", "half.gif"}
                                                    << 0LL << 0 << none << none << "out.grf"
                                                    << "16x16 " + QString("FF00").repeated(16);
        QTest::newRow("threshold of a JPEG") << QStringList{"--convert", "-o", "out.grf", "--method", "threshold:128", "half.jpg"}
                                             << 0LL << 0 << none << none << "out.grf" << "16x16 " + QString("FF00").repeated(16);
        QTest::newRow("threshold at a level") << QStringList{"--convert", "-o", "out.grf", "--method", "threshold:100", "greys.bmp"}
                                              << 0LL << 0 << none << none << "out.grf" << toneDots(ToneMethod::Threshold, 100, false);
        QTest::newRow("floyd-steinberg") << QStringList{"--convert", "-o", "out.grf", "--method", "floyd-steinberg", "greys.bmp"}
                                         << 0LL << 0 << none << none << "out.grf" << toneDots(ToneMethod::FloydSteinberg, 128, false);
        QTest::newRow("atkinson inverted") << QStringList{"--convert", "-o", "out.grf", "--method", "atkinson", "--invert",
                                                          "greys.bmp"}
                                           << 0LL << 0 << none << none << "out.grf" << toneDots(ToneMethod::Atkinson, 128, true);
        QTest::newRow("ordered") << QStringList{"--convert", "-o", "out.grf", "--method", "ordered", "greys.bmp"} << 0LL << 0
                                 << none << none << "out.grf" << toneDots(ToneMethod::Ordered, 128, false);
        // The height of 10 is within the limit; a width of 601 alone is enough to refuse.
        QTest::newRow("an over-size picture") << QStringList{"--convert", "-o", "out.grf", "--colour", "FFFFFF", "wide.bmp"}
                                              << 0LL << 1 << none
                                              << "dotwright: wide.bmp: The image size is over limit.\nMax Size (600x600), File Size (601x10)\n"
                                              << "out.grf" << missing;
        QTest::newRow("a picture that cannot be read") << QStringList{"--convert", "-o", "out.grf", "--colour", "FFFFFF",
                                                                      "broken.bmp"}
                                                       << 0LL << 1 << none << "dotwright: broken.bmp: the picture cannot be decoded\n"
                                                       << "out.grf" << missing;
        QTest::newRow("a read-only picture") << QStringList{"--convert", "-o", "out.grf", "--colour", "FF0000", "rdonly.bmp"}
                                             << 0LL << 0 << none << none << "out.grf" << "16x2 F000F000";
        QTest::newRow("a graphic to convert") << QStringList{"--convert", "-o", "out.grf", "--colour", "FFFFFF", "logo.grf"}
                                              << 0LL << 1 << none << "dotwright: logo.grf: a graphic is written with --export\n"
                                              << "out.grf" << missing;
        QTest::newRow("a missing picture") << QStringList{"--convert", "-o", "out.grf", "--method", "ordered", "gone.bmp"}
                                           << 0LL << 1 << none << "dotwright: gone.bmp: The file gone.bmp does not exist.\n" << "out.grf" << missing;
        // Six rows of three bytes are 36 hex digits, already more than the limit of 20 bytes
        // before any header is counted.
        QTest::newRow("a converted picture on a full disk")
            << QStringList{"--convert", "-o", "out.grf", "--method", "ordered", "greys.bmp"} << 20LL << 1 << none
            << "dotwright: out.grf: An error occurred when saving file out.grf\n" << "out.grf" << missing;
        // One message serves both mistakes, as exactly one of the two options has to be given.
        const QString band = "dotwright: give either --colour RRGGBB or --method METHOD" + usage;
        QTest::newRow("neither colour nor method") << QStringList{"--convert", "-o", "out.grf", "reds.bmp"} << 0LL << 2 << none
                                                   << band << "out.grf" << missing;
        QTest::newRow("both colour and method") << QStringList{"--convert", "-o", "out.grf", "--colour", "FF0000", "--method",
                                                               "ordered", "reds.bmp"}
                                                << 0LL << 2 << none << band << "out.grf" << missing;
        QTest::newRow("a colour that is not RRGGBB") << QStringList{"--convert", "-o", "out.grf", "--colour", "red", "reds.bmp"}
                                                     << 0LL << 2 << none << "dotwright: --colour takes RRGGBB, six hex digits" + usage
                                                     << "out.grf" << missing;
        QTest::newRow("a tolerance over 100") << QStringList{"--convert", "-o", "out.grf", "--colour", "FF0000", "--tolerance",
                                                             "101", "reds.bmp"}
                                              << 0LL << 2 << none
                                              << "dotwright: --tolerance takes a whole number from 0 to 100" + usage << "out.grf"
                                              << missing;
        QTest::newRow("a tolerance without a colour") << QStringList{"--convert", "-o", "out.grf", "--method", "ordered",
                                                                     "--tolerance", "5", "reds.bmp"}
                                                      << 0LL << 2 << none << "dotwright: --tolerance goes with --colour" + usage
                                                      << "out.grf" << missing;
        // 256 is the first level past the range, so this checks the upper bound as well as the
        // name of the method.
        QTest::newRow("an unknown method") << QStringList{"--convert", "-o", "out.grf", "--method", "threshold:256", "reds.bmp"}
                                           << 0LL << 2 << none
                                           << "dotwright: --method takes threshold:L (L from 0 to 255), floyd-steinberg, "
                                              "atkinson or ordered" + usage
                                           << "out.grf" << missing;

        // The sizes are dots divided by dots per mm, cut to two decimals, with a comma and no
        // leading zero: 16 / 8 is 2,00 and 2 / 12 = 0.1667 is ,16.
        QTest::newRow("info") << QStringList{"--info", "logo.grf"} << 0LL << 0
                              << "name: LOGO.GRF\ndevice: DRAM (R:)\nwidth: 16\nheight: 2\nbytes per row: 2\n"
                                 "data bytes: 4\nsize at 8 dots/mm: 2,00x,25 mm\nsize at 12 dots/mm: 1,33x,16 mm\n"
                              << none << none << none;
        // A field of a label carries no name or device of its own, so the name comes from the
        // file, job.zpl, and the device shows as the default.
        QTest::newRow("info of a job's field") << QStringList{"--info", "--graphic", "2", "job.zpl"} << 0LL << 0
                                               << "name: job\ndevice: <Default>\nwidth: 16\nheight: 2\nbytes per row: 2\n"
                                                  "data bytes: 4\nsize at 8 dots/mm: 2,00x,25 mm\nsize at 12 dots/mm: 1,33x,16 mm\n"
                                               << none << none << none;
        // Nothing the file holds moves the terminal's cursor or sets its title.
        QTest::newRow("info of a name with control characters")
            << QStringList{"--info", "controls.grf"} << 0LL << 0
            << QString::fromUtf16(u"name: A\uFFFD]0;T\uFFFDB\uFFFD[2J.GRF\ndevice: ") +
                   "E:\nwidth: 16\nheight: 1\nbytes per row: 2\ndata bytes: 2\n"
                   "size at 8 dots/mm: 2,00x,12 mm\nsize at 12 dots/mm: 1,33x,08 mm\n"
            << none << none << none;
        QTest::newRow("info of a read-only file") << QStringList{"--info", "read-only-logo.grf"} << 0LL << 0
                                                  << "name: LOGO.GRF\ndevice: DRAM (R:)\nwidth: 16\nheight: 2\nbytes per row: 2\n"
                                                     "data bytes: 4\nsize at 8 dots/mm: 2,00x,25 mm\nsize at 12 dots/mm: 1,33x,16 mm\n"
                                                  << none << none << none;
        QTest::newRow("info of a missing file") << QStringList{"--info", "gone.grf"} << 0LL << 1 << none
                                                << "dotwright: gone.grf: The file gone.grf does not exist.\n" << none << none;

        QTest::newRow("an unknown option") << QStringList{"--export", "hex", "-o", "out.grf", "-x", "logo.grf"} << 0LL << 2
                                           << none << "dotwright: unknown option '-x'" + usage << "out.grf" << missing;
        QTest::newRow("an unknown form") << QStringList{"--export", "png", "-o", "out.png", "logo.grf"} << 0LL << 2 << none
                                         << "dotwright: unknown form 'png': hex, z64, repeat, zpl, bmp or gf" + usage << "out.png"
                                         << missing;
        QTest::newRow("no output") << QStringList{"--export", "hex", "logo.grf"} << 0LL << 2 << none
                                   << "dotwright: give -o OUT" + usage << none << none;
        QTest::newRow("two files") << QStringList{"--export", "hex", "-o", "out.grf", "logo.grf", "job.zpl"} << 0LL << 2
                                   << none << "dotwright: several FILEs are written into a folder: give -o FOLDER/" + usage << "out.grf" << missing;
        QTest::newRow("no graphic number") << QStringList{"--info", "--graphic", "first", "job.zpl"} << 0LL << 2 << none
                                           << "dotwright: --graphic takes a number from 1" + usage << none << none;
        // The first of the two names must not be written either.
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
        // With these gone a command that tried to open a display would fail, even when the test
        // runs on a desktop.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QLatin1String(name));
        // A private runtime folder, so that the toolkit has nothing to warn about.
        const QTemporaryDir runtime;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        const auto oursInTheFolder = [this] {
            return QDir(m_folder->path()).entryList({QStringLiteral(".dotwright-*")}, QDir::Files | QDir::Hidden);
        };
        // The folder starts with the backup of torn.grf, so the files with the program's prefix
        // are compared with those from before and not with an empty list.
        const QStringList oursBefore = oursInTheFolder();
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(m_folder->path());
        // As a shell's ulimit leaves it: the signal of an oversized write kills, as it does by default.
        program.setChildProcessModifier([sizeLimit] {
            // Runs in the child between fork and exec. An ignored signal stays ignored across
            // exec, so without this reset the test could inherit that state and hide a program
            // that does not ignore the signal itself.
            std::signal(SIGXFSZ, SIG_DFL);
            // 0 leaves the size unlimited; setting it as a limit would forbid every write.
            if (sizeLimit == 0) return;
            const rlimit limit{rlim_t(sizeLimit), rlim_t(sizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        program.start(QStringLiteral(DOTWRIGHT_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(30000));
        // Tells a crash or a kill, such as by SIGXFSZ, from an ordinary exit, whose code is
        // compared further down.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        // Compared before the exit code, so that a failing row prints what the program said.
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), errors);
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()), output);
        QCOMPARE(program.exitCode(), status);
        // A kept file is compared byte by byte, which also catches a rewrite that shows the same
        // dots. Rows with an empty name write nothing, and nothing is looked up.
        if (dots == kKept) QCOMPARE(FileContents(path(written)), m_fixtures.value(written));
        else if (!written.isEmpty()) QCOMPARE(dotsOfFile(path(written)), dots);
        // Neither success nor failure may leave a temporary file or a new backup, and the backup
        // of torn.grf must survive a refused line.
        QCOMPARE(oursInTheFolder(), oursBefore);
    }

    // Two names that differ only in bytes that are not text are two files: the bitmap goes to
    // the name it was given, and the input stays as it was.
    void namesThatAreNotTextStayApart() {
        // The whole path is kept as bytes from here on, since turning the names into a QString
        // could merge them.
        const QByteArray folder = QFile::encodeName(m_folder->path());
        QFile input;
        // A lone E9 byte is not valid UTF-8, so the file is made through open with the raw name.
        // O_EXCL makes the test fail if that name is already there.
        const int fd = ::open((folder + "/caf\xe9.grf").constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0 && input.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        QCOMPARE(input.write(kLogo), kLogo.size());
        input.close();
        // In the shell line below, octal 351 is the input's byte E9 and octal 350 is E8, the
        // output's. The exec replaces the shell, so the exit code and standard error are the
        // program's own.
        QProcess program;
        program.setWorkingDirectory(m_folder->path());
        // Arguments of any bytes reach the program through the shell's printf.
        program.start(QStringLiteral("/bin/sh"),
                      {"-c", R"sh(exec "$0" --export bmp -o "$(printf 'caf\350.grf')" "$(printf 'caf\351.grf')")sh",
                       QStringLiteral(DOTWRIGHT_PROGRAM)});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.readAllStandardError(), QByteArray());
        QCOMPARE(program.exitCode(), 0);
        // Opens by raw bytes as well: a path rebuilt through a QString could lead to the wrong one
        // of the two files, or to none.
        const auto contents = [&folder](const char* name) {
            QFile file;
            const int fd = ::open((folder + '/' + name).constData(), O_RDONLY);
            return fd >= 0 && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) ? file.readAll()
                                                                                           : QByteArray("<missing>");
        };
        // If both names were decoded to the same text, the bitmap would have landed here.
        QCOMPARE(contents("caf\xe9.grf"), kLogo);
        QVERIFY(contents("caf\xe8.grf").startsWith("BM"));
    }

    // A command that only reads a file reads it while another program holds it locked; one that
    // writes over it is refused as a save is.
    void lockedInputIsRead_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("errors");
        QTest::addColumn<Lock>("lock");
        // Each of the three reading rows holds a different kind of lock, so that none of them gets
        // in the way of reading.
        QTest::newRow("info") << QStringList{"--info", "logo.grf"} << 0 << QString() << Lock::WholeFile;
        QTest::newRow("export") << QStringList{"--export", "zpl", "-o", "out.zpl", "logo.grf"} << 0 << QString() << Lock::Range;
        QTest::newRow("convert") << QStringList{"--convert", "-o", "out.grf", "--method", "ordered", "reds.bmp"} << 0
                                 << QString() << Lock::Lockf;
        // The same range lock as in the export row; what differs is that the output is the locked
        // file itself.
        QTest::newRow("export over itself") << QStringList{"--export", "hex", "-o", "logo.grf", "logo.grf"} << 1
                                            << "dotwright: logo.grf: The file logo.grf is protected.\n" << Lock::Range;
    }
    void lockedInputIsRead() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, errors);
        QFETCH(Lock, lock);
        // Locks the last argument, so every row must end with its input file. The holder stays in
        // scope until the test ends, and with it the lock while the program runs.
        const LockingChild holder(path(arguments.constLast()), lock);
        QProcess program;
        program.setWorkingDirectory(m_folder->path());
        program.start(QStringLiteral(DOTWRIGHT_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), errors);
        QCOMPARE(program.exitCode(), status);
        // indexOf gives -1 when there is no -o, so out is 0 and the check is skipped; otherwise
        // out is the place of the value that follows the option.
        if (const qsizetype out = arguments.indexOf(QStringLiteral("-o")) + 1; out > 0 && status == 0)
            QVERIFY(QFileInfo::exists(path(arguments[out])));
        // Holds for every row: even the refused export over itself must leave the file as it was.
        QCOMPARE(FileContents(path(QStringLiteral("logo.grf"))), kLogo);
    }

    // A command runs on the core alone: no platform plugin is loaded, as the dynamic loader tells
    // of every library it loads, and no display is needed.
    void commandsLoadNoPlatform_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("info") << QStringList{"--info", "logo.grf"};
        QTest::newRow("bitmap export") << QStringList{"--export", "bmp", "-o", "out.bmp", "logo.grf"};
        QTest::newRow("picture converted") << QStringList{"--convert", "-o", "out.grf", "--colour", "FF0000", "my logo.bmp"};
    }
    void commandsLoadNoPlatform() {
        QFETCH(QStringList, arguments);
        const QTemporaryDir loads;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QLatin1String(name));
        // Makes the dynamic loader log each file it opens. The log goes to files of its own, named
        // with the process number, which keeps standard error empty for the comparison below.
        environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        environment.insert(QStringLiteral("LD_DEBUG_OUTPUT"), loads.filePath(QStringLiteral("loaded")));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(m_folder->path());
        program.start(QStringLiteral(DOTWRIGHT_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), QString());
        QCOMPARE(program.exitCode(), 0);
        const QStringList logs = QDir(loads.path()).entryList(QDir::Files);
        // A loader that ignores these variables writes no log, and the search below would then
        // pass without having looked at anything.
        QVERIFY(!logs.isEmpty());
        for (const QString& log : logs) {
            const QByteArray loaded = FileContents(loads.filePath(log));
            // Qt keeps its platform plugins in a folder named platforms, so that part of a path in
            // the log betrays one. The message begins at the first such place.
            QVERIFY2(!loaded.contains("/platforms/"), loaded.constData() + loaded.indexOf("/platforms/"));
        }
    }

    // The graphic made of a picture is named after the picture's file, as the transfer names it.
    void convertedGraphicIsNamedAfterThePicture() {
        QProcess program;
        program.setWorkingDirectory(m_folder->path());
        program.start(QStringLiteral(DOTWRIGHT_PROGRAM),
                      {"--convert", "-o", "out.grf", "--colour", "FF0000", "my logo.bmp"});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
        const GrfParseResult read = ParseGrfText(FileContents(path(QStringLiteral("out.grf"))));
        QVERIFY(read.Record);
        // The ending is dropped and the space taken out: my logo.bmp gives mylogo.
        QCOMPARE(read.Record->InternalName, QStringLiteral("mylogo"));
        // The transfer clears the device, so a converted graphic carries none.
        QCOMPARE(read.Record->DeviceCode, QString());
    }

    // The largest graphic fits a few kilobytes in the compressed forms.
    void compressedFormsAreSmall() {
        for (const char* form : {"z64", "repeat", "zpl"}) {
            QProcess program;
            program.setWorkingDirectory(m_folder->path());
            // The output name has no ending, so the form can only come from --export.
            program.start(QStringLiteral(DOTWRIGHT_PROGRAM), {"--export", form, "-o", "small", "big.grf"});
            QVERIFY(program.waitForFinished(30000));
            QCOMPARE(program.exitCode(), 0);
            // The plain form needs 90000 digits for the same graphic, so a form that fell back to
            // plain hex would fail by far.
            QVERIFY2(QFileInfo(path(QStringLiteral("small"))).size() < 2000, form);
        }
    }

    // A command line ends at what it throws, with the status and the words of its kind.
    void errorsEndTheLine_data() {
        QTest::addColumn<int>("thrown");  // 0 nothing, 1 a wrong line, 2 out of memory, 3 other
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("errors");
        // 7 is a status that no error here gives, so it shows that the function's own result is
        // passed on unchanged.
        QTest::newRow("runs to its end") << 0 << 7 << QByteArray();
        QTest::newRow("a wrong line")
            << 1 << 2 << QByteArray("dotwright: no such option\nTry 'dotwright --help' for more "
                                    "information.\n");
        QTest::newRow("out of memory")
            << 2 << 1 << QByteArray("dotwright: There is not enough memory to finish this.\n");
        QTest::newRow("another error") << 3 << 1 << QByteArray("dotwright: too long\n");
    }
    void errorsEndTheLine() {
        QFETCH(int, thrown);
        QFETCH(int, status);
        QFETCH(QByteArray, errors);
        // Not a status that a row expects, so an unfinished call cannot pass for a result.
        int ended = -1;
        const QByteArray told = standardErrorOf([&] {
            // UsageError gives 2 and the usage hint; the other two give 1. For bad_alloc the
            // program has words of its own, while length_error is told with the text it was thrown
            // with.
            ended = RunReportingErrors([thrown] {
                if (thrown == 1) throw UsageError("no such option");
                if (thrown == 2) throw std::bad_alloc();
                if (thrown == 3) throw std::length_error("too long");
                return 7;
            });
        });
        QCOMPARE(ended, status);
        QCOMPARE(told, errors);
    }
};

// Runs on a QCoreApplication, so the test needs no display either; the QImage work in the fixtures
// does without one.
QTEST_GUILESS_MAIN(TestBatchCommands)
#include "tst_batchcommands.moc"
