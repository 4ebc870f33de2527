#pragma once

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <csignal>
#include <filesystem>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Files the tests make, and the faults they put in a save's way.

inline QString WriteFixture(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write a fixture");
    file.write(bytes);
    return path;
}

// The file's bytes, or "<missing>" when it cannot be read.
// Removes a folder by the bytes of its names, which QTemporaryDir cannot remove where they are
// not text.
inline void RemoveFolderByItsBytes(const QString& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(QFile::encodeName(folder).toStdString(), ignored);
}

inline QByteArray FileContents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Version n of a 600 x 600 document as a GRF file; neighbouring versions differ in every data
// byte and in length, so a file written part-way is none of them.
inline QByteArray DocumentVersion(int n) {
    const int rows = 600 - n % 2;
    return "~DGV.GRF," + QByteArray::number(75 * rows).rightJustified(5, '0') + ",075," +
           QByteArray(150 * rows, "0123456789ABCDEF"[n % 16]) + "\r\n";
}

inline bool IsDocumentVersion(const QByteArray& bytes) {
    for (int n = 0; n < 16; ++n)
        if (bytes == DocumentVersion(n)) return true;
    return false;
}

// Why saves as another user cannot be tried here; null when they can.
inline const char* CannotActAsAnotherUser() {
    if (::geteuid() != 0) return "files of other owners need root to make, and setpriv to act as their users";
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) return "setpriv is not installed";
    return nullptr;
}

// Runs the save child under other numeric ids; ids are setpriv's, such as "--reuid=1001"
// "--regid=1001" "--clear-groups". Returns its exit status, -1 when it did not run.
inline int RunSaveChildAs(const QStringList& ids, const QStringList& arguments) {
    QProcess child;
    child.start(QStringLiteral("setpriv"), ids + QStringList{QStringLiteral("--"), QStringLiteral(SAVE_CHILD)} + arguments);
    if (!child.waitForFinished(10000) || child.exitStatus() != QProcess::NormalExit) return -1;
    return child.exitCode();
}

// Files larger than limit bytes cannot be written while the object lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_saved;
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int);
};

// How another program locks a file: the whole file, a range, or through lockf.
enum class Lock { WholeFile, Range, Lockf };

inline bool TakeLock(int fd, Lock kind) {
    if (kind == Lock::WholeFile) return ::flock(fd, LOCK_EX) == 0;
    if (kind == Lock::Lockf) return ::lockf(fd, F_LOCK, 0) == 0;
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_len = 1;
    return ::fcntl(fd, F_SETLKW, &range) == 0;
}

// Another process holding the file locked until this goes.
class LockingChild {
public:
    explicit LockingChild(const QString& path, Lock kind = Lock::WholeFile) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(m_release) != 0) qFatal("no pipe");
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(m_release[1]);
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
            const char ok = (fd >= 0 && TakeLock(fd, kind)) ? 'y' : 'n';
            (void)!::write(ready[1], &ok, 1);
            char byte;
            (void)!::read(m_release[0], &byte, 1);
            ::_exit(0);
        }
        char ok = 'n';
        (void)!::read(ready[0], &ok, 1);
        ::close(ready[0]);
        ::close(ready[1]);
        if (ok != 'y') qFatal("the child could not lock the file");
    }
    ~LockingChild() {
        ::close(m_release[1]);
        ::close(m_release[0]);
        ::waitpid(m_pid, nullptr, 0);
    }
    LockingChild(const LockingChild&) = delete;
    LockingChild& operator=(const LockingChild&) = delete;

private:
    int m_release[2]{};
    pid_t m_pid = -1;
};
