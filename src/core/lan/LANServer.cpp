#include "LANServer.h"

#include "LanWorker.h"
#include "LocalAddress.h"
#include "UploadSink.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

LANServer::LANServer(quint16 port, const QHostAddress& address, LanLimits limits, QObject* parent)
    : QObject(parent)
    , m_port(port)
    , m_address(address)
    , m_localIP(localIPv4())
{
    m_thread.setObjectName(u"com.lumora.lan"_s);
    m_worker = new LanWorker(*this, limits, [this](int generation, const QString& failure) {
        QMetaObject::invokeMethod(this, [this, generation, failure] { listened(generation, failure); },
                                  Qt::QueuedConnection);
    });
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
}

LANServer::~LANServer()
{
    // A connection may be waiting for this thread to import; serve it rather than deadlock.
    m_closing = true;
    m_thread.quit();
    while (!m_thread.wait(10))
        QCoreApplication::processEvents();
}

void LANServer::start()
{
    if (m_running)
        return;
    const int generation = ++m_generation;
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, address = m_address, port = m_port, generation] {
        worker->listen(address, port, generation);
    });
}

void LANServer::stop()
{
    ++m_generation;
    QMetaObject::invokeMethod(m_worker, &LanWorker::close);
    setRunning(false);
}

void LANServer::listened(int generation, const QString& failure)
{
    if (generation != m_generation)
        return;
    setFailure(failure);
    if (failure.isEmpty()) {
        setRunning(true);
    } else {
        setRunning(false);
        setLastUpload(failure);
    }
}

UploadOutcome LANServer::importUpload(const UploadRequest& request)
{
    if (m_closing)
        return UploadOutcome::Invalid;
    UploadOutcome outcome = UploadOutcome::Invalid;
    QMetaObject::invokeMethod(
        this, [this, &request, &outcome] { outcome = importOnMainThread(request); },
        Qt::BlockingQueuedConnection);
    return outcome;
}

UploadOutcome LANServer::importOnMainThread(const UploadRequest& request)
{
    if (request.kind == UploadRequest::Kind::TooMany)
        return UploadOutcome::TooMany;
    if (request.kind == UploadRequest::Kind::Invalid || !m_sink)
        return UploadOutcome::Invalid;
    return m_sink->importUpload(request);
}

void LANServer::recordUpload(UploadOutcome outcome, const QString& name)
{
    QMetaObject::invokeMethod(
        this,
        [this, outcome, name] {
            ++m_uploadedCount;
            Q_EMIT uploadedCountChanged(m_uploadedCount);
            setLastUpload(UploadText::outcome(outcome, name));
            Q_EMIT uploadHandled(outcome == UploadOutcome::Imported, m_lastUpload);
        },
        Qt::QueuedConnection);
}

void LANServer::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    Q_EMIT runningChanged(m_running);
}

void LANServer::setLastUpload(const QString& text)
{
    m_lastUpload = text;
    Q_EMIT lastUploadChanged(m_lastUpload);
}

void LANServer::setFailure(const QString& failure)
{
    if (m_failure == failure)
        return;
    m_failure = failure;
    Q_EMIT failureChanged(m_failure);
}
