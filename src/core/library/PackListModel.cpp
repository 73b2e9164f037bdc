#include "PackListModel.h"

#include "PackLibrary.h"
#include "ThemeSearch.h"

PackListModel::PackListModel(PackLibrary& library, Text trailing, Text subtitle, Filter filter, QObject* parent)
    : QAbstractListModel(parent)
    , m_library(library)
    , m_trailing(std::move(trailing))
    , m_subtitle(std::move(subtitle))
    , m_filter(std::move(filter))
{
    connect(&m_library, &PackLibrary::packsChanged, this, &PackListModel::scheduleRefresh);
    connect(&m_library, &PackLibrary::assignmentsChanged, this, &PackListModel::scheduleRefresh);
    refresh();
}

QString PackListModel::paletteCounts(const ThemePack& pack)
{
    return QStringLiteral("明/暗 %1/%2").arg(pack.light.size()).arg(pack.dark.size());
}

int PackListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PackListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const ThemePack& theme = pack(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return theme.name;
    case IdRole:
        return theme.id;
    case TrailingRole:
        return m_trailing ? m_trailing(theme) : QString();
    case SubtitleRole:
        return m_subtitle ? m_subtitle(theme) : QString();
    default:
        return {};
    }
}

void PackListModel::setSearch(const QString& query)
{
    if (query == m_search)
        return;
    m_search = query;
    refresh();
}

void PackListModel::scheduleRefresh()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QMetaObject::invokeMethod(this, &PackListModel::refresh, Qt::QueuedConnection);
}

void PackListModel::refresh()
{
    m_refreshPending = false;
    beginResetModel();
    m_packs = m_library.packs();
    m_rows.clear();
    const bool searching = !ThemeSearch::isBlank(m_search);
    for (int place = 0; place < m_packs.size(); ++place) {
        const ThemePack& pack = m_packs.at(place);
        if ((!m_filter || m_filter(m_library, pack)) && (!searching || ThemeSearch::matches(pack, m_search)))
            m_rows.append(place);
    }
    endResetModel();
}
