#include "FileSpeed.h"

#include "FileAccessWatch.h"
#include "OpenPicture.h"
#include "Operations.h"
#include "PaintTimer.h"
#include "PairTable.h"
#include "dotwright.h"
#include "support/CompressedData.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace {

constexpr qint64 kPiece = 1 << 20;

QString grfPath(const Fixtures& f, const BenchDocument& document) {
    return f.Folder + u'/' + document.Name + QStringLiteral(".grf");
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The file read whole and its data after the three header fields decoded.
std::optional<double> readAndDecode(const QString& path, qsizetype digits, std::string& error) {
    const Clock::time_point start = Clock::now();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return error = "the file cannot be read", std::nullopt;
    const QByteArray content = file.readAll();
    qsizetype dataStart = 0;
    for (int comma = 0; comma < 3; ++comma) dataStart = content.indexOf(',', dataStart) + 1;
    const QByteArray bytes = QByteArray::fromHex(content.mid(dataStart));
    const double ms = MsSince(start);
    if (bytes.size() != digits / 2)
        return error = "the plain read decoded too few bytes", std::nullopt;
    return ms;
}

class OpenPairs {
public:
    OpenPairs() : m_paints(*frm_Dotwright::Instance()->GraphArea()) {}

    // The Open command, through the dialog, until painted; the file accesses of the last run
    // are kept.
    std::optional<double> Open(const QString& path, const QString& hex, std::string& error) {
        Forms::SetFileDialogHandler([path](CommonDialog& dialog, bool) {
            dialog.FileName = path;
            return true;
        });
        VarGlobais::Modified = 0;
        const FileAccessWatch watch(path);
        const std::optional<Painted> painted = TimeUntilPainted(
            m_paints, true, [](Clock::time_point&) { RunOpenCommand(*frm_Dotwright::Instance()); },
            error);
        Forms::SetFileDialogHandler({});
        m_opens = watch.Opens();
        m_bytesRead = watch.BytesRead();
        if (painted && VarGlobais::HexData != hex)
            return error = "the file opened differs", std::nullopt;
        return painted ? std::optional(painted->Ms) : std::nullopt;
    }
    int Opens() const { return m_opens; }
    long long BytesRead() const { return m_bytesRead; }

private:
    PaintCounter m_paints;
    int m_opens = 0;
    long long m_bytesRead = 0;
};

// A label of text fields, a stored graphic in plain hex and a field graphic in Z64, about
// 12 KiB, and how many graphics it holds.
QByteArray labelBlock(const BenchDocument& document, int number) {
    const QByteArray hex = document.Hex.toLatin1();
    const QByteArray total = QByteArray::number(hex.size() / 2);
    const QByteArray row = QByteArray::number(document.BytesPerRow);
    const QByteArray name = "LOGO" + QByteArray::number(number % 10000).rightJustified(4, '0');
    return "~DGR:" + name + ".GRF," + total + ',' + row + ',' + hex + "\n^XA\n^LH0,0\n" +
           "^FO40,40^A0N,36,36^FDShipment " + QByteArray::number(number) + "^FS\n" +
           "^FO40,90^BCN,80,Y,N,N^FD" + QByteArray::number(1000000 + number) + "^FS\n" +
           "^FO40,200^XGR:" + name + ".GRF,1,1^FS\n" + "^FO400,200^GFA," + total + ',' + total +
           ',' + row + ',' + Zlib64Data(hex) + "^FS\n^PQ1\n^XZ\n";
}

constexpr int kGraphicsPerBlock = 2;

QString writeJob(const Fixtures& f, int mebibytes, qint64& graphics) {
    const BenchDocument& picture = f.Half.front();
    QByteArray job;
    const qint64 size = qint64(mebibytes) << 20;
    for (int number = 1;; ++number) {
        const QByteArray block = labelBlock(picture, number);
        if (job.size() + block.size() > size) break;
        job += block;
        graphics += kGraphicsPerBlock;
    }
    const QString path = f.Folder + QStringLiteral("/job-%1.zpl").arg(mebibytes);
    writeFile(path, job);
    return path;
}

std::optional<double> readInPieces(const QString& path, std::string& error) {
    const Clock::time_point start = Clock::now();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return error = "the job cannot be read", std::nullopt;
    QByteArray piece(kPiece, Qt::Uninitialized);
    qint64 got = 0;
    unsigned char seen = 0;
    while ((got = file.read(piece.data(), kPiece)) > 0) seen ^= uchar(piece[got - 1]);
    const double ms = MsSince(start);
    if (got < 0) return error = "the job cannot be read", std::nullopt;
    benchmark::DoNotOptimize(seen);
    return ms;
}

std::optional<double> scan(const QString& path, qint64 graphics, std::string& error) {
    const Clock::time_point start = Clock::now();
    const JobScan job = Functions::ScanLabelJob(path);
    const double ms = MsSince(start);
    if (job.GraphicCount != graphics) return error = "the scan found other graphics", std::nullopt;
    return ms;
}

// The Save command as the user runs it: the dialog names the file and the replace question is
// answered Yes.
std::optional<double> saveCommand(const QString& path, std::string& error) {
    Forms::SetFileDialogHandler([path](CommonDialog& dialog, bool) {
        dialog.FileName = path;
        dialog.FilterIndex = 1;
        return true;
    });
    Forms::SetMsgBoxHandler([](const QString&, int style, const QString&) {
        return style == Forms::StyleCriticalYesNo ? Forms::ResultYes : Forms::ResultOK;
    });
    const Clock::time_point start = Clock::now();
    RunSaveCommand(*frm_Dotwright::Instance());
    QCoreApplication::processEvents();
    const double ms = MsSince(start);
    Forms::SetFileDialogHandler({});
    RecordMessages();
    if (VarGlobais::Modified != 0 || VarGlobais::FilePath != path)
        return error = "the document was not saved", std::nullopt;
    return ms;
}

// The Open command on a JPEG until its converter has painted it, beside loading the picture with
// QImage; each open of the file and each byte read is counted.
void measurePictureOpen(const QString& jpegPath, PairTable& table, int runs) {
    const std::string name = "open_picture/photo";
    const qint64 size = QFile(jpegPath).size();
    table.Add(name, std::nullopt, "beside QImage loading the file");
    int opens = 0;
    long long bytesRead = 0;
    const auto ours = [&](std::string& error) -> std::optional<double> {
        const FileAccessWatch watch(jpegPath);
        const Clock::time_point start = Clock::now();
        if (!OpenPictureUntilPainted(jpegPath))
            return error = "the converter was not reached", std::nullopt;
        const double ms = MsSince(start);
        opens = watch.Opens();
        bytesRead = watch.BytesRead();
        return ms;
    };
    const auto plain = [&](std::string& error) -> std::optional<double> {
        const Clock::time_point start = Clock::now();
        if (QImage(jpegPath).isNull()) return error = "the picture cannot be loaded", std::nullopt;
        return MsSince(start);
    };
    for (int run = 0; run < runs; ++run) table.Run(name, ours, plain);
    table.Check(name, opens <= 2, "opens " + std::to_string(opens) + ", at most 2");
    table.Check(name, bytesRead <= size,
                "reads " + std::to_string(bytesRead) + " of " + std::to_string(size) +
                    " bytes, each once");
}

}  // namespace

