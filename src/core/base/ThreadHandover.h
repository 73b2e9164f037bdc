#pragma once

#include <QMetaObject>
#include <QObject>

#include <utility>

#if defined(__SANITIZE_THREAD__)
extern "C" {
void __tsan_acquire(void* address);
void __tsan_release(void* address);
void __tsan_ignore_thread_begin();
void __tsan_ignore_thread_end();
}
#endif

// The one way work crosses to another thread: queued on the event loop of the thread an object
// lives on. Qt's queue orders it behind locks of its own, which ThreadSanitizer cannot see in a Qt
// not built with it (Debian's); so under the sanitizer the hand-over is told to it here, and it
// reports only what the queue does not order.
namespace ThreadHandover {

// Runs `work` on the thread of `receiver`, from its event loop: after everything this thread
// did before the call, and not at all when `receiver` is gone by then.
template <typename Work> void post(QObject* receiver, Work&& work)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(receiver);
    // The queue's own copy of `work` is made and read only behind the release and the acquire.
    __tsan_ignore_thread_begin();
    QMetaObject::invokeMethod(
        receiver,
        [receiver, work = std::forward<Work>(work)]() mutable {
            __tsan_acquire(receiver);
            work();
        },
        Qt::QueuedConnection);
    __tsan_ignore_thread_end();
#else
    QMetaObject::invokeMethod(receiver, std::forward<Work>(work), Qt::QueuedConnection);
#endif
}

} // namespace ThreadHandover
