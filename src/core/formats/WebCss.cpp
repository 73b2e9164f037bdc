#include "WebCss.h"

#include "CssTheme.h"

#include "core/model/PaletteOrder.h"
#include "core/palette/PaletteReferences.h"
#include "core/palette/WebNames.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The two columns are separate vocabularies: the web name `--muted` takes the page's `--soft2`,
// while the page's `--muted` feeds `--muted-foreground`.
struct WebName {
    const char16_t* web;
    const char16_t* page; // whose value it takes; null for white
};

// shadcn/ui's names, in its order, and the page variable each is drawn from when the theme does
// not set it; text on the primary colour is white then, as on the page's chips.
constexpr WebName names[] = {
    {u"--background", u"--bg"},   {u"--foreground", u"--ink"},
    {u"--card", u"--card"},       {u"--card-foreground", u"--ink"},
    {u"--popover", u"--card"},    {u"--popover-foreground", u"--ink"},
    {u"--primary", u"--blue"},    {u"--primary-foreground", nullptr},
    {u"--secondary", u"--soft2"}, {u"--secondary-foreground", u"--ink"},
    {u"--muted", u"--soft2"},     {u"--muted-foreground", u"--muted"},
    {u"--accent", u"--soft2"},    {u"--accent-foreground", u"--ink"},
    {u"--destructive", u"--red"}, {u"--border", u"--line"},
    {u"--input", u"--line"},      {u"--ring", u"--blue"},
};

// The theme's own value of a web name, where it has one. A name the page reads otherwise is
// the theme's own only where its value was kept apart from the page's.
QString ownValue(const Palette& palette, const QString& web)
{
    if (const QString kept = WebNames::keptAs(palette, web); !kept.isEmpty())
        return PaletteReferences::value(palette, kept);
    if (WebNames::meansOtherwise(web) || !palette.contains(web))
        return {};
    return PaletteReferences::value(palette, web);
}

QString block(const QString& selector, const Palette& palette, QSet<QString>& into)
{
    QString out = selector + u" {\n"_s;
    for (const auto& [name, value] : WebCss::declarations(palette)) {
        out += u"  "_s + name + u": "_s + value + u";\n"_s;
        into.insert(name);
    }
    return out + u"}\n"_s;
}

} // namespace

namespace WebCss {

QList<Palette::Entry> declarations(const Palette& palette)
{
    QList<Palette::Entry> out;
    QSet<QString> written;
    QSet<QString> standIn; // page variables a web name was written for
    for (const WebName& name : names) {
        const QString web = QString::fromUtf16(name.web);
        // The theme's own values stand; only what it lacks is drawn from the page's variables.
        QString value = ownValue(palette, web);
        if (value.isEmpty())
            value =
                name.page ? PaletteReferences::value(palette, QString::fromUtf16(name.page)) : u"#ffffff"_s;
        if (value.isEmpty() || !CssTheme::writable(web, value))
            continue;
        out.append({web, value});
        written.insert(web);
        if (name.page)
            standIn.insert(QString::fromUtf16(name.page));
    }
    // A page variable comes back from the web name written for it; one without (--field,
    // --orange…) is written under its own name.
    for (const Palette::const_iterator& entry : orderedPaletteEntries(palette)) {
        if (standIn.contains(entry.key()) || written.contains(entry.key()) ||
            WebNames::keptNames().contains(entry.key()))
            continue;
        // A reference to a page variable would point at a name this sheet does not have.
        const QString value = PaletteReferences::value(palette, entry.key());
        const QString own = value.isEmpty() ? entry.value() : value;
        // What no declaration can hold would take the declarations after it: not CSS, left out.
        if (CssTheme::writable(entry.key(), own))
            out.append({entry.key(), own});
    }
    return out;
}

QByteArray write(const ThemePack& pack)
{
    QString title = pack.name;
    if (!pack.author.isEmpty())
        title += u" · "_s + pack.author;
    title.replace(u"*/"_s, u"* /"_s).replace(u'\n', u' ');
    QString out = u"/* %1 */\n"_s.arg(title);
    QSet<QString> written;
    out += block(u":root"_s, pack.light, written);
    if (!pack.dark.isEmpty())
        out += u'\n' + block(u".dark"_s, pack.dark, written);
    out += u"\n@theme inline {\n"_s;
    // Walks the table rather than the set, whose order is not fixed, so output order stays stable.
    // `mid(2)` drops the dashes: `--card` gives `--color-card: var(--card)`.
    for (const WebName& name : names) {
        const QString web = QString::fromUtf16(name.web);
        if (written.contains(web))
            out += u"  --color-%1: var(%2);\n"_s.arg(web.mid(2), web);
    }
    out += u"}\n"_s;
    return out.toUtf8();
}

} // namespace WebCss
