/*
 * Runs the upload server from the main thread while its sockets live on a thread of their own.
 * start and stop post work to the worker, which reports back through listened. Uploads go the
 * other way: importUpload queues them, importPending drains the queue on the main thread, checks
 * each device's share, hands the rest to the sink and posts every reply back. The threads meet in
 * posted calls and in the locked m_pending.
 */
#include "LANServer.h"
#include "core/base/ThreadHandover.h"

#include "LANWorker.h"
#include "LocalAddress.h"
#include "UploadSink.h"

#include <QPointer>

using namespace Qt::StringLiterals;

LANServer::LANServer(quint16 port, const QHostAddress& address, LANLimits limits, QObject* parent)
    : QObject(parent)
    , m_port(port)
    , m_address(address)
    , m_localIP(localIPv4())
{
    m_thread.setObjectName(u"com.lumora.lan"_s);
    // The worker calls this on its own thread, so the result is posted to the main thread before
    // listened touches any field.
    m_worker = new LANWorker(*this, limits, [this](int generation, const QString& failure, quint16 bound) {
        ThreadHandover::post(this,
                             [this, generation, failure, bound] { listened(generation, failure, bound); });
    });
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
}

LANServer::~LANServer()
{
    // Uploads still waiting are neither imported nor answered: their peers see no "ok".
    m_thread.quit();
    // The worker holds a reference to this object as its relay, so its thread must have ended
    // before the members go.
    m_thread.wait();
}

void LANServer::start()
{
    if (m_running)
        return;
    // A device's share is for one run of the server.
    if (!m_shares.devices().isEmpty()) {
        m_shares.clear();
        Q_EMIT devicesChanged();
    }
    // m_running stays false until the worker answers, so a second start can get here: the first
    // answer then carries 1 while m_generation is 2, and listened drops it.
    const int generation = ++m_generation;
    ThreadHandover::post(m_worker, [worker = m_worker, address = m_address, port = m_port, generation] {
        worker->listen(address, port, generation);
    });
}

void LANServer::stop()
{
    // Outdates a listen still under way, whose late success would otherwise set running to true
    // after the stop.
    ++m_generation;
    ThreadHandover::post(m_worker, [worker = m_worker] { worker->close(); });
    setRunning(false);
}

void LANServer::listened(int generation, const QString& failure, quint16 bound)
{
    if (generation != m_generation)
        return;
    setFailure(failure);
    if (failure.isEmpty()) {
        // Port 0 asks the system for a free one: the one bound is kept for later starts.
        m_port = bound;
        // The port property has runningChanged as its notify signal, so m_port must hold the bound
        // port before this emits.
        setRunning(true);
    } else {
        setRunning(false);
        setLastUpload(failure);
    }
}

void LANServer::importUpload(UploadRequest request, Reply reply)
{
    bool first = false;
    {
        const QMutexLocker lock(&m_pendingLock);
        // Only the upload that finds the queue empty posts an import: of three arriving before it
        // runs, the first posts and all three go in one batch.
        first = m_pending.isEmpty();
        m_pending.append({std::move(request), std::move(reply)});
    }
    // One import for everything that arrives until it runs: uploads that come in while a save
    // is under way share the next one.
    if (first)
        ThreadHandover::post(this, [this] { importPending(); });
}

void LANServer::importPending()
{
    QList<PendingUpload> batch;
    {
        const QMutexLocker lock(&m_pendingLock);
        batch.swap(m_pending);
    }
    // A device past its share is answered at once; the others are imported together, their
    // shares counted as if each before it had come in.
    QList<PendingUpload> admitted;
    // Judged on a copy, since m_shares itself is charged only for uploads that end as imported.
    DeviceShares ahead = m_shares;
    for (PendingUpload& pending : batch) {
        const UploadRequest& request = pending.request;
        if (const std::optional<QString> why = ahead.refusal(request.device, int(request.packs.size()))) {
            count(UploadOutcome::ShareUsed, request.name, *why);
            ThreadHandover::post(
                m_worker, [reply = pending.reply, why = *why] { reply(UploadOutcome::ShareUsed, why); });
            continue;
        }
        // The ids do not exist yet, so blank ones stand in, one per pack: after an upload of 2
        // packs, the device's next one here is judged with 2 more recorded. Must precede the move
        // below, as request refers into pending.
        ahead.record(request.device, QStringList(request.packs.size()));
        admitted.append(std::move(pending));
    }
    if (admitted.isEmpty())
        return;
    // Each peer hears only once its upload is on disk.
    const auto answer = [server = QPointer(this), admitted](const QList<UploadSink::Imported>& imported) {
        if (!server)
            return; // the connections went with it
        bool shared = false;
        for (qsizetype i = 0; i < admitted.size(); ++i) {
            // Past the end of the list this gives a default Imported, so the empty list passed
            // when there is no sink still answers each peer.
            const UploadSink::Imported result = imported.value(i);
            const UploadRequest& request = admitted.at(i).request;
            if (result.outcome == UploadOutcome::Imported) {
                server->m_shares.record(request.device, result.ids);
                shared = true;
            }
            server->count(result.outcome, request.name);
            ThreadHandover::post(server->m_worker, [reply = admitted.at(i).reply, outcome = result.outcome] {
                reply(outcome, {});
            });
        }
        if (shared)
            Q_EMIT server->devicesChanged();
    };
    if (!m_sink)
        return answer({});
    QList<UploadRequest> imports;
    imports.reserve(admitted.size());
    for (const PendingUpload& pending : std::as_const(admitted))
        imports.append(pending.request);
    m_sink->importUploads(imports, answer);
}

Outcome LANServer::takeBack(const QString& device)
{
    if (!m_sink)
        return Outcome::done();
    const QStringList ids = m_shares.idsOf(device);
    if (ids.isEmpty())
        return Outcome::done();
    Outcome removed = m_sink->takeBack(ids, u"撤回 %1 上传的主题"_s.arg(device));
    if (removed) {
        m_shares.forget(device);
        Q_EMIT devicesChanged();
    }
    return removed;
}

void LANServer::recordUpload(UploadOutcome outcome, const QString& name, const QString& reason)
{
    ThreadHandover::post(this, [this, outcome, name, reason] { count(outcome, name, reason); });
}

void LANServer::count(UploadOutcome outcome, const QString& name, const QString& reason)
{
    ++m_uploadedCount;
    Q_EMIT uploadedCountChanged(m_uploadedCount);
    setLastUpload(UploadText::outcome(outcome, name, reason));
    Q_EMIT uploadHandled(outcome == UploadOutcome::Imported, m_lastUpload);
}

void LANServer::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    Q_EMIT runningChanged(m_running);
}

// Emits even for an unchanged text, since two uploads in a row may read the same.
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
