#pragma once

#include "LibraryStore.h"
#include "core/base/Outcome.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// The one thread that writes a library's files. A state handed over while another is being
// written waits, and a newer one takes its place: the disk gets the latest state in as few
// writes as the changes allow. A write the disk refuses is taken back as far as the disk
// allows, and everything handed over after it is dropped until `resume`, since it was made on
// top of a change that the disk does not hold.
class LibraryWriter {
public:
    struct Landed {
        quint64 change = 0; // the newest change the write held
        Outcome outcome;
        LibraryData written; // what the disk now holds, when written
        // Themes the write put in this library's form, for the lists that hold them as before.
        ThemeList::Rewritten rewritten;
    };

    // `onDisk` is what the files hold; `landed` is called on the writer's thread after each
    // write, once `take` has it. The store is the writer's alone from here on.
    LibraryWriter(LibraryStore& store, LibraryData onDisk, std::function<void()> landed);
    // Writes what was handed over, then stops.
    ~LibraryWriter();

    LibraryWriter(const LibraryWriter&) = delete;
    LibraryWriter& operator=(const LibraryWriter&) = delete;

    // `quiet`: a failure is not taken back (the start-up save, whose files stay as they were).
    void write(LibraryData data, LibraryStore::Parts parts, quint64 change, bool quiet = false);
    // Blocks until everything handed over is written or dropped.
    void wait();
    // The outcomes since the last call, oldest first.
    QList<Landed> take();
    // After a refusal was heard, writes are taken again.
    void resume();

private:
    struct Request {
        LibraryData data;
        LibraryStore::Parts parts;
        quint64 change = 0;
        bool quiet = false;
    };

    void run();

    LibraryStore& m_store;
    LibraryData m_onDisk; // the writer thread's own
    std::function<void()> m_landed;

    std::mutex m_lock; // guards everything below
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<Request> m_queued;
    bool m_busy = false;
    bool m_refusing = false;
    bool m_stopping = false;
    QList<Landed> m_outcomes;

    std::thread m_thread; // last, so that it starts with everything above in place
};
