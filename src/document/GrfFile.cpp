#include "document/GrfFile.h"

#include "document/FileTests.h"
#include "document/GrfParser.h"
#include "document/PathNames.h"
#include "document/VarGlobais.h"
#include "files/Failure.h"
#include "files/SafeWrite.h"
#include "forms/Forms.h"
#include "forms/MainWindowLink.h"

#include <QFile>

namespace {

// Feeds at most length bytes of the file to the parser, in pieces, until it needs no more.
void parseFile(const QString& path, qint64 length, GrfParser& parser) {
    QFile file(path);
    if (length < 0 || !file.open(QIODevice::ReadOnly)) throw Failure("the file cannot be read");
    QByteArray piece(qMin<qint64>(length, 1 << 20), Qt::Uninitialized);
    for (qint64 left = length; left > 0 && parser.NeedsMore();) {
        const qint64 got = file.read(piece.data(), qMin<qint64>(left, piece.size()));
        if (got < 0) throw Failure("the file cannot be read");
        if (got == 0) break;
        parser.Feed(piece.constData(), got);
        left -= got;
    }
}

void storeDocument(const GrfRecord& record, qint32 fileLength) {
    using namespace VarGlobais;
    FileLength = fileLength;
    DeviceCode = record.DeviceCode;
    InternalName = record.InternalName;
    DataBytes = record.DataBytes;
    BytesPerRow = record.BytesPerRow;
    HexData = record.HexData;
    ImageWidth = record.ImageWidth;
    ImageHeight = record.ImageHeight;
}

QByteArray grfLine() {
    using namespace VarGlobais;
    const QString line = QStringLiteral("~DG") + DeviceCode + InternalName + u',' +
                         QString::number(DataBytes).rightJustified(5, u'0') + u',' +
                         QString::number(BytesPerRow).rightJustified(3, u'0') + u',' + HexData;
    return line.toLatin1() + "\r\n";
}

}  // namespace

namespace Functions {

bool ReadGrfDocument() {
    GrfParser parser;
    qint32 fileLength = 0;
    {
        const Forms::BusyCursor busy(MainWindowLink::Widget());
        fileLength = GetFileLength(VarGlobais::FilePath);
        MainWindowLink::Repaint();
        parseFile(VarGlobais::FilePath, fileLength, parser);
    }
    const GrfParseResult result = parser.Finish();
    for (const QString& message : result.Messages)
        Forms::MsgBox(message, Forms::StyleCritical, QStringLiteral("Open File"));
    if (result.Stopped) throw Failure("the file cannot be parsed");
    if (!result.Record) return false;
    storeDocument(*result.Record, fileLength);
    VarGlobais::Modified = 0;
    MainWindowLink::ShowChangedDocument();
    return true;
}

void ReadGrfFile() { ReadGrfDocument(); }

qint16 WriteGrfFile(const QString& path) {
    bool written = false;
    {
        const Forms::BusyCursor busy(MainWindowLink::Widget());
        MainWindowLink::Repaint();
        written = WriteFileReplacing(path, grfLine());
    }
    if (!written) {
        Forms::MsgBox(QStringLiteral("An error occurred when saving file ") + FileNameOfPath(path),
                      Forms::StyleCritical, QStringLiteral("Save File"));
        return 1;
    }
    VarGlobais::Modified = 0;
    MainWindowLink::UpdateTitle();
    return 0;
}

}  // namespace Functions
