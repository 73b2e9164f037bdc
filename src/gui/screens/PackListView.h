#pragma once

#include "SimpleImportView.h"

#include <QWidget>

class BridgeSender;
class FolderListModel;
class PackLibrary;
class PackListModel;
class PushGuideView;
class QLineEdit;
class QToolButton;
class RowListView;
class SheetDialog;

// The bundles tab: every bundle with its count, the themes in no bundle, a search over both, and
// the way to import files, make bundles and read the push guide.
class PackListView : public QWidget {
    Q_OBJECT

public:
    PackListView(PackLibrary& lib, BridgeSender& sender, QWidget* parent = nullptr);

    // The "+" menu for the navigation bar: import, new bundle, push guide.
    QToolButton* menuButton() const { return m_menuButton; }
    // Tests choose files without a dialog.
    void setFilePicker(SimpleImportView::FilePicker pick) { m_pick = std::move(pick); }

    SimpleImportView* openImporter();
    SheetDialog* openNewBundle();
    PushGuideView* openPushGuide();
    class DuplicatesView* openDuplicates();

    RowListView* bundles() const { return m_bundles; }
    RowListView* unassigned() const { return m_unassigned; }
    bool showsEmptyState() const;
    // Filters the bundles and the themes in no bundle.
    QLineEdit* searchField() const { return m_search; }

private:
    // The parts of the page, made once by the constructor.
    void buildMenu();
    QWidget* buildEmptyState();
    QWidget* buildBundles();
    QWidget* buildUnassigned();

    void redraw();
    void openFolder(const QModelIndex& index);
    void askToDeleteFolder(const QString& id, const QString& name);
    void openTheme(const QModelIndex& index);

    PackLibrary& m_lib;
    BridgeSender& m_sender;
    SimpleImportView::FilePicker m_pick;
    QString m_bundleName; // kept when the new-bundle sheet is cancelled
    QToolButton* m_menuButton;
    QLineEdit* m_search;
    class QLabel* m_noMatches;
    QWidget* m_loadingNote;
    QWidget* m_empty;
    QWidget* m_filled;
    class QLabel* m_bundlesHeader;
    QWidget* m_unassignedSection;
    FolderListModel* m_folderModel;
    PackListModel* m_unassignedModel;
    RowListView* m_bundles;
    RowListView* m_unassigned;
};
