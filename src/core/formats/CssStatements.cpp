/*
 * Splits CSS text into statements with a small character scanner. forEachUntil() does the
 * scanning; forEach() and forEachDeclaration() wrap its visitor, and declarations() collects what
 * the latter reports. Statements are views, so the text must outlive them and stay unchanged
 * during a walk. The scanner does not know comments: run removeComments() first, or a brace, quote
 * or semicolon inside one counts as syntax.
 */
#include "CssStatements.h"

using namespace Qt::StringLiterals;

namespace {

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
    // Never less than `open`, so callers that jump here still move forward, even when the text
    // ends in a backslash.
    return css.size() - 1;
}

} // namespace

namespace CssStatements {

void removeComments(QString& css)
{
    // In place: what is kept never moves forward, and a sheet of many megabytes is not copied.
    QChar* out = css.data();
    // Taken after data() has detached the string, so reading and writing share one buffer.
    const QStringView in(css);
    qsizetype kept = 0;
    for (qsizetype i = 0; i < in.size(); ++i) {
        const QChar c = in[i];
        if (isQuote(c)) {
            const qsizetype end = closingQuote(in, i);
            for (qsizetype k = i; k <= end && k < in.size(); ++k)
                out[kept++] = in[k];
            i = end;
        } else if (c == u'/' && i + 1 < in.size() && in[i + 1] == u'*') {
            const qsizetype end = in.indexOf(u"*/"_s, i + 2);
            i = end < 0 ? in.size() : end + 1;
            out[kept++] = u' ';
        } else {
            out[kept++] = c;
        }
    }
    css.truncate(kept);
}

void forEach(QStringView css, const std::function<void(const Statement&)>& visit, bool declarationBlock)
{
    forEachUntil(
        css,
        [&visit](const Statement& statement) {
            visit(statement);
            return true;
        },
        declarationBlock);
}

bool forEachUntil(QStringView css, const std::function<bool(const Statement&)>& visit, bool declarationBlock)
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
            // Held at zero: a stray ')' would otherwise make the count negative and hide every
            // later ';' and '{'.
            parens = std::max(0, parens - 1);
        } else if (c == u';' && parens == 0) {
            const QStringView text = css.sliced(start, i + 1 - start).trimmed();
            // A lone ';' is skipped. `text` keeps the semicolon, `head` does not.
            if (text.size() > 1 && !visit(Statement{text.chopped(1), {}, text, false}))
                return false;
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
            // j stands one past the closing brace: "a{b}" gives i = 1, j = 4 and the body "b". An
            // unclosed block takes everything to the end.
            const qsizetype bodyEnd = depth == 0 ? j - 1 : css.size();
            if (!visit(Statement{css.sliced(start, i - start), css.sliced(i + 1, bodyEnd - i - 1),
                                 css.sliced(start, j - start).trimmed(), true}))
                return false;
            i = j;
            start = j;
            continue;
        }
        ++i;
    }
    // What follows the last statement is reported only in a declaration block; elsewhere it is
    // dropped and the walk still counts as complete.
    const QStringView rest = css.sliced(std::min(start, css.size())).trimmed();
    if (declarationBlock && !rest.isEmpty())
        return visit(Statement{rest, {}, rest, false});
    return true;
}

bool forEachDeclaration(QStringView body, const std::function<bool(QString name, QString value)>& visit)
{
    return forEachUntil(
        body,
        [&visit](const Statement& part) {
            if (part.block)
                return true;
            QStringView text = part.text;
            if (text.endsWith(u';'))
                text.chop(1);
            // Splits at the first colon, so "--x: a:b" gives "--x" and "a:b". Parts with no colon
            // or nothing before it are skipped without ending the walk.
            const qsizetype colon = text.indexOf(u':');
            if (colon <= 0)
                return true;
            return visit(text.first(colon).trimmed().toString(), text.sliced(colon + 1).trimmed().toString());
        },
        true);
}

QList<std::pair<QString, QString>> declarations(QStringView body)
{
    // Repeated names are all kept, in source order; choosing between them is left to the caller.
    QList<std::pair<QString, QString>> list;
    forEachDeclaration(body, [&list](QString name, QString value) {
        list.append({std::move(name), std::move(value)});
        return true;
    });
    return list;
}

} // namespace CssStatements
