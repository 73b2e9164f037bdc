/*
 * Converts between a registry item's `cssVars` and a theme's palettes, in both directions.
 * isItem() looks only at the shape, so an item it accepts may still give nothing from read() when
 * its maps hold no usable string. Reading adds the leading dashes to variable names and writing
 * takes them off, so the two must stay in step.
 */
#include "ShadcnRegistry.h"

#include "CssTheme.h"
#include "WebCss.h"
#include "core/json/JsonWriter.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

QJsonObject cssVarsOf(const QJsonObject& root)
{
    return root.value(u"cssVars"_s).toObject();
}

QList<Palette::Entry> entriesOf(const QJsonObject& vars)
{
    QList<Palette::Entry> entries;
    for (auto it = vars.constBegin(); it != vars.constEnd(); ++it) {
        if (!it->isString() || it->toString().trimmed().isEmpty())
            continue;
        // A key that already has its dashes is kept, so "primary" and "--primary" both come out as
        // "--primary".
        const QString name = it.key().startsWith(u"--"_s) ? it.key() : u"--"_s + it.key();
        entries.append({name, CssTheme::hslTripleAsColour(it->toString().trimmed())});
    }
    return entries;
}

} // namespace

namespace ShadcnRegistry {

bool isItem(const QJsonObject& root)
{
    const QJsonObject vars = cssVarsOf(root);
    return vars.value(u"light"_s).isObject() || vars.value(u"dark"_s).isObject();
}

std::optional<ThemePack> read(const QJsonObject& root)
{
    const QJsonObject vars = cssVarsOf(root);
    const QList<Palette::Entry> both = entriesOf(vars.value(u"theme"_s).toObject());
    const QList<Palette::Entry> light = entriesOf(vars.value(u"light"_s).toObject());
    const QList<Palette::Entry> dark = entriesOf(vars.value(u"dark"_s).toObject());
    // Variables under `theme` alone do not make a theme.
    if (light.isEmpty() && dark.isEmpty())
        return std::nullopt;
    ThemePack pack;
    // `name` stands in only when `title` is missing or not a string; an empty title leaves the
    // theme unnamed.
    pack.name = root.value(u"title"_s).toString(root.value(u"name"_s).toString()).trimmed();
    pack.author = root.value(u"author"_s).toString().trimmed();
    // The shared variables join only a mode with entries of its own, so a lacking mode stays empty
    // and can be recognised as such.
    if (!light.isEmpty())
        pack.light = Palette::fromEntries(both + light);
    if (!dark.isEmpty())
        pack.dark = Palette::fromEntries(both + dark);
    return pack;
}

QByteArray write(const ThemePack& pack)
{
    // Registries name items in lower-case ASCII words; a name of other letters keeps them in
    // its title only.
    static const QRegularExpression notSlug(u"[^a-z0-9]+"_s);
    // "Rosé Pine (Dawn)" becomes "ros-pine-dawn-" here, and the trimming below drops the last
    // dash.
    QString slug = pack.name.toLower().replace(notSlug, u"-"_s);
    while (slug.startsWith(u'-'))
        slug.remove(0, 1);
    while (slug.endsWith(u'-'))
        slug.chop(1);
    JsonWriter out(JsonWriter::Style::Pretty);
    out.beginObject();
    out.key(u"$schema");
    out.string(u"https://ui.shadcn.com/schema/registry-item.json");
    out.key(u"name");
    // A name with no ASCII letter or digit leaves an empty slug, hence the fixed fallback.
    out.string(slug.isEmpty() ? u"theme"_s : slug);
    out.key(u"type");
    out.string(u"registry:style");
    out.key(u"title");
    out.string(pack.name);
    if (!pack.author.isEmpty()) {
        out.key(u"author");
        out.string(pack.author);
    }
    out.key(u"cssVars");
    out.beginObject();
    // An empty mode is left out altogether; with both empty, `cssVars` is an empty object, which
    // isItem() turns down.
    for (const auto& [mode, palette] : {std::pair{u"light", &pack.light}, {u"dark", &pack.dark}}) {
        if (palette->isEmpty())
            continue;
        out.key(mode);
        out.beginObject();
        for (const auto& [name, value] : WebCss::declarations(*palette)) {
            // Relies on every declared name starting with "--".
            out.key(name.mid(2));
            out.string(value);
        }
        out.endObject();
    }
    out.endObject();
    out.endObject();
    return out.finish();
}

} // namespace ShadcnRegistry
