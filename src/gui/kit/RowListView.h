#pragma once

#include "ListRowDelegate.h"

#include <QElapsedTimer>
#include <QListView>
#include <QMenu>

#include <functional>

// A list of rows drawn by ListRowDelegate. A click or Enter opens a row. An optional row action
// (a phone's swipe button) is offered three ways: the button at the row's end, the row's context
// menu and the Delete key, which may do something of its own instead (ask first, say). It can
// grow to show every row, for use inside a scrolling page.
class RowListView : public QListView {
    Q_OBJECT

public:
    RowListView(ListRowDelegate::Style style, QWidget* parent = nullptr);

    void setRowAction(std::function<void(const QModelIndex&)> action);
    // What Delete and Backspace do instead of the row action.
    void setKeyAction(std::function<void(const QModelIndex&)> action);
    // Shows all rows at once, without a scroll bar of its own.
    void setFitToRows(bool fit);
    // What the card says while it has no rows: `none` with no search, `noMatch` with one.
    void setEmptyTexts(QString none, QString noMatch);
    void setSearching(bool searching);

    QString actionLabel() const { return m_style.action; }
    // What the action button, the menu entry and the Delete key do.
    void triggerAction(const QModelIndex& index);

    void setModel(QAbstractItemModel* model) override;

    // Several rows at once: Ctrl- and Shift-click choose rows without opening them, Ctrl+A
    // chooses all, and a press on a chosen row can drag them all. The context menu is then
    // `fillMenu`'s, on the chosen rows, and Delete calls `deleteKey` with them.
    using Rows = QModelIndexList;
    void setMultiSelection(std::function<void(QMenu& menu, const Rows& rows)> fillMenu,
                           std::function<void(const Rows& rows)> deleteKey);
    // The chosen rows in list order.
    Rows chosenRows() const;
    // The numbers of the chosen rows, in order, made from the selection's ranges without an
    // index for each: a choice of every row of a large library is asked after each click.
    QList<int> chosenRowNumbers() const;

    // Takes drops that `accepts` takes: the row under the pointer (invalid between or below
    // rows) and what is dragged; `drop` is false while it is only asked. The row a drop would
    // go to is shown chosen.
    using DropHandler = std::function<bool(const QModelIndex& row, const class QMimeData& data, bool drop)>;
    void setDropHandler(DropHandler accepts);

Q_SIGNALS:
    void opened(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions actions) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    // The row whose action button is at `point`, if it has one there.
    QModelIndex actionAt(const QPoint& point) const;

    ListRowDelegate::Style m_style;
    std::function<void(const QModelIndex&)> m_action;
    std::function<void(const QModelIndex&)> m_keyAction;
    bool m_fitToRows = false;
    QString m_emptyText;
    QString m_noMatchText;
    bool m_searching = false;
    std::function<void(QMenu&, const Rows&)> m_fillMenu;
    std::function<void(const Rows&)> m_deleteKey;
    DropHandler m_drop;
    Qt::KeyboardModifiers m_pressModifiers;
    QPersistentModelIndex m_buttonPressed; // the row whose button the left button went down on
    QElapsedTimer m_acted;                 // since a click on a row's button last acted
};
