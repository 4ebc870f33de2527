#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes to path through a temporary file in the same folder that replaces the target only
// once it is complete, keeping the target's permissions. A protected target (read-only, locked,
// not an ordinary file) is left alone. On failure the target is as it was and no temporary file
// is left. Returns whether the file was written.
bool WriteFileReplacing(const QString& path, const QByteArray& bytes);
