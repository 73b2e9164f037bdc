/*
 * Lets a palette written with other projects' variable names colour the page. Two constant tables
 * drive it: one lists, for each page variable, the web names that can stand for it; the other
 * lists page variables that a vocabulary uses in another sense. mapped() reads the first and
 * returns lines without touching the palette, while giveThePageItsMeaning() reads the second and
 * changes the palette it is given. The other functions answer questions about these tables or
 * about which names a palette sets.
 */
#include "WebNames.h"

#include "PaletteReferences.h"
#include "core/colour/CssColour.h"

#include <QRegularExpression>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The initializer_list does not own its elements. Those in table last as long as the program
// because it is initialised in place; a Names built inside a function and copied out could be left
// with a dead list.
struct Names {
    const char16_t* page;
    std::initializer_list<const char16_t*> web; // the first one set wins
};

// Only names whose meaning matches the page's: shadcn's --accent and --muted are faint grounds,
// not an accent colour and secondary text, so they map to --soft2, and --muted-foreground to --muted.
const std::array<Names, 15> table = {{
    {u"--bg",
     {u"--background", u"--color-background", u"--background-color", u"--bg-color", u"--color-bg",
      u"--pico-background-color", u"--bs-body-bg", u"--surface-1", u"--surface", u"--page-bg", u"--body-bg",
      u"--bgColor-default", u"--color-background-default-default", u"--color-bg-default",
      u"--md-sys-color-surface", u"--md-sys-color-background"}},
    {u"--ink",
     {u"--foreground", u"--color-foreground", u"--text", u"--text-color", u"--color-text", u"--fg",
      u"--pico-color", u"--bs-body-color", u"--text-1", u"--on-background", u"--body-color",
      u"--fgColor-default", u"--color-text-default-default", u"--color-fg-default",
      u"--md-sys-color-on-surface", u"--md-sys-color-on-background"}},
    {u"--card",
     {u"--color-card", u"--card-background", u"--card-bg", u"--pico-card-background-color",
      u"--bs-tertiary-bg", u"--surface-2", u"--popover", u"--md-sys-color-surface-container-low"}},
    {u"--field",
     {u"--field-background", u"--input-background", u"--color-input-background",
      u"--pico-form-element-background-color", u"--bs-body-bg"}},
    {u"--soft2", {u"--secondary", u"--accent", u"--color-muted", u"--bs-secondary-bg", u"--surface-3"}},
    {u"--line",
     {u"--border", u"--color-border", u"--border-color", u"--pico-muted-border-color", u"--bs-border-color",
      u"--divider", u"--line-color", u"--borderColor-default", u"--color-border-default-default",
      u"--color-border-default", u"--md-sys-color-outline-variant"}},
    {u"--muted",
     {u"--muted-foreground", u"--text-muted", u"--color-text-muted", u"--muted-color", u"--pico-muted-color",
      u"--bs-secondary-color", u"--text-2", u"--secondary-text", u"--fgColor-muted",
      u"--color-text-default-secondary", u"--color-fg-muted", u"--md-sys-color-on-surface-variant"}},
    {u"--blue",
     {u"--primary", u"--color-primary", u"--pico-primary", u"--bs-primary", u"--link", u"--link-color",
      u"--accent-color", u"--brand", u"--fgColor-accent", u"--color-text-brand-default", u"--color-accent-fg",
      u"--md-sys-color-primary"}},
    {u"--red",
     {u"--destructive", u"--danger", u"--error", u"--color-danger", u"--color-error", u"--bs-danger",
      u"--md-sys-color-error"}},
    {u"--orange", {u"--color-orange"}},
    {u"--yellow", {u"--warning", u"--color-warning", u"--bs-warning"}},
    {u"--green", {u"--success", u"--color-success", u"--bs-success"}},
    {u"--cyan", {u"--info", u"--color-info", u"--bs-info"}},
    {u"--purple", {u"--color-purple"}},
    {u"--brown", {u"--color-brown"}},
}};

// One of these is enough; a palette that sets just --card or --muted does not count as styling the
// page.
constexpr const char16_t* pageStyle[] = {u"--bg", u"--ink", u"--blue", u"--line"};

// Page variables a vocabulary gives another meaning, known by a name it sets beside them.
struct OtherMeaning {
    const char16_t* name;
    const char16_t* sign;     // set beside it in that vocabulary
    const char16_t* keptAs;   // the author's value, moved
    const char16_t* pointsAt; // the vocabulary's name for what the page means by `name`
};
// Here sign and pointsAt are the same name. Only sign is tested for presence, so a row where they
// differ could point the page at a variable the palette does not set.
constexpr OtherMeaning otherMeanings[] = {
    {u"--muted", u"--muted-foreground", u"--muted-surface", u"--muted-foreground"},
};

