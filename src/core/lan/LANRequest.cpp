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

Decision read(const QByteArray& firstChunk, const QStringList& ownNames)
{
    if (firstChunk.isEmpty())
        return {Action::Close, {}, 0};
    // Only the head has to be text; a body that is not is a failed upload, not another request.
    const qsizetype headEnd = firstChunk.indexOf("\r\n\r\n");
    const std::optional<QString> head =
        utf8(headEnd < 0 ? QByteArrayView(firstChunk) : QByteArrayView(firstChunk).first(headEnd));
    if (!head)
        return {Action::SendOk, {}, 0};
    const Head fields = readHead(*head);
    if (!fromOwnPage(fields, ownNames))
        return {Action::RefuseForeign, {}, 0};
    if (head->startsWith(u"GET"))
        return {Action::SendPage, {}, 0};
    if (!head->startsWith(u"POST"))
        return {Action::SendOk, {}, 0};

    if (headEnd < 0)
        return {Action::Upload, {}, 0};
    const qint64 declared = fields.declaredLength;
    if (declared > declaredLengthLimit)
        return {Action::RefuseTooLarge, {}, 0};

    const QByteArray body = firstChunk.mid(headEnd + 4);
    if (body.size() >= declared)
        return {Action::Upload, body, 0};
    return {Action::ReadBody, body, declared - body.size()};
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
