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
    return parent.isValid() ? 0 : int(m_packs.size());
}

QVariant PackListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_packs.size())
        return {};
    const ThemePack& pack = m_packs.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return pack.name;
    case IdRole:
        return pack.id;
    case TrailingRole:
        return m_trailing ? m_trailing(pack) : QString();
    case SubtitleRole:
        return m_subtitle ? m_subtitle(pack) : QString();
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
    m_packs = m_filter ? m_filter(m_library) : m_library.packs();
    if (!ThemeSearch::isBlank(m_search))
        m_packs.removeIf([this](const ThemePack& pack) { return !ThemeSearch::matches(pack, m_search); });
    endResetModel();
}
