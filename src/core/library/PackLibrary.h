#pragma once

#include "FolderIndex.h"
#include "LibrarySaving.h"
#include "LibrarySigner.h"
#include "LibraryStore.h"
#include "ThemeIds.h"
#include "core/base/Clock.h"
#include "core/base/IdSource.h"
#include "core/base/Outcome.h"
#include "core/model/BridgeKey.h"
#include "core/model/ThemeLimits.h"

#include <QObject>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

class DuplicateIndex;
class SettingsStore;

// One change as saved: what the library held before and after it, and which parts it wrote.
// The lists are shared with the library's own until either changes, so keeping steps is cheap.
struct LibraryStep {
    QString name; // what the change did, as a menu names it: "移到「夜读」"
    LibraryData before;
    LibraryData after;
    LibraryStore::Parts parts;
};

// The one store of themes, bundles and which bundle each theme is in. Every change goes through
// an operation here, which changes memory, announces the change and hands the new state to the
// library's one writer thread. Main thread only.
class PackLibrary : public QObject {
    Q_OBJECT
    Q_PROPERTY(ThemeList packs READ packs NOTIFY packsChanged)
    Q_PROPERTY(QList<Folder> folders READ folders NOTIFY foldersChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    enum class Opening {
        AtOnce,       // loaded when constructed
        InBackground, // empty and `loading` until the files are read on a thread of their own
    };
    enum class Saving {
        Waited,       // an operation returns once its change is on disk, with the save's outcome
        InBackground, // an operation returns at once; `message` tells the save's outcome once it
                      // lands, and a refused save takes back every change made since the last
                      // one that landed, announcing it with `changesTakenBack` and `saveFailed`
    };

    // Loads the library in `dir` and saves it straight back. A file that exists but cannot be
    // read is first set aside beside the original rather than overwritten. Opened in the
    // background, the library announces everything once loaded; an operation started before
    // that first waits for the load.
    // New themes and bundles take their ids from `ids`; a theme added without an id gets one.
    PackLibrary(const QString& dir, std::shared_ptr<SettingsStore> settings, BridgeKey key,
                Clock clock = systemNow, QObject* parent = nullptr, Opening opening = Opening::AtOnce,
                LibraryIds ids = {}, Saving saving = Saving::Waited);
    // Waits for a load or save still under way.
    ~PackLibrary() override;

    bool loading() const { return m_loading != nullptr; }
    // Whether a change is still on its way to the disk.
    bool saving() const { return m_disk.saving(); }
    // The number of the newest change, counting from 1; 0 before any.
    quint64 lastChange() const { return m_disk.lastChange(); }
    // Calls `done` on this thread once every change made so far is on disk (with done), or was
    // taken back (with the failure); at once when nothing is on its way.
    void whenSaved(std::function<void(const Outcome&)> done);
    // Waits for the load and every save under way, and makes their outcomes known.
    void settle();

    const ThemeList& packs() const { return m_data.packs; }
    const QList<Folder>& folders() const { return m_data.folders; }
    const QString& message() const { return m_message; }
    const Assignments& assignments() const { return m_data.assignments; }
    const QString& dir() const { return m_store.dir(); }

    // Files found unreadable at start, where they were kept.
    const QStringList& setAsideFiles() const { return m_setAside; }
    // Files too large to read at start: left in place, unread, and never written over.
    const QList<LibraryStore::KeptFile>& keptFiles() const { return m_keptFiles; }

    // What "index.json" may grow to; ThemeLimits::libraryBytes unless a smaller one is set.
    void setBudget(qint64 bytes) { m_budget = std::min(bytes, ThemeLimits::libraryBytes); }

    // Each change is on disk when these are done (Saving::Waited), or handed to the writer
    // (Saving::InBackground). When the disk refuses it, memory goes back to what the disk holds
    // and `message` says that saving failed. A theme past a limit of
    // ThemeLimits is refused, and so is a change that takes the library past its budget.
    // Ids are kept apart: a theme that comes in with an id the library holds gets one of its
    // own, so that an id always names the one theme the user chose.
    // An id for a theme about to be made (the editor's new theme), from the library's source.
    QString newThemeId() const { return m_ids.theme(); }
    // Where the library takes theme ids, for themes made ready elsewhere (see FileImport); it
    // may be called on any thread.
    const IdSource& themeIds() const { return m_ids.theme; }
    Outcome add(const ThemePack& pack, const std::optional<QString>& folderID = std::nullopt);
    Outcome update(const ThemePack& pack);
    Outcome createFolder(const QString& name);
    Outcome deleteFolder(const QString& id);
    Outcome assign(const QString& packID, const std::optional<QString>& folderID);

    // Renames the bundle; a name that is blank is refused, and nothing changes.
    Outcome renameFolder(const QString& id, const QString& name);
    // Removes the themes at these places of `packs()`: places, not ids, since two themes may
    // share an id. A theme's bundle entry goes with the last theme of its id. One save.
    // `step` names the change where the caller knows it better ("撤回 … 上传的主题").
    Outcome removePacks(const QList<qsizetype>& places, const QString& step = {});
    // Puts the themes with these ids in the bundle, or in none, in one save.
    Outcome assignMany(const QStringList& packIDs, const std::optional<QString>& folderID);
    QList<ThemePack> packsInFolder(const std::optional<QString>& folderID) const;
    // The places of themes with the same content as another, in groups (see ThemeDuplicates);
    // worked out when first asked after a change.
    const QList<QList<qsizetype>>& duplicateGroups() const;
    // The same without waiting, for lists that draw thousands of rows: none until the themes
    // as they are now have been looked through on a thread of their own, which this starts;
    // `duplicatesFound` tells when.
    std::optional<bool> knownDuplicate(qsizetype place) const;
    // The bundle a theme is in, as the map says, or none.
    std::optional<QString> folderOf(const QString& packID) const;
    // The same for the theme at this place of `packs()`.
    std::optional<QString> folderAt(qsizetype place) const;

    // The one import of themes read from outside: imports that arrived together, each one
    // theme ("已导入「…」") or a bundle's themes ("已保存「…」" for each, with no bundle), signed,
    // added at the front in turn, with one save and one announcement for all. Each is done with
    // its count or refused when it holds no theme; when the disk refuses the save, none is saved.
    struct Arrival {
        QList<ThemePack> packs;
        bool oneTheme = false;
    };
    QList<Outcome> importTogether(const QList<Arrival>& arrivals);
    // The same for the bytes of one theme's file, or of a bundle's; refused with
    // invalidPackText() when they hold no theme of that kind, changing nothing.
    Outcome importPack(const QByteArray& data);
    Outcome importBundle(const QByteArray& data);

    // Themes that a signer of this library has already made ready (see FileImport): fitted to
    // ThemeLimits, signed, with their JSON; added at the front in turn with one save and one
    // announcement. The message names the last one as importTogether would. Given a bundle,
    // the themes go into it in the same step.
    Outcome addPrepared(ThemeList packs, bool oneTheme, std::optional<QString> folderID = std::nullopt);

    // Puts back a state that the library held before, such as a step's `before`, in one save of
    // `parts`, with `message` as its status. It is not a step of its own.
    Outcome restore(const LibraryData& state, LibraryStore::Parts parts, const QString& message);

    // The one-line status of the last operation, also set by the sender and the preview.
    void setMessage(const QString& message);

    static QString invalidPackText();
    // Putting a theme into a bundle that is not (or no longer) in the library is refused.
    static QString missingFolderText();

    // A signed copy under the library's key; an empty creation time becomes now.
    ThemePack sign(const ThemePack& pack) const;
    // Signs as `sign` does, now, on any thread.
    LibrarySigner signer() const;

Q_SIGNALS:
    void packsChanged();
    void foldersChanged();
    void messageChanged(const QString& message);
    // The map is not shown by itself; screens that list a bundle's themes redraw on this.
    void assignmentsChanged();
    // Once, when a library opened in the background has loaded; `setAsideFiles` is known then.
    void loadingChanged(bool loading);
    // After each change made by an operation, as `lastChange` numbers it, before the change
    // is announced.
    void stepTaken(const LibraryStep& step);
    // Every change up to `change` is on disk.
    void changesSaved(quint64 change);
    // The disk refused a save: memory is back at what it holds, the state after `change`, and
    // every later change is gone. Announced before the changes of memory are.
    void changesTakenBack(quint64 change);
    // After a refused save is taken back: what to tell the user.
    void saveFailed(const Outcome& outcome);
    // The duplicates of the themes as they are now are known; see knownDuplicate.
    void duplicatesFound();

private:
    struct BackgroundLoad;

    // Puts what was read in place, sets aside unreadable files and saves back.
    void install(LibraryStore::Loaded loaded);
    // Waits for a load on its own thread, if one is under way, and puts it in place.
    void finishLoading();
    // Hands the state to the writer; a change named by `step` is announced as one. `message`
    // becomes the status once the change is on disk, and the outcome is done with it and
    // `count` (Saving::Waited: once it is on disk).
    Outcome commit(const LibraryData& before, LibraryStore::Parts parts, const QString& step = {},
                   const QString& message = {}, int count = 0);
    // The one way an operation ends: decided, budgeted and saved by commit, then announced once,
    // each part that changed. A refused change changed nothing and announces nothing.
    Outcome change(const LibraryData& before, LibraryStore::Parts parts, const QString& step = {},
                   const QString& message = {}, int count = 0);
    // Announces each part of the state that is no longer what `before` held.
    void announce(const LibraryData& before);
    void announceAll();
    // Hears from the writer.
    void takeLanded();
    // Puts memory back to what the disk holds after the writer refused a change.
    void takeBack(const Outcome& refused);
    QString moveStep(const std::optional<QString>& folderID) const;
    // Its JSON is made here, once, for every save that follows.
    void prependPack(const ThemePack& signedCopy);
    // Signs and adds themes from outside at the front, unsaved.
    void addImported(const QList<ThemePack>& packs);
    // Gives each theme whose id `ids` has taken an id of its own, signed and encoded anew; the
    // places changed, with the ids they had. Only the given places when there are any.
    QList<std::pair<qsizetype, QString>>
    keepIdsApart(ThemeList& packs, ThemeIds& ids, const std::optional<QList<qsizetype>>& places = {}) const;

    std::shared_ptr<SettingsStore> m_settings;
    LibraryStore m_store;
    BridgeKey m_key;
    Clock m_clock;
    LibraryIds m_ids;
    LibraryData m_data;
    QString m_message;
    QStringList m_setAside;
    QList<LibraryStore::KeptFile> m_keptFiles;
    qint64 m_budget = ThemeLimits::libraryBytes;
    // Caches of what the state holds, made again when it changes.
    DuplicateIndex* m_duplicates;
    mutable FolderIndex m_folderIndex;
    std::unique_ptr<BackgroundLoad> m_loading;

    Saving m_saving;
    LibrarySaving m_disk; // its writer from the end of the load on
};
