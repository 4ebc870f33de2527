/*
 * Copies one JPEG 200 times and times the program's command line turning the copies into Z64
 * files, first beside an in-process Qt conversion and then beside a Python script using Pillow.
 * One list of paths, built once, feeds all three converters, and each of them writes into a folder
 * of its own so that its output can be counted apart. The Pillow row comes last because the
 * function ends there with a skip when the library cannot be imported.
 */
#include "BatchConversion.h"

#include "Operations.h"
#include "PaintTimer.h"
#include "PairTable.h"
#include "TimedProgram.h"
#include "support/CompressedData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <string>
#include <vector>

namespace {

constexpr int kPictures = 200;
constexpr double kMaxTimesFloor = 2.0;
// Far beyond any conversion of these pictures, even on a busy machine.
constexpr double kLongestWaitMs = 120000;

// The picture as a plain Qt program writes it in Z64: Qt's error diffusion, black as 1.
QByteArray z64GrfOf(const QString& path) {
    const QImage mono = QImage(path).convertToFormat(QImage::Format_Mono, Qt::DiffuseDither);
    // Rounds up to whole bytes: 13 dots give (13 + 7) / 8 = 2. QImage pads its scan lines to four
    // bytes, so only this many are taken from each.
    const int rowBytes = (mono.width() + 7) / 8;
    // Either bit value can stand for black in a mono QImage, so its colour table is asked instead
    // of assuming one.
    const bool blackIsOne = mono.color(1) == qRgb(0, 0, 0);
    QByteArray bits;
    for (int y = 0; y < mono.height(); ++y)
        bits.append(reinterpret_cast<const char*>(mono.constScanLine(y)), rowBytes);
    if (!blackIsOne)
        for (char& eight : bits) eight = char(~eight);
    // qCompress puts a four-byte length before the zlib stream, and mid(4) drops it so that the
    // base64 holds the stream alone. The size field counts the uncompressed bits: 10 rows of 2
    // bytes give 20.
    return "~DGR:" + QFileInfo(path).baseName().toUpper().toLatin1() + ".GRF," +
           QByteArray::number(bits.size()) + ',' + QByteArray::number(rowBytes) + ',' +
           WithCrc(":Z64:", qCompress(bits, 9).mid(4).toBase64()) + "\r\n";
}

std::optional<double> convertPlainly(const QStringList& pictures, const QString& folder,
                                     std::string& error) {
    const Clock::time_point start = Clock::now();
    for (const QString& picture : pictures) {
        // The destructor closes the file at the end of each round, so flushing it falls inside the
        // measured time.
        QFile out(folder + u'/' + QFileInfo(picture).baseName() + QStringLiteral(".grf"));
        const QByteArray text = z64GrfOf(picture);
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
            return error = "the plain conversion could not write", std::nullopt;
    }
    return MsSince(start);
}

// Pillow in a Python process of its own, where both are installed.
std::optional<double> convertWithPillow(const QStringList& pictures, const QString& folder,
                                        std::string& error) {
    std::vector<std::string> command{"/usr/bin/python3",
                                     DOTWRIGHT_BENCH_SOURCE "/pillow_convert.py",
                                     QFile::encodeName(folder).toStdString()};
    for (const QString& picture : pictures)
        command.push_back(QFile::encodeName(picture).toStdString());
    return RunTimed(command, kLongestWaitMs, error);
}

bool pillowIsThere() {
    std::string error;
    // The import alone is run, and a failure for whatever reason counts as no Pillow; its error
    // text is dropped.
    return RunTimed({"/usr/bin/python3", "-c", "import PIL"}, kLongestWaitMs, error).has_value();
}

}  // namespace

void MeasureBatchConversion(const Fixtures& fixtures, PairTable& table, int runs) {
    const std::string name = "convert_200_pictures/z64 floyd-steinberg";
    const QString pictures = fixtures.Folder + QStringLiteral("/pictures");
    const QString ours = fixtures.Folder + QStringLiteral("/converted");
    const QString plain = fixtures.Folder + QStringLiteral("/converted-plainly");
    const QString pillow = fixtures.Folder + QStringLiteral("/converted-by-pillow");
    for (const QString& folder : {pictures, ours, plain, pillow}) QDir().mkpath(folder);
    std::vector<std::string> command{DOTWRIGHT_PROGRAM, "--convert", "-o",
                                     QFile::encodeName(ours + u'/').toStdString(), "--method",
                                     "floyd-steinberg", "--as", "z64"};
    QStringList paths;
    for (int picture = 1; picture <= kPictures; ++picture) {
        // The number is padded to three digits, so picture 7 becomes p007.jpg, and the differing
        // base names keep the outputs apart.
        const QString path = pictures + QStringLiteral("/p%1.jpg").arg(picture, 3, 10, QChar(u'0'));
        // QFile::copy does not overwrite, so a folder that already holds these pictures stops the
        // benchmark here.
        if (!QFile::copy(fixtures.JpegPath, path)) qFatal("cannot copy %s", qPrintable(path));
        paths << path;
        command.push_back(QFile::encodeName(path).toStdString());
    }
    const TimedRun convertOurs = [&](std::string& error) {
        return RunTimed(command, kLongestWaitMs, error);
    };
    const auto measure = [&](const std::string& row, const std::string& note,
                             const TimedRun& reference) {
        table.Add(row, kMaxTimesFloor, note);
        for (int run = 0; run < runs; ++run) table.Run(row, convertOurs, reference);
    };
    measure(name, "in one process, each output synced, beside a plain Qt one",
            [&](std::string& error) { return convertPlainly(paths, plain, error); });
    // Each run writes the same names again, so 200 files are expected however many runs there
    // were, and not 200 for each.
    if (QDir(ours).entryList(QDir::Files).size() != kPictures)
        table.Fail(name, "the program did not write every picture");

    const std::string pillowName = "convert_200_pictures/z64 beside pillow";
    if (!pillowIsThere())
        return table.Skip(pillowName, "Python's Pillow is not installed (python3-pil)");
    measure(pillowName,
            "in one process, each output synced, beside Pillow and zlib in Python, unsynced",
            [&](std::string& error) { return convertWithPillow(paths, pillow, error); });
    if (QDir(pillow).entryList(QDir::Files).size() != kPictures)
        table.Fail(pillowName, "Pillow did not write every picture");
}
