/*
 * Passes library states from callers to one writer thread through a single slot. The thread
 * empties the slot under the lock, saves with the lock released, then queues an outcome for `take`
 * and calls back. A refused save writes the last accepted state again and closes the slot until
 * `resume`.
 */
#include "LibraryWriter.h"

#include "core/platform/ThreadPriority.h"

LibraryWriter::LibraryWriter(LibraryStore& store, LibraryData onDisk, std::function<void()> landed)
    : m_store(store)
    , m_onDisk(std::move(onDisk))
    , m_landed(std::move(landed))
    , m_thread([this] { run(); })
{
}

LibraryWriter::~LibraryWriter()
{
    {
        const std::lock_guard lock(m_lock);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void LibraryWriter::write(LibraryData data, LibraryStore::Parts parts, quint64 change, bool quiet)
{
    {
        const std::lock_guard lock(m_lock);
        if (m_refusing)
            return;
        if (m_queued) {
            // The newer state holds the older one's change too.
            parts |= m_queued->parts;
            // One loud request makes the merged one loud: quiet over a queued loud one gives
            // false, so a failure is still taken back.
            quiet = quiet && m_queued->quiet;
        }
        m_queued = Request{std::move(data), parts, change, quiet};
    }
    m_wake.notify_one();
}

void LibraryWriter::wait()
{
    std::unique_lock lock(m_lock);
    m_idle.wait(lock, [this] { return !m_queued && !m_busy; });
}

QList<LibraryWriter::Landed> LibraryWriter::take()
{
    const std::lock_guard lock(m_lock);
    return std::exchange(m_outcomes, {});
}

void LibraryWriter::resume()
{
    const std::lock_guard lock(m_lock);
    m_refusing = false;
}

void LibraryWriter::run()
{
    giveWayToTheWindow();
    std::unique_lock lock(m_lock);
    for (;;) {
        m_wake.wait(lock, [this] { return m_queued || m_stopping; });
        // Woken with an empty slot means stopping; a request still queued at the stop is saved
        // first.
        if (!m_queued)
            return;
        Request request = std::move(*m_queued);
        m_queued.reset();
        // Set before the lock is released, or `wait` would see an empty slot and return mid-save.
        m_busy = true;
        lock.unlock();

        const Outcome written = m_store.save(request.data, request.parts);
        ThemeList::Rewritten rewritten = m_store.takeRewritten();
        const bool kept = written || request.quiet;
        if (kept) {
            m_onDisk = std::move(request.data);
            m_onDisk.packs.adopt(rewritten);
        } else {
            rewritten.clear();
            // What the screens show goes back to what is on disk; whatever part was already
            // written goes back too.
            (void)m_store.save(m_onDisk, request.parts);
        }
        Landed landed{request.change, kept ? Outcome::done() : written, kept ? m_onDisk : LibraryData(),
                      std::move(rewritten)};

        lock.lock();
        if (!kept) {
            m_refusing = true;
            // Dropped under the same lock that sets the refusal, so no state built on the refused
            // one slips through.
            m_queued.reset();
        }
        m_outcomes.append(std::move(landed));
        m_busy = false;
        m_idle.notify_all();
        // Runs with `m_lock` held: a callback that calls `take` or `write` directly would
        // deadlock, so it must hand over to another thread.
        if (m_landed)
            m_landed();
    }
}
