/*
 * Wires what can be done to several themes at once into a list: menu entries, the Delete key, a
 * bar of buttons and drops. Menu, key and bar end in moveRows() or removeRows(), which translate
 * rows for the library and show a refusal over the list. Drops go through takeDrop(), which both
 * answers whether a drag has anything to offer and carries it out. The callbacks keep the library
 * by reference and the list and model by pointer, so these must live as long as the callbacks can
 * run.
 */
#include "ThemeListActions.h"

#include "core/library/FileImportQueue.h"
#include "core/library/PackLibrary.h"
#include "core/library/PackListModel.h"
#include "gui/kit/MenuText.h"
#include "gui/kit/RowListView.h"
#include "gui/kit/SaveFailure.h"

#include "gui/kit/Symbols.h"
#include "gui/kit/TextLabel.h"
#include "gui/kit/UiColours.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

void moveRows(QWidget* list, PackLibrary& lib, PackListModel* model, const RowListView::Rows& rows,
              const std::optional<QString>& folderID)
{
    // One library call covers all the rows, so a single outcome is shown however many are chosen.
    // Without a folder id the themes leave their bundle.
    showSaveFailure(list, lib.assignMany(model->ids(rows), folderID));
}

void removeRows(QWidget* list, PackLibrary& lib, PackListModel* model, const RowListView::Rows& rows)
{
    showSaveFailure(list, lib.removePacks(model->places(rows)));
}

// Dragged themes go to `folderID`; dragged theme files are imported there.
bool takeDrop(QWidget* list, PackLibrary& lib, const QMimeData& data, bool drop,
              const std::optional<QString>& folderID)
{
    // With `drop` false nothing changes, and the result only says whether there is something to
    // take. Data that carries themes is never looked at for files.
    if (data.hasFormat(PackListModel::mimeType)) {
        QStringList ids = PackListModel::idsFrom(data);
        // Themes dropped where they already are do not move.
        ids.removeIf([&lib, &folderID](const QString& id) { return lib.folderOf(id) == folderID; });
        // Of two dragged themes, one already in the folder, only the other is assigned. If both
        // are there, nothing is done and the result is false.
        if (drop && !ids.isEmpty())
            showSaveFailure(list, lib.assignMany(ids, folderID));
        return !ids.isEmpty();
    }
    const QStringList files = FileImportQueue::themeFiles(data);
    // The queue is started and not waited on here: true means that there were files to take, not
    // that their import succeeded.
    if (drop && !files.isEmpty())
        (new FileImportQueue(lib, files, folderID, &lib))->start();
    return !files.isEmpty();
}

// One entry for each bundle.
void addBundles(QWidget* list, QMenu& menu, PackLibrary& lib, PackListModel* model,
                const RowListView::Rows& rows)
{
    for (const Folder& folder : lib.folders()) {
        // The id is copied, since the folder belongs to the library's list, which may change
        // before the entry is chosen. The menu is the context of the action, so the callback goes
        // when the menu does.
        menu.addAction(menuText(folder.name), &menu,
                       [list, &lib, model, rows, id = folder.id] { moveRows(list, lib, model, rows, id); });
    }
}

void addMoveMenu(QWidget* list, QMenu& menu, PackLibrary& lib, PackListModel* model,
                 const RowListView::Rows& rows)
{
    QMenu* move = menu.addMenu(u"移到主题包…"_s);
    addBundles(list, *move, lib, model, rows);
    // Without bundles the submenu would open empty.
    move->setEnabled(!lib.folders().isEmpty());
}

void addTakeOut(QWidget* list, QMenu& menu, PackLibrary& lib, PackListModel* model,
                const RowListView::Rows& rows)
{
    QAction* out = menu.addAction(
        u"移出"_s, &menu, [list, &lib, model, rows] { moveRows(list, lib, model, rows, std::nullopt); });
    // The model is asked by row number, so the indexes are reduced to numbers first.
    QList<int> numbers;
    for (const QModelIndex& row : rows)
        numbers.append(row.row());
    out->setEnabled(model->anyInABundle(numbers));
}

void addRemove(QWidget* list, QMenu& menu, PackLibrary& lib, PackListModel* model,
               const RowListView::Rows& rows)
{
    // One row reads "删除", three read "删除 3 个主题".
    menu.addAction(rows.size() == 1 ? u"删除"_s : u"删除 %1 个主题"_s.arg(rows.size()), &menu,
                   [list, &lib, model, rows] { removeRows(list, lib, model, rows); });
}

} // namespace

