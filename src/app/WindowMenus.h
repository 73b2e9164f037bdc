#pragma once

#include <QPointer>

#include <memory>

class EditorHubView;
class LibraryHistory;
class MainWindow;
class PackListView;

// The tabs' root screens that the menus act on, set by their builders when the tab is first shown.
struct RootScreens {
    QPointer<PackListView> bundles;
    QPointer<EditorHubView> editor;
};

// The menu bar: the window's actions, each with its shortcut, so that everything the tabs offer
// can be reached from the keyboard too.
void addWindowMenus(MainWindow& window, LibraryHistory& history, std::shared_ptr<const RootScreens> screens);
