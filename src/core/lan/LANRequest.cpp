#include "LANRequest.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QRegularExpression>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

// A chunk that ends inside a character still counts as UTF-8: where it was cut is an accident
// of the network, and a stateful decoder keeps such a tail pending instead of failing.
std::optional<QString> utf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// A decimal integer with an optional sign; 0 when the text is anything else. Qt would also
// take white space around the digits, which a header value must not carry.
qint64 parseInteger(QStringView text)
{
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return 0;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

QStringView trimSpacesAndTabs(QStringView text)
{
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
    return text;
}

struct Head {
    qint64 declaredLength = 0;
    QStringList hosts;
    QStringList origins;
    bool chunked = false;
    bool continueWanted = false;
};

// The last "content-length:" line wins; a space before the colon does not count.
Head readHead(QStringView header)
{
    Head head;
    for (QStringView line : header.split(u"\r\n"_s, Qt::SkipEmptyParts)) {
        if (line.startsWith(u"content-length:", Qt::CaseInsensitive)) {
            const QList<QStringView> pieces = line.split(u':', Qt::SkipEmptyParts);
            head.declaredLength = parseInteger(trimSpacesAndTabs(pieces.last()));
        } else if (line.startsWith(u"host:", Qt::CaseInsensitive)) {
            head.hosts.append(trimSpacesAndTabs(line.sliced(5)).toString().toLower());
        } else if (line.startsWith(u"origin:", Qt::CaseInsensitive)) {
            head.origins.append(trimSpacesAndTabs(line.sliced(7)).toString().toLower());
        } else if (line.startsWith(u"transfer-encoding:", Qt::CaseInsensitive)) {
            // The last coding is what frames the body.
            const QString codings = line.sliced(18).toString().toLower();
            head.chunked = trimSpacesAndTabs(QStringView(codings).split(u',').last()) == u"chunked";
        } else if (line.startsWith(u"expect:", Qt::CaseInsensitive)) {
            head.continueWanted =
                trimSpacesAndTabs(line.sliced(7)).compare(u"100-continue", Qt::CaseInsensitive) == 0;
        }
    }
    return head;
}

// "name", "name:port", "1.2.3.4:port" or "[::1]:port", without the port; empty when malformed.
QString hostWithoutPort(const QString& host)
{
    static const QRegularExpression form(uR"(^(\[[^\[\]]+\]|[^:\[\]]+)(:[0-9]{1,5})?$)"_s);
    const QRegularExpressionMatch match = form.match(host);
    return match.hasMatch() ? match.captured(1) : QString();
}

bool isAddressLiteral(const QString& host)
{
    static const QRegularExpression dottedQuad(uR"(^[0-9]{1,3}(\.[0-9]{1,3}){3}$)"_s);
    if (host.startsWith(u'[')) {
        // A zone, as in "[fe80::1%25wlan0]", says only which interface: the address decides.
        const QString inner = host.sliced(1).chopped(1);
        return QHostAddress(inner.left(inner.indexOf(u'%'))).protocol() == QAbstractSocket::IPv6Protocol;
    }
    return dottedQuad.match(host).hasMatch() && !QHostAddress(host).isNull();
}

bool isOwnHost(const QString& hostHeader, const QStringList& ownNames)
{
    QString host = hostWithoutPort(hostHeader);
    if (host.endsWith(u'.'))
        host.chop(1);
    return !host.isEmpty() &&
           (isAddressLiteral(host) || host == u"localhost" || ownNames.contains(host, Qt::CaseInsensitive));
}

// Browsers name the page's site in Origin; a request without one comes from no page at all (a
// navigation, curl) and is taken. With one, it must be the site the request was sent to.
bool fromOwnPage(const Head& head, const QStringList& ownNames)
{
    if (head.hosts.size() > 1 || head.origins.size() > 1)
        return false;
    if (!head.hosts.isEmpty() && !isOwnHost(head.hosts.front(), ownNames))
        return false;
    if (head.origins.isEmpty())
        return true;
    return !head.hosts.isEmpty() && head.origins.front() == u"http://"_s + head.hosts.front();
}

QByteArray replyHead(const QByteArray& status, const QByteArray& contentType, qsizetype length, bool grant)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + QByteArray::number(length) +
           (grant ? "\r\nAccess-Control-Allow-Origin: *" : "") + "\r\nConnection: close\r\n\r\n";
}

} // namespace

