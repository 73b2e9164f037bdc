#include "WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QString tooLargeText(qint64 limit)
{
    const QString size = limit % (1 << 20) == 0 ? u"%1 MiB"_s.arg(limit >> 20)
                         : limit % 1024 == 0    ? u"%1 KiB"_s.arg(limit >> 10)
                                                : u"%1 字节"_s.arg(limit);
    return u"文件过大（超过 %1）"_s.arg(size);
}

QString notRegularText()
{
    return u"不是普通文件"_s;
}

// Why a read failed: the device's or the system's trouble is told apart from a file that is not
// there or not readable as asked, since the file itself may be sound.
Outcome readFailure(int error)
{
    switch (error) {
    case EIO:
    case ENXIO:
    case ENODEV:
    case ENOMEM:
    case ENFILE:
    case EMFILE:
    case ESTALE:
    case ETIMEDOUT:
    case EREMOTEIO:
        return Outcome::deviceError(WholeFile::errorText(error));
    default:
        return Outcome::refused(WholeFile::errorText(error));
    }
}

// Reads `size` bytes of a regular file from its start, a part on each core: for a file in the
// page cache, faulting in the pages of a new buffer and copying into them take as long as
// reading the file would, and divide among the cores. False when a part came short or failed,
// as when the file changed meanwhile.
bool readInParts(int fd, char* into, qint64 size)
{
    constexpr qint64 bytesPerPart = 16 << 20;
    // The kernel copies a read whole before it lets another thread of ours onto this core: a
    // read of hundreds of megabytes would hold the window's thread off for tens of
    // milliseconds. A few megabytes at a time keep that below a frame.
    constexpr qint64 bytesPerRead = 4 << 20;
    const int parts =
        int(std::clamp<qint64>(size / bytesPerPart, 1, std::min(QThread::idealThreadCount(), 8)));
    std::atomic<bool> whole = true;
    const auto readPart = [&](int part) {
        qint64 at = size * part / parts;
        const qint64 end = size * (part + 1) / parts;
        while (at < end && whole) {
            const ssize_t got = ::pread(fd, into + at, size_t(std::min(end - at, bytesPerRead)), off_t(at));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                whole = false;
                return;
            }
            at += got;
        }
    };
    std::vector<std::thread> helpers;
    for (int part = 1; part < parts; ++part)
        helpers.emplace_back(readPart, part);
    readPart(0);
    for (std::thread& helper : helpers)
        helper.join();
    return whole;
}

// Reads at most `limit` + 1 bytes, so that a larger input is told apart from one of the limit.
// `expected`: the size a regular file gave, read into one allocation of it (and a byte more,
// which tells that it grew meanwhile); a pipe grows as it comes.
Result<QByteArray> readDescriptor(int fd, qint64 limit, qint64 expected = 0)
{
    QByteArray bytes;
    if (expected > 0)
        bytes.reserve(qsizetype(std::min(expected, limit) + 1));
    if (expected > 0 && expected <= limit) {
        // The reads below go on from there, and find the end or whatever the file has grown by.
        bytes.resize(qsizetype(expected));
        if (!readInParts(fd, bytes.data(), expected) ||
            ::lseek(fd, off_t(expected), SEEK_SET) != off_t(expected)) {
            bytes.clear();
            if (::lseek(fd, 0, SEEK_SET) != 0)
                return readFailure(errno);
            bytes.reserve(qsizetype(std::min(expected, limit) + 1));
        }
    }
    for (;;) {
        if (bytes.size() > limit)
            return Outcome::refused(tooLargeText(limit));
        const qsizetype start = bytes.size();
        // A file of the size it gave is at its end when its one byte to spare reads nothing:
        // growing a buffer of a hundred megabytes to ask would cost more than the read.
        const qsizetype spare = bytes.capacity() - start;
        const qsizetype room = expected > 0 && spare > 0 ? spare : std::max<qsizetype>(spare, 64 * 1024);
        const qsizetype chunk = qsizetype(std::min<qint64>(room, limit + 1 - start));
        bytes.resize(start + chunk);
        const ssize_t got = ::read(fd, bytes.data() + start, size_t(chunk));
        if (got < 0 && errno == EINTR) {
            bytes.resize(start);
            continue;
        }
        if (got < 0)
            return readFailure(errno);
        bytes.resize(start + got);
        if (got == 0)
            return bytes;
    }
}

