#pragma once

#include <QWidget>

class LANServer;
class ElidedLabel;
class QLabel;
class QPushButton;

// The LAN tab: switches the upload server on and off and shows where a browser should go.
class LANImportView : public QWidget {
    Q_OBJECT

public:
    explicit LANImportView(LANServer& lan, QWidget* parent = nullptr);

private:
    void toggle();
    void redraw();

    LANServer& m_lan;
    QLabel* m_address;
    QPushButton* m_button;
    QWidget* m_status;
    QLabel* m_count;
    ElidedLabel* m_outcome;
    QLabel* m_failure;
};
