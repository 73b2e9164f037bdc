#pragma once

#include <QByteArray>

// The LAN exchange reads one request per connection from its first chunk, decides from it
// alone, and reads at most once more for a POST body that has not fully arrived. These pure
// functions hold that decision and the reply format; the server only moves bytes.
namespace LanRequest {

inline constexpr qint64 firstChunkLimit = 1 << 20;     // bytes taken as the first chunk
inline constexpr qint64 declaredLengthLimit = 16 << 20; // larger uploads are refused unread

enum class Action {
    Close,           // nothing to answer: close without a reply
    SendPage,        // GET: the upload page
    SendOk,          // anything else: "ok"
    Upload,          // POST with its body complete (or with nothing more to wait for)
    ReadBody,        // POST whose body is still `missing` bytes short
    RefuseTooLarge,  // POST declaring more than the limit: a failed upload, body unread
};

struct Decision {
    Action action = Action::Close;
    QByteArray body;
    qint64 missing = 0;
};

Decision read(const QByteArray& firstChunk);

// The whole reply: a fixed head with status 200, then the body.
QByteArray reply(const QByteArray& body, const QByteArray& contentType);

} // namespace LanRequest
