/*
 * Reads a small, line-based subset of YAML in one pass: apart from comments and document markers,
 * a line is "key: value", or "key:" with an indented block below. read() splits the text,
 * keyLine() finds the key, and scalar() decodes both keys and values. The key last opened is
 * carried from line to line, so the order of lines decides where an entry goes. A line that cannot
 * be read refuses the whole text, and no partial document is returned.
 */
#include "SchemeYaml.h"

#include <QStringList>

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
                // A doubled quote stands for one: 'it''s' gives it's.
                if (first == u'\'' && at + 1 < value.size() && value[at + 1] == u'\'') {
                    out += u'\'';
                    ++at;
                    continue;
                }
                break;
            }
            // \n and \t are decoded; a backslash before any other character yields that character,
            // so an escaped quote does not end the value.
            if (first == u'"' && c == u'\\' && at + 1 < value.size()) {
                const QChar next = value[++at];
                out += next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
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
    const QString text = QString::fromUtf8(bytes);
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
            // Refuses an indented line with no open key above it, or with an indent other than
            // that of the block's first entry.
            if (open.isEmpty() || (nestedIndent >= 0 && entry->indent != nestedIndent))
                return std::nullopt;
            nestedIndent = entry->indent;
            const std::optional<QString> value = scalar(entry->value);
            // A quoted "" is a valid empty value; only a bare nothing is refused.
            if (!value || (value->isEmpty() && entry->value.trimmed().isEmpty()))
                return std::nullopt; // a third level, or an empty value where a scalar belongs
            document.mappings[open].insert(entry->key, *value);
            continue;
        }
        // A line at the margin closes the block, so indented lines after "key: value" are refused.
        open.clear();
        nestedIndent = -1;
        const QStringView value = entry->value.trimmed();
        if (value.isEmpty() || value.startsWith(u'#')) {
            open = entry->key;
            // QHash::insert replaces, so a repeated key starts its block afresh.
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
