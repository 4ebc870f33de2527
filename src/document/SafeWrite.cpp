#include "document/SafeWrite.h"

#include "document/ExclusiveFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <optional>

bool WriteFileReplacing(const QString& path, const QByteArray& bytes) {
    // Holding the lock on an existing target keeps other writers out until the rename.
    std::optional<ExclusiveFile> target;
    if (QFileInfo::exists(path)) {
        target.emplace(path);
        if (!target->isOpen()) return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
