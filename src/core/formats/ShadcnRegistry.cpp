#include "ShadcnRegistry.h"

#include "CssTheme.h"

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
    if (light.isEmpty() && dark.isEmpty())
        return std::nullopt;
    ThemePack pack;
    pack.name = root.value(u"title"_s).toString(root.value(u"name"_s).toString()).trimmed();
    pack.author = root.value(u"author"_s).toString().trimmed();
    if (!light.isEmpty())
        pack.light = Palette::fromEntries(both + light);
    if (!dark.isEmpty())
        pack.dark = Palette::fromEntries(both + dark);
    return pack;
}

} // namespace ShadcnRegistry
