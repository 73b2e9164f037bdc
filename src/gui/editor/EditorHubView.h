#pragma once

#include <QWidget>

class PackEditorView;
class PackLibrary;
class PackListModel;
class QLineEdit;
class RowListView;

// The editing tab: start a new theme, or find any theme of the library and open it in the editor.
class EditorHubView : public QWidget {
    Q_OBJECT

public:
    explicit EditorHubView(PackLibrary& lib, QWidget* parent = nullptr);

    // Opens the editor sheet: for a new theme, or for the theme in `row` of the list.
    PackEditorView* openNew();
    PackEditorView* openRow(int row);

    RowListView* list() const { return m_list; }
    QLineEdit* searchField() const { return m_search; }

private:
    PackEditorView* open(PackEditorView* editor);

    PackLibrary& m_lib;
    PackListModel* m_model;
    RowListView* m_list;
    QLineEdit* m_search;
};
