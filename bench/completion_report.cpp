// Completion against the authors: for every scheme of a folder that comes in a light and a dark
// version ("x-light" beside "x-dark", or beside "x" when that one is dark), the mode Lumora
// completes from one beside the one its authors drew, both ways. Where it flatters: completion's
// accent band was learned from these same families (tinted-theming's Base16 schemes); left out
// a family at a time, the median |ΔL| was 0.079 light → dark and 0.062 dark → light. Prints, per direction,
// the median lightness of the completed accents less the authors' (OKLCH L), how many colourful accents lost
// their colour (chroma < 0.02), and the median contrast of the accents on the page's ground, completed and
// drawn. Usage: completion_report DIR
#include "core/colour/ColourSpace.h"
#include "core/formats/ThemeFile.h"
#include "core/palette/ContrastCheck.h"
#include "core/palette/ModeCompletion.h"
#include "core/palette/PaletteReferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const QStringList accents = {u"--red"_s,  u"--orange"_s, u"--yellow"_s, u"--green"_s,
                             u"--cyan"_s, u"--blue"_s,   u"--purple"_s, u"--brown"_s};

std::optional<CssColour> colourOf(const Palette& palette, const QString& name)
{
    return CssColour::parse(PaletteReferences::value(palette, name));
}

ColourSpace::Lch lchOf(const CssColour& colour)
{
    return ColourSpace::oklch(ColourSpace::oklab(ColourSpace::fromCss(colour)));
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The palette a scheme file gives in its own mode.
std::optional<Palette> drawn(const QString& path, Appearance& mode)
{
    const Result<ThemeFile::Contents> read = ThemeFile::load(path);
    if (!read || read->themes.size() != 1 || !read->completed)
        return std::nullopt;
    mode = *read->completed == Appearance::Light ? Appearance::Dark : Appearance::Light;
    return read->themes.first().palette(mode);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: completion_report DIR\n");
        return 2;
    }
    QHash<QString, QString> lightOf; // family name → light file
    QHash<QString, QString> darkOf;
    QDirIterator walk(app.arguments().at(1), {u"*.yaml"_s, u"*.yml"_s}, QDir::Files,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        const QString base = QFileInfo(path).completeBaseName();
        if (base.contains(u"-light"_s))
            lightOf.insert(QString(base).replace(u"-light"_s, u""_s), path);
        else if (base.contains(u"-dark"_s))
            darkOf.insert(QString(base).replace(u"-dark"_s, u""_s), path);
    }
    // A family's dark scheme may carry its plain name; the lightness of each mode decides below.
    QDirIterator plain(app.arguments().at(1), {u"*.yaml"_s, u"*.yml"_s}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (plain.hasNext()) {
        const QString path = plain.next();
        const QString base = QFileInfo(path).completeBaseName();
        if (lightOf.contains(base) && !darkOf.contains(base))
            darkOf.insert(base, path);
    }
    struct Direction {
        const char* name;
        std::vector<double> lightness, completedContrast, drawnContrast;
        int colourful = 0, lost = 0, families = 0;
    } toDark{"light → dark"}, toLight{"dark → light"};
    for (auto it = lightOf.cbegin(); it != lightOf.cend(); ++it) {
        if (!darkOf.contains(it.key()))
            continue;
        Appearance lightMode{}, darkMode{};
        const std::optional<Palette> light = drawn(it.value(), lightMode);
        const std::optional<Palette> dark = drawn(darkOf.value(it.key()), darkMode);
        if (!light || !dark || lightMode != Appearance::Light || darkMode != Appearance::Dark)
            continue;
        for (auto [direction, from, authors, fromMode] :
             {std::tuple{&toDark, &*light, &*dark, Appearance::Light},
              std::tuple{&toLight, &*dark, &*light, Appearance::Dark}}) {
            ++direction->families;
            const Palette made = ModeCompletion::complete(*from, fromMode);
            const std::optional<CssColour> groundMade = colourOf(made, u"--bg"_s);
            const std::optional<CssColour> groundDrawn = colourOf(*authors, u"--bg"_s);
            for (const QString& accent : accents) {
                const std::optional<CssColour> source = colourOf(*from, accent);
                const std::optional<CssColour> ours = colourOf(made, accent);
                const std::optional<CssColour> theirs = colourOf(*authors, accent);
                if (!source || !ours || !theirs)
                    continue;
                direction->lightness.push_back(lchOf(*ours).L - lchOf(*theirs).L);
                if (lchOf(*source).C >= 0.04) {
                    ++direction->colourful;
                    direction->lost += lchOf(*ours).C < 0.02;
                }
                if (groundMade && groundDrawn) {
                    direction->completedContrast.push_back(ContrastCheck::ratio(*ours, *groundMade));
                    direction->drawnContrast.push_back(ContrastCheck::ratio(*theirs, *groundDrawn));
                }
            }
        }
    }
    for (const Direction* d : {&toDark, &toLight})
        std::printf("%-14s %3d families: accents' L less the authors' median %+.3f (|%.3f|); "
                    "%d of %d colourful accents lost their colour; contrast on the ground "
                    "median %.2f completed, %.2f drawn\n",
                    d->name, d->families, median(d->lightness), median([&] {
                        std::vector<double> a;
                        for (double v : d->lightness)
                            a.push_back(std::abs(v));
                        return a;
                    }()),
                    d->lost, d->colourful, median(d->completedContrast), median(d->drawnContrast));
    return 0;
}
