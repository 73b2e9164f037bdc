#include "JsonElements.h"

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Where the next "}" that ends an element seems to be, at `from` or after: one followed by ","
// and "{", with white space between them or not, as this library and other tools write them.
qsizetype nextMeeting(QByteArrayView body, qsizetype from)
{
    for (qsizetype close = body.indexOf('}', from); close >= 0; close = body.indexOf('}', close + 1)) {
        qsizetype at = close + 1;
        while (at < body.size() && isSpace(body[at]))
            ++at;
        if (at == body.size() || body[at] != ',')
            continue;
        ++at;
        while (at < body.size() && isSpace(body[at]))
            ++at;
        if (at < body.size() && body[at] == '{')
            return close;
    }
    return -1;
}

} // namespace

std::optional<QList<QByteArrayView>> jsonArrayParts(QByteArrayView text, int wanted)
{
    qsizetype first = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (first < text.size() && isSpace(text[first]))
        ++first;
    qsizetype last = text.size();
    while (last > first && isSpace(text[last - 1]))
        --last;
    if (last - first < 2 || text[first] != '[' || text[last - 1] != ']')
        return std::nullopt;
    const QByteArrayView body = text.sliced(first + 1, last - first - 2);
    QList<QByteArrayView> parts;
    if (std::all_of(body.cbegin(), body.cend(), isSpace))
        return parts; // an empty array
    qsizetype from = 0;
    for (int part = 1; part < wanted; ++part) {
        const qsizetype guess = std::max(from, body.size() * part / wanted);
        const qsizetype cut = nextMeeting(body, guess);
        if (cut < 0)
            break;
        parts.append(body.sliced(from, cut + 1 - from));
        from = body.indexOf(',', cut) + 1;
    }
    parts.append(body.sliced(from));
    return parts;
}
