#include "ThemeSelectors.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

using ThemeSelectors::Modes;

// The parts of a list at the top level: commas inside parentheses or brackets do not split.
QList<QStringView> topLevel(QStringView text, QChar separator)
{
    // ":root, :is(.dark, .x)" gives two parts. Empty text gives one empty part, not none, which
    // readCompound() then rejects.
    QList<QStringView> parts;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'(' || c == u'[')
            ++depth;
        else if (c == u')' || c == u']')
            depth = std::max(0, depth - 1);
        else if (c == separator && depth == 0) {
            parts.append(text.sliced(start, i - start).trimmed());
            start = i + 1;
        }
    }
    parts.append(text.sliced(start).trimmed());
    return parts;
}

// A class name or attribute value that names a mode: "dark", "dark-theme", "theme_light".
std::optional<Appearance> modeWord(QStringView word)
{
    // Pieces are compared whole, so "darker" names nothing, and a word with both modes, such as
    // "light-dark", is undecided.
    static const QRegularExpression split(u"[-_]"_s);
    const QStringList pieces = word.toString().toLower().split(split);
    const bool dark = pieces.contains(u"dark"_s);
    const bool light = pieces.contains(u"light"_s);
    if (dark == light)
        return std::nullopt;
    return dark ? Appearance::Dark : Appearance::Light;
}

// What one compound selector says, gathered simple selector by simple selector.
struct Compound {
    bool theme = true;   // nothing but roots, modes and negations of them
    bool anchor = false; // a root or a mode: a bare :not() is not enough
    std::optional<Appearance> mode;
    std::optional<Appearance> notMode;

    // ".dark.light" asks for both modes at once, which clears `theme`. A negated mode fills
    // `notMode` and does not anchor the selector.
    void add(Appearance named, bool negated)
    {
        std::optional<Appearance>& slot = negated ? notMode : mode;
        if (slot && *slot != named)
            theme = false;
        slot = named;
        anchor = anchor || !negated;
    }
};

void readCompound(QStringView selector, Compound& into, bool negated, int depth = 0);

// No stylesheet nests :not() and :is() deeper; a sheet that does is not a theme, and the limit
// keeps such a selector from exhausting the stack or the time.
constexpr int deepestFunction = 8;

// `[data-theme=dark]`, `[data-theme="dark"]`, `[class~=dark]`; `[data-theme]` names no mode.
void readAttribute(QStringView inside, Compound& into, bool negated)
{
    // Accepts =, ~= and |= with a single word, quoted or not; the attribute's name is not compared
    // with anything. [data-theme=blue] fits the form but names no mode, so it clears `theme`.
    static const QRegularExpression attribute(
        u"^\\s*[A-Za-z_][\\w-]*\\s*(?:[~|]?=\\s*([\"']?)([\\w-]+)\\1\\s*(?:[is]\\s*)?)?$"_s);
    const QRegularExpressionMatch match = attribute.match(inside.toString());
    if (!match.hasMatch()) {
        into.theme = false;
        return;
    }
    if (!match.hasCaptured(2)) {
        into.anchor = into.anchor || !negated;
        return;
    }
    if (const std::optional<Appearance> mode = modeWord(match.capturedView(2)))
        into.add(*mode, negated);
    else
        into.theme = false;
}

// :not(), :is() and :where() with the selectors inside them; every one of a list must agree.
void readFunction(QStringView name, QStringView inside, Compound& into, bool negated, int depth)
{
    if (depth >= deepestFunction) {
        into.theme = false;
        return;
    }
    const bool negation = name == u"not";
    if (!negation && name != u"is" && name != u"where" && name != u"host") {
        into.theme = false;
        return;
    }
    if (name == u"host")
        into.anchor = into.anchor || !negated;
    std::optional<Compound> agreed;
    for (QStringView part : topLevel(inside, u',')) {
        Compound one;
        // Parts are read without negation, which is applied to the agreed result below. :is(.dark,
        // [data-theme=dark]) agrees on dark; :is(.dark, .light) does not, and the selector is
        // rejected.
        readCompound(part, one, false, depth + 1);
        if (!one.theme || (agreed && (agreed->mode != one.mode || agreed->notMode != one.notMode))) {
            into.theme = false;
            return;
        }
        agreed = one;
    }
    if (!agreed)
        return;
    // True when a mode found inside counts as negated. For :not(:not(.dark)) the inner call leaves
    // `notMode` dark, the outer one flips it, and `mode` becomes dark.
    const bool flip = negated != negation;
    if (agreed->mode)
        into.add(*agreed->mode, flip);
    if (agreed->notMode)
        into.add(*agreed->notMode, !flip);
    into.anchor = into.anchor || (agreed->anchor && !flip);
}

