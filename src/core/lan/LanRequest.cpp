#include "LanRequest.h"

#include <QStringDecoder>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// A chunk that ends inside a character still counts as UTF-8: where it was cut is an accident
// of the network, and a stateful decoder keeps such a tail pending instead of failing.
QString utf8OrEmpty(const QByteArray& chunk)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(chunk);
    return decoder.hasError() ? QString() : text;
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

// The last "content-length:" line wins; a space before the colon does not count.
qint64 declaredLength(QStringView header)
{
    qint64 length = 0;
    for (QStringView line : header.split(u"\r\n"_s, Qt::SkipEmptyParts)) {
        if (!line.startsWith(u"content-length:", Qt::CaseInsensitive))
            continue;
        const QList<QStringView> pieces = line.split(u':', Qt::SkipEmptyParts);
        length = parseInteger(trimSpacesAndTabs(pieces.last()));
    }
    return length;
}

} // namespace

namespace LanRequest {

Decision read(const QByteArray& firstChunk)
{
    if (firstChunk.isEmpty())
        return {Action::Close, {}, 0};
    const QString text = utf8OrEmpty(firstChunk);
    if (text.startsWith(u"GET"))
        return {Action::SendPage, {}, 0};
    if (!text.startsWith(u"POST"))
        return {Action::SendOk, {}, 0};

    const qsizetype headerEnd = text.indexOf(u"\r\n\r\n"_s);
    if (headerEnd < 0)
        return {Action::Upload, {}, 0};
    const qint64 declared = declaredLength(QStringView(text).first(headerEnd));
    if (declared > declaredLengthLimit)
        return {Action::RefuseTooLarge, {}, 0};

    const QByteArray body = firstChunk.mid(firstChunk.indexOf("\r\n\r\n") + 4);
    if (body.size() >= declared)
        return {Action::Upload, body, 0};
    return {Action::ReadBody, body, declared - body.size()};
}

QByteArray reply(const QByteArray& body, const QByteArray& contentType)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nAccess-Control-Allow-Origin: *\r\nConnection: close\r\n\r\n" + body;
}

} // namespace LanRequest
