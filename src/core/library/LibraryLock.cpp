#include "LibraryLock.h"

#include "core/platform/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 lockInfoLimit = 4096;

// The holder's "pid\nprogram\n", as far as it wrote it; a file it never got to write reads empty.
QString holderOf(int fd)
{
    QByteArray bytes(lockInfoLimit, '\0');
    const ssize_t got = ::pread(fd, bytes.data(), size_t(bytes.size()), 0);
    bytes.resize(got > 0 ? qsizetype(got) : 0);
    const QList<QByteArray> lines = bytes.split('\n');
    bool ok = false;
    const qint64 pid = lines.value(0).toLongLong(&ok);
    if (!ok || pid <= 0)
        return {};
    const QString program = QString::fromUtf8(lines.value(1)).trimmed();
    return program.isEmpty() ? u"进程 %1"_s.arg(pid) : u"%1，进程 %2"_s.arg(program).arg(pid);
}

// What a writer killed in the middle of a save leaves: "<file>.tmp-<random>" (see WholeFile).
void removeLeftoverTemporaries(const QString& dir)
{
    const QDir library(dir);
    const QStringList leftovers =
        library.entryList({u"index.json.tmp-*"_s, u"folders.json.tmp-*"_s, u"assignments.json.tmp-*"_s},
                          QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : leftovers)
        QFile::remove(library.filePath(name));
}

} // namespace

LibraryLock::LibraryLock(const QString& libraryDir)
    : m_dir(libraryDir)
    , m_path(libraryDir + u"/library.lock"_s)
{
    QDir().mkpath(libraryDir);
}

LibraryLock::~LibraryLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock; the file stays for the next holder
}

bool LibraryLock::tryLock()
{
    if (m_fd >= 0)
        return true;
    const QByteArray path = QFile::encodeName(m_path);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        m_error = u"无法锁定主题库 %1（%2），这次没有做任何更改。"_s.arg(m_path, WholeFile::errorText(errno));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        const QString holder = holderOf(fd);
        ::close(fd);
        if (error == EWOULDBLOCK)
            m_error = holder.isEmpty()
                          ? u"主题库正在被另一个程序使用，这次没有做任何更改。"_s
                          : u"主题库正在被另一个程序使用（%1），这次没有做任何更改。"_s.arg(holder);
        else
            m_error =
                u"无法锁定主题库 %1（%2），这次没有做任何更改。"_s.arg(m_path, WholeFile::errorText(error));
        return false;
    }
    m_fd = fd;
    // For the message only: the lock does not depend on it, so a full disk that refuses these
    // bytes leaves the lock held and lets the save that follows name the full disk. Not synced:
    // another program reads it from the same cache, and after a crash nobody holds the lock.
    const QByteArray info =
        QByteArray::number(qint64(::getpid())) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n';
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t written = ::pwrite(fd, info.constData(), size_t(info.size()), 0);
        (void)written; // unwritten, it only makes the message vaguer
    }
    removeLeftoverTemporaries(m_dir);
    return true;
}

QString LibraryLock::error() const
{
    return m_error;
}
