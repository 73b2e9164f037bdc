#pragma once

#include <utility>

#include "LibraryData.h"
#include "PackFile.h"
#include "core/base/IdSource.h"
#include "core/base/Outcome.h"

#include <QDateTime>
#include <QFlags>
#include <QStringList>

#include <optional>

class SettingsStore;

// Where the library lives: "index.json", "folders.json" and "assignments.json" (the bundle map)
// in its directory, each written whole and atomically. The map lived under "lm.assign" in the
// settings store before; it moves into its file once.
class LibraryStore {
public:
    LibraryStore(QString dir, SettingsStore& settings, IdSource bundleIds = upperUuid);

    // $XDG_DATA_HOME/Lumora/packs
    static QString defaultDirectory();

    const QString& dir() const { return m_dir; }

    // A file that was not read, though it may hold themes: left as it is, and never written
    // over, so that they are not lost. `why` is for the user.
    struct KeptFile {
        QString path;
        QString why;
        friend bool operator==(const KeptFile&, const KeptFile&) = default;
    };

    struct Loaded {
        LibraryData data;
        QStringList unreadableFiles; // files that exist but hold no library: set aside by the library
        // Larger than this store reads, or not handed over by the device however often asked.
        QList<KeptFile> keptFiles;
    };

    // Why a file too large to read stays as it is.
    static QString tooLargeText();
    // Why a file that the device would not hand over stays as it is.
    static QString deviceErrorText(const QString& error);
    // Why the themes are not written while one of them did not read after the check took it.
    static QString unreadableThemeText(const QString& name);

    // Makes the directory and reads everything. A missing or bad "index.json" gives no themes;
    // a missing or bad "folders.json" gives one new bundle "默认"; a missing or bad map gives an
    // empty one. What was read is remembered as what the disk holds.
    Loaded load();
    // The same in two steps: the files, which may be read on any thread while nothing else uses
    // this store, then the map's move out of the settings store, on the thread that owns it.
    Loaded loadFiles();
    // When there is no "assignments.json" yet, the map under "lm.assign" is written to it and
    // only then removed from the settings; until that write succeeds the settings keep it, and
    // it is read from there. A value of another form is left where it is.
    void moveOldAssignments(Loaded& loaded);

    // Renames each file to "<name>.unreadable-<UTC time>" so that the next save cannot destroy
    // what it held. Returns the new paths.
    QStringList setAside(const QStringList& files, const QDateTime& now) const;

    enum class Part { Packs = 1, Folders = 2, Assignments = 4 };
    Q_DECLARE_FLAGS(Parts, Part)
    static constexpr Parts allParts{Part::Packs, Part::Folders, Part::Assignments};

    // Writes the given parts, each whole or not at all, in that order; stops at the first that
    // cannot be written and says which and why. What was written before it stays written. A part
    // whose bytes the disk already holds, as far as this store read or wrote them, is not
    // written again. The themes' JSON is theirs as kept; the first save after a load puts any
    // theme kept in another form into the form this library writes.
    // Saving touches only the library's files, so it may run on any one thread at a time.
    Outcome save(const LibraryData& data, Parts parts = allParts);
    // The themes that the last save wrote in this library's form, over the JSON it wrote, for
    // the lists that still hold them in another: saved from them again, they would go back to
    // it. Taken once, on the thread that saves.
    ThemeList::Rewritten takeRewritten() { return std::exchange(m_rewritten, {}); }

private:
    QString m_dir;
    SettingsStore& m_settings;
    IdSource m_bundleIds; // for the bundle a library without one starts with
    // What this store last read from or wrote to each part; empty when unknown. The library
    // file's bytes are kept from the load to the first save only.
    std::optional<QByteArray> m_indexOnDisk;
    std::optional<QByteArray> m_foldersOnDisk;
    std::optional<QByteArray> m_assignmentsOnDisk;
    bool m_assignmentsFileMissing = false;
    QList<KeptFile> m_untouchable; // files not read, which no save may replace
    ThemeList::Rewritten m_rewritten;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(LibraryStore::Parts)
