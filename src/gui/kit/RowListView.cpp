#include "RowListView.h"

#include <QApplication>

#include "Look.h"
#include "UiColours.h"

#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

RowListView::RowListView(ListRowDelegate::Style style, QWidget* parent)
    : QListView(parent)
    , m_style(std::move(style))
{
    setObjectName(u"rowList"_s);
    auto* delegate = new ListRowDelegate(m_style, this);
    setItemDelegate(delegate);
    // Wrapped rows are as tall as their text; the others all alike, which is what lets a list of
    // thousands lay out at once.
    setUniformItemSizes(!m_style.wrapSubtitle);
    setResizeMode(m_style.wrapSubtitle ? Adjust : Fixed);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    // A click with Ctrl or Shift only chooses.
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (!(m_pressModifiers & (Qt::ControlModifier | Qt::ShiftModifier)))
            Q_EMIT opened(index);
    });
    connect(this, &QListView::activated, this, &RowListView::opened);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = indexAt(at);
        if (index.isValid() && m_fillMenu) {
            // As in a file manager: a row outside the choice becomes the choice.
            if (!selectionModel()->isSelected(index))
                selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
            QMenu menu(this);
            m_fillMenu(menu, chosenRows());
            if (!menu.isEmpty())
                menu.exec(viewport()->mapToGlobal(at));
            return;
        }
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

void RowListView::setEmptyTexts(QString none, QString noMatch)
{
    m_emptyText = std::move(none);
    m_noMatchText = std::move(noMatch);
    viewport()->update();
}

void RowListView::setSearching(bool searching)
{
    m_searching = searching;
    viewport()->update();
}

void RowListView::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    // An empty text draws nothing, so either state can be left without one.
    const QString& text = m_searching ? m_noMatchText : m_emptyText;
    if (!model() || model()->rowCount() > 0 || text.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setPen(Look::shown(UiColours::secondaryText));
    // Keeps 24 pixels free on each side: a viewport 300 wide leaves 252 for the wrapped text.
    painter.drawText(viewport()->rect().adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap, text);
}

void RowListView::setFitToRows(bool fit)
{
    m_fitToRows = fit;
    setVerticalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // The parameter hides the method of the same name, hence `this->`.
    this->fit();
}

void RowListView::triggerAction(const QModelIndex& index)
{
    if (m_action && index.isValid())
        m_action(index);
}

void RowListView::setModel(QAbstractItemModel* model)
{
    // The base class must take the model first, because fit() reads it through model().
    QListView::setModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, &RowListView::fit);
    connect(model, &QAbstractItemModel::rowsInserted, this, &RowListView::fit);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &RowListView::fit);
    fit();
}

void RowListView::setMultiSelection(std::function<void(QMenu&, const Rows&)> fillMenu,
                                    std::function<void(const Rows&)> deleteKey)
{
    m_fillMenu = std::move(fillMenu);
    m_deleteKey = std::move(deleteKey);
    setSelectionMode(ExtendedSelection);
    setDragEnabled(true);
    // setDragDropMode sets anew both what may be dragged and what is accepted. This method and
    // setDropHandler therefore each check what the other has set, and can be called in either
    // order.
    setDragDropMode(m_drop ? DragDrop : DragOnly);
    setDefaultDropAction(Qt::MoveAction);
}

RowListView::Rows RowListView::chosenRows() const
{
    Rows rows;
    for (const int row : chosenRowNumbers())
        rows.append(model()->index(row, 0, rootIndex()));
    return rows;
}

QList<int> RowListView::chosenRowNumbers() const
{
    if (!selectionModel() || !model())
        return {};
    // Ranges may meet where a choice was added to: each row is marked once.
    std::vector<bool> chosen(size_t(model()->rowCount()), false);
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (range.parent().isValid())
            continue;
        for (int row = std::max(range.top(), 0); row <= range.bottom() && row < int(chosen.size()); ++row)
            chosen[size_t(row)] = true;
    }
    QList<int> rows;
    for (int row = 0; row < int(chosen.size()); ++row)
        if (chosen[size_t(row)])
            rows.append(row);
    return rows;
}

void RowListView::setDropHandler(DropHandler accepts)
{
    m_drop = std::move(accepts);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(dragEnabled() ? DragDrop : DropOnly);
}

QModelIndex RowListView::actionAt(const QPoint& point) const
{
    // A row has a button only when there is both an action to run and a label to show.
    if (!m_action || m_style.action.isEmpty())
        return {};
    const QModelIndex index = indexAt(point);
    const auto* delegate = qobject_cast<const ListRowDelegate*>(itemDelegate());
    if (!index.isValid() || !delegate || !delegate->actionRect(visualRect(index), font()).contains(point))
        return {};
    return index;
}

// A press on a row's button belongs to the button alone: the row is neither chosen, dragged nor
// opened, and the action runs once the button is released over it.
void RowListView::mousePressEvent(QMouseEvent* event)
{
    m_pressModifiers = event->modifiers();
    if (const QModelIndex button = actionAt(event->position().toPoint()); button.isValid()) {
        // Another mouse button pressed here clears the mark, so its release runs nothing, yet the
        // press is still kept from the list.
        m_buttonPressed =
            event->button() == Qt::LeftButton ? QPersistentModelIndex(button) : QPersistentModelIndex();
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

void RowListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (const QModelIndex button = actionAt(event->position().toPoint());
        button.isValid() || m_buttonPressed.isValid()) {
        const QPersistentModelIndex pressed = std::exchange(m_buttonPressed, {});
        event->accept();
        if (event->button() == Qt::LeftButton && pressed.isValid() && pressed == button) {
            m_acted.start();
            triggerAction(button);
        }
        return;
    }
    QListView::mouseReleaseEvent(event);
}

void RowListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second click of a pair on the button belongs to the first: when that one acted, the row
    // under the pointer now may be the next one, slid up into the place of the one it removed.
    if (actionAt(event->position().toPoint()).isValid()) {
        if (m_acted.isValid() && m_acted.elapsed() <= QApplication::doubleClickInterval()) {
            m_buttonPressed = QPersistentModelIndex();
            event->accept();
            return;
        }
        return mousePressEvent(event);
    }
    QListView::mouseDoubleClickEvent(event);
}