void readCompound(QStringView selector, Compound& into, bool negated, int depth)
{
    qsizetype i = 0;
    const auto nameAt = [&selector](qsizetype from) {
        qsizetype end = from;
        while (end < selector.size() &&
               (selector[end].isLetterOrNumber() || selector[end] == u'-' || selector[end] == u'_'))
            ++end;
        return end;
    };
    // The closing bracket or parenthesis of the one opened at `open`.
    const auto closing = [&selector](qsizetype open) {
        // Brackets and parentheses share one count, so the "(" of ":not([class~=dark])" closes at
        // the last ")". The result is -1 when nothing closes it.
        int depth = 0;
        for (qsizetype j = open; j < selector.size(); ++j) {
            if (selector[j] == u'(' || selector[j] == u'[')
                ++depth;
            else if ((selector[j] == u')' || selector[j] == u']') && --depth == 0)
                return j;
        }
        return qsizetype(-1);
    };
    // An empty part comes from a stray comma, as in ":root,".
    if (selector.isEmpty())
        into.theme = false;
    // Each branch moves `i` past what it read or clears `theme`, so the loop ends.
    while (i < selector.size() && into.theme) {
        const QChar c = selector[i];
        if (c == u'.') {
            const qsizetype end = nameAt(i + 1);
            const std::optional<Appearance> mode = modeWord(selector.sliced(i + 1, end - i - 1));
            if (mode)
                into.add(*mode, negated);
            else
                into.theme = false;
            i = end;
        } else if (c == u'[') {
            const qsizetype end = closing(i);
            if (end < 0) {
                into.theme = false;
                break;
            }
            readAttribute(selector.sliced(i + 1, end - i - 1), into, negated);
            i = end + 1;
        } else if (c == u':') {
            const qsizetype end = nameAt(i + 1);
            // "::before" gives an empty name here, as the second colon is no name character, and
            // is rejected along with unknown pseudo-classes.
            const QString name = selector.sliced(i + 1, end - i - 1).toString().toLower();
            if (end < selector.size() && selector[end] == u'(') {
                const qsizetype close = closing(end);
                if (close < 0) {
                    into.theme = false;
                    break;
                }
                readFunction(name, selector.sliced(end + 1, close - end - 1), into, negated, depth);
                i = close + 1;
            } else if (name == u"root" || name == u"host") {
                into.anchor = into.anchor || !negated;
                i = end;
            } else {
                into.theme = false;
            }
        } else if (c.isLetter()) {
            // html is the one element name accepted, in any letter case; body is rejected.
            const qsizetype end = nameAt(i);
            if (selector.sliced(i, end - i).compare(u"html", Qt::CaseInsensitive) != 0)
                into.theme = false;
            into.anchor = into.anchor || !negated;
            i = end;
        } else {
            // A combinator, an id, a universal selector: more than the page's root.
            into.theme = false;
        }
    }
}

// The words of a class or attribute value: "theme-zinc-dark" is theme, zinc, dark.
QStringList wordsOf(QStringView name)
{
    static const QRegularExpression split(u"[-_]"_s);
    return name.toString().split(split, Qt::SkipEmptyParts);
}

// A named theme's part of one compound selector: its name and mode, if it says them.
struct NamedPart {
    bool theme = true;
    QString name;
    std::optional<Appearance> mode;

    // `value` names a theme, a mode, or both ("github-dark"). A class (`needsThemeWord`) names a
    // theme only with "theme" among its words: .btn-light is a button's.
    void take(QStringView value, bool needsThemeWord)
    {
        QStringList words = wordsOf(value);
        const bool themeWord = words.contains(u"theme"_s, Qt::CaseInsensitive);
        std::optional<Appearance> said;
        QStringList rest;
        for (const QString& word : std::as_const(words)) {
            const QString lower = word.toLower();
            if (lower == u"dark"_s || lower == u"light"_s) {
                const Appearance mode = lower == u"dark"_s ? Appearance::Dark : Appearance::Light;
                if (said && *said != mode) {
                    theme = false;
                    return;
                }
                said = mode;
            } else if (lower != u"theme"_s && lower != u"mode"_s && lower != u"scheme"_s) {
                rest.append(word);
            }
        }
        if (needsThemeWord && !themeWord && !rest.isEmpty()) {
            theme = false; // .card, .btn-light: not a theme
            return;
        }
        if (said) {
            if (mode && *mode != *said) {
                theme = false;
                return;
            }
            mode = said;
        }
        if (rest.isEmpty())
            return;
        // A class keeps its words as written; a value, or a class with its mode, loses only
        // the mode ("github-dark", "theme-zinc-dark").
        const QString theName = needsThemeWord && !said ? value.toString() : rest.join(u'-');
        if (!name.isEmpty() && name != theName)
            theme = false;
        name = theName;
    }
};

