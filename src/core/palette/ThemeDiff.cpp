/*
 * Works in two steps: it compares two themes, then turns the differences into lines of text.
 * compare() fills one Result with variables for light then dark, text-pair verdicts for light then
 * dark, and last the plain fields such as name and version. lines() works from that Result alone
 * and regroups it so that one mode's variables and verdicts stand together. The two steps share
 * the labels of the extra CSS and the signature as plain text, so a label changed in one must be
 * changed in the other.
 */
#include "ThemeDiff.h"

#include "ContrastCheck.h"
#include "ThemeCheck.h"
#include "core/colour/ColourSpace.h"
#include "core/model/PaletteOrder.h"

using namespace Qt::StringLiterals;

namespace {

// The texts are parsed as they stand, without looking up var() in the palette; if either is not a
// colour, there is no distance.
std::optional<double> distance(const QString& before, const QString& after)
{
    const std::optional<CssColour> a = CssColour::parse(before);
    const std::optional<CssColour> b = CssColour::parse(after);
    if (!a || !b)
        return std::nullopt;
    return ColourSpace::deltaE(ColourSpace::oklab(ColourSpace::fromCss(*a)),
                               ColourSpace::oklab(ColourSpace::fromCss(*b)));
}

void compareVariables(Appearance mode, const Palette& before, const Palette& after, ThemeDiff::Result& result)
{
    // Gathers the names of both sides so that added and removed variables are met in one ordered
    // pass; the loop below takes its values from before and after, not from here.
    Palette names = before;
    for (auto entry = after.cbegin(); entry != after.cend(); ++entry)
        names.insert(entry.key(), QString());
    for (const QString& name : orderedPaletteKeys(names)) {
        const bool was = before.contains(name);
        const bool is = after.contains(name);
        // Presence counts as well as text: empty text on one side and no variable on the other is
        // still a change. Two spellings of one colour, #fff and #ffffff, are a change too, with a
        // deltaE of 0.
        if (was && is && before.value(name) == after.value(name))
            continue;
        ThemeDiff::Variable change{mode, name, {}, {}, {}};
        if (was)
            change.before = before.value(name);
        if (is)
            change.after = after.value(name);
        if (was && is)
            change.deltaE = distance(*change.before, *change.after);
        result.variables.append(change);
    }
}

QString verdictText(const ContrastCheck::Pair& pair)
{
    return ContrastCheck::ratioText(pair) + u' ' + ContrastCheck::verdict(pair);
}

void compareVerdicts(Appearance mode, const Palette& before, const Palette& after, ThemeDiff::Result& result)
{
    const QList<ContrastCheck::Pair> was = ContrastCheck::previewPairs(before);
    const QList<ContrastCheck::Pair> is = ContrastCheck::previewPairs(after);
    // Pairs are matched by position, so previewPairs must give the same pairs in the same order
    // for both palettes. A ratio that moves without changing its verdict is left out.
    for (qsizetype pair = 0; pair < was.size(); ++pair) {
        if (ContrastCheck::verdict(was.at(pair)) != ContrastCheck::verdict(is.at(pair)))
            result.verdicts.append(
                {mode, was.at(pair).label, verdictText(was.at(pair)), verdictText(is.at(pair))});
    }
}

qsizetype lineCount(const QString& text)
{
    // A final line break ends a line and does not start another: "a\nb" and "a\nb\n" both give 2.
    return text.isEmpty() ? 0 : text.count(u'\n') + (text.endsWith(u'\n') ? 0 : 1);
}

QString shown(const QString& value)
{
    return value.isEmpty() ? u"（空）"_s : value;
}

} // namespace

namespace ThemeDiff {

Result compare(const ThemePack& before, const ThemePack& after)
{
    Result result;
    for (Appearance mode : {Appearance::Light, Appearance::Dark})
        compareVariables(mode, before.palette(mode), after.palette(mode), result);
    for (Appearance mode : {Appearance::Light, Appearance::Dark})
        compareVerdicts(mode, before.palette(mode), after.palette(mode), result);

    const auto field = [&result](const QString& name, const QString& was, const QString& is) {
        if (was != is)
            result.fields.append({name, was, is});
    };
    field(u"ID"_s, before.id, after.id);
    field(u"名称"_s, before.name, after.name);
    field(u"作者"_s, before.author, after.author);
    field(u"说明"_s, before.packDescription, after.packDescription);
    field(u"版本"_s, QString::number(before.version), QString::number(after.version));
    field(u"创建时间"_s, before.createdAt, after.createdAt);
    field(u"额外 CSS"_s, before.extraCSS, after.extraCSS);
    field(u"签名"_s, before.signature, after.signature);
    return result;
}

QStringList lines(const Result& result)
{
    QStringList out;
    for (Appearance mode : {Appearance::Light, Appearance::Dark}) {
        const QString prefix = ThemeCheck::modeName(mode) + u"："_s;
        for (const Variable& change : result.variables) {
            if (change.mode != mode)
                continue;
            // An entry needs at least one of before and after, which compare() ensures by taking
            // its names from the two palettes.
            if (!change.before)
                out.append(prefix + u"+ "_s + change.name + u' ' + *change.after);
            else if (!change.after)
                out.append(prefix + u"- "_s + change.name + u' ' + *change.before);
            else
                out.append(prefix + change.name + u' ' + *change.before + u" → "_s + *change.after +
                           (change.deltaE ? u"（ΔE %1）"_s.arg(*change.deltaE, 0, 'f', 3) : QString()));
        }
        for (const Verdict& verdict : result.verdicts) {
            if (verdict.mode == mode)
                out.append(prefix + verdict.pair + u' ' + verdict.before + u" → "_s + verdict.after);
        }
    }
    for (const Field& field : result.fields) {
        // An edit within a line leaves the counts equal, such as 3 → 3, yet the entry still
        // appears because the texts differ.
        if (field.field == u"额外 CSS"_s)
            out.append(u"额外 CSS：不同（%1 行 → %2 行）"_s.arg(lineCount(field.before))
                           .arg(lineCount(field.after)));
        else if (field.field == u"签名"_s)
            out.append(u"签名：不同"_s);
        else
            out.append(field.field + u"："_s + shown(field.before) + u" → "_s + shown(field.after));
    }
    return out;
}

} // namespace ThemeDiff