void RowListView::mouseMoveEvent(QMouseEvent* event)
{
    // Passed on, these moves could make the base class start a drag or change the selection while
    // the button is held.
    if (m_buttonPressed.isValid()) {
        event->accept();
        return;
    }
    QListView::mouseMoveEvent(event);
}

// What a drag carries is shown as a small label beside the pointer, the first name and how many
// more, so that the rows it passes over stay in sight; the rows stay chosen when it is over.
void RowListView::startDrag(Qt::DropActions actions)
{
    const Rows rows = chosenRows();
    if (rows.isEmpty())
        return;
    // A model may return null when it has nothing to offer for these rows; then no drag starts.
    QMimeData* data = model()->mimeData(rows);
    if (!data)
        return;
    const QString first =
        fontMetrics().elidedText(rows.first().data(Qt::DisplayRole).toString(), Qt::ElideRight, 220);
    // The number counts all dragged rows, the first included: three rows starting with A give "A 等
    // 3 个".
    const QString text = rows.size() == 1 ? first : u"%1 等 %2 个"_s.arg(first).arg(rows.size());
    const QSize size(fontMetrics().horizontalAdvance(text) + 24, fontMetrics().height() + 10);
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels and drawn in logical ones: at a ratio of 2, a label of
    // 100 by 28 gets 200 by 56 pixels.
    QPixmap label(size * ratio);
    label.setDevicePixelRatio(ratio);
    label.fill(Qt::transparent);
    {
        // The enclosing block ends this painter before the pixmap is handed to the drag.
        QPainter painter(&label);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath pill;
        pill.addRoundedRect(QRectF(QPointF(), size), size.height() / 2.0, size.height() / 2.0);
        QColor fill = Look::shown(UiColours::purple);
        fill.setAlphaF(0.9);
        painter.fillPath(pill, fill);
        painter.setPen(Qt::white);
        painter.setFont(font());
        painter.drawText(QRect(QPoint(), size), Qt::AlignCenter, text);
    }
    auto* drag = new QDrag(this);
    // The drag takes ownership of the data.
    drag->setMimeData(data);
    drag->setPixmap(label);
    drag->setHotSpot(QPoint(-12, -12)); // below and to the right of the pointer
    // A drop can insert or remove rows while exec() runs. Persistent indexes follow their rows or
    // become invalid, where plain ones would go stale.
    QList<QPersistentModelIndex> chosen(rows.cbegin(), rows.cend());
    drag->exec(actions, defaultDropAction());
    // The library has moved what it took; what is still here stays chosen.
    QItemSelection kept;
    for (const QPersistentModelIndex& row : chosen)
        if (row.isValid())
            kept.select(row, row);
    // Dragging over this list may have replaced the selection with a drop target, so it is set
    // again from the rows that remain.
    if (!kept.isEmpty())
        selectionModel()->select(kept, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void RowListView::dragEnterEvent(QDragEnterEvent* event)
{
    // Every enter is followed by a move, which decides.
    if (m_drop)
        event->acceptProposedAction();
    else
        QListView::dragEnterEvent(event);
}

void RowListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!m_drop)
        return QListView::dragMoveEvent(event);
    const QModelIndex row = indexAt(event->position().toPoint());
    // Asks without dropping. The answer can differ from row to row, so it is sought again on each
    // move.
    if (!m_drop(row, *event->mimeData(), false)) {
        clearSelection();
        event->ignore();
        return;
    }
    if (row.isValid())
        selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
    else
        clearSelection();
    event->acceptProposedAction();
}

void RowListView::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (m_drop)
        clearSelection();
    QListView::dragLeaveEvent(event);
}

void RowListView::dropEvent(QDropEvent* event)
{
    if (!m_drop)
        return QListView::dropEvent(event);
    const QModelIndex row = indexAt(event->position().toPoint());
    // The mark of the target goes before the handler runs, since the handler may change the rows.
    clearSelection();
    if (m_drop(row, *event->mimeData(), true))
        event->acceptProposedAction();
    else
        event->ignore();
}

void RowListView::keyPressEvent(QKeyEvent* event)
{
    // With a delete handler the key ends here even if there is nothing to delete. Chosen rows come
    // first; the current row stands in when none is chosen.
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && m_deleteKey) {
        if (const Rows rows = chosenRows(); !rows.isEmpty())
            m_deleteKey(rows);
        else if (currentIndex().isValid())
            m_deleteKey({currentIndex()});
        return;
    }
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
    // A height measured before the first showing may rest on a font that the stylesheet has since
    // replaced.
    fit();
}

void RowListView::fit()
{
    if (!m_fitToRows || !model())
        return;
    const int rows = model()->rowCount();
    int height = 0;
    if (m_style.wrapSubtitle) {
        // Rows of their own heights: laid out once, and measured from that.
        doItemsLayout();
        height = rows > 0 ? contentsSize().height() : 0;
    } else {
        height = rows > 0 ? rows * sizeHintForRow(0) : 0;
    }
    setFixedHeight(height + 2 * frameWidth());
}

void RowListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    // A wrapped row takes more lines as the list narrows.
    if (m_style.wrapSubtitle && event->size().width() != event->oldSize().width())
        fit();
}
