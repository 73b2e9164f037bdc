#pragma once

#include "LibraryData.h"
#include "LibraryStore.h"
#include "core/base/Outcome.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>

class LibraryWriter;

// The library's way to the disk: its one writer, what the disk holds, the numbers of the changes
// on their way, the status each asked for once it lands, and who waits for them. Lives on the
// library's thread; the writer calls `landed` from its own.
class LibrarySaving {
public:
    LibrarySaving();
    // Writes what was handed over, then stops.
    ~LibrarySaving();

    // The writer starts with `data`, which the disk holds as far as anyone knows, and its first
    // change is the start-up save, whose failure is no failure: the files stay as they were.
    void start(LibraryStore& store, const LibraryData& data, std::function<void()> landed);
    bool started() const { return m_writer != nullptr; }

    bool saving() const { return m_settledChange < m_lastChange; }
    quint64 lastChange() const { return m_lastChange; }
    quint64 onDiskChange() const { return m_onDiskChange; }
    // As the last save that landed left it.
    const LibraryData& onDisk() const { return m_onDisk; }

    // The number of the next change, which lastChange() says from now on.
    quint64 next() { return ++m_lastChange; }
    // Hands the state of that change to the writer; `message` becomes the status once it is on
    // disk.
    void hand(quint64 change, const LibraryData& data, LibraryStore::Parts parts, const QString& message);
    // Blocks until everything handed over is written or dropped.
    void wait();
    // Writes what was handed over, then stops the writer.
    void stop();

    struct Landing {
        quint64 change = 0;
        Outcome outcome; // done, or why the disk refused it
        QString message; // done: the status its change asked for, if any
        // Done: themes the write put in this library's form (LibraryStore::takeRewritten).
        ThemeList::Rewritten rewritten;
    };
    // What landed since the last call, oldest first. For a done one the caller calls `landed`
    // once it has told of it; a refused one is everything since the last on disk, which the
    // caller takes back, then calls `takenBack`.
    QList<Landing> take();
    // Those waiting for changes up to `change` hear that they are on disk.
    void landed(quint64 change);
    // After a refusal: the later changes are gone, the writer takes new ones, and those waiting
    // hear `failed`.
    void takenBack(const Outcome& failed);
    // `done` on this thread once every change handed over so far is on disk (done) or taken
    // back (the failure); at once when none is on its way.
    void whenSaved(std::function<void(const Outcome&)> done);

private:
    std::unique_ptr<LibraryWriter> m_writer;
    LibraryData m_onDisk;
    quint64 m_lastChange = 0;
    quint64 m_onDiskChange = 0;
    quint64 m_settledChange = 0; // on disk or taken back
    QMap<quint64, QString> m_landingMessages;
    QList<std::pair<quint64, std::function<void(const Outcome&)>>> m_waiting;
};