std::optional<double> SaveWithQt(const QString& path, const QByteArray& content,
                                 const QString& folder, std::string& error) {
    const Clock::time_point start = Clock::now();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return error = "QSaveFile failed", std::nullopt;
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    const bool synced = folderFd >= 0 && ::fsync(folderFd) == 0;
    if (folderFd >= 0) ::close(folderFd);
    if (!synced) return error = "the folder cannot be synced", std::nullopt;
    return MsSince(start);
}

void MeasureOpens(const Fixtures& fixtures, PairTable& table, int runs) {
    OpenPairs opens;
    for (const BenchDocument& document : fixtures.Full) {
        const QString path = grfPath(fixtures, document);
        const std::string name = "open_grf/" + document.Name.toStdString();
        const qint64 size = QFile(path).size();
        table.Add(name, std::nullopt, "beside QFile::readAll and QByteArray::fromHex");
        const auto ours = [&](std::string& error) { return opens.Open(path, document.Hex, error); };
        const auto plain = [&](std::string& error) {
            return readAndDecode(path, document.Hex.size(), error);
        };
        for (int run = 0; run < runs; ++run) table.Run(name, ours, plain);
        table.Check(name, opens.Opens() <= 2,
                    "opens " + std::to_string(opens.Opens()) + ", at most 2");
        table.Check(name, opens.BytesRead() <= size,
                    "reads " + std::to_string(opens.BytesRead()) + " of " + std::to_string(size) +
                        " bytes, each once");
    }
    measurePictureOpen(fixtures.JpegPath, table, runs);
}

void MeasureJobScans(const Fixtures& fixtures, PairTable& table, int runs) {
    for (const int mebibytes : {1, 16, 64}) {
        qint64 graphics = 0;
        const QString path = writeJob(fixtures, mebibytes, graphics);
        const std::string name = "job_scan/" + std::to_string(mebibytes) + "MiB";
        table.Add(name, 4.0, "beside reading the same bytes");
        for (int run = 0; run < runs; ++run)
            table.Run(name, [&](std::string& error) { return scan(path, graphics, error); },
                      [&](std::string& error) { return readInPieces(path, error); });
        QFile::remove(path);
    }
}

void MeasureSaves(const Fixtures& fixtures, PairTable& table, int runs) {
    const BenchDocument& document = fixtures.Full.front();
    const QString renamed = fixtures.Folder + QStringLiteral("/saved.grf");
    const QString inPlace = fixtures.Folder + QStringLiteral("/linked.grf");
    const QString reference = fixtures.Folder + QStringLiteral("/reference.grf");
    ShowDocument(document);
    const QByteArray content = contentOf(grfPath(fixtures, document));
    for (const QString& path : {renamed, inPlace}) writeFile(path, content);
    if (::link(QFile::encodeName(inPlace).constData(),
               QFile::encodeName(inPlace + QStringLiteral(".link")).constData()) != 0)
        qFatal("cannot link %s", qPrintable(inPlace));
    const struct {
        std::string name;
        QString path;
        std::optional<double> limit;
    } saves[] = {{"save_by_rename/dense", renamed, 1.2}, {"save_in_place/dense", inPlace, {}}};
    for (const auto& save : saves) {
        table.Add(save.name, save.limit, "beside QSaveFile and a folder sync");
        for (int run = 0; run < runs; ++run)
            table.Run(save.name, [&](std::string& error) { return saveCommand(save.path, error); },
                      [&](std::string& error) {
                          return SaveWithQt(reference, content, fixtures.Folder, error);
                      });
        if (contentOf(save.path) != content) table.Fail(save.name, "the saved file differs");
    }
}
