#pragma once

#include <QByteArray>
#include <QString>

// The bytes by which the host names a file. A name that is not text (not UTF-8) comes in as
// bytes, from the command line or a dropped URL; the program shows and handles it as text, with
// U+FFFD where a byte is not text, and its bytes stay beside that text for every system call.

// The text for the bytes of an absolute path, remembering the bytes when the text cannot give
// them back.
QString TextOfNativePath(const QByteArray& bytes);

// The bytes for a path: those remembered for it or for its folder, otherwise its UTF-8. Empty
// for a path that holds a NUL, which no system call may receive cut short.
QByteArray NativePath(const QString& path);