// `:root`, `html`, `:host`, classes and attributes: the only parts a named theme's selector has.
void readNamedCompound(QStringView compound, NamedPart& into)
{
    static const QRegularExpression part(
        u"\\G(?:\\.([\\w-]+)|\\[\\s*([\\w-]+)\\s*(?:[~|]?=\\s*([\"']?)([\\w-]+)\\3\\s*)?\\]|:root|:host|html)"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QString text = compound.toString();
    qsizetype at = 0;
    while (at < text.size() && into.theme) {
        const QRegularExpressionMatch match = part.match(text, at);
        if (!match.hasMatch() || match.capturedLength() == 0) {
            into.theme = false;
            return;
        }
        if (match.hasCaptured(1))
            into.take(match.capturedView(1), true);
        else if (match.hasCaptured(2) && match.hasCaptured(4)) {
            if (match.capturedView(2).contains(u"theme"_s, Qt::CaseInsensitive))
                into.take(match.capturedView(4), false);
            else
                into.theme = false;
        }
        at = match.capturedEnd();
    }
}

} // namespace

namespace ThemeSelectors {

std::optional<Named> named(QStringView selectorList)
{
    std::optional<Named> found;
    for (QStringView selector : topLevel(selectorList, u',')) {
        NamedPart part;
        // Compounds below one another: `.dark .theme-zinc`, `html > [data-theme=x]`.
        static const QRegularExpression combinator(u"\\s*>\\s*|\\s+"_s);
        const QStringList compounds = selector.toString().split(combinator, Qt::SkipEmptyParts);
        if (compounds.isEmpty() || compounds.size() > 3)
            continue;
        for (const QString& compound : compounds)
            readNamedCompound(compound, part);
        if (!part.theme || part.name.isEmpty())
            continue;
        if (found && (found->name != part.name || found->mode != part.mode))
            return std::nullopt; // one rule for several themes: none of them is this one's
        found = Named{part.name, part.mode};
    }
    return found;
}

Modes of(QStringView selectorList, Appearance context)
{
    Modes modes;
    for (QStringView selector : topLevel(selectorList, u',')) {
        Compound compound;
        readCompound(selector, compound, false);
        // Lets through a selector with a root or a mode, and also a negated mode alone:
        // ":not(.dark)" counts as light. ":not([data-theme])" by itself has neither and is
        // skipped.
        if (!compound.theme || (!compound.anchor && !compound.notMode))
            continue;
        // ".dark:not(.dark)" matches nothing, so it sets no mode.
        if (compound.mode && compound.notMode && *compound.mode == *compound.notMode)
            continue;
        const auto opposite = [](Appearance mode) {
            return mode == Appearance::Light ? Appearance::Dark : Appearance::Light;
        };
        // With context Dark, ":root" sets dark, while ".light" and ":root:not(.dark)" set light.
        // Results add up over the list, so ":root, .dark" in a Light context sets both.
        const Appearance mode = compound.mode      ? *compound.mode
                                : compound.notMode ? opposite(*compound.notMode)
                                                   : context;
        (mode == Appearance::Light ? modes.light : modes.dark) = true;
    }
    return modes;
}

std::optional<Appearance> ofMedia(QStringView prelude)
{
    // The pattern must cover the whole prelude, so a query with a further condition, such as a
    // minimum width, gives nothing: its rules do not hold for the mode as a whole.
    static const QRegularExpression media(u"^@media\\s*(?:(?:only\\s+)?(?:screen|all)\\s+and\\s+)?"
                                          u"\\(\\s*prefers-color-scheme\\s*:\\s*(dark|light)\\s*\\)$"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = media.match(prelude.trimmed().toString());
    if (!match.hasMatch())
        return std::nullopt;
    return match.capturedView(1).compare(u"dark", Qt::CaseInsensitive) == 0 ? Appearance::Dark
                                                                            : Appearance::Light;
}

} // namespace ThemeSelectors
