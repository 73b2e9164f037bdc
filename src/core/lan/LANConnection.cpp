#include "LANConnection.h"

#include "DeviceShares.h"
#include "LANRequest.h"
#include "UploadPage.h"
#include "UploadRelay.h"

#include <QDeadlineTimer>
#include <QPointer>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// After a refusal for the device's share: enough for the reply to be read in most cases.
constexpr qint64 shareUsedDrainLimit = 256 * 1024;

enum class Received { Bytes, Nothing, End, Failed };

// One recv of at most `limit` bytes into `out`.
Received receive(int fd, qint64 limit, QByteArray& out)
{
    out.resize(qsizetype(limit));
    ssize_t n = -1;
    do {
        n = ::recv(fd, out.data(), size_t(limit), 0);
    } while (n < 0 && errno == EINTR);
    out.resize(n > 0 ? qsizetype(n) : 0);
    if (n > 0)
        return Received::Bytes;
    if (n == 0)
        return Received::End;
    return errno == EAGAIN || errno == EWOULDBLOCK ? Received::Nothing : Received::Failed;
}

} // namespace

LANConnection::LANConnection(int fd, UploadRelay& relay, const LANLimits& limits, QStringList ownNames,
                             QString device, std::function<bool(qint64)> takeBytes, QObject* parent)
    : QObject(parent)
    , m_fd(fd)
    , m_relay(relay)
    , m_limits(limits)
    , m_ownNames(std::move(ownNames))
    , m_device(std::move(device))
    , m_takeBytes(std::move(takeBytes))
    , m_readable(fd, QSocketNotifier::Read)
    , m_writable(fd, QSocketNotifier::Write)
{
    m_writable.setEnabled(false);
    m_headTimer.setSingleShot(true);
    m_deadline.setSingleShot(true);
    // A head still short of its blank line when its time is up is decided on what came.
    connect(&m_headTimer, &QTimer::timeout, this,
            [this] { m_head.isEmpty() ? finish() : handle(LANRequest::whenCut(m_head, m_ownNames)); });
    connect(&m_deadline, &QTimer::timeout, this, &LANConnection::finish);
    connect(&m_readable, &QSocketNotifier::activated, this, &LANConnection::onReadable);
    connect(&m_writable, &QSocketNotifier::activated, this, &LANConnection::onWritable);
    m_lastActivity = QDeadlineTimer::current().deadline();
    m_headTimer.start(limits.headMs);
    m_deadline.start(limits.requestMs);
}

LANConnection::~LANConnection()
{
    ::close(m_fd);
}

void LANConnection::onReadable()
{
    m_lastActivity = QDeadlineTimer::current().deadline();
    switch (m_state) {
    case State::Head:
        return readHead();
    case State::Body:
        return readBody();
    case State::Chunks:
        return readChunks();
    case State::Replying:
    case State::Draining:
        return drain();
    case State::Importing:
    case State::Done:
        return;
    }
}

void LANConnection::readHead()
{
    QByteArray more;
    const Received got = receive(m_fd, LANRequest::firstChunkLimit - m_head.size(), more);
    if (got == Received::Nothing)
        return;
    if (got == Received::Failed)
        return finish();
    m_head += more;
    // The peer ended before the blank line, or the head reached its limit: decided on what came.
    if (got == Received::End) {
        m_head.isEmpty() ? finish() : handle(LANRequest::whenCut(m_head, m_ownNames));
        return;
    }
    const LANRequest::Decision decision = LANRequest::read(m_head, m_ownNames);
    if (decision.action == LANRequest::Action::ReadHead)
        return;
    m_head.clear();
    handle(decision);
}

void LANConnection::handle(const LANRequest::Decision& decision)
{
    m_head.clear();
    m_headTimer.stop();
    switch (decision.action) {
    case LANRequest::Action::Close:
    case LANRequest::Action::ReadHead:
        return finish();
    case LANRequest::Action::SendPage:
        return send(LANRequest::reply(uploadPage(), "text/html; charset=utf-8"));
    case LANRequest::Action::SendOk:
        return send(LANRequest::reply("ok", "text/plain"));
    case LANRequest::Action::RefuseForeign:
        return send(LANRequest::foreignReply());
    case LANRequest::Action::Upload:
        if (!fitsShare(decision.body.size()))
            return;
        return upload(decision.body);
    case LANRequest::Action::RefuseTooLarge:
        m_relay.recordUpload(UploadOutcome::TooLarge, UploadRequest().name);
        return send(LANRequest::uploadReply(UploadText::reply(UploadOutcome::TooLarge)));
    case LANRequest::Action::ReadBody:
        if (!fitsShare(decision.body.size() + decision.missing))
            return;
        m_state = State::Body;
        m_body = decision.body;
        m_missing = decision.missing;
        askForBody(decision.continueWanted);
        return readBody();
    case LANRequest::Action::ReadChunks:
        m_state = State::Chunks;
        askForBody(decision.continueWanted);
        m_chunks.take(decision.body);
        return readChunks();
    }
}

