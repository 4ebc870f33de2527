#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <linux/magic.h>
#include <sys/mount.h>
#include <sys/statfs.h>

// A small tmpfs that a test mounts over a folder of its own, to fill it; mounting needs root.
class SmallDisk {
public:
    static constexpr qint64 kBytes = 64 * 1024;
    static constexpr char kNeedsRoot[] = "a full disk needs a small tmpfs, which only root may mount here";

    SmallDisk() = default;
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() { Unmount(); }

    bool Mount(const QString& folder) {
        Unmount();
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") == 0)
            m_folder = folder;
        return !m_folder.isEmpty();
    }
    void Unmount() {
        if (!m_folder.isEmpty()) ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
        m_folder.clear();
    }

    // Fills the disk, leaving spare bytes free: room for a small backup, none for a large
    // document. Only a disk that is this small tmpfs is ever filled; false when it is not, or
    // when it could not be filled.
    bool Fill(qint64 spare = 0) const {
        if (!holdsItsFolder()) return false;
        QFile filler(m_folder + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly)) return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {}
        filler.close();
        const QString probePath = m_folder + QStringLiteral("/probe");
        QFile probe(probePath);
        if (!probe.open(QIODevice::WriteOnly)) return false;
        const bool full = probe.write(block) < 0 || !probe.flush();
        probe.close();
        QFile::remove(probePath);
        return full && filler.resize(filler.size() - spare);
    }

private:
    bool holdsItsFolder() const {
        struct statfs disk {};
        return !m_folder.isEmpty() && ::statfs(QFile::encodeName(m_folder).constData(), &disk) == 0 &&
               disk.f_type == TMPFS_MAGIC && qint64(disk.f_blocks) * qint64(disk.f_bsize) <= kBytes;
    }

    QString m_folder;  // where it is mounted; empty when it is not
};
