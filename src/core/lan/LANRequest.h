#pragma once

#include <QByteArray>
#include <QStringList>

// The LAN exchange reads one request per connection: its head up to the blank line (however the
// network cuts it), then its body as Content-Length or chunked framing says. These pure functions
// hold the decisions and the reply format; the server only moves bytes.
namespace LANRequest {

inline constexpr qint64 firstChunkLimit = 1 << 20;      // the most a head may take
inline constexpr qint64 declaredLengthLimit = 16 << 20; // larger uploads are refused unread

enum class Action {
    Close,          // nothing to answer: close without a reply
    SendPage,       // GET: the upload page
    SendOk,         // anything else: "ok"
    Upload,         // POST with its body complete (or with nothing more to wait for)
    ReadHead,       // the head has not reached its blank line yet: read on (see whenCut)
    ReadBody,       // POST whose body is still `missing` bytes short
    ReadChunks,     // POST whose body comes in chunks (see ChunkedBody), `body` its first bytes
    RefuseTooLarge, // POST declaring more than the limit: a failed upload, body unread
    RefuseForeign,  // sent by another site's page, or for a host name not this machine's
};

struct Decision {
    Action action = Action::Close;
    QByteArray body;
    qint64 missing = 0;
    // The client waits for "100 Continue" before it sends the body (Expect: 100-continue).
    bool continueWanted = false;
};

// The upload page is the only page that may use the server from a browser. A request is taken
// when its Host is an address literal, "localhost" or one of `ownNames` (so a host name that
// someone else's DNS points here, as in DNS rebinding, is refused), and its Origin, when it has
// one, is that same host: a page of any other site is refused whatever it sends.
Decision read(const QByteArray& received, const QStringList& ownNames = {});
// What a head that never reached its blank line comes to, when nothing more will come (the peer
// ended, or the head passed its limit or its time): an upload of nothing for a POST, as before
// the head was read whole; the page for a GET.
Decision whenCut(const QByteArray& received, const QStringList& ownNames = {});

// The reply that tells a client waiting on Expect: 100-continue to send its body.
QByteArray continueReply();

// A chunked body (RFC 9112, 7.1) decoded as it arrives: chunk sizes in hex, extensions and
// trailers read past. Larger than declaredLengthLimit once decoded, it is refused.
class ChunkedBody {
public:
    enum class State { More, Complete, Broken, TooLarge };

    State take(QByteArrayView bytes);
    const QByteArray& body() const { return m_body; }

private:
    State step();

    QByteArray m_pending; // what arrived and is not read yet
    QByteArray m_body;
    qint64 m_left = -1; // of the chunk being read; -1 before its size line
    bool m_trailers = false;
    State m_state = State::More;
};

// The names this machine answers to on the LAN: its host name, and the same under ".local".
QStringList machineNames();

// The whole reply: a fixed head with status 200, then the body; any origin may read it.
QByteArray reply(const QByteArray& body, const QByteArray& contentType);
// An upload's reply (application/json), which grants nothing to other origins.
QByteArray uploadReply(const QByteArray& body);
// The reply to RefuseForeign: 403, and nothing was done.
QByteArray foreignReply();

} // namespace LANRequest
