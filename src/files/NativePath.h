#pragma once

#include <QByteArray>
#include <QString>

// The bytes by which the host names a file, and the text that the program handles as the path.
// A name that is not text (not UTF-8) comes in as bytes, from the command line or a dropped URL;
// each of its bytes that is not part of UTF-8 becomes one character of its own, U+DC80 to U+DCFF,
// so that every path holds the very bytes it came with and two names never share a text. The
// user sees those characters as U+FFFD.

QString TextOfNativePath(const QByteArray& bytes);

// The bytes of a path, exactly those it came with. Empty for a path that holds a NUL, which no
// system call may receive cut short.
QByteArray NativePath(const QString& path);

// The text as it is shown and printed.
QString ShownText(const QString& text);

// The current folder as a path, its bytes kept; empty when it cannot be found.
QString CurrentFolder();
