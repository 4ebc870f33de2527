#pragma once

#include <QString>

// Counts the opens of one file and the bytes read from it by anything in this process, from
// construction to destruction.
class FileAccessWatch {
public:
    explicit FileAccessWatch(const QString& path);
    ~FileAccessWatch();
    FileAccessWatch(const FileAccessWatch&) = delete;
    FileAccessWatch& operator=(const FileAccessWatch&) = delete;

    int Opens() const;
    long long BytesRead() const;
};
