#include "document/FileTests.h"

#include "document/DocumentView.h"
#include "document/PathNames.h"
#include "document/VarGlobais.h"
#include "files/ExclusiveFile.h"
#include "files/Failure.h"
#include "files/NativePath.h"
#include "files/ReadOnce.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace Functions {

qint16 FileIsMissing(const QString& path) {
    // stat follows symbolic links, so a link whose target is gone counts as missing.
    struct stat info {};
    // A name that cannot be looked up may still be a file: only a name that is not there is
    // missing, so that no file is replaced unasked.
    if (::stat(NativePath(path).constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    const bool hidden = FileNameOfPath(path).startsWith(u'.');
    // A directory or a name that starts with a dot is reported as missing too.
    return S_ISREG(info.st_mode) && !hidden ? 0 : 1;
}

qint16 FileIsProtected(const QString& path) {
    FileStamp checked;
    return FileIsProtected(path, checked);
}

qint16 FileIsProtected(const QString& path, FileStamp& checked) {
    const ExclusiveFile file(path);
    checked = file.stamp();
    return file.isOpen() ? 0 : qint16(file.error());
}

qint32 GetFileLength(const QString& path) {
    qint64 length = -1;
    if (const BytesReadOnce* read = BytesReadOnceOf(path)) length = read->FileSize;
    else if (const ExclusiveFile file(path); file.isOpen()) length = file.size();
    if (length < 0) return -1;
    return length > 2147483647 ? 2000000001 : qint32(length);
}

QString ReadSignature() {
    const DocumentView::Busy busy;
    DocumentView::Repaint();
    if (const BytesReadOnce* read = BytesReadOnceOf(VarGlobais::FilePath))
        return QString::fromLatin1(read->Bytes.left(3).leftJustified(3, '\0'));
    const ExclusiveFile file(VarGlobais::FilePath);
    if (!file.isOpen()) throw Failure("the file cannot be opened");
    char bytes[3] = {0, 0, 0};
    if (file.readAt(0, bytes, 3) < 0) throw Failure("the file cannot be read");
    return QString::fromLatin1(bytes, 3);
}

}  // namespace Functions
