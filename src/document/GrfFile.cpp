/*
 * Reads a GRF file into the document and writes the document back, keeping note of which version
 * of which file the document stands for. An open runs in two steps: the read parses the file
 * without touching the document, and the take then makes the result the document. A save notes the
 * version it wrote, so that a later save can tell whether the file has changed since; an export
 * writes the same way but notes nothing.
 */
#include "document/GrfFile.h"

#include "document/DocumentView.h"
#include "document/FileTests.h"
#include "document/GraphicEncoders.h"
#include "document/GrfParser.h"
#include "document/JobPutBack.h"
#include "document/PathNames.h"
#include "document/VarGlobais.h"
#include "files/Failure.h"
#include "files/ReadOnce.h"
#include "files/SafeWrite.h"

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
    const qint64 rest = FeedBytesReadOnce(path, 0, length, 1 << 20, feed, needsMore);
    // With nothing left to read, the stamp kept with those bytes serves and the file is not opened
    // here. Otherwise the plain read below goes on from offset rest.
    if (const BytesReadOnce* read = BytesReadOnceOf(path); read && rest >= length)
        return read->Stamp;
    QFile file;
    if (!OpenForReading(path, file) || !file.seek(rest)) throw Failure("the file cannot be read");
    QByteArray piece(qMin<qint64>(length - rest, 1 << 20), Qt::Uninitialized);
    // If the parser has already given up, no pass runs, yet the file had to be opened for its
    // stamp.
    for (qint64 left = length - rest; left > 0 && parser.NeedsMore();) {
        const qint64 got = file.read(piece.data(), qMin<qint64>(left, piece.size()));
        if (got < 0) throw Failure("the file cannot be read");
        // An end before the expected length is no failure: the parser judges what it got.
        if (got == 0) break;
        parser.Feed(piece.constData(), got);
        left -= got;
    }
    // Taken from the open handle, so it belongs to the file just read even if the path has come to
    // name another.
    return StampOf(file.handle());
}

bool changedSinceSeen(const QString& path) {
    // A path other than the document's own file never counts as changed, nor does one that yields
    // no stamp.
    if (!documentFile || documentFile->path != path) return false;
    const std::optional<FileStamp> now = StampOfPath(path);
    return now && *now != documentFile->stamp;
}

// Writes the text through the safe writer under the busy sign; the version written, if it was.
std::optional<FileStamp> writeShowingBusy(const QString& path, const QByteArray& text) {
    const DocumentView::Busy busy;
    DocumentView::Repaint();
    return WriteFileReplacing(path, text);
}

}  // namespace

namespace Functions {

void StoreGrfRecord(const GrfRecord& record, qint32 fileLength) {
    // A copy of the record's base part, since the record is const and the file length comes from
    // the caller.
    DocumentFields fields = record;
    fields.FileLength = fileLength;
    fields.Store();
}

GrfFileRead ReadGrfFileOf(const QString& path) {
    GrfParser parser;
    GrfFileRead read;
    {
        const DocumentView::Busy busy;
        // Also the limit of the read: bytes added to the file after this are not parsed.
        read.FileLength = GetFileLength(path);
        DocumentView::Repaint();
        read.Stamp = parseFile(path, read.FileLength, parser);
    }
    GrfParseResult result = parser.Finish();
    for (const QString& message : result.Messages)
        read.Refusals << Refusal{message, Refusal::Critical, QStringLiteral("Open File")};
    read.Stopped = result.Stopped;
    read.Record = std::move(result.Record);
    return read;
}

bool TakeGrfFileRead(const QString& path, const GrfFileRead& read) {
    // Both exits come before the first change, so a stopped or refused file leaves the current
    // document and its noted version as they were. A stopped parse has no record either, so it
    // must be tested first to throw.
    if (read.Stopped) throw Failure("the file cannot be parsed");
    if (!read.Record) return false;
    StoreGrfRecord(*read.Record, read.FileLength);
    documentFile = FileVersion{path, read.Stamp};
    SetDocumentJobOrigin(std::nullopt);
    VarGlobais::Modified = 0;
    DocumentView::ShowChangedDocument();
    return true;
}

QByteArray GrfFileBytes() {
    using namespace VarGlobais;
    return DownloadGraphicCommand(DeviceCode, InternalName, DataBytes, BytesPerRow,
                                  HexData.toLatin1());
}

std::optional<Refusal> ReplaceChangedFileQuestion(const QString& path) {
    if (!changedSinceSeen(path)) return std::nullopt;
    return Refusal{QStringLiteral("The file ") + FileNameOfPath(path) +
                       QStringLiteral(" was changed by another program. Replace it?"),
                   Refusal::CriticalYesNo, QStringLiteral("Save File")};
}

Refusal SaveFailedRefusal(const QString& path) {
    return {QStringLiteral("An error occurred when saving file ") + FileNameOfPath(path),
            Refusal::Critical, QStringLiteral("Save File")};
}

std::optional<Refusal> SaveGrfText(const QString& path, const QByteArray& text) {
    const std::optional<FileStamp> written = writeShowingBusy(path, text);
    // On failure the Modified mark and the noted version stay as they were.
    if (!written) return SaveFailedRefusal(path);
    // Without the new stamp, the next save would take this write for another program's change.
    documentFile = FileVersion{path, *written};
    VarGlobais::Modified = 0;
    DocumentView::DocumentSaved();
    return std::nullopt;
}

std::optional<Refusal> ExportGrfText(const QString& path, const QByteArray& text) {
    if (!writeShowingBusy(path, text)) return SaveFailedRefusal(path);
    return std::nullopt;
}

bool DocumentHasItsFile() { return documentFile && documentFile->path == VarGlobais::FilePath; }

void ForgetDocumentFile() {
    // With no file noted, changedSinceSeen is false for every path until the next read or save.
    documentFile.reset();
    SetDocumentJobOrigin(std::nullopt);
}

}  // namespace Functions
