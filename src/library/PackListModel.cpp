/*
 * Keeps its own copy of the themes in m_packs and answers every view request from it, so rows stay
 * fixed between two refreshes. The constructor fills the copy, and either connected library signal
 * replaces it.
 */
#include "PackListModel.h"

#include "PackLibrary.h"

PackListModel::PackListModel(PackLibrary& library, Trailing trailing, Filter filter, QObject* parent)
    : QAbstractListModel(parent)
    , m_library(library)
    , m_trailing(std::move(trailing))
    , m_filter(std::move(filter))
{
    connect(&m_library, &PackLibrary::packsChanged, this, &PackListModel::refresh);
    connect(&m_library, &PackLibrary::assignmentsChanged, this, &PackListModel::refresh);
    refresh();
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
        return pack.packDescription;
    default:
        return {};
    }
}

void PackListModel::refresh()
{
    // The list is swapped between the two reset calls, since a view told nothing would go on using
    // row numbers of the old list.
    beginResetModel();
    m_packs = m_filter ? m_filter(m_library) : m_library.packs();
    endResetModel();
}
