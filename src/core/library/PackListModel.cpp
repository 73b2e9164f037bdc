/*
 * Shows the library's themes as list rows, narrowed by a bundle filter and a search. A refresh
 * takes the library's list into m_read and picks candidates from it; the search then turns them
 * into rows and swaps list and rows in together. Rows are therefore places in the list last
 * searched, which may be older than the library's, and code that goes back to the library has to
 * allow for that. Long lists are filtered on another thread, and the earlier rows stay up
 * meanwhile.
 */
#include "PackListModel.h"

#include "core/palette/ThemeSwatches.h"

#include "BundlePlaces.h"
#include "PackLibrary.h"
#include "ThemeSearch.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

// The library is held by reference and must outlive the model. The filter and both text functions
// may be empty.
PackListModel::PackListModel(PackLibrary& library, Text trailing, Text subtitle, Filter filter,
                             QObject* parent)
    : QAbstractListModel(parent)
    , m_library(library)
    , m_trailing(std::move(trailing))
    , m_subtitle(std::move(subtitle))
    , m_filter(std::move(filter))
{
    connect(&m_library, &PackLibrary::packsChanged, this, &PackListModel::scheduleRefresh);
    connect(&m_library, &PackLibrary::assignmentsChanged, this, &PackListModel::scheduleRefresh);
    // Only the badges have changed, so the rows are redrawn without a reset, which would cost
    // views their selection. An empty list has no first or last row to name.
    connect(&m_library, &PackLibrary::duplicatesFound, this, [this] {
        if (!m_rows.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {BadgeRole});
    });
    refresh();
}

QString PackListModel::paletteCounts(const StoredPack& pack)
{
    return QStringLiteral("明/暗 %1/%2").arg(pack.lightSize()).arg(pack.darkSize());
}

int PackListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PackListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const StoredPack& theme = stored(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return theme.name();
    case IdRole:
        return theme.id();
    case TrailingRole:
        return m_trailing ? m_trailing(theme) : QString();
    case SubtitleRole:
        return m_subtitle ? m_subtitle(theme) : QString();
    case BadgeRole:
        // Only while this list is the library's own: its places are the library's then.
        // Found on a thread of the library's: the badge comes when it is known.
        return m_packs.isSharedWith(m_library.packs()) &&
                       m_library.knownDuplicate(m_rows.at(index.row())).value_or(false)
                   ? QStringLiteral("重复")
                   : QString();
    case SwatchRole: {
        if (const QStringList* known = m_swatches.object(&theme))
            return *known;
        // A theme whose content is not in memory is read again just for its colours. If that
        // fails, the empty result is cached too, so the row does not go back to the file at each
        // redraw.
        const std::optional<ThemePack> read =
            theme.isRead() ? std::optional(theme.pack()) : theme.readAgain();
        const QStringList swatches = read ? ThemeSwatches::of(*read) : QStringList();
        // The cache owns the pointer from here on and may drop it at any insert, so the local copy
        // is what gets returned.
        m_swatches.insert(&theme, new QStringList(swatches));
        return swatches;
    }
    case Qt::AccessibleTextRole: {
        // What the row shows, read in its order: name, second line, badge, trailing text.
        QStringList said{theme.name()};
        // Asked through data() itself, so the spoken text follows the same rules as the drawn one.
        // Empty parts are left out and add no comma.
        for (const int shown : {int(SubtitleRole), int(BadgeRole), int(TrailingRole)}) {
            if (const QString text = data(index, shown).toString(); !text.isEmpty())
                said.append(text);
        }
        return said.join(QStringLiteral("，"));
    }
    default:
        return {};
    }
}

void PackListModel::setSearch(const QString& query)
{
    // The same query again would only reset the model for nothing.
    if (query == m_search)
        return;
    m_search = query;
    search();
}

void PackListModel::scheduleRefresh()
{
    // One change may announce both themes and assignments. The first signal queues a refresh and
    // the second finds the flag set, so the list is read once, after the announcing code has
    // returned to the event loop.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QMetaObject::invokeMethod(this, &PackListModel::refresh, Qt::QueuedConnection);
}

