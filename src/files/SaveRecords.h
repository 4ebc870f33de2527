#pragma once

#include <QByteArray>

#include <optional>
#include <sys/stat.h>

// The user's own record of the backups that saves in place are making, one for each file by its
// device and inode, so that the backup is found whichever of the file's links is opened. A record
// is written and synced before the file is written in place, and removed once its backup is gone.
namespace SaveRecords {

// Where no record can be made, the backup beside the file still serves the link it is beside.
void Write(const struct stat& file, const QByteArray& backupPath);
std::optional<QByteArray> BackupPathOf(const struct stat& file);
void Remove(const struct stat& file);

}  // namespace SaveRecords
