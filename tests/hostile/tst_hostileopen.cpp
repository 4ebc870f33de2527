/*
 * Checks the Open command from outside: a test writes a fixture or odd directory entry into a
 * temporary folder, starts the probe program on it in a process of its own, and compares the lines
 * the probe printed with those its data row expects. probe turns the child's output into a
 * ProbeRun, taking the figures for memory, bytes read and time out of the text. check then
 * compares the rest in order and applies the limits. It leaves the run in m_lastRun, so that a
 * test can also judge the time after check returns. The expected strings have to match the probe's
 * output letter for letter.
 */
#include "support/SpeedCheck.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The 64-bit type carries into each product made with it: 3 * kGiB is 3221225472, more than a
// 32-bit int holds.
constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kGiB = 1024 * kMiB;
// The Open command may grow the process by this much, whatever the file holds.
constexpr qint64 kPeakLimitKb = 64 * 1024;

// These lines follow the probe's form, MSG prompt|style|title, where the middle part is the style
// number given to the message box handler.
const QString kSize = QStringLiteral("MSG Invalid internal file size.|16|Open File");
const QString kTooLarge = QStringLiteral("MSG GRF size over 600x600.|16|Open File");
const QString kBadData = QStringLiteral("MSG Invalid compressed data.|16|Open File");
const QString kOpened = QStringLiteral("RESULT opened");
const QString kUnchanged = QStringLiteral("RESULT unchanged");

// The probe prints a line break inside a prompt as a backslash and an n, so that each message
// stays on one line; hence the doubled backslash here.
QString overLimit(int width, int height) {
    return QStringLiteral("MSG The image size is over limit.\\nMax Size (600x600), File Size (%1x%2)|16|GRF Converter")
        .arg(width)
        .arg(height);
}

// Low byte first: 60000 is 0xEA60 and gives 60 EA. A negative value comes out in two's complement,
// so -5 gives FB FF.
QByteArray le16(int value) { return QByteArray(1, char(value & 0xFF)) + char((value >> 8) & 0xFF); }
// The low half goes first, and each half is masked to 16 bits before the cast, so it fits an int.
// -5 gives FB FF FF FF.
QByteArray le32(qint64 value) { return le16(int(value & 0xFFFF)) + le16(int((value >> 16) & 0xFFFF)); }

// Only the headers, with no pixels after them. 54 is the 14-byte file header plus the 40-byte
// information header. The file size counts three bytes a pixel without row padding, 99 for 5 x 3;
// for 60000 x 60000 it passes 32 bits and le32 keeps just the low part.
QByteArray bitmapHeader(qint64 width, qint64 height) {
    return "BM" + le32(54 + 3 * width * height) + le32(0) + le32(54) + le32(40) + le32(width) + le32(height) +
           le16(1) + le16(24) + le32(0) + le32(0) + le32(2835) + le32(2835) + le32(0) + le32(0);
}

// The flag byte 0x80 announces a colour table of two entries, which the six zero bytes fill, and
// the image descriptor repeats the screen size. No image data follows. The explicit length 3 keeps
// the NUL bytes that a plain C string would end at.
QByteArray gifHeader(int width, int height) {
    return "GIF89a" + le16(width) + le16(height) + QByteArray("\x80\x00\x00", 3) + QByteArray(6, '\0') + ',' +
           le16(0) + le16(0) + le16(width) + le16(height) + QByteArray(1, '\0');
}

