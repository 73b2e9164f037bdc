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

// The order settles ties: where two roles share one holder, the later insert in rolesOf replaces
// the earlier. With --bg and --card both var(--background), --background is placed as --card.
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
    // Captured by copy, because the returned function outlives this call's arguments.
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
    // A palette that already fits keeps its value, whatever the chroma share.
    if (fits(palette))
        return;
    Lch start = lchOf(*colour);
    start.C *= chromaShare;
    // Each candidate is judged as written text put into a trial palette, so rounding in the syntax
    // counts. When none fits, the palette stays unchanged and the caller has to test again to
    // know.
    if (const std::optional<QString> value =
            TargetSearch::nearest(start, writerFor(original, colour->alpha), [&](const QString& value) {
                return fits(TargetSearch::with(palette, holder, value));
            }))
        palette.insert(holder, *value);
}

// Colourful below this chroma (OKLCH) is a grey that merely leans.
constexpr double colourful = 0.04;

// Where authors put accents in each mode, learned from 55 Base16 families drawn in both
// (bench/completion_report): around one lightness of their own, each keeping most of its place
// among its siblings (a yellow lighter than a red in both modes), whatever lightness the other
// mode had them at.
struct AccentBand {
    double centre; // OKLCH lightness of the middle accent
    double spread; // of an accent's distance from the middle one in the source
};
constexpr AccentBand lightAccents{0.585, 0.75};
constexpr AccentBand darkAccents{0.69, 0.70};

// Never so dark or light that the colour goes.
constexpr double darkestAccent = 0.2;
constexpr double lightestAccent = 0.95;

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
    const auto isAccent = [](const CssColour& colour) {
        return lchOf(colour).C >= colourful && colour.alpha >= 1;
    };
    std::vector<double> accents;
    for (auto entry = palette.cbegin(); entry != palette.cend(); ++entry) {
        const std::optional<CssColour> colour = CssColour::parse(entry.value());
        if (colour && !roles.contains(entry.key()) && isAccent(*colour))
            accents.push_back(lchOf(*colour).L);
    }
    std::ranges::sort(accents);
    const double middleAccent =
        accents.empty() ? 0 : (accents[(accents.size() - 1) / 2] + accents[accents.size() / 2]) / 2;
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
        } else if (isAccent(*colour)) {
            // An accent keeps its place among the others, not its place between ground and text:
            // a darker one than the text would go white otherwise.
            const AccentBand band = to == Appearance::Dark ? darkAccents : lightAccents;
            lch.L =
                std::clamp(band.centre + band.spread * (lch.L - middleAccent), darkestAccent, lightestAccent);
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
