#pragma once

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
    // Keeps the bundles whose name matches, or that hold a theme that matches (see ThemeSearch).
    void setSearch(const QString& query);
    void refresh();

private:
    void scheduleRefresh();

    PackLibrary& m_library;
    QList<Folder> m_folders;
    QHash<QString, int> m_counts;
    QString m_search;
    bool m_refreshPending = false;
};
