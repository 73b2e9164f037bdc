#pragma once

#include <QString>

// Keeps two processes from writing one library: each program that may write holds this lock
// for as long as it may write. It is a kernel lock on the open file, so it goes with the process
// that held it however that process ends, and a file left behind never blocks anyone; the
// holder's process id is written into it only for the message a second writer sees.
class LibraryLock {
public:
    explicit LibraryLock(const QString& libraryDir);
    ~LibraryLock();
    LibraryLock(const LibraryLock&) = delete;
    LibraryLock& operator=(const LibraryLock&) = delete;

    // False when another process holds the lock or the file cannot be opened; error() says
    // which. Once held, temporary files that killed saves left beside the library files are
    // removed: no save of another writer can be under way.
    bool tryLock();
    QString error() const;

private:
    QString m_dir;
    QString m_path;
    int m_fd = -1;
    QString m_error;
};