// The pieces in order, handed to the kernel as they stand, IOV_MAX at a time: a library file
// is written from the themes' own bytes, never gathered into a copy.
bool writePieces(int fd, const QList<QByteArrayView>& pieces)
{
    std::vector<iovec> batch;
    batch.reserve(IOV_MAX);
    qsizetype next = 0;
    for (;;) {
        while (batch.size() < size_t(IOV_MAX) && next < pieces.size()) {
            const QByteArrayView piece = pieces.at(next++);
            if (!piece.isEmpty())
                batch.push_back({const_cast<char*>(piece.data()), size_t(piece.size())});
        }
        if (batch.empty())
            return true;
        const ssize_t written = ::writev(fd, batch.data(), int(batch.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        // What the kernel took goes; a piece it took part of goes on from there.
        size_t taken = size_t(written);
        auto first = batch.begin();
        while (first != batch.end() && taken >= first->iov_len) {
            taken -= first->iov_len;
            ++first;
        }
        if (first != batch.end()) {
            first->iov_base = static_cast<char*>(first->iov_base) + taken;
            first->iov_len -= taken;
        }
        batch.erase(batch.begin(), first);
    }
}

void syncDirectory(const QString& dir)
{
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        // Only the rename's durability depends on this; the new file is already complete, so a
        // failure here must not make the caller take back a change that is in place.
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

namespace WholeFile {

QString errorText(int error)
{
    switch (error) {
    case ENOSPC:
        return u"磁盘空间不足"_s;
    case EDQUOT:
        return u"超出磁盘配额"_s;
    case EFBIG:
        return u"文件超出大小限制"_s;
    case EACCES:
    case EPERM:
        return u"没有权限"_s;
    case EROFS:
        return u"文件系统只读"_s;
    case ENOENT:
        return u"文件不存在"_s;
    case EISDIR:
        return u"是一个目录"_s;
    case EIO:
        return u"读写出错"_s;
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

Result<QByteArray> read(const QString& path, qint64 limit)
{
    if (path == u"-"_s)
        return readDescriptor(STDIN_FILENO, limit);
    // Non-blocking, so that opening a FIFO does not wait for a writer before it is refused.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return readFailure(errno);
    struct stat info {};
    Result<QByteArray> result = Outcome::refused({});
    if (::fstat(fd, &info) != 0)
        result = readFailure(errno);
    else if (!S_ISREG(info.st_mode))
        result = Outcome::refused(notRegularText());
    else if (info.st_size > limit)
        result = Outcome::refused(tooLargeText(limit));
    else
        result = readDescriptor(fd, limit, info.st_size);
    ::close(fd);
    return result;
}

Outcome write(const QString& path, QByteArrayView content, int mode)
{
    return write(path, QList<QByteArrayView>{content}, mode);
}

Outcome write(const QString& path, const QList<QByteArrayView>& pieces, int mode)
{
    QString target = path;
    const QFileInfo existing(path);
    if (existing.isSymLink() && existing.exists())
        target = existing.canonicalFilePath();
    struct stat info {};
    const QByteArray targetName = QFile::encodeName(target);
    const bool replacing = ::stat(targetName.constData(), &info) == 0;
    if (replacing && !S_ISREG(info.st_mode))
        return Outcome::notSaved(notRegularText());

    // Created with `mode` so that the kernel applies the umask; a name nobody else uses.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        temporary = targetName + ".tmp-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode));
        if (fd < 0 && errno != EEXIST)
            return Outcome::notSaved(errorText(errno));
    }
    if (fd < 0)
        return Outcome::notSaved(errorText(EEXIST));
    const auto discard = [&](int error) -> Outcome {
        ::unlink(temporary.constData());
        return Outcome::notSaved(errorText(error));
    };
    const auto failWith = [&](int error) -> Outcome {
        ::close(fd);
        return discard(error);
    };
    if (replacing && ::fchmod(fd, info.st_mode & 07777) != 0)
        return failWith(errno);
    if (!writePieces(fd, pieces))
        return failWith(errno == 0 ? EIO : errno);
    // Some file systems report a full disk only here.
    if (::fdatasync(fd) != 0)
        return failWith(errno);
    if (::close(fd) != 0)
        return discard(errno);
    if (::rename(temporary.constData(), targetName.constData()) != 0)
        return discard(errno);
    syncDirectory(QFileInfo(target).absolutePath());
    return Outcome::done();
}

} // namespace WholeFile