// A missing seed ends the whole run. An empty array instead could let a row that expects no change
// pass without testing its picture.
QByteArray seed(const char* name) {
    QFile file(QStringLiteral(PICTURE_SEEDS "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing seed picture %s", name);
    return file.readAll();
}

QByteArray regression(const char* name) {
    QFile file(QStringLiteral(FUZZ_REGRESSIONS "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing regression fixture %s", name);
    return file.readAll();
}

// The seed JPEG with the size in its frame header replaced.
QByteArray jpegClaiming(int width, int height) {
    QByteArray jpeg = seed("small.jpg");
    // FF C0 marks a baseline frame header. This is a plain byte search, so a seed must not hold
    // that pair earlier, for instance in a thumbnail.
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    if (frame < 0) qFatal("the seed JPEG has no baseline frame header");
    // JPEG stores the high byte first, and the height before the width.
    const QByteArray size = QByteArray(1, char(height >> 8)) + char(height & 0xFF) + char(width >> 8) + char(width & 0xFF);
    // Five bytes come before the size: two of marker, two of segment length and one of sample
    // precision. Four bytes replace four, so the segment length stays right.
    jpeg.replace(frame + 5, 4, size);
    return jpeg;
}

// The first third stays as it was, so the file keeps its signature; from there every second byte
// changes, in 30 bytes those at 10, 12 and so on to 28. XOR with a nonzero value alters each byte
// it touches.
QByteArray corrupted(QByteArray bytes) {
    for (qsizetype i = bytes.size() / 3; i < bytes.size(); i += 2) bytes[i] = char(bytes[i] ^ 0x5A);
    return bytes;
}

// A figure stays -1 when the probe did not print it; for the peak, check takes that as a failure.
struct ProbeRun {
    QStringList outcome;  // messages, converter, result
    qint64 peakKb = -1;
    qint64 readBytes = -1;
    qint64 ms = -1;
};

// Reports a hang or crash as text in the outcome instead of failing here, so that check shows it
// beside the expected lines.
ProbeRun probe(const QString& path, const QString& filter) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Freed memory held back by the address checker would count as the command's own.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":quarantine_size_mb=4"));
    process.setProcessEnvironment(environment);
    // With a filter the probe types it into the picker; without one it takes the first graphic.
    process.start(QStringLiteral(OPEN_PROBE), filter.isEmpty() ? QStringList{path} : QStringList{path, filter});
    ProbeRun run;
    // A probe that fails to start ends up here too, as the wait then returns false. The second
    // wait lets the killed process end before QProcess is destroyed.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.outcome << QStringLiteral("HUNG");
        return run;
    }
    // An exit code other than 0 counts as a crash, even after a normal exit. The error output
    // joins the outcome, so that the test log shows the cause.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        run.outcome << QStringLiteral("CRASHED %1").arg(process.exitCode()) << QString::fromUtf8(process.readAllStandardError());
    // A figure is what follows the first space: PEAK_KB 5120 gives 5120. Lines with other
    // beginnings go into the outcome whole and in the order printed.
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QString value = line.section(u' ', 1);
        if (line.startsWith(QStringLiteral("PEAK_KB "))) run.peakKb = value.toLongLong();
        else if (line.startsWith(QStringLiteral("READ_BYTES "))) run.readBytes = value.toLongLong();
        else if (line.startsWith(QStringLiteral("MS "))) run.ms = value.toLongLong();
        else run.outcome << line;
    }
    return run;
}

// head, then count copies of fill, then tail; a larger size makes the rest a hole of NUL bytes.
void writeFixture(const QString& path, const QByteArray& head, char fill, qint64 count, const QByteArray& tail,
                  qint64 size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write a fixture");
    file.write(head);
    // One block serves for every write, so a fill of 20 MiB needs just 1 MiB of memory here.
    const QByteArray block(kMiB, fill);
    // The last write is cut to what is left: a count of 2.5 MiB makes two whole blocks and a half,
    // then left falls below zero and the loop ends.
    for (qint64 left = count; left > 0; left -= block.size()) file.write(block.constData(), qMin(left, qint64(block.size())));
    file.write(tail);
    // A size of 0 leaves the file as written. A size below the bytes written would cut them off.
    if (size > 0 && !file.resize(size)) qFatal("cannot make a sparse fixture");
}

}  // namespace

// The Open command on hostile files, each in a fresh process: the messages come in order, nothing
// crashes or hangs, and memory stays bounded whatever the size of the file.
class TestHostileOpen : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    // The outcome of the last check, for the time it took.
    ProbeRun m_lastRun;

    void check(const QString& path, const QStringList& expected, qint64 maxRead, const QString& filter = {}) {
        // The run is stored before the first comparison, because a failing QCOMPARE returns from
        // check at once. It returns from check alone, so the caller still goes on to remove its
        // fixture.
        const ProbeRun& run = m_lastRun = probe(path, filter);
        // Logged before the comparisons, so the figures are there for a failing row too.
        qInfo("%s: %s; peak +%lld KiB, read %lld bytes, %lld ms", QTest::currentDataTag(),
              qPrintable(run.outcome.join(QStringLiteral("; "))), run.peakKb, run.readBytes, run.ms);
        // The lists must be equal in order and length, so an extra message fails just as a missing
        // one does.
        QCOMPARE(run.outcome, expected);
        QVERIFY2(run.peakKb >= 0 && run.peakKb < kPeakLimitKb, qPrintable(QString::number(run.peakKb)));
        if (maxRead >= 0) QVERIFY2(run.readBytes <= maxRead, qPrintable(QString::number(run.readBytes)));
    }

