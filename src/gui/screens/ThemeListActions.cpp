/*
 * Connects theme lists and bundle lists to the library: a context menu and delete key for selected
 * themes, and drops of dragged themes or theme files. Menu, key and drop handlers all end in calls
 * on PackLibrary, with rows turned into ids or places by the model first. Both drop handlers share
 * takeDrop, which also answers while a drag is still hovering. The handlers keep references to the
 * library and a pointer to the model, so both must outlive the list they are attached to.
 */
#include "ThemeListActions.h"

#include "kit/RowListView.h"
#include "library/FileImportQueue.h"
#include "library/PackLibrary.h"
#include "library/PackListModel.h"

#include <QMenu>
#include <QMimeData>

using namespace Qt::StringLiterals;

namespace {

void moveRows(PackLibrary& lib, PackListModel* model, const RowListView::Rows& rows,
              const std::optional<QString>& folderID)
{
    lib.assignMany(model->ids(rows), folderID);
}

// Dragged themes go to `folderID`; dragged theme files are imported there.
bool takeDrop(PackLibrary& lib, const QMimeData& data, bool drop, const std::optional<QString>& folderID)
{
    // The library's own format is tested first, so data carrying it is never looked at as files.
    if (data.hasFormat(PackListModel::mimeType)) {
        QStringList ids = PackListModel::idsFrom(data);
        // Themes dropped where they already are do not move.
        ids.removeIf([&lib, &folderID](const QString& id) { return lib.folderOf(id) == folderID; });
        // With `drop` false this only answers whether a drop would be accepted. Three themes
        // dragged onto a bundle that already holds one of them leave two ids to move; if it holds
        // all three, the drop is refused.
        if (drop && !ids.isEmpty())
            lib.assignMany(ids, folderID);
        return !ids.isEmpty();
    }
    const QStringList files = FileImportQueue::themeFiles(data);
    // The queue gets the library as its parent, so it lives on after this function returns.
    if (drop && !files.isEmpty())
        (new FileImportQueue(lib, files, folderID, &lib))->start();
    return !files.isEmpty();
}

} // namespace

namespace ThemeListActions {

void attach(RowListView* list, PackListModel* model, PackLibrary& lib, DeleteKey key)
{
    const auto remove = [&lib, model](const RowListView::Rows& rows) {
        lib.removePacks(model->places(rows));
    };
    list->setMultiSelection(
        [&lib, model, remove](QMenu& menu, const RowListView::Rows& rows) {
            QMenu* move = menu.addMenu(u"移到主题包…"_s);
            for (const Folder& folder : lib.folders()) {
                // A bundle's name is text, not a label with a shortcut letter.
                QString label = folder.name;
                // "A&B" becomes "A&&B", which the menu draws as "A&B".
                label.replace(u'&', u"&&"_s);
                // The rows and the id are captured by value, because the loop variable is gone
                // when the action fires. The menu as context ends the connection along with the
                // menu.
                move->addAction(label, &menu,
                                [&lib, model, rows, id = folder.id] { moveRows(lib, model, rows, id); });
            }
            move->setEnabled(!lib.folders().isEmpty());
            QAction* out = menu.addAction(u"移出"_s, &menu,
                                          [&lib, model, rows] { moveRows(lib, model, rows, std::nullopt); });
            const QStringList ids = model->ids(rows);
            // One selected theme that sits in a bundle is enough to enable this, even if the
            // others are in none.
            out->setEnabled(std::any_of(ids.cbegin(), ids.cend(),
                                        [&lib](const QString& id) { return lib.folderOf(id).has_value(); }));
            menu.addSeparator();
            menu.addAction(rows.size() == 1 ? u"删除"_s : u"删除 %1 个主题"_s.arg(rows.size()), &menu,
                           [remove, rows] { remove(rows); });
        },
        [&lib, model, remove, key](const RowListView::Rows& rows) {
            // Removes deletes the themes from the library; otherwise the key only takes them out
            // of their bundle.
            if (key == DeleteKey::Removes)
                remove(rows);
            else
                moveRows(lib, model, rows, std::nullopt);
        });
}

void acceptDropsOnBundles(RowListView* bundles, PackLibrary& lib, int folderIdRole)
{
    bundles->setDropHandler([&lib, folderIdRole](const QModelIndex& row, const QMimeData& data, bool drop) {
        if (data.hasFormat(PackListModel::mimeType) && !row.isValid())
            return false; // themes go onto a bundle, not between them
        // Only files get here without a valid row; they are imported into no bundle.
        const std::optional<QString> folderID =
            row.isValid() ? std::optional(row.data(folderIdRole).toString()) : std::nullopt;
        return takeDrop(lib, data, drop, folderID);
    });
}

void acceptDropsOnThemes(RowListView* themes, PackLibrary& lib, const std::optional<QString>& folderID)
{
    // The folder id is copied into the handler, since the reference passed in may not last as long
    // as the list.
    themes->setDropHandler([&lib, folderID](const QModelIndex&, const QMimeData& data, bool drop) {
        return takeDrop(lib, data, drop, folderID);
    });
}

} // namespace ThemeListActions
