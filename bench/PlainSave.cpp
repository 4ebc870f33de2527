/*
 * Replaces a file's content in one step and then syncs its folder; false can also mean that the
 * new content is in place but the folder's sync failed.
 */
#include "PlainSave.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

bool SaveThroughQSaveFile(const QString& path, const QByteArray& content,
                          const QString& folder) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return false;
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    const bool synced = folderFd >= 0 && ::fsync(folderFd) == 0;
    if (folderFd >= 0) ::close(folderFd);
    return synced;
}