bool LANConnection::fitsShare(qint64 bytes)
{
    if (!m_takeBytes || m_takeBytes(bytes))
        return true;
    const QString why = u"这台设备本次已上传的数据超过 %1 MiB，每台设备每次开启服务最多上传 %1 MiB"_s.arg(
        DeviceShares::bytesPerDevice >> 20);
    m_relay.recordUpload(UploadOutcome::ShareUsed, UploadRequest().name, why);
    // A device past its share is not read on for long: reading its body is what it would cost.
    m_drainLimit = shareUsedDrainLimit;
    send(LANRequest::uploadReply(UploadText::reply(UploadOutcome::ShareUsed, why)));
    return false;
}

void LANConnection::askForBody(bool wanted)
{
    if (!wanted || m_continued)
        return;
    m_continued = true;
    // Short enough for any socket buffer; should it not go out, the client sends after its wait.
    const QByteArray reply = LANRequest::continueReply();
    (void)::send(m_fd, reply.constData(), size_t(reply.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void LANConnection::readBody()
{
    QByteArray more;
    const Received got = receive(m_fd, m_missing, more);
    if (got == Received::Nothing)
        return;
    if (got == Received::Bytes) {
        m_body += more;
        m_missing -= more.size();
        if (m_missing == 0)
            upload(m_body);
        return;
    }
    // The peer ended its side, or the connection broke, before the body was complete: the body
    // is handled as it stands, and so normally fails; a reply still goes out where it can.
    upload(m_body);
}

void LANConnection::readChunks()
{
    using State = LANRequest::ChunkedBody::State;
    State state = m_chunks.take({});
    while (state == State::More) {
        QByteArray more;
        const Received got = receive(m_fd, 64 * 1024, more);
        if (got == Received::Nothing)
            break;
        if (got != Received::Bytes) {
            state = State::Broken; // ended before its last chunk
            break;
        }
        state = m_chunks.take(more);
    }
    // Decoded bytes count as they come, so a chunked body cannot pass the share unread.
    if (const qint64 grown = m_chunks.body().size() - m_chunkBytesTaken; grown > 0) {
        if (!fitsShare(grown))
            return;
        m_chunkBytesTaken += grown;
    }
    switch (state) {
    case State::More:
        return;
    case State::Complete:
        return upload(m_chunks.body());
    case State::TooLarge:
        m_relay.recordUpload(UploadOutcome::TooLarge, UploadRequest().name);
        return send(LANRequest::uploadReply(UploadText::reply(UploadOutcome::TooLarge)));
    case State::Broken:
        return upload(QByteArray());
    }
}

void LANConnection::upload(const QByteArray& body)
{
    UploadRequest request = UploadRequest::parse(body);
    request.device = m_device;
    // Only what can be imported goes to the main thread; the rest is answered from here.
    if (request.kind != UploadRequest::Kind::Theme && request.kind != UploadRequest::Kind::Bundle) {
        const UploadOutcome outcome = request.kind == UploadRequest::Kind::TooMany ? UploadOutcome::TooMany
                                      : request.kind == UploadRequest::Kind::OverLimit
                                          ? UploadOutcome::OverLimit
                                          : UploadOutcome::Invalid;
        m_relay.recordUpload(outcome, request.name, request.refusal);
        return send(LANRequest::uploadReply(UploadText::reply(outcome, request.refusal)));
    }
    // The reply waits for the save however long the disk takes; the peer is not read meanwhile.
    m_state = State::Importing;
    m_readable.setEnabled(false);
    m_deadline.stop();
    m_relay.importUpload(std::move(request),
                         [self = QPointer(this)](UploadOutcome outcome, const QString& reason) {
                             if (!self)
                                 return;
                             self->m_readable.setEnabled(true);
                             self->send(LANRequest::uploadReply(UploadText::reply(outcome, reason)));
                         });
}

void LANConnection::send(QByteArray reply)
{
    m_state = State::Replying;
    m_body.clear();
    m_reply = std::move(reply);
    m_sent = 0;
    m_deadline.start(m_limits.requestMs);
    onWritable();
}

void LANConnection::onWritable()
{
    if (m_state != State::Replying)
        return;
    m_lastActivity = QDeadlineTimer::current().deadline();
    while (m_sent < m_reply.size()) {
        const ssize_t n =
            ::send(m_fd, m_reply.constData() + m_sent, size_t(m_reply.size() - m_sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            m_writable.setEnabled(true);
            return;
        }
        if (n <= 0)
            return finish();
        m_sent += n;
    }
    m_writable.setEnabled(false);
    m_reply.clear();
    // The reply is out: say so with a half-close, then read what the peer still sends until it
    // closes, so that closing never meets unread data and resets the connection.
    ::shutdown(m_fd, SHUT_WR);
    m_state = State::Draining;
    drain();
}

void LANConnection::drain()
{
    for (;;) {
        QByteArray ignored;
        const Received got = receive(m_fd, 64 * 1024, ignored);
        m_drained += ignored.size();
        if (got == Received::Failed || m_drained > m_drainLimit)
            return finish();
        if (got == Received::Nothing)
            return;
        if (got == Received::End) {
            if (m_state == State::Draining)
                return finish();
            m_readable.setEnabled(false); // the peer is done; the reply is still going out
            return;
        }
    }
}

void LANConnection::finish()
{
    if (m_state == State::Done)
        return;
    m_state = State::Done;
    m_readable.setEnabled(false);
    m_writable.setEnabled(false);
    m_headTimer.stop();
    m_deadline.stop();
    Q_EMIT finished();
    deleteLater();
}
