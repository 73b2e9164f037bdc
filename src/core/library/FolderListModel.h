#pragma once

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
    bool searchRunning() const { return m_searchRun.running(); }
    void refresh();

private:
    void scheduleRefresh();
    void search();

    PackLibrary& m_library;
    QList<Folder> m_folders;
    QHash<QString, int> m_counts;
    QString m_search;
    bool m_refreshPending = false;
    // As the library was last read: its bundles, its themes, the places of those in a bundle
    // and, side by side, which bundle; what a search looks through.
    QList<Folder> m_all;
    ThemeList m_packs;
    QList<int> m_assigned;
    QStringList m_assignedTo;
    ThemeSearchRun m_searchRun; // last: stopped before the rest goes
};
