#include "LibraryLock.h"

#include <QDir>

using namespace Qt::StringLiterals;

LibraryLock::LibraryLock(const QString& libraryDir)
    : m_file(libraryDir + u"/library.lock"_s)
{
    QDir().mkpath(libraryDir);
    // A holder may run for days; only a holder that has died frees the lock.
    m_file.setStaleLockTime(0);
}

bool LibraryLock::tryLock()
{
    if (m_file.tryLock(0))
        return true;
    qint64 pid = 0;
    QString hostname;
    QString appname;
    if (m_file.error() == QLockFile::LockFailedError && m_file.getLockInfo(&pid, &hostname, &appname)) {
        m_error = u"主题库正在被另一个程序使用（%1，进程 %2），这次没有做任何更改。"_s.arg(appname).arg(pid);
    } else if (m_file.error() == QLockFile::LockFailedError) {
        m_error = u"主题库正在被另一个程序使用，这次没有做任何更改。"_s;
    } else {
        m_error = u"无法锁定主题库 %1，这次没有做任何更改。"_s.arg(m_file.fileName());
    }
    return false;
}

QString LibraryLock::error() const
{
    return m_error;
}
