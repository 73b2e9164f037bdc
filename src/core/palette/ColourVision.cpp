#include "ColourVision.h"

#include "ContrastCheck.h"
#include "ContrastFix.h"
#include "ThemeCheck.h"

using namespace Qt::StringLiterals;

namespace ColourVision {

QString name(ColourSpace::Vision vision)
{
    switch (vision) {
    case ColourSpace::Vision::Protanopia:
        return u"红色盲"_s;
    case ColourSpace::Vision::Deuteranopia:
        return u"绿色盲"_s;
    case ColourSpace::Vision::Tritanopia:
        return u"蓝色盲"_s;
    case ColourSpace::Vision::Achromatopsia:
        return u"全色盲"_s;
    case ColourSpace::Vision::Typical:
        break;
    }
    return u"常规"_s;
}

namespace {

// The colour as seen, to the last bit: judged against a target, a colour rounded to 8 bits a
// channel can pass where the colour itself falls short. rgba() with fractions, which the
// preview's web engine reads as well as we do.
QString exactly(const CssColour& colour)
{
    const auto part = [](double value) { return QString::number(value, 'g', 17); };
    return u"rgba(%1, %2, %3, %4)"_s.arg(part(colour.red), part(colour.green), part(colour.blue),
                                         part(colour.alpha));
}

} // namespace

Palette simulated(const Palette& palette, ColourSpace::Vision vision)
{
    if (vision == ColourSpace::Vision::Typical)
        return palette;
    QList<Palette::Entry> entries;
    entries.reserve(palette.size());
    for (auto entry = palette.cbegin(); entry != palette.cend(); ++entry) {
        const std::optional<CssColour> colour = CssColour::parse(entry.value());
        entries.append(
            {entry.key(), colour ? exactly(ColourSpace::simulate(*colour, vision)) : entry.value()});
    }
    return Palette::fromEntries(std::move(entries));
}

ThemePack simulated(const ThemePack& pack, ColourSpace::Vision vision)
{
    ThemePack seen = pack;
    seen.light = simulated(pack.light, vision);
    seen.dark = simulated(pack.dark, vision);
    return seen;
}

namespace {

// The pairs read these four and nothing else: simulating the rest of a large palette on every
// key would only cost time.
Palette pairVariables(const Palette& palette)
{
    QList<Palette::Entry> kept;
    for (const QString& name : {u"--bg"_s, u"--card"_s, u"--ink"_s, u"--blue"_s}) {
        if (const auto found = palette.constFind(name); found != palette.cend())
            kept.append({name, found.value()});
    }
    return Palette::fromEntries(std::move(kept));
}

} // namespace

QStringList belowTargetWhenSimulated(const Palette& fullLight, const Palette& fullDark)
{
    const Palette light = pairVariables(fullLight);
    const Palette dark = pairVariables(fullDark);
    QStringList lines;
    for (ColourSpace::Vision vision : all) {
        if (vision == ColourSpace::Vision::Typical)
            continue;
        for (Appearance mode : {Appearance::Light, Appearance::Dark}) {
            const Palette& palette = mode == Appearance::Dark && !fullDark.isEmpty() ? dark : light;
            const QList<qsizetype> already = ContrastFix::failing(palette);
            const Palette seen = simulated(palette, vision);
            const QList<ContrastCheck::Pair> pairs = ContrastCheck::previewPairs(seen);
            for (qsizetype pair : ContrastFix::failing(seen)) {
                if (already.contains(pair))
                    continue;
                lines.append(u"%1 · %2：%3 %4，低于 %5:1"_s
                                 .arg(name(vision), ThemeCheck::modeName(mode), pairs.at(pair).label,
                                      ContrastCheck::ratioText(pairs.at(pair)))
                                 .arg(ContrastFix::targets[pair]));
            }
        }
    }
    return lines;
}

} // namespace ColourVision
