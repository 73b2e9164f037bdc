#pragma once

#include "LibraryStore.h"
#include "model/BridgeKey.h"
#include "platform/Clock.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class SettingsStore;

// The one store of themes, bundles and which bundle each theme is in. Every change goes through
// an operation here, which changes memory, saves everything and announces the change. Main
// thread only.
class PackLibrary : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<ThemePack> packs READ packs NOTIFY packsChanged)
    Q_PROPERTY(QList<Folder> folders READ folders NOTIFY foldersChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)

public:
    // Loads the library in `dir` and saves it straight back. A file that exists but cannot be
    // read is first set aside beside the original rather than overwritten.
    PackLibrary(const QString& dir, std::shared_ptr<SettingsStore> settings, BridgeKey key,
                Clock clock = systemNow, QObject* parent = nullptr);

    const QList<ThemePack>& packs() const { return m_data.packs; }
    const QList<Folder>& folders() const { return m_data.folders; }
    const QString& message() const { return m_message; }
    const Assignments& assignments() const { return m_data.assignments; }
    const QString& dir() const { return m_store.dir(); }

    // Files found unreadable at start, where they were kept.
    const QStringList& setAsideFiles() const { return m_setAside; }

    // Each change is on disk when these return true. When the disk refuses it they return
    // false, memory stays as it was and `message` says that saving failed.
    bool add(const ThemePack& pack, const std::optional<QString>& folderID = std::nullopt);
    bool update(const ThemePack& pack);
    bool createFolder(const QString& name);
    bool deleteFolder(const QString& id);
    bool assign(const QString& packID, const std::optional<QString>& folderID);
    QList<ThemePack> packsInFolder(const std::optional<QString>& folderID) const;

    // Empty on success, else the failure text.
    std::optional<QString> importPack(const QByteArray& data);
    // Told after each theme of a bundle is added: how many so far, and of how many.
    using Progress = std::function<void(int done, int total)>;

    // The number of themes added; 0 when the data is not a bundle of valid themes, or when
    // they could not be saved.
    int importBundle(const QByteArray& data, const Progress& progress = {});

    struct ImportOutcome {
        int added = 0;
        QString failure;       // empty when the themes are in the library and on disk
        bool notSaved = false; // the themes were fine, the disk refused them
    };
    // Themes already read, added at the front in turn and saved once, with no bundle.
    ImportOutcome importPacks(const QList<ThemePack>& packs, const Progress& progress = {});
    // One theme already read, as importPack adds it.
    ImportOutcome importTheme(const ThemePack& pack);

    // The one-line status of the last operation, also set by the sender and the preview.
    void setMessage(const QString& message);

    static QString invalidPackText();

    // A signed copy under the library's key; an empty creation time becomes now.
    ThemePack sign(const ThemePack& pack) const;

Q_SIGNALS:
    void packsChanged();
    void foldersChanged();
    void messageChanged(const QString& message);
    // The map is not shown by itself; screens that list a bundle's themes redraw on this.
    void assignmentsChanged();

private:
    bool commit(const LibraryData& before, LibraryStore::Parts parts);

    std::shared_ptr<SettingsStore> m_settings;
    LibraryStore m_store;
    BridgeKey m_key;
    Clock m_clock;
    LibraryData m_data;
    QString m_message;
    QStringList m_setAside;
};
