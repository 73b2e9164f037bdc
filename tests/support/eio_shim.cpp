// Preloaded into a program under test: reads of a file whose name ends with LUMORA_EIO_FILE fail
// with EIO, LUMORA_EIO_FAILS times (for ever when it is -1), as a failing disk would.
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// A true answer uses up one of the failures left, so a read must ask only once.
bool failing(int fd)
{
    const char* suffix = getenv("LUMORA_EIO_FILE");
    const char* count = getenv("LUMORA_EIO_FAILS");
    if (!suffix || !count)
        return false;
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    const size_t wanted = strlen(suffix);
    // Only the end is compared: the suffix "b.json" matches "/tmp/ab.json" too.
    if ((size_t)length < wanted || strcmp(path + length - wanted, suffix) != 0)
        return false;
    // Set at the first read that matches the name; a later change of the variable has no effect.
    static std::atomic<int> left = std::atoi(count);
    for (int now = left; now != 0;) {
        // A lost exchange reloads `now` and the loop looks again, so two threads with one failure
        // left get one between them. A negative count is never lowered.
        if (now < 0 || left.compare_exchange_weak(now, now - 1))
            return true;
    }
    return false;
}

template <typename Function> Function real(const char* name)
{
    // RTLD_NEXT skips this library; a plain lookup could find the function here and recurse.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

ssize_t read(int fd, void* buffer, size_t size)
{
    static const auto next = real<ssize_t (*)(int, void*, size_t)>("read");
    if (failing(fd)) {
        errno = EIO;
        return -1;
    }
    return next(fd, buffer, size);
}

ssize_t pread64(int fd, void* buffer, size_t size, off_t offset)
{
    static const auto next = real<ssize_t (*)(int, void*, size_t, off_t)>("pread64");
    if (failing(fd)) {
        errno = EIO;
        return -1;
    }
    return next(fd, buffer, size, offset);
}

ssize_t pread(int fd, void* buffer, size_t size, off_t offset)
{
    // pread64 does the check; asking here as well would count one read twice.
    return pread64(fd, buffer, size, offset);
}
}
