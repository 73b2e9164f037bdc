/*
 * Fills the list's model from a callback that is asked for the entries to be shown. The new rows
 * are built in full before the old ones go.
 */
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

qsizetype EntryListView::setEntries(qsizetype count, const std::function<Entry(qsizetype at)>& entryAt)
{
    const qsizetype shown = std::min<qsizetype>(count, shownAtMost);
    QList<QStandardItem*> rows;
    rows.reserve(shown);
    for (qsizetype at = 0; at < shown; ++at) {
        const Entry entry = entryAt(at);
        auto* row = new QStandardItem(entry.title);
        row->setData(entry.detail, detailRole);
        // The same text again, for screen readers, which do not know `detailRole`.
        row->setData(entry.detail, Qt::AccessibleDescriptionRole);
        // Standard items are editable by default.
        row->setEditable(false);
        rows.append(row);
    }
    // One reset and one insertion, so that the list lays out once.
    m_model->clear();
    if (!rows.isEmpty())
        m_model->invisibleRootItem()->appendRows(rows);
    // 620 entries give 120; up to 500 give 0.
    return count - shown;
}
