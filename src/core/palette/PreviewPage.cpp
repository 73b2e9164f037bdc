/*
 * Assembles the preview page as one string of HTML. The head opens a style element and leaves it
 * open, the font rule and the theme's CSS follow inside it, and the tail closes it and brings the
 * body, so the pieces work only in that order. On its way in, the theme's CSS has colour functions
 * the engine lacks rewritten as hex, and is then escaped.
 */
#include "PreviewPage.h"

#include "PaletteText.h"
#include "core/colour/CssColour.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace PreviewPage {

const QString& pageHead()
{
    static const QString text = u"<html><head><style>"_s;
    return text;
}

const QString& fontRule()
{
    static const QString text =
        u"html,body{font-family:-apple-system,'PingFang SC';margin:0;padding:16px;}"_s;
    return text;
}

// These rules come after the theme's own CSS, so they win over theme rules of equal specificity
// and importance. The fallbacks apply where the palette lacks a variable.
const QString& boardTail()
{
    static const QString text =
        QStringList{
            QString(),
            u"body{background:var(--bg,#eef3f9);color:var(--ink,#1b2838)}"_s,
            u".card{background:var(--card,#fff);border-radius:14px;padding:16px;margin-bottom:12px;"
            "box-shadow:0 6px 18px -10px rgba(0,0,0,.3)}"_s,
            u"h2{color:var(--blue,#2f6fdb);margin:0 0 8px}"_s,
            u".chip{display:inline-block;background:var(--blue,#2f6fdb);color:#fff;padding:5px 12px;"
            "border-radius:999px;font-size:13px;margin:4px}"_s,
            u".row{border-bottom:1px solid var(--line,#ddd);padding:8px 0}"_s,
            u"</style></head><body>"_s,
            u"<div class=\"card\"><h2>Orvella 晨册</h2><span class=\"chip\">主题预览</span>"
            "<span class=\"chip\">玻璃质感</span></div>"_s,
            u"<div class=\"card\"><div class=\"row\">语文 · 背诵课文第三段</div><div class=\"row\">数学 · "
            u"练习册 P20-22</div>"
            "<div class=\"row\">英语 · 单词听写</div></div>"_s,
            u"</body></html>"_s,
        }
            .join(u'\n');
    return text;
}

// No fallbacks here: where a variable is missing, the property takes its inherited or initial
// value.
const QString& cardTail()
{
    static const QString text = u"body{background:var(--bg);color:var(--ink)}.card{background:var(--card);"
                                u"border-radius:14px;padding:16px;"
                                "margin:10px}h2{color:var(--blue)}</style></head><body><div "
                                "class=\"card\"><h2>Orvella 晨册</h2>主题预览</div>"
                                "</body></html>"_s;
    return text;
}

// The space in the replacement ends the escape. Without it, "<a" would become "\3Ca", and the "a"
// would be read as one more hex digit.
QString styleContent(QString css)
{
    // Inside a style element only "</style" ends it, so no "<" is left to begin one. The escape
    // means the same character to CSS wherever it stands, so the theme renders as written.
    return css.replace(u'<', u"\\3C "_s);
}

namespace {

// Each half of a surrogate pair is above 0x80, so characters outside the basic plane count as name
// characters too.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c.unicode() >= 0x80;
}

// Counted in UTF-16 units from the first letter of the function's name.
constexpr qsizetype longestColour = 256;

// The function at `at` when its name is one the engine lacks: the length up to its closing
// parenthesis, or 0.
qsizetype missingFunction(const QString& css, qsizetype at)
{
    // Each name includes its parenthesis, so "color-mix(" is not taken for "color(".
    static const QStringList names{u"oklch("_s, u"oklab("_s, u"lch("_s, u"lab("_s, u"color("_s};
    // A name must start here: the "lab(" inside "oklab(" or "my-lab(" is part of a longer name.
    if (at > 0 && (isNameChar(css.at(at - 1)) || css.at(at - 1) == u'\\'))
        return 0;
    for (const QString& name : names) {
        if (!QStringView(css).sliced(at).startsWith(name, Qt::CaseInsensitive))
            continue;
        // A colour is short; looking no further keeps a text of unclosed "oklch(" linear.
        const qsizetype end = std::min(css.size(), at + longestColour);
        int depth = 0;
        // Starts on the name's own parenthesis, so depth is 1 after the first turn and nested
        // pairs balance out. "lab(50% 0 0)" closes at offset 11 and gives the length 12.
        for (qsizetype i = at + name.size() - 1; i < end; ++i) {
            if (css.at(i) == u'(')
                ++depth;
            else if (css.at(i) == u')' && --depth == 0)
                return i + 1 - at;
        }
        return 0;
    }
    return 0;
}

} // namespace

// A single pass over the CSS. `copied` marks how much of the input `out` already accounts for, and
// text is carried over only when a colour is replaced or at the end.
QString engineColours(const QString& css)
{
    QString out;
    qsizetype copied = 0;
    for (qsizetype i = 0; i < css.size();) {
        const QChar c = css.at(i);
        if (c == u'/' && i + 1 < css.size() && css.at(i + 1) == u'*') {
            const qsizetype end = css.indexOf(u"*/"_s, i + 2);
            // An unclosed comment runs to the end of the text, as in CSS.
            i = end < 0 ? css.size() : end + 2;
        } else if (c == u'"' || c == u'\'') {
            qsizetype j = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string. A bare line break does, as CSS ends a broken string there.
            while (j < css.size() && css.at(j) != c && css.at(j) != u'\n')
                j += css.at(j) == u'\\' ? 2 : 1;
            // This may pass the end of the text, which the loop's condition allows for.
            i = j + 1;
        } else if (c == u'\\') {
            // Skips the escaped character, so that an escaped quote outside a string does not open
            // one.
            i += 2;
        } else if (const qsizetype length = missingFunction(css, i)) {
            if (const std::optional<CssColour> colour =
                    CssColour::parse(QStringView(css).sliced(i, length))) {
                out += QStringView(css).sliced(copied, i - copied);
                out += colour->hex();
                copied = i + length;
            }
            // Also steps over a function that did not parse; it stays as written because `copied`
            // has not moved.
            i += length;
        } else {
            ++i;
        }
    }
    // A replaced function has a length above zero, so zero here means that nothing was replaced.
    if (copied == 0)
        return css;
    out += QStringView(css).sliced(copied);
    return out;
}

QString previewPage(const ThemePack& theme, Appearance appearance, const QString& tail)
{
    const Palette& palette = theme.palette(appearance);
    // The palette comes before extraCSS, so a theme's own html rule can override a variable. The
    // tail stays outside styleContent, because its "</style>" has to close the element.
    return pageHead() + fontRule() +
           styleContent(
               engineColours(u"html{"_s + PaletteText::cssDeclarations(palette) + u'}' + theme.extraCSS)) +
           tail;
}

} // namespace PreviewPage
