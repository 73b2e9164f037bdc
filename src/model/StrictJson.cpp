#include "StrictJson.h"

namespace {

struct Span {
    qsizetype start;
    qsizetype length;
};

bool isNumberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

bool isExactInteger(QByteArrayView literal)
{
    for (qsizetype i = literal.startsWith('-') ? 1 : 0; i < literal.size(); ++i) {
        if (literal[i] < '0' || literal[i] > '9')
            return false;
    }
    bool fits = false;
    (void)literal.toLongLong(&fits);
    return fits;
}

// The number literals of valid JSON text that are not exact 64-bit integers. In valid JSON a
// digit or "-" outside a string always starts a number, and the number runs to the next
// character that no number contains.
QList<Span> inexactNumbers(const QByteArray& json)
{
    QList<Span> spans;
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            qsizetype end = i;
            while (end < json.size() && isNumberChar(json[end]))
                ++end;
            if (!isExactInteger(QByteArrayView(json).sliced(i, end - i)))
                spans.append({i, end - i});
            i = end - 1;
        }
    }
    return spans;
}

} // namespace

std::optional<QJsonDocument> parseStrictJson(const QByteArray& json)
{
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;

    const QList<Span> spans = inexactNumbers(json);
    if (spans.isEmpty())
        return document;

    QByteArray rewritten = json;
    for (auto it = spans.crbegin(); it != spans.crend(); ++it)
        rewritten.replace(it->start, it->length, "null");
    document = QJsonDocument::fromJson(rewritten, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return document;
}
