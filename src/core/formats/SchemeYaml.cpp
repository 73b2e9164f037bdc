#include "SchemeYaml.h"

#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Counts spaces only and stops at a tab, which is how read() notices tab indentation.
qsizetype indentOf(QStringView line)
{
    qsizetype at = 0;
    while (at < line.size() && line[at] == u' ')
        ++at;
    return at;
}

// `at` is at a backslash in a double-quoted scalar: the escape YAML defines there goes to `out`,
// and `at` to its last character. False for an escape YAML does not define.
bool appendEscape(QStringView value, qsizetype& at, QString& out)
{
    if (at + 1 >= value.size())
        return false;
    const char16_t kind = value[++at].unicode();
    static const std::pair<char16_t, char16_t> single[] = {
        {u'0', u'\0'},     {u'a', u'\a'},     {u'b', u'\b'},     {u't', u'\t'},  {u'\t', u'\t'},
        {u'n', u'\n'},     {u'v', u'\v'},     {u'f', u'\f'},     {u'r', u'\r'},  {u'e', u'\x1b'},
        {u' ', u' '},      {u'"', u'"'},      {u'/', u'/'},      {u'\\', u'\\'}, {u'N', u'\u0085'},
        {u'_', u'\u00a0'}, {u'L', u'\u2028'}, {u'P', u'\u2029'},
    };
    for (const auto& [name, character] : single) {
        if (kind == name) {
            out += QChar(character);
            return true;
        }
    }
    const int digits = kind == u'x' ? 2 : kind == u'u' ? 4 : kind == u'U' ? 8 : 0;
    if (digits == 0 || at + digits >= value.size())
        return false;
    bool ok = false;
    const uint codePoint = value.sliced(at + 1, digits).toUInt(&ok, 16);
    // Only hex digits: toUInt would also take a sign or spaces.
    const auto hex = [](QChar c) { return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f'); };
    if (!ok || !std::all_of(value.begin() + at + 1, value.begin() + at + 1 + digits, hex) ||
        codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return false;
    const char32_t unit = codePoint;
    out += QString::fromUcs4(&unit, 1);
    at += digits;
    return true;
}

// A plain scalar ends before " #"; a quoted one at its closing quote, after which only a
// comment may follow. Nothing when the value is of a kind we do not read.
std::optional<QString> scalar(QStringView value)
{
    value = value.trimmed();
    if (value.isEmpty())
        return QString();
    const QChar first = value.front();
    if (first == u'"' || first == u'\'') {
        QString out;
        qsizetype at = 1;
        for (; at < value.size(); ++at) {
            const QChar c = value[at];
            if (c == first) {
                if (first == u'\'' && at + 1 < value.size() && value[at + 1] == u'\'') {
                    out += u'\'';
                    ++at;
                    continue;
                }
                break;
            }
            if (first == u'"' && c == u'\\') {
                if (!appendEscape(value, at, out))
                    return std::nullopt;
                continue;
            }
            out += c;
        }
        if (at >= value.size())
            return std::nullopt; // unclosed
        const QStringView rest = value.sliced(at + 1).trimmed();
        if (!rest.isEmpty() && !rest.startsWith(u'#'))
            return std::nullopt;
        return out;
    }
    if (QStringView(u"[{&*!|>%@`"_s).contains(first))
        return std::nullopt;
    if (const qsizetype comment = value.indexOf(u" #"_s); comment >= 0)
        value = value.first(comment).trimmed();
    return value.toString();
}

// `value` is a view into the text that read() holds, so a Line must not outlive it.
struct Line {
    qsizetype indent = 0;
    QString key;
    QStringView value; // after the colon
};

std::optional<Line> keyLine(QStringView line)
{
    const qsizetype indent = indentOf(line);
    const QStringView body = line.sliced(indent);
    qsizetype colon = -1;
    for (qsizetype at = 0; at < body.size(); ++at) {
        // A colon ends the key only before a space or the line's end: "a:b: c" has the key "a:b".
        if (body[at] == u':' && (at + 1 == body.size() || body[at + 1] == u' ')) {
            colon = at;
            break;
        }
    }
    if (colon <= 0)
        return std::nullopt;
    std::optional<QString> key = scalar(body.first(colon));
    if (!key || key->isEmpty())
        return std::nullopt;
    return Line{indent, *key, body.sliced(colon + 1)};
}

} // namespace

namespace SchemeYaml {

std::optional<Document> read(const QByteArray& bytes)
{
    // YAML is Unicode: a text that is not UTF-8 is not a scheme, rather than one with U+FFFD.
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString text = decode(bytes);
    if (decode.hasError())
        return std::nullopt;
    Document document;
    QString open;                // the key whose nested mapping is being read
    qsizetype nestedIndent = -1; // the indent of its entries, once the first is seen
    bool any = false;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        if (!any && trimmed == u"---")
            continue;
        if (trimmed == u"...")
            break;
        if (line.sliced(indentOf(line)).startsWith(u'\t'))
            return std::nullopt; // YAML forbids tabs for indentation
        const std::optional<Line> entry = keyLine(line);
        if (!entry)
            return std::nullopt;
        any = true;
        if (entry->indent > 0) {
            if (open.isEmpty() || (nestedIndent >= 0 && entry->indent != nestedIndent))
                return std::nullopt;
            nestedIndent = entry->indent;
            const std::optional<QString> value = scalar(entry->value);
            if (!value || (value->isEmpty() && entry->value.trimmed().isEmpty()))
                return std::nullopt; // a third level, or an empty value where a scalar belongs
            document.mappings[open].insert(entry->key, *value);
            continue;
        }
        open.clear();
        nestedIndent = -1;
        const QStringView value = entry->value.trimmed();
        if (value.isEmpty() || value.startsWith(u'#')) {
            open = entry->key;
            document.mappings.insert(open, {});
            continue;
        }
        const std::optional<QString> scalarValue = scalar(value);
        if (!scalarValue)
            return std::nullopt;
        document.top.insert(entry->key, *scalarValue);
    }
    if (!any)
        return std::nullopt;
    return document;
}

} // namespace SchemeYaml
