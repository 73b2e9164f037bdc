#pragma once

#include <QLockFile>
#include <QString>

// Keeps two processes from writing one library: each program that may write holds this lock
// for as long as it may write.
class LibraryLock {
public:
    explicit LibraryLock(const QString& libraryDir);

    // False when another live process holds the lock; error() then says which.
    bool tryLock();
    QString error() const;

private:
    QLockFile m_file;
    QString m_error;
};
