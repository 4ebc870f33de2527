/*
 * Converts between path text and the host's file name bytes. Decoding remembers, in a list shared
 * by the whole process, the names that encoding would not reproduce; encoding searches that list
 * before it falls back to plain encoding.
 */
#include "files/NativePath.h"

#include <QDir>
#include <QFile>
#include <QList>

namespace {

struct NativeName {
    QString text;
    QByteArray bytes;
};

// The latest first.
QList<NativeName>& rememberedNames() {
    static QList<NativeName> names;
    return names;
}

QString folderOf(const QString& path) { return path.left(path.lastIndexOf(u'/') + 1); }
QByteArray folderOf(const QByteArray& path) { return path.left(path.lastIndexOf('/') + 1); }

}  // namespace

QString TextOfNativePath(const QByteArray& bytes) {
    const QString text = QFile::decodeName(bytes);
    if (QFile::encodeName(text) != bytes) {
        const QString clean = QDir::cleanPath(text);
        // Different bytes can decode to the same text; the latest name replaces the earlier one.
        rememberedNames().removeIf([&](const NativeName& name) { return name.text == clean; });
        rememberedNames().prepend({clean, bytes});
    }
    return text;
}

QByteArray NativePath(const QString& given) {
    if (given.contains(QChar(0))) return {};
    if (rememberedNames().isEmpty()) return QFile::encodeName(given);
    // Cleaned as the remembered texts were, so /a//b finds /a/b.
    const QString path = QDir::cleanPath(given);
    for (const NativeName& name : rememberedNames()) {
        if (path == name.text) return name.bytes;
        // Another file in a folder whose own name is not text.
        const QString folder = folderOf(name.text);
        const QByteArray folderBytes = folderOf(name.bytes);
        // Only direct children match: with /d/x remembered and d not text, /d/y takes the
        // remembered folder bytes, but /d/s/y does not.
        if (folderBytes != QFile::encodeName(folder) && path.startsWith(folder) &&
            !path.mid(folder.size()).contains(u'/'))
            return folderBytes + QFile::encodeName(path.mid(folder.size()));
    }
    return QFile::encodeName(given);
}
