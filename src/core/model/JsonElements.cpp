#include "JsonElements.h"

#include <cstring>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A value's first byte; the readers of the elements would let a byte order mark pass.
bool startsValue(char c)
{
    return c == '{' || c == '[' || c == '"' || c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' ||
           c == 'n';
}

qsizetype skipSpace(QByteArrayView text, qsizetype at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

// Past the string that opens at `at`; -1 when the text ends inside it. Strings are most of a
// library file, so each quote is found with memchr and then checked for the backslashes before it:
// a quote after an odd number of them is part of the string.
qsizetype pastString(QByteArrayView text, qsizetype at)
{
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* from = begin + at + 1;
    while (from < end) {
        const auto* quote = static_cast<const char*>(std::memchr(from, '"', size_t(end - from)));
        if (!quote)
            return -1;
        const char* run = quote;
        while (run > from && run[-1] == '\\')
            --run;
        if ((quote - run) % 2 == 0)
            return quote - begin + 1;
        from = quote + 1;
    }
    return -1;
}

// Past the value that starts at `at`, by its brackets and strings alone; -1 when the text ends
// inside it. Brackets of either kind count alike: a mismatch is for the element's reader.
qsizetype pastValue(QByteArrayView text, qsizetype at)
{
    const char first = text[at];
    if (first == '"')
        return pastString(text, at);
    if (first != '{' && first != '[') {
        while (at < text.size() && !isSpace(text[at]) && text[at] != ',' && text[at] != ']')
            ++at;
        return at;
    }
    int depth = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            at = pastString(text, at);
            if (at < 0)
                return -1;
            continue;
        }
        if (c == '{' || c == '[')
            ++depth;
        else if ((c == '}' || c == ']') && --depth == 0)
            return at + 1;
        ++at;
    }
    return -1;
}

} // namespace

std::optional<QList<QByteArrayView>> jsonArrayElements(QByteArrayView text)
{
    qsizetype at = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    at = skipSpace(text, at);
    if (at >= text.size() || text[at] != '[')
        return std::nullopt;
    QList<QByteArrayView> elements;
    at = skipSpace(text, at + 1);
    if (at < text.size() && text[at] == ']') {
        at = skipSpace(text, at + 1);
        return at == text.size() ? std::optional(elements) : std::nullopt;
    }
    for (;;) {
        if (at >= text.size() || !startsValue(text[at]))
            return std::nullopt;
        const qsizetype end = pastValue(text, at);
        if (end < 0)
            return std::nullopt;
        elements.append(text.sliced(at, end - at));
        at = skipSpace(text, end);
        if (at >= text.size())
            return std::nullopt;
        if (text[at] == ']')
            break;
        if (text[at] != ',')
            return std::nullopt;
        at = skipSpace(text, at + 1);
    }
    at = skipSpace(text, at + 1);
    if (at != text.size())
        return std::nullopt;
    return elements;
}
