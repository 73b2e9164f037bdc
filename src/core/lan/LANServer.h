#pragma once

#include "DeviceShares.h"
#include "LANLimits.h"
#include "UploadRelay.h"
#include "core/base/Outcome.h"

#include <QHostAddress>
#include <QMutex>
#include <QObject>
#include <QThread>

class LANWorker;
class UploadSink;

// The upload server for browsers on the same network. Its published fields live on the main
// thread; the listener and every connection run on one thread of their own, "com.lumora.lan".
class LANServer : public QObject, private UploadRelay {
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(quint16 port READ port NOTIFY runningChanged)
    Q_PROPERTY(int uploadedCount READ uploadedCount NOTIFY uploadedCountChanged)
    Q_PROPERTY(QString lastUpload READ lastUpload NOTIFY lastUploadChanged)
    Q_PROPERTY(QString localIP READ localIP CONSTANT)
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)

public:
    static constexpr quint16 defaultPort = 8899;

    explicit LANServer(quint16 port = defaultPort, const QHostAddress& address = QHostAddress::Any,
                       LANLimits limits = {}, QObject* parent = nullptr);
    ~LANServer() override;

    bool running() const { return m_running; }
    // As given; for port 0, the port the system chose once running.
    quint16 port() const { return m_port; }
    int uploadedCount() const { return m_uploadedCount; }
    const QString& lastUpload() const { return m_lastUpload; }
    const QString& localIP() const { return m_localIP; }
    // Why the server is not listening when it should be: the listener could not start, or failed
    // later. Empty once it listens.
    const QString& failure() const { return m_failure; }

    // Where uploads go; none refuses them. Not owned. Main thread.
    void setSink(UploadSink* sink) { m_sink = sink; }

    // The devices that sent uploads since the server last started, with what each brought.
    const QList<DeviceShares::Device>& devices() const { return m_shares.devices(); }
    // Removes every theme that `device` brought and that is still in the library, as one step.
    Outcome takeBack(const QString& device);

    // Main thread. `running` turns true once the listener is ready.
    void start();
    void stop();

Q_SIGNALS:
    void runningChanged(bool running);
    void uploadedCountChanged(int count);
    void lastUploadChanged(const QString& text);
    void failureChanged(const QString& failure);
    // One per handled upload, after the counters changed.
    void uploadHandled(bool imported, const QString& text);
    // A device sent an upload that was imported, or what it sent was taken back.
    void devicesChanged();

private:
    struct PendingUpload {
        UploadRequest request;
        Reply reply;
    };

    void importUpload(UploadRequest request, Reply reply) override;
    void recordUpload(UploadOutcome outcome, const QString& name, const QString& reason = {}) override;
    void listened(int generation, const QString& failure, quint16 bound);
    void importPending();
    void count(UploadOutcome outcome, const QString& name, const QString& reason = {});
    void setRunning(bool running);
    void setLastUpload(const QString& text);
    void setFailure(const QString& failure);

    quint16 m_port;
    QHostAddress m_address;
    QString m_localIP;
    bool m_running = false;
    int m_uploadedCount = 0;
    QString m_lastUpload;
    QString m_failure;
    UploadSink* m_sink = nullptr;
    DeviceShares m_shares;

    QThread m_thread;
    LANWorker* m_worker;
    int m_generation = 0; // tells a late answer from an earlier start apart

    QMutex m_pendingLock; // guards m_pending, filled on the server's thread
    QList<PendingUpload> m_pending;
};
