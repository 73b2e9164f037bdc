#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

// A directory whose disk runs full on demand. Where the test may mount file systems (as root),
// it is a small tmpfs that fill() packs to the last byte, so that writes fail with ENOSPC; else
// fill() sets a file-size limit of the bytes already in the largest file, so that any write
// that would grow a file beyond it fails with EFBIG. Programs started afterwards inherit either.
// FULL_DISK_NO_MOUNT=1 takes the second way even where the first is open.
class FullDisk {
public:
    explicit FullDisk(qint64 bytes = 4 << 20)
    {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        m_mounted = qEnvironmentVariableIsEmpty("FULL_DISK_NO_MOUNT") &&
                    ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                            options.constData()) == 0;
    }

    ~FullDisk()
    {
        if (m_limited)
            ::setrlimit(RLIMIT_FSIZE, &m_oldLimit);
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }

    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    QString path(const QString& name = {}) const
    {
        return name.isEmpty() ? m_dir.path() : m_dir.filePath(name);
    }
    bool isTmpfs() const { return m_mounted; }

    // From here on no file under path() can grow: `limitBytes` is the file-size limit used when
    // no tmpfs could be mounted. `pagesLeft` pages stay free on the tmpfs, room for a lock file.
    void fill(qint64 limitBytes, int pagesLeft = 0)
    {
        if (m_mounted) {
            const int fd = ::open(QFile::encodeName(m_dir.filePath(QStringLiteral(".filler"))).constData(),
                                  O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            const QByteArray block(4096, 'x');
            while (::write(fd, block.constData(), size_t(block.size())) > 0) {
            }
            while (::write(fd, block.constData(), 1) > 0) {
            }
            // Without the pages given back, a test would meet a disk fuller than it asked for.
            if (pagesLeft > 0 && ::ftruncate(fd, ::lseek(fd, 0, SEEK_END) - pagesLeft * 4096) != 0)
                qFatal("could not give back %d pages on the full disk", pagesLeft);
            ::close(fd);
            return;
        }
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_oldLimit);
        rlimit limit = m_oldLimit;
        limit.rlim_cur = rlim_t(limitBytes);
        m_limited = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }

    // Space again, as after the user cleared the disk.
    void clear()
    {
        if (m_limited)
            ::setrlimit(RLIMIT_FSIZE, &m_oldLimit);
        m_limited = false;
        QFile::remove(m_dir.filePath(QStringLiteral(".filler")));
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    bool m_limited = false;
    rlimit m_oldLimit{};
};
