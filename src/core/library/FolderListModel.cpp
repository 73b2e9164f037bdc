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
    refresh();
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
    beginResetModel();
    m_folders = m_library.folders();
    // One pass over the themes instead of one per bundle; the same count packsInFolder gives.
    m_counts.clear();
    const bool searching = !ThemeSearch::isBlank(m_search);
    QSet<QString> holdingMatches;
    const ThemeList& packs = m_library.packs();
    for (qsizetype place = 0; place < packs.size(); ++place) {
        const std::optional<QString> folder = m_library.folderAt(place);
        if (!folder)
            continue;
        ++m_counts[*folder];
        if (searching && ThemeSearch::matches(packs.stored(place), m_search))
            holdingMatches.insert(*folder);
    }
    if (searching) {
        m_folders.removeIf([&](const Folder& folder) {
            return !folder.name.contains(m_search.trimmed(), Qt::CaseInsensitive) &&
                   !holdingMatches.contains(folder.id);
        });
    }
    endResetModel();
}
