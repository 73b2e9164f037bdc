#pragma once

#include <QWidget>

class PackLibrary;
class PackListModel;
class RowListView;

// The themes of one bundle; each opens its detail, each can leave the bundle ("移出").
class BundleDetailView : public QWidget {
    Q_OBJECT

public:
    BundleDetailView(PackLibrary& lib, QString folderID, QString folderName, QWidget* parent = nullptr);

    RowListView* list() const { return m_list; }

private:
    PackLibrary& m_lib;
    QString m_folderID;
    PackListModel* m_model;
    RowListView* m_list;
};
