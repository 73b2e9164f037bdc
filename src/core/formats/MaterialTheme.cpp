/*
 * Turns the `light` and `dark` role maps of a scheme export into two palettes of `--md-sys-color-`
 * variables, with isExport() as the cheap test of shape and read() the stricter one that needs
 * actual values.
 */
#include "MaterialTheme.h"

using namespace Qt::StringLiterals;

namespace {

// onSurfaceVariant as on-surface-variant.
QString kebab(const QString& role)
{
    QString out;
    for (const QChar c : role) {
        // No dash before a leading capital, and one before each later capital: "onRGB" would give
        // "on-r-g-b".
        if (c.isUpper() && !out.isEmpty())
            out += u'-';
        out += c.toLower();
    }
    return out;
}

Palette paletteOf(const QJsonObject& scheme)
{
    QList<Palette::Entry> entries;
    for (auto it = scheme.constBegin(); it != scheme.constEnd(); ++it) {
        // Values that are not strings, or are blank, are dropped without a word; whether the rest
        // are colours is not checked here.
        if (it->isString() && !it->toString().trimmed().isEmpty())
            entries.append({u"--md-sys-color-"_s + kebab(it.key()), it->toString().trimmed()});
    }
    return Palette::fromEntries(entries);
}

} // namespace

namespace MaterialTheme {

bool isExport(const QJsonObject& root)
{
    const QJsonObject schemes = root.value(u"schemes"_s).toObject();
    return schemes.value(u"light"_s).isObject() || schemes.value(u"dark"_s).isObject();
}

std::optional<Read> read(const QJsonObject& root)
{
    const QJsonObject schemes = root.value(u"schemes"_s).toObject();
    Read result;
    result.pack.light = paletteOf(schemes.value(u"light"_s).toObject());
    result.pack.dark = paletteOf(schemes.value(u"dark"_s).toObject());
    // One mode is enough: the other palette stays empty, for the caller to fill.
    if (result.pack.light.isEmpty() && result.pack.dark.isEmpty())
        return std::nullopt;
    result.pack.author = QString();
    for (auto it = schemes.constBegin(); it != schemes.constEnd(); ++it) {
        if (it.key() != u"light"_s && it.key() != u"dark"_s)
            result.otherSchemes.append(it.key());
    }
    return result;
}

} // namespace MaterialTheme
