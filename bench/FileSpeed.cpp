/*
 * Times the program's ways of opening, writing and saving a file beside plain Qt code doing
 * comparable work, and enters the pairs in a PairTable. The commands run on the real main window,
 * with handlers answering the dialogs in place of a user. The document to write or save travels
 * through the VarGlobais globals, so ShowDocument has to come before those measurements. Results
 * are checked outside the timed span, and a wrong one becomes an error or a failed row.
 */
#include "FileSpeed.h"

#include "FileAccessWatch.h"
#include "OpenPicture.h"
#include "Operations.h"
#include "PaintTimer.h"
#include "PairTable.h"
#include "PlainSave.h"
#include "dotwright.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <unistd.h>

#include <string>

namespace {

QString grfPath(const Fixtures& f, const BenchDocument& document) {
    return f.Folder + u'/' + document.Name + QStringLiteral(".grf");
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// The file read whole and its data after the three header fields decoded.
std::optional<double> readAndDecode(const QString& path, qsizetype digits, std::string& error) {
    const Clock::time_point start = Clock::now();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return error = "the file cannot be read", std::nullopt;
    const QByteArray content = file.readAll();
    qsizetype dataStart = 0;
    // Each round moves just past the next comma. In ~DGR:LOGO.GRF,00002,001,F00F three rounds pass
    // the name, the size and the row width and leave dataStart at F00F.
    for (int comma = 0; comma < 3; ++comma) dataStart = content.indexOf(',', dataStart) + 1;
    // fromHex skips characters that are not hex digits, so the line end after the data adds no
    // bytes.
    const QByteArray bytes = QByteArray::fromHex(content.mid(dataStart));
    const double ms = MsSince(start);
    if (bytes.size() != digits / 2)
        return error = "the plain read decoded too few bytes", std::nullopt;
    return ms;
}

// Holds one paint counter for all its opens and the file accesses of the latest one, which
// MeasureOpens reads once its runs are over.
class OpenPairs {
public:
    // The main window must exist by now, as the counter is tied to its graph area.
    OpenPairs() : m_paints(*frm_Dotwright::Instance()->GraphArea()) {}

    // The Open command, through the dialog, until painted; the file accesses of the last run
    // are kept.
    std::optional<double> Open(const QString& path, const QString& hex, std::string& error) {
        Forms::SetFileDialogHandler([path](CommonDialog& dialog, bool) {
            dialog.FileName = path;
            return true;
        });
        // Each open starts from a document marked as unchanged, whatever the run before left
        // behind.
        VarGlobais::Modified = 0;
        // Made before the command starts so that no access is missed; its counts are copied while
        // it is still alive.
        const FileAccessWatch watch(path);
        const std::optional<Painted> painted = TimeUntilPainted(
            m_paints, true, [](Clock::time_point&) { RunOpenCommand(*frm_Dotwright::Instance()); },
            error);
        // The handler is taken out before any of the returns below, so a failed open does not
        // leave it set for the next command.
        Forms::SetFileDialogHandler({});
        m_opens = watch.Opens();
        m_bytesRead = watch.BytesRead();
        // Comparing the whole hex comes after the timing and so costs the measured command
        // nothing.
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

// The GRF file a plain Qt program writes of a black and white QImage: its rows of bits, black
// as 1, in upper-case hex after the ~DG header.
QByteArray grfTextOf(const QImage& mono, const QString& name) {
    const int rowBytes = (mono.width() + 7) / 8;
    // The colour table tells which bit value is black; where it is 0, the loop below flips the
    // bits so that 1 is.
    const bool blackIsOne = mono.color(1) == qRgb(0, 0, 0);
    QByteArray bits;
    bits.reserve(rowBytes * mono.height());
    for (int y = 0; y < mono.height(); ++y)
        bits.append(reinterpret_cast<const char*>(mono.constScanLine(y)), rowBytes);
    if (!blackIsOne)
        for (char& eight : bits) eight = char(~eight);
    // The numbers are filled with zeros to at least five and three digits: 2 bytes in rows of 1
    // give 00002 and 001, while a longer number is kept whole. MeasureWrites compares this text
    // with the program's, so the layout must match byte for byte.
    return "~DGR:" + name.toUpper().toLatin1() + ".GRF," +
           QByteArray::number(bits.size()).rightJustified(5, '0') + ',' +
           QByteArray::number(rowBytes).rightJustified(3, '0') + ',' + bits.toHex().toUpper() +
           "\r\n";
}

// WriteGrfFile over a file, or what a plain Qt program writes beside it.
std::optional<double> writeGrf(const QString& path, std::string& error) {
    const Clock::time_point start = Clock::now();
    // The path is the only argument: what gets written is the document last shown. A result other
    // than 0 counts as a failure.
    if (Functions::WriteGrfFile(path) != 0)
        return error = "the GRF file was not written", std::nullopt;
    return MsSince(start);
}

std::optional<double> writeWithQt(const QString& path, const QImage& mono, const QString& name,
                                  const QString& folder, std::string& error) {
    const Clock::time_point start = Clock::now();
    // The hex text is made inside the timed span, so the reference pays for building it as well as
    // for writing it.
    if (!SaveThroughQSaveFile(path, grfTextOf(mono, name), folder))
        return error = "QSaveFile failed", std::nullopt;
    return MsSince(start);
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
        // Messages of other styles get OK, so that no box stays waiting for a user.
        return style == Forms::StyleCriticalYesNo ? Forms::ResultYes : Forms::ResultOK;
    });
    const Clock::time_point start = Clock::now();
    RunSaveCommand(*frm_Dotwright::Instance());
    // Events the command has left pending are handled before the clock is read and belong to its
    // time.
    QCoreApplication::processEvents();
    const double ms = MsSince(start);
    Forms::SetFileDialogHandler({});
    RecordMessages();
    // The command's success is judged by the globals: the document must be unmodified and carry
    // the chosen path.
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
    // Each run overwrites both counts, so the checks after the loop look at the last run that
    // reached the converter.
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
        // The QImage constructor loads and decodes the whole picture, so this test contains all
        // the work being timed.
        if (QImage(jpegPath).isNull()) return error = "the picture cannot be loaded", std::nullopt;
        return MsSince(start);
    };
    for (int run = 0; run < runs; ++run) table.Run(name, ours, plain);
    table.Check(name, opens <= 2, "opens " + std::to_string(opens) + ", at most 2");
    // The limit is on the sum over all opens: for a file of 1000 bytes, two opens reading 1000
    // between them pass, while 1001 means that something was read twice.
    table.Check(name, bytesRead <= size,
                "reads " + std::to_string(bytesRead) + " of " + std::to_string(size) +
                    " bytes, each once");
}

}  // namespace

