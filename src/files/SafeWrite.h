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
