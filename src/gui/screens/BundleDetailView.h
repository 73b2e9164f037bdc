#pragma once

#include "ExportFile.h"
#include "SimpleImportView.h"

#include <QWidget>

class BridgeSender;
class ElidedLabel;
class PackLibrary;
class PackListModel;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class RowListView;

// The themes of one bundle, with a search field; each opens its detail, each can leave the bundle
// ("移出"). The whole bundle can be exported to a file, renamed, and filled from files.
class BundleDetailView : public QWidget {
    Q_OBJECT

public:
    BundleDetailView(PackLibrary& lib, BridgeSender& sender, QString folderID, QString folderName,
                     QWidget* parent = nullptr);

    RowListView* list() const { return m_list; }
    QLineEdit* searchField() const { return m_search; }

    // "导出主题包…": the bundle's themes, signed, in list order, as a .themepackbundle file.
    void exportBundle();
    void setExportChooser(ExportFile::Chooser choose) { m_chooseExport = std::move(choose); }
    QString exportResult() const;

    // "导入到此主题包…": the import sheet, putting what it imports in this bundle.
    SimpleImportView* openImporter();
    void setFilePicker(SimpleImportView::FilePicker pick) { m_pick = std::move(pick); }
    // "重命名…": a sheet with the name to change.
    class SheetDialog* openRename();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildList();
    void buildButtonRow();
    void arrangeButtons();
    void followName();

    PackLibrary& m_lib;
    BridgeSender& m_sender;
    QString m_folderID;
    QString m_folderName;
    PackListModel* m_model;
    RowListView* m_list;
    QLineEdit* m_search;
    ElidedLabel* m_header;
    QBoxLayout* m_buttonRow;
    QPushButton* m_export;
    SimpleImportView::FilePicker m_pick;
    QLabel* m_exportResult;
    ExportFile::Chooser m_chooseExport;
};
