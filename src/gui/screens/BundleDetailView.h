#pragma once

#include "ExportFile.h"

#include <QWidget>

class BridgeSender;
class PackLibrary;
class PackListModel;
class QLabel;
class QLineEdit;
class QPushButton;
class RowListView;

// The themes of one bundle, with a search field; each opens its detail, each can leave the bundle
// ("移出"). The whole bundle can be exported to a file.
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

private:
    PackLibrary& m_lib;
    BridgeSender& m_sender;
    QString m_folderID;
    QString m_folderName;
    PackListModel* m_model;
    RowListView* m_list;
    QLineEdit* m_search;
    QPushButton* m_export;
    QLabel* m_exportResult;
    ExportFile::Chooser m_chooseExport;
};
