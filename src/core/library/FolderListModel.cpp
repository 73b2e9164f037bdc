#include "FolderListModel.h"

#include "PackLibrary.h"
#include "ThemeSearch.h"

#include <QSet>

FolderListModel::FolderListModel(PackLibrary& library, QObject* parent)
    : QAbstractListModel(parent)
    , m_library(library)
{
    connect(&m_library, &PackLibrary::foldersChanged, this, &FolderListModel::scheduleRefresh);
    connect(&m_library, &PackLibrary::packsChanged, this, &FolderListModel::scheduleRefresh);
    connect(&m_library, &PackLibrary::assignmentsChanged, this, &FolderListModel::scheduleRefresh);
    refresh();
}

int FolderListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_folders.size());
}

QVariant FolderListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_folders.size())
        return {};
    const Folder& folder = m_folders.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return folder.name;
    case IdRole:
        return folder.id;
    case SubtitleRole:
        return QStringLiteral("%1 个主题").arg(m_counts.value(folder.id));
    default:
        return {};
    }
}

void FolderListModel::setSearch(const QString& query)
{
    if (query == m_search)
        return;
    m_search = query;
    search();
}

void FolderListModel::scheduleRefresh()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QMetaObject::invokeMethod(this, &FolderListModel::refresh, Qt::QueuedConnection);
}

void FolderListModel::refresh()
{
    m_refreshPending = false;
    m_all = m_library.folders();
    m_packs = m_library.packs();
    // One pass over the themes instead of one per bundle; the same count packsInFolder gives.
    m_counts.clear();
    m_assigned.clear();
    m_assignedTo.clear();
    for (qsizetype place = 0; place < m_packs.size(); ++place) {
        const std::optional<QString> folder = m_library.folderAt(place);
        if (!folder)
            continue;
        ++m_counts[*folder];
        m_assigned.append(int(place));
        m_assignedTo.append(*folder);
    }
    search();
}

void FolderListModel::search()
{
    if (ThemeSearch::isBlank(m_search)) {
        m_searchRun.stop();
        beginResetModel();
        m_folders = m_all;
        endResetModel();
        return;
    }
    m_searchRun.start(this, m_packs, m_assigned, false, m_search, [this](ThemeList, QList<int> matching) {
        // The matching places come in the order of the assigned ones: one walk pairs them.
        QSet<QString> holdingMatches;
        qsizetype at = 0;
        for (const int place : std::as_const(matching)) {
            while (m_assigned.at(at) != place)
                ++at;
            holdingMatches.insert(m_assignedTo.at(at));
        }
        beginResetModel();
        m_folders = m_all;
        m_folders.removeIf([&](const Folder& folder) {
            return !folder.name.contains(m_search.trimmed(), Qt::CaseInsensitive) &&
                   !holdingMatches.contains(folder.id);
        });
        endResetModel();
    });
}