void PackListModel::refresh()
{
    // Cleared first, so that a change announced from here on queues a refresh of its own.
    m_refreshPending = false;
    m_swatches.clear();
    m_read = m_library.packs();
    m_candidates.clear();
    if (!m_filter) {
        // An earlier pick must not land later with candidates of an older list, and search() does
        // nothing while one runs.
        m_pickRun.stop();
        return search();
    }
    // Which bundle each theme is in is asked of every theme: of many, on a thread of its own.
    const auto pick = [packs = m_read, assignments = m_library.assignments(),
                       filter = m_filter](const std::atomic<bool>* cancelled) {
        // This may run on another thread, so it works on copies of the list, the map and the
        // filter and touches neither model nor library. A filter must therefore be callable off
        // the main thread.
        return picked(packs, BundlePlaces::of(packs, assignments, cancelled), filter);
    };
    if (m_read.size() <= ThemeSearchRun::searchedAtOnce) {
        m_pickRun.stop();
        m_candidates = pick(nullptr);
        return search();
    }
    m_searchRun.stop(); // it looks among themes this list no longer holds
    m_pickRun.start(
        this, [pick](const std::atomic<bool>& cancelled) { return pick(&cancelled); },
        [this](QList<int> candidates) {
            // The run must no longer count as running when this is called, or search() would
            // return at once and the rows would stay old.
            m_candidates = std::move(candidates);
            search();
        });
}

// Walks the themes and the ordered places of bundled ones side by side, in one pass. With 5 themes
// and bundled places {1, 3}, the filter gets a bundle for 1 and 3 and null for 0, 2 and 4; null
// means the theme is in no bundle.
QList<int> PackListModel::picked(const ThemeList& packs, const BundlePlaces& inBundles, const Filter& filter)
{
    QList<int> places;
    qsizetype next = 0; // the next of inBundles' places, which are in order too
    for (int place = 0; place < packs.size(); ++place) {
        const bool inOne = next < inBundles.places.size() && inBundles.places.at(next) == place;
        if (filter(inOne ? &inBundles.bundles.at(next) : nullptr))
            places.append(place);
        if (inOne)
            ++next;
    }
    return places;
}

void PackListModel::search()
{
    if (m_pickRun.running())
        return; // the themes to look among come first, and it searches then
    // `!m_filter` tells the run to look through all themes: without it, empty candidates would
    // mean that the filter let none through.
    m_searchRun.start(this, m_read, m_candidates, !m_filter, m_search,
                      [this](ThemeList packs, QList<int> rows) {
                          beginResetModel();
                          // List and rows change inside one reset, since a row number means
                          // nothing against another list.
                          m_packs = std::move(packs);
                          m_rows = std::move(rows);
                          endResetModel();
                      });
}

// May give fewer places than rows. If a theme before it was removed, the one shown from place 3
// now stands at 2, so place 3 holds another id and the row is dropped; otherwise an operation by
// place would hit the wrong theme.
QList<qsizetype> PackListModel::places(const QModelIndexList& rows) const
{
    QList<qsizetype> found;
    const ThemeList& now = m_library.packs();
    for (const QModelIndex& row : rows) {
        if (!row.isValid() || row.row() >= m_rows.size())
            continue;
        const qsizetype place = m_rows.at(row.row());
        // Unchanged since this list was read: the same theme at the same place.
        if (place < now.size() && now.idHashAt(place) == stored(row.row()).idHash() &&
            now.idAt(place) == stored(row.row()).id())
            found.append(place);
    }
    return found;
}

bool PackListModel::anyInABundle(const QList<int>& rows) const
{
    const qsizetype held = m_library.packs().size();
    return std::any_of(rows.cbegin(), rows.cend(), [&](int row) {
        if (row < 0 || row >= m_rows.size())
            return false;
        const qsizetype place = m_rows.at(row);
        // The library is asked as it is now and may have shrunk since the rows were made, hence
        // the bound.
        return place < held && m_library.folderAt(place).has_value();
    });
}

// Ids stay meaningful after the library's order changes, which is why a drag carries them and not
// places.
QStringList PackListModel::ids(const QModelIndexList& rows) const
{
    QStringList found;
    for (const QModelIndex& row : rows) {
        if (row.isValid() && row.row() < m_rows.size())
            found.append(stored(row.row()).id());
    }
    return found;
}

QStringList PackListModel::idsFrom(const QMimeData& data)
{
    QStringList ids;
    QDataStream stream(data.data(mimeType));
    stream >> ids;
    // Data without this type reads as empty bytes, which fails the stream; a list cut short fails
    // too, and what was read of it is dropped.
    return stream.status() == QDataStream::Ok ? ids : QStringList();
}

Qt::ItemFlags PackListModel::flags(const QModelIndex& index) const
{
    return QAbstractListModel::flags(index) | (index.isValid() ? Qt::ItemIsDragEnabled : Qt::NoItemFlags);
}

QStringList PackListModel::mimeTypes() const
{
    return {mimeType};
}

QMimeData* PackListModel::mimeData(const QModelIndexList& indexes) const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Must stay the same type that idsFrom reads back.
    stream << ids(indexes);
    auto* data = new QMimeData;
    data->setData(mimeType, bytes);
    return data;
}
