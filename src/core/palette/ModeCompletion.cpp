#include "ModeCompletion.h"

#include "ContrastCheck.h"
#include "ContrastFix.h"
#include "PaletteReferences.h"
#include "TargetSearch.h"
#include "ThemeGenerator.h"
#include "core/colour/ColourSpace.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

using ColourSpace::Lch;

constexpr const char16_t* pageRoles[] = {u"--bg",   u"--card", u"--field", u"--soft2",
                                         u"--line", u"--ink",  u"--muted"};

Appearance opposite(Appearance mode)
{
    return mode == Appearance::Light ? Appearance::Dark : Appearance::Light;
}

std::optional<CssColour> colourOf(const Palette& palette, const QString& name)
{
    const QString value = PaletteReferences::value(palette, name);
    return value.isEmpty() ? std::nullopt : CssColour::parse(value);
}

Lch lchOf(const CssColour& colour)
{
    return ColourSpace::oklch(ColourSpace::oklab(ColourSpace::fromCss(colour)));
}

// Writes a candidate in the syntax of `original`, keeping its alpha.
TargetSearch::Writer writerFor(const QString& original, double alpha)
{
    return [original, alpha](const Lch& colour) {
        return ContrastFix::written(ColourSpace::toCss(ColourSpace::reduceChroma(colour), alpha), original);
    };
}

// The page role each variable holding a colour plays, through the references to it.
QHash<QString, QString> rolesOf(const Palette& palette)
{
    QHash<QString, QString> roles;
    for (const char16_t* role : pageRoles) {
        const QString name = QString::fromUtf16(role);
        if (palette.contains(name))
            roles.insert(PaletteReferences::holder(palette, name), name);
    }
    return roles;
}

// Moves the variable holding `name`'s colour to the nearest lightness that `fits`.
void settle(Palette& palette, const QString& name, const std::function<bool(const Palette&)>& fits,
            double chromaShare = 1)
{
    const QString holder = PaletteReferences::holder(palette, name);
    const QString original = palette.value(holder);
    const std::optional<CssColour> colour = CssColour::parse(original);
    if (!colour)
        return;
    if (fits(palette))
        return;
    Lch start = lchOf(*colour);
    start.C *= chromaShare;
    if (const std::optional<QString> value =
            TargetSearch::nearest(start, writerFor(original, colour->alpha), [&](const QString& value) {
                return fits(TargetSearch::with(palette, holder, value));
            }))
        palette.insert(holder, *value);
}

// Colourful below this chroma (OKLCH) is a grey that merely leans.
constexpr double colourful = 0.04;

// How much more an accent stands out on a dark ground than the same accent on a light one, as
// authors draw both modes: the median accent of 38 Base16 families drawn in both stands at 6.1:1
// on the dark ground and 4.0:1 on the light (bench/completion_report).
constexpr double darkAccentContrast = 1.5;

// The lightness, on the far side of `ground` from it, at which a colour of this chroma and hue
// stands at `contrast` on it, as hand-drawn modes keep an accent's character; never so far that
// the colour goes, nor past what sRGB holds.
double keepingContrast(const Lch& colour, double contrast, const CssColour& ground, bool lighter)
{
    constexpr double darkest = 0.2;
    constexpr double lightest = 0.95;
    const double groundL = lchOf(ground).L;
    const auto at = [&](double lightness) {
        return ContrastCheck::ratio(
            ColourSpace::toCss(ColourSpace::reduceChroma({lightness, colour.C, colour.h})), ground);
    };
    double near = std::clamp(groundL, darkest, lightest);
    double far = lighter ? lightest : darkest;
    if (at(far) <= contrast)
        return far;
    for (int step = 0; step < 32; ++step) {
        const double middle = (near + far) / 2;
        (at(middle) < contrast ? near : far) = middle;
    }
    return far;
}

} // namespace

