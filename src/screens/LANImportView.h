#pragma once

#include <QWidget>

class LANServer;
class PackLibrary;
class ElidedLabel;
class QLabel;
class QPushButton;

// The LAN tab: switches the upload server on and off and shows where a browser should go.
class LANImportView : public QWidget {
    Q_OBJECT

public:
    LANImportView(LANServer& lan, PackLibrary& lib, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void toggle();
    void redraw();

    LANServer& m_lan;
    PackLibrary& m_lib;
    QLabel* m_address;
    QPushButton* m_button;
    QWidget* m_status;
    QLabel* m_count;
    ElidedLabel* m_outcome;
    QLabel* m_failure;
};
