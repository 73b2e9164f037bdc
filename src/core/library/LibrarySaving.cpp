/*
 * Follows each change from its number to its end on disk. A change is numbered, then handed to the
 * writer; what the writer reports is collected by `take`, after which the caller confirms a
 * landing or a refusal. Saving counts as under way while the settled number is behind the last one
 * given out, and callbacks wait on those same numbers.
 */
#include "LibrarySaving.h"

#include "LibraryWriter.h"

#include <algorithm>

LibrarySaving::LibrarySaving() = default;

// Defined here because destroying the writer needs its complete type, which the header only
// declares.
LibrarySaving::~LibrarySaving() = default;

void LibrarySaving::start(LibraryStore& store, const LibraryData& data, std::function<void()> landed)
{
    m_onDisk = data;
    m_writer = std::make_unique<LibraryWriter>(store, data, std::move(landed));
    // The start-up save counts as a change of its own, so that whenSaved() waits for it too.
    m_writer->write(data, LibraryStore::allParts, ++m_lastChange, true);
}

void LibrarySaving::hand(quint64 change, const LibraryData& data, LibraryStore::Parts parts,
                         const QString& message)
{
    if (!message.isEmpty())
        m_landingMessages.insert(change, message);
    m_writer->write(data, parts, change);
}

void LibrarySaving::stop()
{
    m_writer.reset();
}

void LibrarySaving::wait()
{
    if (m_writer)
        m_writer->wait();
}

QList<LibrarySaving::Landing> LibrarySaving::take()
{
    QList<Landing> heard;
    if (!m_writer)
        return heard;
    for (LibraryWriter::Landed& landed : m_writer->take()) {
        // A refusal leaves the disk state and the settled number alone until the caller has taken
        // the changes back.
        if (!landed.outcome) {
            heard.append({landed.change, landed.outcome, {}});
            continue;
        }
        m_onDisk = std::move(landed.written);
        m_onDiskChange = landed.change;
        m_settledChange = std::max(m_settledChange, landed.change);
        QString message;
        // One landing can cover several changes: with messages for 4 and 6, landing 6 removes both
        // and tells only the one for 6.
        while (!m_landingMessages.isEmpty() && m_landingMessages.firstKey() <= landed.change)
            message = m_landingMessages.take(m_landingMessages.firstKey());
        heard.append({landed.change, Outcome::done(), message, std::move(landed.rewritten)});
    }
    return heard;
}

void LibrarySaving::landed(quint64 change)
{
    const auto done = std::stable_partition(m_waiting.begin(), m_waiting.end(),
                                            [change](const auto& wait) { return wait.first > change; });
    // Moved out of `m_waiting` before being called, since a callback may itself call `whenSaved`
    // and append to that list.
    QList<std::pair<quint64, std::function<void(const Outcome&)>>> calls(done, m_waiting.end());
    m_waiting.erase(done, m_waiting.end());
    for (const auto& [waited, call] : calls)
        call(Outcome::done());
}

void LibrarySaving::takenBack(const Outcome& failed)
{
    // Every change since the last one on disk was made on top of the refused one.
    m_settledChange = m_lastChange;
    // Left in place, these messages would be told with the next landing, whose number is higher.
    m_landingMessages.clear();
    m_writer->resume();
    for (const auto& [change, call] : std::exchange(m_waiting, {}))
        call(failed);
}

void LibrarySaving::whenSaved(std::function<void(const Outcome&)> done)
{
    if (!saving())
        return done(Outcome::done());
    // Waiting on the newest number covers every earlier change too.
    m_waiting.append({m_lastChange, std::move(done)});
}