namespace ModeCompletion {

Palette complete(const Palette& palette, Appearance from)
{
    const Appearance to = opposite(from);
    const auto anchor = [&palette](Appearance mode, const QString& name, bool own) {
        const std::optional<CssColour> colour = own ? colourOf(palette, name) : std::nullopt;
        return colour ? lchOf(*colour).L : *ThemeGenerator::lightnessOf(mode, name);
    };
    const double groundFrom = anchor(from, u"--bg"_s, true);
    double inkFrom = anchor(from, u"--ink"_s, true);
    if (std::abs(inkFrom - groundFrom) < 0.1)
        inkFrom = *ThemeGenerator::lightnessOf(from, u"--ink");
    const double groundTo = *ThemeGenerator::lightnessOf(to, u"--bg");
    const double inkTo = *ThemeGenerator::lightnessOf(to, u"--ink");

    const QHash<QString, QString> roles = rolesOf(palette);
    // The grounds an accent's contrast is kept against: the palette's own, and the one the
    // other mode gets.
    const std::optional<CssColour> groundColourFrom = colourOf(palette, u"--bg"_s);
    const Lch groundLch = groundColourFrom ? lchOf(*groundColourFrom) : Lch{groundFrom, 0, 0};
    const CssColour groundColourTo =
        ColourSpace::toCss(ColourSpace::reduceChroma({groundTo, groundLch.C, groundLch.h}));
    QList<Palette::Entry> entries;
    // Grounds the author drew alike (a Base16 scheme's card and field are one slot) stay alike.
    QHash<QString, QString> roleDrawn; // the source's value → the role's value in the new mode
    for (const char16_t* role : pageRoles) {
        const QString holder = PaletteReferences::holder(palette, QString::fromUtf16(role));
        if (roles.value(holder) == QString::fromUtf16(role) && !roleDrawn.contains(palette.value(holder)))
            roleDrawn.insert(palette.value(holder), QString::fromUtf16(role));
    }
    for (auto entry = palette.cbegin(); entry != palette.cend(); ++entry) {
        const QString value = entry.value();
        const std::optional<CssColour> colour = CssColour::parse(value);
        if (!colour) {
            entries.append({entry.key(), value});
            continue;
        }
        Lch lch = lchOf(*colour);
        if (const auto role = roles.constFind(entry.key()); role != roles.cend()) {
            lch.L = *ThemeGenerator::lightnessOf(to, roleDrawn.value(value, *role));
        } else if (lch.C >= colourful && colour->alpha >= 1) {
            // An accent keeps its contrast on the ground, not its place between ground and text:
            // a darker one than the text would go white otherwise.
            const CssColour ground =
                groundColourFrom.value_or(ColourSpace::toCss(ColourSpace::reduceChroma(groundLch)));
            const double contrast = ContrastCheck::ratio(*colour, ground) *
                                    (to == Appearance::Dark ? darkAccentContrast : 1 / darkAccentContrast);
            lch.L = keepingContrast(lch, contrast, groundColourTo, to == Appearance::Dark);
        } else {
            const double place = (lch.L - groundFrom) / (inkFrom - groundFrom);
            lch.L = std::clamp(groundTo + place * (inkTo - groundTo), 0.0, 1.0);
        }
        entries.append({entry.key(), writerFor(value, colour->alpha)(lch)});
    }
    Palette result = Palette::fromEntries(entries);

    settle(result, u"--ink"_s, [](const Palette& trial) {
        return TargetSearch::pairsMeetForAll(trial, {{0, 7}, {1, 7}});
    });
    settle(result, u"--muted"_s, [](const Palette& trial) {
        const std::optional<CssColour> muted = colourOf(trial, u"--muted"_s);
        for (const QString& ground : {u"--bg"_s, u"--card"_s}) {
            const std::optional<CssColour> under = colourOf(trial, ground);
            if (muted && under && ContrastCheck::ratio(*muted, *under) < TargetSearch::mutedTarget)
                return false;
        }
        return true;
    });
    // Headings at 4.5:1 where the chips allow it, else 3:1; giving up chroma before giving up
    // a reader, as the generator does.
    const Palette before = result;
    for (double heading : {4.5, ContrastFix::targets[2]}) {
        for (double share : {1.0, 0.85, 0.7, 0.55, 0.4, 0.25, 0.1}) {
            const auto fits = [heading](const Palette& trial) {
                return TargetSearch::pairsMeetForAll(trial, {{2, heading}, {3, ContrastFix::targets[3]}});
            };
            settle(result, u"--blue"_s, fits, share);
            if (fits(result))
                return result;
            result = before;
        }
    }
    settle(result, u"--blue"_s, [](const Palette& trial) {
        return TargetSearch::pairsMeet(trial, {{2, ContrastFix::targets[2]}, {3, ContrastFix::targets[3]}});
    });
    return result;
}

} // namespace ModeCompletion
