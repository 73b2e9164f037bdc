#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

// Draws an item view's rows like the grouped lists: a symbol, the title (plain text), an
// optional second line and a grey value at the trailing end.
class ListRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    ListRowDelegate(QIcon symbol, int trailingRole, int subtitleRole = -1, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QIcon m_symbol;
    int m_trailingRole;
    int m_subtitleRole;
};