// Takes content that is ready beforehand, unlike writeWithQt, so only the saving is timed.
std::optional<double> SaveWithQt(const QString& path, const QByteArray& content,
                                 const QString& folder, std::string& error) {
    const Clock::time_point start = Clock::now();
    if (!SaveThroughQSaveFile(path, content, folder))
        return error = "QSaveFile failed", std::nullopt;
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
        // The counts are those of the last run, which is why they are checked after the loop.
        table.Check(name, opens.Opens() <= 2,
                    "opens " + std::to_string(opens.Opens()) + ", at most 2");
        table.Check(name, opens.BytesRead() <= size,
                    "reads " + std::to_string(opens.BytesRead()) + " of " + std::to_string(size) +
                        " bytes, each once");
    }
    measurePictureOpen(fixtures.JpegPath, table, runs);
}

void MeasureWrites(const Fixtures& fixtures, PairTable& table, int runs) {
    const QString ours = fixtures.Folder + QStringLiteral("/written.grf");
    const QString reference = fixtures.Folder + QStringLiteral("/written-by-qt.grf");
    for (const BenchDocument& document : fixtures.Full) {
        const std::string name = "write_grf/" + document.Name.toStdString();
        // The picture is exactly black or white, so going down to one bit a dot loses nothing and
        // needs no dithering.
        const QImage mono = document.Picture.convertToFormat(QImage::Format_Mono);
        table.Add(name, 1.2, "beside its hex text through QSaveFile and a folder sync");
        // GrfFileBytes and WriteGrfFile are given no document, so this one has to be the shown one
        // before either is called.
        ShowDocument(document);
        // The two times can be compared only if both sides write the same bytes, so this is
        // settled before the runs.
        if (grfTextOf(mono, document.Name) != Functions::GrfFileBytes())
            table.Fail(name, "the plain text differs from ours");
        for (int run = 0; run < runs; ++run)
            table.Run(name, [&](std::string& error) { return writeGrf(ours, error); },
                      [&](std::string& error) {
                          return writeWithQt(reference, mono, document.Name, fixtures.Folder,
                                             error);
                      });
    }
}

void MeasureSaves(const Fixtures& fixtures, PairTable& table, int runs) {
    // The row names below say dense, so Full must not be empty and must begin with that document.
    const BenchDocument& document = fixtures.Full.front();
    const QString renamed = fixtures.Folder + QStringLiteral("/saved.grf");
    const QString inPlace = fixtures.Folder + QStringLiteral("/linked.grf");
    const QString reference = fixtures.Folder + QStringLiteral("/reference.grf");
    ShowDocument(document);
    const QByteArray content = contentOf(grfPath(fixtures, document));
    // Both targets exist before the first run, so that even the first save goes over an existing
    // file.
    for (const QString& path : {renamed, inPlace}) WriteWhole(path, content);
    // A second hard link to the file: a rename over one name would leave the other with the old
    // content, which is what sets this case apart from the plain one. link fails if the name is
    // already taken.
    if (::link(QFile::encodeName(inPlace).constData(),
               QFile::encodeName(inPlace + QStringLiteral(".link")).constData()) != 0)
        qFatal("cannot link %s", qPrintable(inPlace));
    // The save by rename may take 1.2 times its reference; the one in place gets no limit.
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
        // Whatever the times were, the saved file must equal the fixture's GRF file byte for byte.
        if (contentOf(save.path) != content) table.Fail(save.name, "the saved file differs");
    }
}
