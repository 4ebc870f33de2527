#pragma once

#include <QFile>
#include <QString>

#include <optional>
#include <sys/types.h>

// What tells one version of a file from another: which file it is, and its size and time.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// A file opened for reading and writing, created when missing, and locked against every other
// process, whether it locks whole files or ranges. The open fails for a read-only file (owner
// without write permission, whoever runs the program), a file the user may not write, a file in
// a folder the user may not write, anything that is not an ordinary file, and a file another
// process holds locked. The file is closed when the object goes.
class ExclusiveFile {
public:
    explicit ExclusiveFile(const QString& path);
    // The same for a path as ResolvedPath gives it, taken byte for byte.
    explicit ExclusiveFile(const QByteArray& resolvedPath);
    ~ExclusiveFile();
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int error() const { return m_error; }  // a positive error number after a failed open
    int descriptor() const { return m_fd; }
    qint64 size() const;                   // -1 when it cannot be taken
    FileStamp stamp() const;

    // Reads up to count bytes from offset; fewer at the end of the file. -1 on failure.
    qint64 readAt(qint64 offset, char* buffer, qint64 count) const;

private:
    void fail(int error);

    int m_fd = -1;
    int m_error = 0;
};

// While it lives, every open of path in this process, exclusive or for reading, accepts only the
// file that was checked: one swapped in after the checks is refused.
class OnlyCheckedFileOpens {
public:
    OnlyCheckedFileOpens(const QString& path, const FileStamp& checked);
    ~OnlyCheckedFileOpens();
    OnlyCheckedFileOpens(const OnlyCheckedFileOpens&) = delete;
    OnlyCheckedFileOpens& operator=(const OnlyCheckedFileOpens&) = delete;
};

// Opens path for reading into file without waiting on it; false unless it is an ordinary file
// (the checked one, while an OnlyCheckedFileOpens names path).
bool OpenForReading(const QString& path, QFile& file);

FileStamp StampOf(int fd);  // an empty stamp when it cannot be taken
std::optional<FileStamp> StampOfPath(const QString& path);  // none when there is no file

// The absolute path with its last part followed through every symbolic link, also one that
// points nowhere, so that a save writes where the link points and leaves the link; empty when
// it cannot be found, or when it passes a link that another user left in a shared folder.
QByteArray ResolvedPath(const QString& path);
