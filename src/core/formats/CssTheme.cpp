#include "CssTheme.h"

#include "core/model/PaletteOrder.h"

#include <QRegularExpression>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

// One rule or at-rule statement at a level of the sheet, as views into the sheet's text: a
// sheet of millions of statements is walked, never held as a list.
struct Statement {
    QStringView head; // selector or at-rule head, as written
    QStringView body; // between the braces; empty for a statement ending in ';'
    QStringView text; // as written, for the extra CSS
    bool block = false;

    // The head with comments out and spaces collapsed.
    QString prelude() const { return head.toString().simplified(); }
};

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

// The index of the quote closing the string opened at `open`, or the last index when the string
// runs to the end; a backslash escapes the character after it.
qsizetype closingQuote(QStringView css, qsizetype open)
{
    for (qsizetype i = open + 1; i < css.size(); ++i) {
        if (css[i] == u'\\')
            ++i;
        else if (css[i] == css[open])
            return i;
    }
    return css.size() - 1;
}

QString withoutComments(const QString& css)
{
    QString out;
    out.reserve(css.size());
    for (qsizetype i = 0; i < css.size(); ++i) {
        const QChar c = css[i];
        if (isQuote(c)) {
            const qsizetype end = closingQuote(css, i);
            out += QStringView(css).sliced(i, end + 1 - i);
            i = end;
        } else if (c == u'/' && i + 1 < css.size() && css[i + 1] == u'*') {
            const qsizetype end = css.indexOf(u"*/"_s, i + 2);
            i = end < 0 ? css.size() : end + 1;
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

// The statements of one level in turn: braces and semicolons count outside strings and
// parentheses. In a declaration block the last one needs no ';'.
template <typename Visit>
void forEachStatement(QStringView css, const Visit& visit, bool declarationBlock = false)
{
    qsizetype start = 0;
    qsizetype i = 0;
    int parens = 0;
    while (i < css.size()) {
        const QChar c = css[i];
        if (isQuote(c)) {
            i = closingQuote(css, i);
        } else if (c == u'(') {
            ++parens;
        } else if (c == u')') {
            parens = std::max(0, parens - 1);
        } else if (c == u';' && parens == 0) {
            const QStringView text = css.sliced(start, i + 1 - start).trimmed();
            if (text.size() > 1)
                visit(Statement{text.chopped(1), {}, text, false});
            start = i + 1;
        } else if (c == u'{' && parens == 0) {
            // To its matching brace.
            int depth = 1;
            qsizetype j = i + 1;
            for (; j < css.size() && depth > 0; ++j) {
                const QChar d = css[j];
                if (isQuote(d)) {
                    j = closingQuote(css, j);
                } else if (d == u'{') {
                    ++depth;
                } else if (d == u'}') {
                    --depth;
                }
            }
            const qsizetype bodyEnd = depth == 0 ? j - 1 : css.size();
            visit(Statement{css.sliced(start, i - start), css.sliced(i + 1, bodyEnd - i - 1),
                            css.sliced(start, j - start).trimmed(), true});
            i = j;
            start = j;
            continue;
        }
        ++i;
    }
    const QStringView rest = css.sliced(std::min(start, css.size())).trimmed();
    if (declarationBlock && !rest.isEmpty())
        visit(Statement{rest, {}, rest, false});
}

// name: value pairs of a declaration block, in order.
QList<std::pair<QString, QString>> declarations(QStringView body)
{
    QList<std::pair<QString, QString>> list;
    forEachStatement(
        body,
        [&list](const Statement& part) {
            if (part.block)
                return;
            QStringView text = part.text;
            if (text.endsWith(u';'))
                text.chop(1);
            const qsizetype colon = text.indexOf(u':');
            if (colon <= 0)
                return;
            list.append(
                {text.first(colon).trimmed().toString(), text.sliced(colon + 1).trimmed().toString()});
        },
        true);
    return list;
}

bool isLightSelector(const QString& selector)
{
    return selector == u":root"_s || selector == u"html"_s;
}

bool isDarkSelector(const QString& selector)
{
    static const QRegularExpression dark(
        u"^(?::root|html)?(?:\\.dark|\\[data-theme=(?:dark|\"dark\"|'dark')\\])$"_s);
    return dark.match(QString(selector).remove(u' ')).hasMatch();
}

bool isDarkMedia(const QString& prelude)
{
    static const QRegularExpression media(u"^@media\\s*\\(\\s*prefers-color-scheme\\s*:\\s*dark\\s*\\)$"_s);
    return media.match(prelude).hasMatch();
}

bool isLightMedia(const QString& prelude)
{
    static const QRegularExpression media(u"^@media\\s*\\(\\s*prefers-color-scheme\\s*:\\s*light\\s*\\)$"_s);
    return media.match(prelude).hasMatch();
}

QString shortened(const QString& prelude)
{
    return prelude.size() > 60 ? prelude.first(59) + u'…' : prelude;
}

// What was left out, for the notes: the first few kinds by name, then only how many more, so
// that a sheet of a million stray statements does not make a million notes.
struct LeftOut {
    static constexpr qsizetype named = 8;
    QStringList names;
    qsizetype more = 0;

    void add(const QString& what)
    {
        if (names.contains(what))
            return;
        if (names.size() < named)
            names.append(what);
        else
            ++more;
    }
    bool isEmpty() const { return names.isEmpty(); }
    QString text() const
    {
        const QString shown = names.join(u"、"_s);
        return more == 0 ? shown : u"%1 等（另有 %2 处）"_s.arg(shown).arg(more);
    }
};

struct Collected {
    QList<Palette::Entry> light;
    QList<Palette::Entry> dark;
    QStringList lightFrom;
    QStringList darkFrom;
    QStringList extra;
    LeftOut leftOut;
};

// The custom properties of a rule go to the mode; its other declarations stay as a rule.
void takeRule(const Statement& rule, const QString& prelude, bool dark, Collected& into, const QString& where)
{
    QStringList rest;
    int taken = 0;
    for (const auto& [name, value] : declarations(rule.body)) {
        if (name.startsWith(u"--"_s) && !value.isEmpty()) {
            (dark ? into.dark : into.light).append({name, value});
            ++taken;
        } else {
            rest.append(u"  "_s + name + u": "_s + value + u';');
        }
    }
    if (taken > 0) {
        QStringList& from = dark ? into.darkFrom : into.lightFrom;
        if (!from.contains(where))
            from.append(where);
    }
    if (!rest.isEmpty())
        into.extra.append(prelude + u" {\n"_s + rest.join(u'\n') + u"\n}"_s);
}

void writePalette(QString& out, const Palette& palette, const QString& indent)
{
    for (const Palette::const_iterator& entry : orderedPaletteEntries(palette))
        out += indent + entry.key() + u": "_s + entry.value() + u";\n"_s;
}

} // namespace

namespace CssTheme {

std::optional<Read> read(const QByteArray& bytes, const QString& name)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString css = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    if (css.startsWith(QChar(0xFEFF)))
        css.remove(0, 1);
    Collected found;
    const QString sheet = withoutComments(css);
    css.clear();
    forEachStatement(sheet, [&found](const Statement& statement) {
        if (!statement.block) {
            // Only the first few are named; most of a long run of them is never collapsed.
            if (found.leftOut.names.size() < LeftOut::named)
                found.leftOut.add(shortened(statement.prelude()));
            else
                ++found.leftOut.more;
            return;
        }
        const QString prelude = statement.prelude();
        if (isLightSelector(prelude)) {
            takeRule(statement, prelude, false, found, prelude);
        } else if (isDarkSelector(prelude)) {
            takeRule(statement, prelude, true, found, prelude);
        } else if (isDarkMedia(prelude) || isLightMedia(prelude)) {
            const bool dark = isDarkMedia(prelude);
            forEachStatement(statement.body, [&](const Statement& inner) {
                const QString innerPrelude = inner.prelude();
                if (inner.block && isLightSelector(innerPrelude))
                    takeRule(inner, innerPrelude, dark, found,
                             u"@media (prefers-color-scheme: %1)"_s.arg(dark ? u"dark"_s : u"light"_s));
                else
                    found.leftOut.add(shortened(prelude + u' ' + innerPrelude));
            });
        } else if (prelude.startsWith(u'@') || prelude.isEmpty()) {
            found.leftOut.add(shortened(prelude.isEmpty() ? u"{…}"_s : prelude));
        } else {
            found.extra.append(statement.text.toString());
        }
    });
    if (found.light.isEmpty() && found.dark.isEmpty())
        return std::nullopt;

    Read result;
    result.pack.name = name;
    result.pack.author = QString();
    // A sheet with only dark values is still light and dark: the same values serve both.
    result.pack.light = Palette::fromEntries(found.light.isEmpty() ? found.dark : found.light);
    result.pack.dark = Palette::fromEntries(found.dark);
    result.pack.extraCSS = found.extra.join(u"\n\n"_s);
    if (!found.light.isEmpty())
        result.notes.append(
            u"浅色：%1 个变量，取自 %2"_s.arg(result.pack.light.size()).arg(found.lightFrom.join(u"、"_s)));
    if (!found.dark.isEmpty())
        result.notes.append(
            u"深色：%1 个变量，取自 %2"_s.arg(result.pack.dark.size()).arg(found.darkFrom.join(u"、"_s)));
    else
        result.notes.append(u"没有深色配色，深色沿用浅色"_s);
    if (!found.extra.isEmpty())
        result.notes.append(u"%1 条规则放进额外 CSS"_s.arg(found.extra.size()));
    if (!found.leftOut.isEmpty())
        result.notes.append(u"略过：%1"_s.arg(found.leftOut.text()));
    return result;
}

QByteArray write(const ThemePack& pack)
{
    QString comment = pack.name;
    if (!pack.author.isEmpty())
        comment += u" · "_s + pack.author;
    comment.replace(u"*/"_s, u"* /"_s);
    QString out = u"/* %1 */\n:root {\n"_s.arg(comment);
    writePalette(out, pack.light, u"  "_s);
    out += u"}\n"_s;
    if (!pack.dark.isEmpty()) {
        out += u"\n@media (prefers-color-scheme: dark) {\n  :root {\n"_s;
        writePalette(out, pack.dark, u"    "_s);
        out += u"  }\n}\n"_s;
    }
    if (!pack.extraCSS.trimmed().isEmpty())
        out += u'\n' + pack.extraCSS + (pack.extraCSS.endsWith(u'\n') ? QString() : u"\n"_s);
    return out.toUtf8();
}

} // namespace CssTheme
