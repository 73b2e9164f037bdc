/*
 * Lists the library's bundles as rows, narrowed by a search. A library change queues refresh(),
 * which finds the bundled themes and stores m_all, m_packs and m_inBundles together; search() then
 * derives m_folders, which the rows are read from. Large lists are read on a thread, and a search
 * that is not blank goes through ThemeSearchRun, so rows may change some time after the call. A
 * new query skips the reading and starts at search().
 */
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
    // Called directly rather than queued, so a library small enough to be read at once has its
    // rows when the constructor returns.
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
        // A bundle without themes has no entry in counts, and value() then gives 0. The count is
        // of the whole bundle, whatever the search.
        return QStringLiteral("%1 个主题").arg(m_inBundles.counts.value(folder.id));
    case Qt::AccessibleTextRole:
        return folder.name + QStringLiteral("，") + data(index, SubtitleRole).toString();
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
    // Queued, so several signals from one change, say bundles, themes and assignments, lead to one
    // refresh that sees them all.
    QMetaObject::invokeMethod(this, &FolderListModel::refresh, Qt::QueuedConnection);
}

void FolderListModel::refresh()
{
    // Cleared before the library is read, so that a change signalled from here on queues another
    // refresh.
    m_refreshPending = false;
    const ThemeList packs = m_library.packs();
    const QList<Folder> folders = m_library.folders();
    // One pass over the themes instead of one per bundle; the same count packsInFolder gives.
    // Of many themes, on a thread of its own.
    const auto read = [this, packs, folders](BundlePlaces inBundles) {
        // Replaced together, because the places in m_inBundles are positions in exactly this
        // m_packs. The lists are those captured when the reading began.
        m_all = folders;
        m_packs = packs;
        m_inBundles = std::move(inBundles);
        search();
    };
    if (packs.size() <= ThemeSearchRun::searchedAtOnce) {
        // An earlier read on a thread is of an older list and must not replace this one; search()
        // also waits for as long as a read is running.
        m_readRun.stop();
        return read(BundlePlaces::of(packs, m_library.assignments()));
    }
    m_searchRun.stop(); // it looks among themes this list no longer holds
    m_readRun.start(
        this,
        [packs, assignments = m_library.assignments()](const std::atomic<bool>& cancelled) {
            return BundlePlaces::of(packs, assignments, &cancelled);
        },
        read);
}

void FolderListModel::search()
{
    if (m_readRun.running())
        return; // the bundles' themes come first, and it searches then
    if (ThemeSearch::isBlank(m_search)) {
        // A search for the previous query would otherwise still narrow the rows after the full
        // list is back.
        m_searchRun.stop();
        beginResetModel();
        m_folders = m_all;
        endResetModel();
        return;
    }
    // Only themes that are in a bundle are searched, so each matching place is also in
    // m_inBundles.places. The walk below relies on that: it has no check for the end of the list.
    m_searchRun.start(this, m_packs, m_inBundles.places, false, m_search,
                      [this](ThemeList, QList<int> matching) {
                          // The matching places come in the order of the assigned ones: one walk pairs them.
                          QSet<QString> holdingMatches;
                          // With places 2, 5, 9 and matches 5, 9, `at` moves from 0 to 1 and then
                          // to 2. It does not go back, so the cost is one pass however many match.
                          qsizetype at = 0;
                          for (const int place : std::as_const(matching)) {
                              while (m_inBundles.places.at(at) != place)
                                  ++at;
                              holdingMatches.insert(m_inBundles.bundles.at(at));
                          }
                          beginResetModel();
                          // Starts from all bundles again, so a wider query brings back those an
                          // earlier one removed. A bundle stays when its name contains the trimmed
                          // query or when it holds a matching theme.
                          m_folders = m_all;
                          m_folders.removeIf([&](const Folder& folder) {
                              return !folder.name.contains(m_search.trimmed(), Qt::CaseInsensitive) &&
                                     !holdingMatches.contains(folder.id);
                          });
                          endResetModel();
                      });
}
