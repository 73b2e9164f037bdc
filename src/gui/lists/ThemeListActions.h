#pragma once

#include <QString>

#include <optional>

class PackLibrary;
class PackListModel;
class QWidget;
class RowListView;

// What every list of themes offers on several chosen at once: "移到主题包…", "移出" and "删除"
// in the context menu and in a bar that shows while two or more are chosen, the Delete key, and
// dragging them onto a bundle.
namespace ThemeListActions {

enum class DeleteKey {
    Removes,  // the themes go from the library
    TakesOut, // the themes leave their bundle, as the row's own action does there
};

// Returns the bar, for the screen to place above the list.
QWidget* attach(RowListView* list, PackListModel* model, PackLibrary& lib,
                DeleteKey key = DeleteKey::Removes);

// Drops on a list of bundles: themes onto a bundle go into it; theme files onto a bundle are
// imported into it, and elsewhere on the list into none.
void acceptDropsOnBundles(RowListView* bundles, PackLibrary& lib, int folderIdRole);

// Drops on a list of themes in `folderID`, or in none: themes dragged there go into it; theme
// files are imported into it.
void acceptDropsOnThemes(RowListView* themes, PackLibrary& lib, const std::optional<QString>& folderID);

} // namespace ThemeListActions
