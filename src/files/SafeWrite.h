#pragma once

#include "files/ExclusiveFile.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Writes bytes to path and keeps what the file is: owner, group, mode, hard links, ACL entries
// and extended attributes. Where a new file can be made to be all of that, the bytes go to an
// unnamed file in the same folder that replaces the target only once it is complete; otherwise
// they are written in place through the locked file, after a synced backup copy beside it that
// is put back when the write fails part-way. A protected target (read-only, locked, not an
// ordinary file, in a folder the user may not write) is left alone. A link is followed and stays.
// On failure the target is as it was and nothing is left beside it, but for the backup of the
// old content where even putting it back failed. Returns the stamp of the written file, none
// when it was not written.
std::optional<FileStamp> WriteFileReplacing(const QString& path, const QByteArray& bytes);

// Removes the empty file that a protected test made at a new path; a link to it stays.
void RemoveEmptyFile(const QString& path);

// The backup that a save in place killed part-way left beside a file: the file's content before
// that save.
struct KeptCopy {
    QByteArray path;
    QByteArray identity;  // of the backup file itself
};

// The backup of ours that belongs to the file at path, when the file changed after it was made
// and no live save holds it.
std::optional<KeptCopy> UnfinishedSaveOf(const QString& path);
// Writes the kept content back over the file, which stays the same file with its links, owner
// and mode; false when it cannot.
bool PutBackKeptCopy(const QString& path, const KeptCopy& copy);
// The user was asked about the copy: the next save of its file may remove it.
void ReleaseKeptCopy(const KeptCopy& copy);
