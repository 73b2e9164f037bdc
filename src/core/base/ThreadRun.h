#pragma once

#include "ThreadHandover.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// Work on a thread of its own, answered on the thread of the object that holds the run: a newer
// start stops the work before it, and only the newest answers. The holder keeps the run as its
// last member, so that the work stops before the rest of it goes.
template <typename Result> class ThreadRun {
public:
    // Returns early, with anything, once `cancelled` is set: that answer is never given.
    using Work = std::function<Result(const std::atomic<bool>& cancelled)>;
    using Done = std::function<void(Result)>;

    ThreadRun() = default;
    ~ThreadRun() = default; // stops the work under way
    ThreadRun(const ThreadRun&) = delete;
    ThreadRun& operator=(const ThreadRun&) = delete;

    // `done` is called on `receiver`'s thread, `receiver` being the object that holds this run.
    void start(QObject* receiver, Work work, Done done)
    {
        stop(); // what it would give is of no use now
        const quint64 number = m_runs;
        m_thread = std::make_unique<Thread>();
        m_thread->thread = std::thread(
            [this, receiver, run = m_thread.get(), number, work = std::move(work), done = std::move(done)] {
                Result result = work(run->cancelled);
                if (run->cancelled)
                    return;
                ThreadHandover::post(receiver, [this, number, result = std::move(result), done]() mutable {
                    if (number != m_runs)
                        return; // a newer run replaced it
                    m_thread.reset();
                    done(std::move(result));
                });
            });
    }
    bool running() const { return m_thread != nullptr; }
    // Stops the work under way; it answers no more.
    void stop()
    {
        m_thread.reset();
        ++m_runs;
    }

private:
    struct Thread {
        std::atomic<bool> cancelled = false;
        std::thread thread;
        ~Thread()
        {
            cancelled = true;
            thread.join();
        }
    };
    quint64 m_runs = 0; // numbers each run, so that only the newest answers
    std::unique_ptr<Thread> m_thread;
};
