#pragma once

#include <QByteArray>
#include <QStringList>

// The LAN exchange reads one request per connection from its first chunk, decides from it
// alone, and reads at most once more for a POST body that has not fully arrived. These pure
// functions hold that decision and the reply format; the server only moves bytes.
namespace LANRequest {

inline constexpr qint64 firstChunkLimit = 1 << 20;      // bytes taken as the first chunk
inline constexpr qint64 declaredLengthLimit = 16 << 20; // larger uploads are refused unread

enum class Action {
    Close,          // nothing to answer: close without a reply
    SendPage,       // GET: the upload page
    SendOk,         // anything else: "ok"
    Upload,         // POST with its body complete (or with nothing more to wait for)
    ReadBody,       // POST whose body is still `missing` bytes short
    RefuseTooLarge, // POST declaring more than the limit: a failed upload, body unread
    RefuseForeign,  // sent by another site's page, or for a host name not this machine's
};

struct Decision {
    Action action = Action::Close;
    QByteArray body;
    qint64 missing = 0;
};

// The upload page is the only page that may use the server from a browser. A request is taken
// when its Host is an address literal, "localhost" or one of `ownNames` (so a host name that
// someone else's DNS points here, as in DNS rebinding, is refused), and its Origin, when it has
// one, is that same host: a page of any other site is refused whatever it sends.
Decision read(const QByteArray& firstChunk, const QStringList& ownNames = {});

// The names this machine answers to on the LAN: its host name, and the same under ".local".
QStringList machineNames();

// The whole reply: a fixed head with status 200, then the body; any origin may read it.
QByteArray reply(const QByteArray& body, const QByteArray& contentType);
// An upload's reply (application/json), which grants nothing to other origins.
QByteArray uploadReply(const QByteArray& body);
// The reply to RefuseForeign: 403, and nothing was done.
QByteArray foreignReply();

} // namespace LANRequest
