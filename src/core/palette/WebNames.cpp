/*
 * Lets a palette that uses other web projects' variable names colour the page, through lines that
 * set the page's variables to var() references. One table drives it: the row order is the order of
 * pageVariables() and mapped(), and the order within a row decides which web name wins.
 * stylesPage() looks only at the page's own names.
 */
#include "WebNames.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

struct Names {
    const char16_t* page;
    std::initializer_list<const char16_t*> web; // the first one set wins
};

// Only names whose meaning matches the page's: shadcn's --accent and --muted are faint grounds,
// not an accent colour and secondary text, so they map to --soft2, and --muted-foreground to --muted.
const std::array<Names, 15> table = {{
    {u"--bg",
     {u"--background", u"--color-background", u"--background-color", u"--bg-color", u"--color-bg",
      u"--pico-background-color", u"--bs-body-bg", u"--surface-1", u"--surface", u"--page-bg", u"--body-bg"}},
    {u"--ink",
     {u"--foreground", u"--color-foreground", u"--text", u"--text-color", u"--color-text", u"--fg",
      u"--pico-color", u"--bs-body-color", u"--text-1", u"--on-background", u"--body-color"}},
    {u"--card",
     {u"--color-card", u"--card-background", u"--card-bg", u"--pico-card-background-color",
      u"--bs-tertiary-bg", u"--surface-2", u"--popover"}},
    {u"--field",
     {u"--field-background", u"--input-background", u"--color-input-background",
      u"--pico-form-element-background-color", u"--bs-body-bg"}},
    {u"--soft2", {u"--secondary", u"--accent", u"--color-muted", u"--bs-secondary-bg", u"--surface-3"}},
    {u"--line",
     {u"--border", u"--color-border", u"--border-color", u"--pico-muted-border-color", u"--bs-border-color",
      u"--divider", u"--line-color"}},
    {u"--muted",
     {u"--muted-foreground", u"--text-muted", u"--color-text-muted", u"--muted-color", u"--pico-muted-color",
      u"--bs-secondary-color", u"--text-2", u"--secondary-text"}},
    {u"--blue",
     {u"--primary", u"--color-primary", u"--pico-primary", u"--bs-primary", u"--link", u"--link-color",
      u"--accent-color", u"--brand"}},
    {u"--red",
     {u"--destructive", u"--danger", u"--error", u"--color-danger", u"--color-error", u"--bs-danger"}},
    {u"--orange", {u"--color-orange"}},
    {u"--yellow", {u"--warning", u"--color-warning", u"--bs-warning"}},
    {u"--green", {u"--success", u"--color-success", u"--bs-success"}},
    {u"--cyan", {u"--info", u"--color-info", u"--bs-info"}},
    {u"--purple", {u"--color-purple"}},
    {u"--brown", {u"--color-brown"}},
}};

constexpr const char16_t* pageStyle[] = {u"--bg", u"--ink", u"--blue", u"--line"};

} // namespace

namespace WebNames {

// Built from the table on the first call and kept for the whole run, so the reference stays valid
// and a new row needs no second list.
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

// A palette with only --background gives false; it counts once a --bg line is in the palette.
bool stylesPage(const Palette& palette)
{
    return std::any_of(std::begin(pageStyle), std::end(pageStyle), [&palette](const char16_t* name) {
        return palette.contains(QString::fromUtf16(name));
    });
}

// With --background, --surface and --text set, this gives --bg: var(--background) and --ink:
// var(--text); --surface comes later in its row and is passed over. --bs-body-bg stands in two
// rows, so alone it fills both --bg and --field.
QList<Palette::Entry> mapped(const Palette& palette)
{
    QList<Palette::Entry> lines;
    for (const Names& names : table) {
        const QString page = QString::fromUtf16(names.page);
        if (palette.contains(page))
            continue;
        for (const char16_t* web : names.web) {
            const QString name = QString::fromUtf16(web);
            if (palette.contains(name)) {
                // A reference rather than a copied value, so the page variable follows later
                // changes to the web one.
                lines.append({page, u"var(%1)"_s.arg(name)});
                break;
            }
        }
    }
    return lines;
}

} // namespace WebNames
