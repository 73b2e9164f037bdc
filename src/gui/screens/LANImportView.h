#pragma once

#include <QWidget>

class LANServer;
class ElidedLabel;
class QLabel;
class QVBoxLayout;
class QPushButton;

// The LAN tab: switches the upload server on and off and shows where a browser should go.
class LANImportView : public QWidget {
    Q_OBJECT

public:
    explicit LANImportView(LANServer& lan, QWidget* parent = nullptr);

    QString address() const;
    // The QR code of the address, shown beside it while the server runs.
    QLabel* qrCode() const { return m_qr; }

private:
    QVBoxLayout* addressBlock(QWidget* content);
    QWidget* statusBlock(QWidget* content);
    QWidget* helpBox(QWidget* content);
    QWidget* devicesBlock(QWidget* content);
    void toggle();
    void redraw();
    // One row for each device that sent uploads, with what it sent and a button that takes it back.
    void redrawDevices();

    LANServer& m_lan;
    QLabel* m_address;
    QLabel* m_qr;
    QLabel* m_qrHint;
    QPushButton* m_button;
    QWidget* m_status;
    QLabel* m_count;
    ElidedLabel* m_outcome;
    QLabel* m_failure;
    QWidget* m_devices;
    QVBoxLayout* m_deviceRows;
};
