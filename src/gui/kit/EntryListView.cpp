#include "EntryListView.h"

#include <QStandardItemModel>

namespace {

constexpr int detailRole = Qt::UserRole + 1;

} // namespace

EntryListView::EntryListView(bool wrap, QWidget* parent)
    : RowListView({.subtitleRole = detailRole, .wrapSubtitle = wrap}, parent)
    , m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    setFitToRows(true);
}

qsizetype EntryListView::setEntries(const QList<Entry>& entries)
{
    const qsizetype shown = std::min<qsizetype>(entries.size(), shownAtMost);
    QList<QStandardItem*> rows;
    rows.reserve(shown);
    for (qsizetype at = 0; at < shown; ++at) {
        auto* row = new QStandardItem(entries.at(at).title);
        row->setData(entries.at(at).detail, detailRole);
        row->setData(entries.at(at).detail, Qt::AccessibleDescriptionRole);
        row->setEditable(false);
        rows.append(row);
    }
    // One reset and one insertion, so that the list lays out once.
    m_model->clear();
    if (!rows.isEmpty())
        m_model->invisibleRootItem()->appendRows(rows);
    return entries.size() - shown;
}
