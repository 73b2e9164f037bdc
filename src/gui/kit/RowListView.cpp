#include "RowListView.h"

#include <QKeyEvent>
#include <QMenu>

using namespace Qt::StringLiterals;

RowListView::RowListView(ListRowDelegate::Style style, QWidget* parent)
    : QListView(parent)
    , m_style(std::move(style))
{
    setObjectName(u"rowList"_s);
    auto* delegate = new ListRowDelegate(m_style, this);
    setItemDelegate(delegate);
    setUniformItemSizes(true);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    connect(this, &QListView::clicked, this, &RowListView::opened);
    connect(this, &QListView::activated, this, &RowListView::opened);
    connect(delegate, &ListRowDelegate::actionClicked, this, &RowListView::triggerAction);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = indexAt(at);
        if (!index.isValid() || !m_action || m_style.action.isEmpty())
            return;
        QMenu menu(this);
        menu.addAction(m_style.action, this, [this, index] { triggerAction(index); });
        menu.exec(viewport()->mapToGlobal(at));
    });
}

void RowListView::setRowAction(std::function<void(const QModelIndex&)> action)
{
    m_action = std::move(action);
}

void RowListView::setKeyAction(std::function<void(const QModelIndex&)> action)
{
    m_keyAction = std::move(action);
}

void RowListView::setFitToRows(bool fit)
{
    m_fitToRows = fit;
    setVerticalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    this->fit();
}

void RowListView::triggerAction(const QModelIndex& index)
{
    if (m_action && index.isValid())
        m_action(index);
}

void RowListView::setModel(QAbstractItemModel* model)
{
    QListView::setModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, &RowListView::fit);
    connect(model, &QAbstractItemModel::rowsInserted, this, &RowListView::fit);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &RowListView::fit);
    fit();
}

void RowListView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && m_action &&
        !m_style.action.isEmpty()) {
        if (!currentIndex().isValid())
            return;
        if (m_keyAction)
            m_keyAction(currentIndex());
        else
            triggerAction(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}

void RowListView::changeEvent(QEvent* event)
{
    QListView::changeEvent(event);
    // The stylesheet's font arrives after construction and changes the rows' height.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fit();
}

void RowListView::showEvent(QShowEvent* event)
{
    QListView::showEvent(event);
    fit();
}

void RowListView::fit()
{
    if (!m_fitToRows || !model())
        return;
    const int rows = model()->rowCount();
    const int rowHeight = rows > 0 ? sizeHintForRow(0) : 0;
    setFixedHeight(rows * rowHeight + 2 * frameWidth());
}
