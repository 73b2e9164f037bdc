#pragma once

class LibraryHistory;
class MainWindow;

// The menu bar: the window's actions, each with its shortcut, so that everything the tabs offer
// can be reached from the keyboard too.
void addWindowMenus(MainWindow& window, LibraryHistory& history);