namespace ThemeListActions {

QWidget* attach(RowListView* list, PackListModel* model, PackLibrary& lib, DeleteKey key)
{
    // The first callback fills the menu for the rows it is given; the second acts on its rows at
    // once.
    list->setMultiSelection(
        [list, &lib, model](QMenu& menu, const RowListView::Rows& rows) {
            addMoveMenu(list, menu, lib, model, rows);
            addTakeOut(list, menu, lib, model, rows);
            menu.addSeparator();
            addRemove(list, menu, lib, model, rows);
        },
        [list, &lib, model, key](const RowListView::Rows& rows) {
            if (key == DeleteKey::Removes)
                removeRows(list, lib, model, rows);
            else
                moveRows(list, lib, model, rows, std::nullopt);
        });

    // The same, in sight while several are chosen.
    // The count on a line of its own, so that the buttons fit the narrowest column. The bar keeps
    // its place while nothing is chosen, so that the rows do not move under the pointer between
    // one click and the next.
    auto* bar = new QWidget;
    // The bar is made without a parent; the layout the caller puts it in adopts it.
    bar->setObjectName(u"selectionBar"_s);
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel* count = textLabel({}, u"subheadlineSecondary"_s, bar);
    count->setContentsMargins(16, 0, 0, 0); // under the list's header
    column->addWidget(count);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    // These buttons are not checkable, so one tint serves both the checked and the unchecked state
    // of the icon.
    const auto button = [bar, row](QStringView symbol, const QString& text, const QColor& tint) {
        auto* b = new QPushButton(Symbols::tinted(symbol, tint, tint), text, bar);
        b->setObjectName(u"rowButton"_s);
        row->addWidget(b);
        return b;
    };
    QPushButton* move = button(u"folder", u"移到主题包…"_s, UiColours::purple);
    move->setMenu(new QMenu(move));
    // The entries are made anew at each opening, so that they match the bundles of that moment and
    // carry the rows chosen then.
    QObject::connect(move->menu(), &QMenu::aboutToShow, move, [&lib, model, list, move] {
        move->menu()->clear();
        addBundles(list, *move->menu(), lib, model, list->chosenRows());
    });
    QPushButton* out = button(u"xmark", u"移出"_s, UiColours::purple);
    // The rows are read at the click, not when the bar is built, so the button acts on the current
    // choice.
    QObject::connect(out, &QPushButton::clicked, list,
                     [&lib, model, list] { moveRows(list, lib, model, list->chosenRows(), std::nullopt); });
    QPushButton* remove = button(u"trash", u"删除"_s, UiColours::red);
    QObject::connect(remove, &QPushButton::clicked, list,
                     [&lib, model, list] { removeRows(list, lib, model, list->chosenRows()); });
    row->addStretch(1);
    for (QPushButton* kept : {move, out, remove}) {
        // Without this the layout would give up the space of the hidden buttons, and the bar would
        // shrink to the line with the count.
        QSizePolicy policy = kept->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        kept->setSizePolicy(policy);
    }
    const auto follow = [&lib, model, list, bar, count, move, out, remove] {
        const QList<int> rows = list->chosenRowNumbers();
        // With one row chosen the bar shows only the hint; from two on it shows the count and the
        // buttons.
        const bool several = rows.size() > 1;
        bar->setVisible(model->rowCount() > 1); // changes with the rows, never with a click
        for (QPushButton* shown : {move, out, remove})
            shown->setVisible(several);
        count->setText(several ? u"已选择 %1 个主题"_s.arg(rows.size()) : u"Ctrl 或 Shift 点按可多选"_s);
        move->setEnabled(!lib.folders().isEmpty());
        out->setEnabled(model->anyInABundle(rows));
    };
    // setModel() creates the selection model, so the list must have its model before attach() is
    // called. A model set later would leave this connection on the old selection.
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, bar, follow);
    // A reset clears the selection without selectionChanged, and it may change the number of rows,
    // so it needs a connection of its own.
    QObject::connect(model, &QAbstractItemModel::modelReset, bar, follow);
    // Neither signal has fired yet, so the first state is set by hand.
    follow();
    return bar;
}

void acceptDropsOnBundles(RowListView* bundles, PackLibrary& lib, int folderIdRole)
{
    bundles->setDropHandler(
        [bundles, &lib, folderIdRole](const QModelIndex& row, const QMimeData& data, bool drop) {
            if (data.hasFormat(PackListModel::mimeType) && !row.isValid())
                return false; // themes go onto a bundle, not between them
            // Past the check above, a missing row can only come with data that holds no themes,
            // such as files, which then go into no bundle.
            const std::optional<QString> folderID =
                row.isValid() ? std::optional(row.data(folderIdRole).toString()) : std::nullopt;
            return takeDrop(bundles, lib, data, drop, folderID);
        });
}

void acceptDropsOnThemes(RowListView* themes, PackLibrary& lib, const std::optional<QString>& folderID)
{
    // The row under the pointer plays no part, as the whole list stands for one folder. The id is
    // captured by copy, because the handler outlives this call and the caller's reference may not.
    themes->setDropHandler([themes, &lib, folderID](const QModelIndex&, const QMimeData& data, bool drop) {
        return takeDrop(themes, lib, data, drop, folderID);
    });
}

} // namespace ThemeListActions