private slots:
    // A row gives a file in parts, for writeFixture to put together, so that files of 3 GiB need
    // not exist in memory.
    void grfFiles_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<char>("fill");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<qint64>("maxRead");  // -1: not checked

        const qint64 capped = 2000000001;
        // Before the reader, a scan for the graphics of a label job reads up to this much.
        const qint64 jobScan = 64 * kMiB;
        // The bound comes to 128 MiB, a small part of the 3 GiB, so reading on to the end of the
        // file would fail the row.
        QTest::newRow("3 GiB of NUL after ~DG") << QByteArray("~DG") << '\0' << 0LL << QByteArray() << 3 * kGiB
                                                << QStringList{kUnchanged} << jobScan + 64 * kMiB;
        // The data may be read much further here, but the bound of 2067112961 bytes is still below
        // the file's 3221225472.
        QTest::newRow("3 GiB of NUL as data") << QByteArray("~DGA,1,1,") << '\0' << 0LL << QByteArray() << 3 * kGiB
                                              << QStringList{kSize, kUnchanged} << jobScan + capped + 4096;
        QTest::newRow("20 MiB name") << QByteArray("~DG") << 'N' << 20 * kMiB << QByteArray(",1,1,FF") << 0LL
                                     << QStringList{kUnchanged} << jobScan + 32 * kMiB;
        // The same form as the row above, with a shorter name: the limit on a name lies between 5
        // and 20 MiB.
        QTest::newRow("5 MiB name") << QByteArray("~DG") << 'N' << 5 * kMiB << QByteArray(",1,1,FF") << 0LL
                                    << QStringList{kOpened} << -1LL;
        QTest::newRow("20 MiB total") << QByteArray("~DGA,") << '1' << 20 * kMiB << QByteArray(",1,FF") << 0LL
                                      << QStringList{kUnchanged} << jobScan + 32 * kMiB;
        // The digits are zeros before a 1, so the number itself is valid; the row is refused for
        // the length of its text.
        QTest::newRow("20 MiB row width") << QByteArray("~DGA,1,") << '0' << 20 * kMiB << QByteArray("1,FF") << 0LL
                                          << QStringList{kUnchanged} << jobScan + 32 * kMiB;
        QTest::newRow("8 MiB data, wrong total") << QByteArray("~DGA,1,1,") << 'F' << 8 * kMiB << QByteArray() << 0LL
                                                 << QStringList{kSize, kUnchanged} << -1LL;
        // 4194304 hex digits make 2097152 bytes, which agrees with the total. At 75 bytes a row
        // that is over 27000 rows, so the limit of 600 decides.
        QTest::newRow("4 MiB data, right total") << QByteArray("~DGA,2097152,75,") << 'F' << 4 * kMiB << QByteArray()
                                                 << 0LL << QStringList{kTooLarge, kUnchanged} << -1LL;
        // Line breaks and the space do not count as data: F, F, 0 and 0 are four digits, the two
        // bytes of the total.
        QTest::newRow("data broken by lines") << QByteArray("~DGA,00002,001,\r\nF\r\nF\r\n0 0") << 'F' << 0LL
                                              << QByteArray("\r\n") << 0LL << QStringList{kOpened} << -1LL;

        // The data is the single byte FF, so 1 is the one total that agrees with it.
        const auto header = [](const char* total, const char* row) {
            return QByteArray("~DGA,") + total + ',' + row + ",FF";
        };
        // Pairs on both sides of each limit. A total past 32 bits is refused without a message. A
        // row of 4095 bytes is 32760 dots, which fits a signed 16-bit number, while 4096 gives
        // 32768, which does not. 75 bytes are the 600 dots allowed, and 76 are 608. A wrong total
        // is reported before the row width is judged, as with 2 and 4096.
        const QList<std::tuple<const char*, const char*, QStringList>> numbers = {
            {"2147483647", "1", {kSize, kUnchanged}},
            {"2147483648", "1", {kUnchanged}},
            {"-2147483648", "1", {kSize, kUnchanged}},
            {"-2147483649", "1", {kUnchanged}},
            {"-1", "1", {kSize, kUnchanged}},
            {"1", "32767", {kUnchanged}},
            {"1", "32768", {kUnchanged}},
            {"1", "-32769", {kUnchanged}},
            {"1", "4096", {kUnchanged}},
            {"1", "4095", {kTooLarge, kUnchanged}},
            {"1", "-4096", {kUnchanged}},
            {"1", "-4097", {kUnchanged}},
            {"1", "-1", {kUnchanged}},
            {"1", "0", {kUnchanged}},
            {"1", "76", {kTooLarge, kUnchanged}},
            {"1", "75", {kOpened}},
            {"2", "4096", {kSize, kUnchanged}},
            {"1e300", "1", {kUnchanged}},
            {"&H7FFFFFFF", "&H1000", {kSize, kUnchanged}},
        };
        // A count and size of 0 make the head the whole file; the fill is then unused.
        for (const auto& [total, row, expected] : numbers)
            QTest::addRow("total %s, row %s", total, row) << header(total, row) << ' ' << 0LL << QByteArray() << 0LL
                                                          << expected << -1LL;

        // The length is given because the literal holds a NUL, at which a plain C string would
        // end.
        QTest::newRow("NUL in the name") << QByteArray("~DGA\0B,1,1,FF", 13) << ' ' << 0LL << QByteArray() << 0LL
                                         << QStringList{kOpened} << -1LL;
        QTest::newRow("NUL in the data") << QByteArray("~DGA,1,1,F\0", 11) << ' ' << 0LL << QByteArray() << 0LL
                                         << QStringList{kOpened} << -1LL;
        // The literal is split after the NUL, since \01 in one piece would be read as a single
        // octal escape.
        QTest::newRow("NUL in the total") << QByteArray("~DGA,\0" "1,1,FF", 12) << ' ' << 0LL << QByteArray() << 0LL
                                          << QStringList{kSize, kUnchanged} << -1LL;
        // The four bytes of data pass as four digits, the two bytes of the total, though none is a
        // hex digit.
        QTest::newRow("bytes above 127") << QByteArray("~DG\xE9\xFF:L\x80GO,00002,001,\xFF\xFE\xA0\x81") << ' ' << 0LL
                                         << QByteArray() << 0LL << QStringList{kOpened} << -1LL;
        QTest::newRow("commas in the data") << QByteArray("~DGA,00002,001,F,F") << ' ' << 0LL << QByteArray() << 0LL
                                            << QStringList{kSize, kUnchanged} << -1LL;
        // Were the comma taken as a digit, four of them would make the two bytes of the total and
        // the file would open.
        QTest::newRow("comma in the data fills a row") << QByteArray("~DGA,00002,001,FF,F") << ' ' << 0LL
                                                       << QByteArray() << 0LL << QStringList{kSize, kUnchanged} << -1LL;
        QTest::newRow("only ~DG") << QByteArray("~DG") << ' ' << 0LL << QByteArray() << 0LL
                                  << QStringList{kUnchanged} << -1LL;
        QTest::newRow("no third comma") << QByteArray("~DGA,1,1") << ' ' << 0LL << QByteArray() << 0LL
                                        << QStringList{kUnchanged} << -1LL;
    }
    void grfFiles() {
        QFETCH(QByteArray, head);
        QFETCH(char, fill);
        QFETCH(qint64, count);
        QFETCH(QByteArray, tail);
        QFETCH(qint64, size);
        QFETCH(QStringList, expected);
        QFETCH(qint64, maxRead);
        const QString path = m_folder.filePath(QStringLiteral("hostile.grf"));
        writeFixture(path, head, fill, count, tail, size);
        check(path, expected, maxRead);
        // Frees the space of large fixtures before the next row.
        QFile::remove(path);
    }

    // Compressed data that stands for far more than it holds, or a long text: each decided at
    // once, in bounded memory.
    void compressedFiles_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<char>("fill");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<QStringList>("expected");
        // In ZPL a z stands for 400 repeats and counts in a row add up, so these ask for
        // 4194304000 digits, past a signed 32-bit number. The total of 45000 is a full graphic,
        // 600 rows of 75 bytes.
        QTest::newRow("10 MiB of repeat counts") << QByteArray("~DGA,45000,75,") << 'z' << QByteArray("F")
                                                 << QStringList{kSize, kUnchanged};
        // A colon copies the row above: 10485760 of them at 75 bytes would fill 786432000 bytes.
        QTest::newRow("10 MiB of row copies") << QByteArray("~DGA,45000,75,") << ':' << QByteArray()
                                              << QStringList{kSize, kUnchanged};
        QTest::newRow("10 MiB of B64") << QByteArray("~DGA,45000,75,:B64:") << 'A' << QByteArray(":0000")
                                       << QStringList{kBadData, kUnchanged};
        // Zeros inflate a thousand times over; the total lets the decoding run to its own limit.
        const QByteArray bomb = qCompress(QByteArray(32 * kMiB, '\0'), 9).mid(4).toBase64();
        // mid(4) has dropped the length that qCompress puts first, which leaves a plain zlib
        // stream. The space as fill tells the test to add nothing after the head.
        QTest::newRow("zlib bomb") << "~DGA,2147483647,75,:Z64:" + bomb + ":0000" << ' ' << QByteArray()
                                   << QStringList{kBadData, kUnchanged};
    }
    void compressedFiles() {
        QFETCH(QByteArray, head);
        QFETCH(char, fill);
        QFETCH(QByteArray, tail);
        QFETCH(QStringList, expected);
        const QString path = m_folder.filePath(QStringLiteral("compressed.grf"));
        // Every fill but a space is written 10 MiB long.
        writeFixture(path, head, fill, fill == ' ' ? 0 : 10 * kMiB, tail, 0);
        check(path, expected, -1);
        // A bound only on what no busy machine explains: decoding that does not stop.
        VERIFY_QUICK(m_lastRun.ms, 5000);
        QFile::remove(path);
    }

    // Label jobs that are huge, cut short or full of graphics: the scan stops at 64 MiB.
    void labelJobs_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("graphic");  // repeated count times after head
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<qint64>("maxRead");
        QTest::addColumn<QString>("filter");  // typed into the picker
        // The bounds of twice this leave room for the scan and for reading the chosen graphic
        // after it.
        const qint64 window = 64 * kMiB;
        QTest::newRow("3 GiB of NUL as field data")
            << QByteArray("^XA^GFA,1,1,1,") << QByteArray() << 0LL << 3 * kGiB << QStringList{kSize, kUnchanged}
            << 2 * window + kMiB << QString();
        // The count claims 2000000000 bytes where four follow. Those four are the whole graphic,
        // two rows of two bytes, so it opens.
        QTest::newRow("binary count past the end") << QByteArray("^XA^GFB,2000000000,4,2,\xFF\0\0\xFF", 27)
                                                   << QByteArray() << 0LL << 0LL << QStringList{kOpened} << kMiB << QString();
        // This count passes both a signed 32-bit number and the end of the file.
        QTest::newRow("binary count past the end of 3 GiB")
            << QByteArray("^XA^GFB,4000000000,4,2,") << QByteArray() << 0LL << 3 * kGiB
            << QStringList{kSize, kUnchanged} << 2 * window + kMiB << QString();
        // The picker shows 1001 lines for ten thousand graphics. The job is 170000 bytes, so the
        // bound of 1 MiB allows about six readings of it.
        QTest::newRow("ten thousand ~DG") << QByteArray() << QByteArray("~DGA.GRF,1,1,FF\r\n") << 10000LL << 0LL
                                          << QStringList{"PICKER 1001 lines", kOpened} << kMiB << QString();
        QTest::newRow("ten thousand fields") << QByteArray("^XA") << QByteArray("^FO0,0^GFA,1,1,1,0F^FS") << 10000LL
                                             << 0LL << QStringList{"PICKER 1001 lines", kOpened} << kMiB
                                             << QString();
        // Millions of graphics: the picker keeps a thousand of them, scans again for the filter
        // and reads the chosen one. The address checker keeps the stack of every allocation, read
        // through Qt's frames, which keep no frame pointer, and often distinct: a scan that made
        // an allocation for each graphic may peak some 70 MiB higher there.
        const QByteArray tiny = "~DGA.GRF,1,1,FF\r\n";
        // 67108864 / 17 gives the 3947580 graphics named in the expected line; a change to tiny or
        // window changes that number.
        QTest::newRow("64 MiB of tiny graphics, one past the first thousand picked")
            << QByteArray() << tiny << window / tiny.size() << 0LL
            << QStringList{"PICKER 1001 lines", "FILTERED 1 lines: 3000000 of 3947580, line 3000000: A.GRF, 8 x 1, hex",
                           kOpened}
            << 2 * window + kMiB << QStringLiteral("3000000");
    }
    void labelJobs() {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, graphic);
        QFETCH(qint64, count);
        QFETCH(qint64, size);
        QFETCH(QStringList, expected);
        QFETCH(qint64, maxRead);
        QFETCH(QString, filter);
        const QString path = m_folder.filePath(QStringLiteral("job.zpl"));
        // The repeated text is built in the memory of the test, not of the probe, so it adds
        // nothing to the measured peak.
        writeFixture(path, head + graphic.repeated(count), ' ', 0, QByteArray(), size);
        check(path, expected, maxRead, filter);
        VERIFY_QUICK(m_lastRun.ms, 30000);
        QFile::remove(path);
    }

    // Two outcomes are told apart: a picture refused without a message, and one whose claimed size
    // is reported as over the limit. At 60000 x 60000 the GIF and the JPEG give the message and
    // the BMP does not.
    void pictureFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("BMP header only") << bitmapHeader(5, 3) << QStringList{kUnchanged};
        QTest::newRow("BMP cut in its header") << bitmapHeader(5, 3).left(20) << QStringList{kUnchanged};
        QTest::newRow("BMP of 60000 x 60000") << bitmapHeader(60000, 60000) << QStringList{kUnchanged};
        QTest::newRow("BMP of -5 x 3") << bitmapHeader(-5, 3) << QStringList{kUnchanged};
        QTest::newRow("BMP truncated") << seed("small.bmp").left(70) << QStringList{kUnchanged};
        QTest::newRow("GIF header only") << gifHeader(5, 3) << QStringList{kUnchanged};
        QTest::newRow("GIF of 60000 x 60000") << gifHeader(60000, 60000) << QStringList{overLimit(60000, 60000), kUnchanged};
        QTest::newRow("GIF truncated") << seed("small.gif").left(30) << QStringList{kUnchanged};
        QTest::newRow("GIF corrupt") << corrupted(seed("small.gif")) << QStringList{kUnchanged};
        // The height in the message, 65530, is that of the screen, not of the frame.
        QTest::newRow("GIF screen taller than its frame")
            << regression("gif-screen-taller-than-frame.gif") << QStringList{overLimit(5, 65530), kUnchanged};
        QTest::newRow("JPEG of 60000 x 60000") << jpegClaiming(60000, 60000) << QStringList{overLimit(60000, 60000), kUnchanged};
        QTest::newRow("JPEG signature only") << QByteArray("\xFF\xD8\xFF", 3) << QStringList{kUnchanged};
        QTest::newRow("JPEG truncated") << seed("small.jpg").left(150) << QStringList{kUnchanged};
        QTest::newRow("JPEG corrupt") << corrupted(seed("small.jpg")) << QStringList{kUnchanged};
    }
    void pictureFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        const QString path = m_folder.filePath(QStringLiteral("hostile.pic"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing writes out the buffered bytes before the other process reads the file. The file
        // stays, and opening it for the next row empties it.
        file.close();
        check(path, expected, -1);
    }

    void notOrdinaryFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("link to a device") << "device";
        QTest::newRow("link to a folder") << "folder link";
    }
    void notOrdinaryFiles() {
        QFETCH(QString, kind);
        const QString path = m_folder.filePath(QStringLiteral("odd.grf"));
        const QByteArray name = QFile::encodeName(path);
        // Each kind takes the same name, because the expected message contains it. Reading
        // /dev/zero would not end, and opening a pipe that has no writer would block.
        if (kind == QStringLiteral("folder")) QVERIFY(QDir().mkdir(path));
        else if (kind == QStringLiteral("pipe")) QCOMPARE(::mkfifo(name.constData(), 0644), 0);
        else if (kind == QStringLiteral("device")) QCOMPARE(::symlink("/dev/zero", name.constData()), 0);
        else QCOMPARE(::symlink(QFile::encodeName(m_folder.path()).constData(), name.constData()), 0);
        check(path, {QStringLiteral("MSG The file odd.grf does not exist.|16|Open File"), kUnchanged}, 4096);
        // unlink removes a link itself and not its target, but fails on a folder, which rmdir then
        // removes. The name has to be free for the next row.
        QVERIFY(::unlink(name.constData()) == 0 || ::rmdir(name.constData()) == 0);
    }
};

// The windows belong to the probe's process, so this one needs no GUI application.
QTEST_GUILESS_MAIN(TestHostileOpen)
#include "tst_hostileopen.moc"
