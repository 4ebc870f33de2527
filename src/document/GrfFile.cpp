#include "document/GrfFile.h"

#include "document/FileTests.h"
#include "document/GraphicEncoders.h"
#include "document/GrfParser.h"
#include "document/JobPutBack.h"
#include "document/PathNames.h"
#include "document/VarGlobais.h"
#include "files/Failure.h"
#include "files/KeptRead.h"
#include "files/SafeWrite.h"
#include "forms/Forms.h"
#include "forms/MainWindowLink.h"

#include <QFile>

namespace {

// The document's file as the program last read or wrote it; none while the document has not
// been read from or saved to a file (an import).
struct FileVersion {
    QString path;
    FileStamp stamp;
};
std::optional<FileVersion> documentFile;

// Feeds at most length bytes of the file to the parser, in pieces, until it needs no more;
// returns the version read.
FileStamp parseFile(const QString& path, qint64 length, GrfParser& parser) {
    const auto feed = [&parser](const char* bytes, qsizetype count) { parser.Feed(bytes, count); };
    const auto needsMore = [&parser] { return parser.NeedsMore(); };
    if (length < 0) throw Failure("the file cannot be read");
    const qint64 rest = FeedKeptBytes(path, 0, length, 1 << 20, feed, needsMore);
    if (const KeptBytes* kept = KeptBytesOf(path); kept && rest >= length) return kept->Stamp;
    QFile file;
    if (!OpenForReading(path, file) || !file.seek(rest)) throw Failure("the file cannot be read");
    QByteArray piece(qMin<qint64>(length - rest, 1 << 20), Qt::Uninitialized);
    for (qint64 left = length - rest; left > 0 && parser.NeedsMore();) {
        const qint64 got = file.read(piece.data(), qMin<qint64>(left, piece.size()));
        if (got < 0) throw Failure("the file cannot be read");
        if (got == 0) break;
        parser.Feed(piece.constData(), got);
        left -= got;
    }
    return StampOf(file.handle());
}

bool changedSinceSeen(const QString& path) {
    if (!documentFile || documentFile->path != path) return false;
    const std::optional<FileStamp> now = StampOfPath(path);
    return now && *now != documentFile->stamp;
}

bool replaceChangedFileRefused(const QString& path) {
    return changedSinceSeen(path) &&
           Forms::MsgBox(QStringLiteral("The file ") + Functions::FileNameOfPath(path) +
                             QStringLiteral(" was changed by another program. Replace it?"),
                         Forms::StyleCriticalYesNo, QStringLiteral("Save File")) == Forms::ResultNo;
}

// Writes the text through the safe writer under the hourglass; shows the writer's message when
// it fails.
std::optional<FileStamp> writeShowingBusy(const QString& path, const QByteArray& text) {
    std::optional<FileStamp> written;
    {
        const Forms::BusyCursor busy(MainWindowLink::Widget());
        MainWindowLink::Repaint();
        written = WriteFileReplacing(path, text);
    }
    if (!written)
        Forms::MsgBox(QStringLiteral("An error occurred when saving file ") +
                          Functions::FileNameOfPath(path),
                      Forms::StyleCritical, QStringLiteral("Save File"));
    return written;
}

}  // namespace

namespace Functions {

void StoreGrfRecord(const GrfRecord& record, qint32 fileLength) {
    DocumentFields fields = record;
    fields.FileLength = fileLength;
    fields.Store();
}

bool TryReadGrfFile() {
    GrfParser parser;
    qint32 fileLength = 0;
    FileStamp read;
    {
        const Forms::BusyCursor busy(MainWindowLink::Widget());
        fileLength = GetFileLength(VarGlobais::FilePath);
        MainWindowLink::Repaint();
        read = parseFile(VarGlobais::FilePath, fileLength, parser);
    }
    const GrfParseResult result = parser.Finish();
    for (const QString& message : result.Messages)
        Forms::MsgBox(message, Forms::StyleCritical, QStringLiteral("Open File"));
    if (result.Stopped) throw Failure("the file cannot be parsed");
    if (!result.Record) return false;
    StoreGrfRecord(*result.Record, fileLength);
    documentFile = FileVersion{VarGlobais::FilePath, read};
    SetDocumentJobOrigin(std::nullopt);
    VarGlobais::Modified = 0;
    MainWindowLink::ShowChangedDocument();
    return true;
}

void ReadGrfFile() { TryReadGrfFile(); }

QByteArray GrfFileBytes() {
    using namespace VarGlobais;
    return DownloadGraphicCommand(DeviceCode, InternalName, DataBytes, BytesPerRow,
                                  HexData.toLatin1());
}

qint16 WriteGrfFile(const QString& path) { return WriteGrfText(path, GrfFileBytes()); }

qint16 WriteGrfText(const QString& path, const QByteArray& text) {
    if (replaceChangedFileRefused(path)) return 1;
    const std::optional<FileStamp> written = writeShowingBusy(path, text);
    if (!written) return 1;
    documentFile = FileVersion{path, *written};
    VarGlobais::Modified = 0;
    MainWindowLink::DocumentSaved();
    return 0;
}

bool ExportText(const QString& path, const QByteArray& text) {
    return !replaceChangedFileRefused(path) && writeShowingBusy(path, text).has_value();
}

bool DocumentHasItsFile() { return documentFile && documentFile->path == VarGlobais::FilePath; }

void ForgetDocumentFile() {
    documentFile.reset();
    SetDocumentJobOrigin(std::nullopt);
}

}  // namespace Functions
