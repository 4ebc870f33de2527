#pragma once

#include <QString>

// A file opened for reading and writing, created when missing, and locked against every other
// process. The open fails for a read-only file (owner without write permission, whoever runs the
// program), a file the user may not write, anything that is not an ordinary file, and a file
// another process holds locked. The file is closed when the object goes.
class ExclusiveFile {
public:
    explicit ExclusiveFile(const QString& path);
    ~ExclusiveFile();
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int error() const { return m_error; }  // a positive error number after a failed open
    int descriptor() const { return m_fd; }
    qint64 size() const;                   // -1 when it cannot be taken

    // Reads up to count bytes from offset; fewer at the end of the file. -1 on failure.
    qint64 readAt(qint64 offset, char* buffer, qint64 count) const;

private:
    void fail(int error);

    int m_fd = -1;
    int m_error = 0;
};