namespace LANRequest {

namespace {

// What a request comes to by its head alone: "ok" for a head that is not text or a method other
// than GET and POST, the page for GET, a refusal for another site; nothing for a POST, whose body
// decides.
std::optional<Decision> byHead(const std::optional<QString>& head, const Head& fields,
                               const QStringList& ownNames)
{
    if (!head)
        return Decision{Action::SendOk, {}, 0};
    if (!fromOwnPage(fields, ownNames))
        return Decision{Action::RefuseForeign, {}, 0};
    if (head->startsWith(u"GET"))
        return Decision{Action::SendPage, {}, 0};
    if (!head->startsWith(u"POST"))
        return Decision{Action::SendOk, {}, 0};
    return std::nullopt;
}

} // namespace

Decision read(const QByteArray& received, const QStringList& ownNames)
{
    if (received.isEmpty())
        return {Action::Close, {}, 0};
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return received.size() >= firstChunkLimit ? whenCut(received, ownNames)
                                                  : Decision{Action::ReadHead, {}, 0};
    // Only the head has to be text; a body that is not is a failed upload, not another request.
    const std::optional<QString> head = utf8(QByteArrayView(received).first(headEnd));
    const Head fields = head ? readHead(*head) : Head();
    if (std::optional<Decision> answered = byHead(head, fields, ownNames))
        return *answered;

    const QByteArray body = received.mid(headEnd + 4);
    if (fields.chunked)
        return {Action::ReadChunks, body, 0, fields.continueWanted};
    const qint64 declared = fields.declaredLength;
    if (declared > declaredLengthLimit)
        return {Action::RefuseTooLarge, {}, 0};
    // What follows the declared length is the next request's when it begins as one (a client
    // that pipelines); else the client declared too little, and it is kept as part of the body.
    static const QRegularExpression nextRequest(u"^[A-Z]+ "_s);
    if (declared > 0 && body.size() > declared &&
        nextRequest
            .match(QString::fromLatin1(
                QByteArrayView(body).sliced(declared).first(std::min<qsizetype>(body.size() - declared, 16))))
            .hasMatch())
        return {Action::Upload, body.first(declared), 0};
    if (body.size() >= declared)
        return {Action::Upload, body, 0};
    return {Action::ReadBody, body, declared - body.size(), fields.continueWanted && body.isEmpty()};
}

Decision whenCut(const QByteArray& received, const QStringList& ownNames)
{
    if (received.contains("\r\n\r\n"))
        return read(received, ownNames);
    if (received.isEmpty())
        return {Action::Close, {}, 0};
    const std::optional<QString> head = utf8(received);
    if (std::optional<Decision> answered = byHead(head, head ? readHead(*head) : Head(), ownNames))
        return *answered;
    return {Action::Upload, {}, 0};
}

QByteArray continueReply()
{
    return "HTTP/1.1 100 Continue\r\n\r\n";
}

namespace {

// A size line or a trailer longer than any a client writes is not framing, however it arrives.
constexpr qsizetype longestChunkLine = 4096;

} // namespace

ChunkedBody::State ChunkedBody::take(QByteArrayView bytes)
{
    if (m_state != State::More)
        return m_state;
    m_pending.append(bytes);
    for (;;) {
        const qsizetype pending = m_pending.size();
        const qint64 left = m_left;
        const State next = step();
        if (next != State::More)
            return m_state = next;
        if (m_pending.size() == pending && m_left == left) {
            // Waiting for bytes that have not come.
            if (m_left < 0 && m_pending.size() > longestChunkLine)
                m_state = State::Broken;
            return m_state;
        }
    }
}

ChunkedBody::State ChunkedBody::step()
{
    if (m_left > 0) {
        // The chunk's data, then its CR LF.
        const qsizetype taken = qsizetype(std::min<qint64>(m_left, m_pending.size()));
        m_body.append(QByteArrayView(m_pending).first(taken));
        m_pending.remove(0, taken);
        m_left -= taken;
        if (m_left > 0)
            return State::More;
        m_left = -2; // the data's CR LF comes next
    }
    if (m_left == -2) {
        if (m_pending.size() < 2)
            return State::More;
        if (!m_pending.startsWith("\r\n"))
            return State::Broken;
        m_pending.remove(0, 2);
        m_left = -1;
    }
    const qsizetype lineEnd = m_pending.indexOf("\r\n");
    if (lineEnd > longestChunkLine)
        return State::Broken;
    if (lineEnd < 0)
        return State::More;
    const QByteArray line = m_pending.first(lineEnd);
    m_pending.remove(0, lineEnd + 2);
    if (m_trailers)
        return line.isEmpty() ? State::Complete : State::More;
    const qsizetype extension = line.indexOf(';');
    const QByteArray size = (extension < 0 ? line : line.first(extension)).trimmed();
    if (size.isEmpty() || size.size() > 15)
        return State::Broken;
    qint64 length = 0;
    for (const char c : size) {
        const int digit = QByteArray("0123456789abcdef").indexOf(char(std::tolower(uchar(c))));
        if (digit < 0)
            return State::Broken;
        length = length * 16 + digit;
    }
    if (m_body.size() + length > declaredLengthLimit)
        return State::TooLarge;
    if (length == 0) {
        m_trailers = true;
        return State::More;
    }
    m_left = length;
    return State::More;
}

QStringList machineNames()
{
    const QString name = QHostInfo::localHostName().toLower();
    if (name.isEmpty())
        return {};
    return {name, name + u".local"_s};
}

QByteArray reply(const QByteArray& body, const QByteArray& contentType)
{
    return replyHead("200 OK", contentType, body.size(), true) + body;
}

QByteArray uploadReply(const QByteArray& body)
{
    return replyHead("200 OK", "application/json", body.size(), false) + body;
}

QByteArray foreignReply()
{
    const QByteArray body = u"只接受本机上传页面发来的请求"_s.toUtf8();
    return replyHead("403 Forbidden", "text/plain; charset=utf-8", body.size(), false) + body;
}

} // namespace LANRequest