// var(--name) and var(--name, fallback), not var(--name-more).
QRegularExpression referenceTo(const QString& name)
{
    // The lookahead leaves the comma or bracket out of the match, so a replacement keeps the
    // fallback: var(--muted, #888) becomes var(--muted-surface, #888).
    return QRegularExpression(u"var\\(\\s*"_s + QRegularExpression::escape(name) + u"\\s*(?=[,)])"_s);
}

} // namespace

namespace WebNames {

const QStringList& pageVariables()
{
    static const QStringList names = [] {
        QStringList list;
        for (const Names& names : table)
            list.append(QString::fromUtf16(names.page));
        return list;
    }();
    return names;
}

bool stylesPage(const Palette& palette)
{
    return std::any_of(std::begin(pageStyle), std::end(pageStyle), [&palette](const char16_t* name) {
        return palette.contains(QString::fromUtf16(name));
    });
}

QList<Moved> giveThePageItsMeaning(Palette& palette)
{
    QList<Moved> moved;
    for (const OtherMeaning& other : otherMeanings) {
        const QString name = QString::fromUtf16(other.name);
        const QString kept = QString::fromUtf16(other.keptAs);
        const QString pointsAt = QString::fromUtf16(other.pointsAt);
        const QString pointer = u"var(%1)"_s.arg(pointsAt);
        // A palette that already has the kept name is skipped, so a second call changes nothing
        // and an author's own variable of that name is not overwritten.
        if (!palette.contains(name) || !palette.contains(QString::fromUtf16(other.sign)) ||
            palette.contains(kept) || palette.value(name).trimmed() == pointer)
            continue;
        const QRegularExpression reference = referenceTo(name);
        // Changes are gathered here and written after the loop, so the palette is not altered
        // while it is being iterated. With --muted: #F4F4F5, --muted-foreground: #71717A and
        // --tab: var(--muted), the result is --muted-surface: #F4F4F5, --muted:
        // var(--muted-foreground) and --tab: var(--muted-surface).
        QList<Palette::Entry> changed{{kept, palette.value(name)}, {name, pointer}};
        for (auto entry = palette.cbegin(); entry != palette.cend(); ++entry) {
            // The page variable is already in the list with its new value. A --muted-foreground
            // that refers to --muted is rewritten here too; otherwise the two would refer to each
            // other.
            if (entry.key() != name && entry.value().contains(reference))
                changed.append({entry.key(), QString(entry.value()).replace(reference, u"var("_s + kept)});
        }
        for (const auto& [key, value] : std::as_const(changed))
            palette.insert(key, value);
        moved.append({name, kept, pointsAt});
    }
    return moved;
}

QString keptAs(const Palette& palette, const QString& webName)
{
    // Goes by presence alone, so it does not tell a moved value from an author's own variable of
    // the kept name.
    for (const OtherMeaning& other : otherMeanings) {
        const QString kept = QString::fromUtf16(other.keptAs);
        if (webName == QString::fromUtf16(other.name) && palette.contains(kept))
            return kept;
    }
    return {};
}

bool meansOtherwise(const QString& webName)
{
    return std::any_of(
        std::begin(otherMeanings), std::end(otherMeanings),
        [&webName](const OtherMeaning& other) { return webName == QString::fromUtf16(other.name); });
}

const QStringList& keptNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const OtherMeaning& other : otherMeanings)
            list.append(QString::fromUtf16(other.keptAs));
        return list;
    }();
    return names;
}

QList<Palette::Entry> mapped(const Palette& palette)
{
    QList<Palette::Entry> lines;
    // A web name may serve more than one row: --bs-body-bg alone, set to a colour, yields lines
    // for both --bg and --field.
    for (const Names& names : table) {
        const QString page = QString::fromUtf16(names.page);
        if (palette.contains(page))
            continue;
        // A name that is set but holds no colour does not end the search: with --border: 1px and
        // --border-color: #DDDDDD, the line becomes --line: var(--border-color).
        for (const char16_t* web : names.web) {
            const QString name = QString::fromUtf16(web);
            // Only a colour stands for a colour: `--border: 1px` is a width.
            if (palette.contains(name) && CssColour::parse(PaletteReferences::value(palette, name))) {
                lines.append({page, u"var(%1)"_s.arg(name)});
                break;
            }
        }
    }
    return lines;
}

} // namespace WebNames
