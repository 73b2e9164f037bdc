// Hands work from a thread of its own to the main thread. With "late" the thread then writes
// what the work reads: a race the hand-over does not order, which ThreadSanitizer must still
// report. Without it the run is clean, the write before the hand-over ordered by it.
#include "core/base/ThreadHandover.h"

#include <QCoreApplication>

#include <cstdio>
#include <thread>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool late = app.arguments().contains(QStringLiteral("late"));
    int shared = 0;
    std::thread thread([&] {
        shared = 1;
        ThreadHandover::post(&app, [&] {
            std::printf("read %d\n", shared);
            app.quit();
        });
        if (late)
            shared = 2;
    });
    const int status = app.exec();
    thread.join();
    return status;
}
