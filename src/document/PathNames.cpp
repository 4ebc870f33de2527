#include "document/PathNames.h"

#include <QDir>

namespace {

QChar separator() { return QDir::separator(); }

// The file's name before its first dot, without blanks. A name taken from a file may hold
// control bytes, which would be no name to offer for a file.
QString uncutInternalName(const QString& path) {
    QString base = Functions::FileNameOfPath(path);
    const qsizetype dot = base.indexOf(u'.');
    if (dot >= 0) base.truncate(dot);
    base.removeIf([](QChar c) { return c == u' ' || c.unicode() < 32 || c.unicode() == 127; });
    return base;
}

}  // namespace

namespace Functions {

QString FileNameOfPath(const QString& path) {
    if (path.isEmpty() || path.endsWith(separator())) return {};
    return path.mid(path.lastIndexOf(separator()) + 1);
}

QString FolderOfPath(const QString& path) {
    if (path.isEmpty() || path.endsWith(separator())) return path;
    const qsizetype last = path.lastIndexOf(separator());
    // A path whose only separator is its first character lies in the root folder.
    QString folder = last < 0 ? path : last == 0 ? QString(separator()) : path.left(last);
    if (!folder.isEmpty() && !folder.endsWith(separator())) folder += separator();
    return folder;
}

QString MakeInternalName(const QString& path) {
    const QString base = uncutInternalName(path);
    return base.isEmpty() ? QStringLiteral("Untitled") : base.left(8);
}

bool MakeInternalNameCuts(const QString& path) { return uncutInternalName(path).size() > 8; }

}  // namespace Functions
