#pragma once

#include <QWidget>

class PackEditorView;
class PackLibrary;
class PackListModel;
class QListView;

// The editing tab: start a new theme, or open any theme of the library in the editor.
class EditorHubView : public QWidget {
    Q_OBJECT

public:
    explicit EditorHubView(PackLibrary& lib, QWidget* parent = nullptr);

    // Opens the editor sheet: for a new theme, or for the theme in `row` of the list.
    PackEditorView* openNew();
    PackEditorView* openRow(int row);

    QListView* list() const { return m_list; }

private:
    PackEditorView* open(PackEditorView* editor);

    PackLibrary& m_lib;
    PackListModel* m_model;
    QListView* m_list;
};
