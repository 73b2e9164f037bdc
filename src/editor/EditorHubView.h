#pragma once

#include <QWidget>

class PackEditorView;
class PackLibrary;
class PackListModel;
class RowListView;

// The editing tab: start a new theme, or open any theme of the library in the editor.
class EditorHubView : public QWidget {
    Q_OBJECT

public:
    explicit EditorHubView(PackLibrary& lib, QWidget* parent = nullptr);

    // Opens the editor sheet: for a new theme, or for the theme in `row` of the list.
    PackEditorView* openNew();
    PackEditorView* openRow(int row);

    RowListView* list() const { return m_list; }

private:
    PackEditorView* open(PackEditorView* editor);

    PackLibrary& m_lib;
    PackListModel* m_model;
    RowListView* m_list;
};
