#pragma once

#include "BundlePlaces.h"
#include "ThemeSearchRun.h"

#include "core/model/Folder.h"

#include <QAbstractListModel>

class PackLibrary;

// The library's bundles as rows: the name, and below it how many themes the bundle holds.
class FolderListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { IdRole = Qt::UserRole + 1, TrailingRole, SubtitleRole };

    explicit FolderListModel(PackLibrary& library, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const Folder& folder(int row) const { return m_folders.at(row); }
    // Keeps the bundles whose name matches, or that hold a theme that matches (see ThemeSearch);
    // among many themes in bundles the rows stay as they were until that search ends.
    void setSearch(const QString& query);
    // Whether such a search, or the walk that counts each bundle's themes, is still under way.
    bool searchRunning() const { return m_readRun.running() || m_searchRun.running(); }
    void refresh();

private:
    void scheduleRefresh();
    void search();

    PackLibrary& m_library;
    QList<Folder> m_folders;
    QString m_search;
    bool m_refreshPending = false;
    // As the library was last read: its bundles, its themes, and which of those are in which
    // bundle; what a search looks through.
    QList<Folder> m_all;
    ThemeList m_packs;
    BundlePlaces m_inBundles;
    // Last: stopped before the rest goes.
    ThreadRun<BundlePlaces> m_readRun;
    ThemeSearchRun m_searchRun;
};
