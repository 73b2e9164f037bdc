#pragma once

#include "gui/kit/SheetDialog.h"

class ListSection;
class PackLibrary;
class QLabel;
class QPushButton;

// "查找重复…": the groups of themes with the same content, and a button that removes every
// copy but the first of each, in one step. Follows the library while open.
class DuplicatesView : public SheetDialog {
    Q_OBJECT

public:
    DuplicatesView(PackLibrary& lib, QWidget* parent);

    void removeExtras();

    // Rows beyond this many groups are summed up in a line, not shown one by one.
    static constexpr qsizetype shownGroups = 200;

private:
    void redraw();

    PackLibrary& m_lib;
    QLabel* m_summary;
    ListSection* m_groups;
    QPushButton* m_remove;
};
