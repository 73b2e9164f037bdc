#pragma once

#include "LanLimits.h"
#include "UploadSink.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <atomic>

class LanWorker;
class PackLibrary;

// The upload server for browsers on the same network. Its published fields live on the main
// thread; the listener and every connection run on one thread of their own, "com.lumora.lan".
class LANServer : public QObject, private UploadSink {
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(quint16 port READ port CONSTANT)
    Q_PROPERTY(int uploadedCount READ uploadedCount NOTIFY uploadedCountChanged)
    Q_PROPERTY(QString lastUpload READ lastUpload NOTIFY lastUploadChanged)
    Q_PROPERTY(QString localIP READ localIP CONSTANT)

public:
    static constexpr quint16 defaultPort = 8899;

    explicit LANServer(quint16 port = defaultPort, const QHostAddress& address = QHostAddress::Any,
                       LanLimits limits = {}, QObject* parent = nullptr);
    ~LANServer() override;

    // The process-wide server on port 8899, every interface; made on first use, not listening.
    static LANServer& shared();

    bool running() const { return m_running; }
    quint16 port() const { return m_port; }
    int uploadedCount() const { return m_uploadedCount; }
    const QString& lastUpload() const { return m_lastUpload; }
    const QString& localIP() const { return m_localIP; }

    // Where uploads go; held weakly. Main thread.
    void setLibrary(PackLibrary* library);
    PackLibrary* library() const;

    // Main thread. `running` turns true once the listener is ready.
    void start();
    void stop();

Q_SIGNALS:
    void runningChanged(bool running);
    void uploadedCountChanged(int count);
    void lastUploadChanged(const QString& text);
    // One per handled upload, after the counters changed.
    void uploadHandled(bool imported, const QString& text);

private:
    UploadOutcome importUpload(const UploadRequest& request) override;
    void recordUpload(UploadOutcome outcome, const QString& name) override;
    void listened(int generation, const QString& failure);
    UploadOutcome importOnMainThread(const UploadRequest& request);
    void setRunning(bool running);
    void setLastUpload(const QString& text);

    quint16 m_port;
    QHostAddress m_address;
    QString m_localIP;
    bool m_running = false;
    int m_uploadedCount = 0;
    QString m_lastUpload;
    QPointer<PackLibrary> m_library;

    QThread m_thread;
    LanWorker* m_worker;
    int m_generation = 0; // tells a late answer from an earlier start apart
    std::atomic<bool> m_closing = false;
};
