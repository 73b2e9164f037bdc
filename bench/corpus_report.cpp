// Reads every theme file of a folder of real ones as an import does, and prints per theme:
// taken or refused (why), the variables of each mode, which of the page's variables it styles,
// body and secondary text contrast on the page's ground in each mode, and whether the theme
// comes back the same through our stylesheet, our tokens and a web project's stylesheet.
// Usage: corpus_report DIR
#include "core/formats/Base16Scheme.h"
#include "core/formats/CssTheme.h"
#include "core/formats/DesignTokens.h"
#include "core/formats/ShadcnRegistry.h"
#include "core/formats/ThemeFile.h"
#include "core/formats/WebCss.h"
#include "core/library/ThemeExport.h"
#include "core/palette/ContrastCheck.h"
#include "core/palette/PaletteReferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Checked in the light palette only, and printed in this order without the leading dashes. All
// five joined take 22 characters, within the column's 26.
const QStringList pageStyled = {u"--bg"_s, u"--ink"_s, u"--muted"_s, u"--line"_s, u"--blue"_s};

// Goes by the ending alone, in either case, so a whole path may be passed; x.tokens.json is taken
// through its .json.
bool themeFileName(const QString& name)
{
    const QString lower = name.toLower();
    return lower.endsWith(u".css"_s) || lower.endsWith(u".json"_s) || lower.endsWith(u".yaml"_s) ||
           lower.endsWith(u".yml"_s) || lower.endsWith(u".themepack"_s) ||
           lower.endsWith(u".themepackbundle"_s) || lower.endsWith(u".tokens"_s);
}

// Rounds for display only. A contrast of 4.46 prints as 4.5 and is still counted below 4.5 in
// main(), which compares the unrounded value.
QString ratio(const std::optional<double>& value)
{
    return value ? QString::number(*value, 'f', 1) : u"-"_s;
}

// Every variable of `before` stands for what it stood for: what a web sheet adds may come too.
bool meansTheSame(const ThemePack& before, const ThemePack& after)
{
    // The check runs one way, over the names in `before`. A mode that is empty there asks nothing
    // of `after`, even if `after` has gained a palette for it.
    for (Appearance mode : {Appearance::Light, Appearance::Dark}) {
        const Palette& a = before.palette(mode);
        const Palette& b = after.palette(mode);
        for (const QString& name : a.keys()) {
            if (PaletteReferences::value(a, name) != PaletteReferences::value(b, name))
                return false;
        }
    }
    return true;
}

// A scheme out as Base16 schemes (both modes, one stream) and back: every mapped variable of
// each mode the same colour. What Base16 has no slot for is not asked.
QString schemeTrip(const ThemePack& pack)
{
    const std::optional<Base16Scheme::Read> back = Base16Scheme::read(ThemeExport::schemeStream(pack, false));
    if (!back)
        return u"refused"_s;
    for (Appearance mode : {Appearance::Light, Appearance::Dark}) {
        for (const Base16Scheme::Slot& slot : Base16Scheme::mapping) {
            const QString name = QString::fromLatin1(slot.variable);
            // Looked up through PaletteReferences and compared as hex below, so a colour written
            // in another syntax still counts as equal.
            const std::optional<CssColour> was =
                CssColour::parse(PaletteReferences::value(pack.palette(mode), name));
            const std::optional<CssColour> is = CssColour::parse(back->pack.palette(mode).value(name));
            // A variable that was no colour to begin with is skipped; one that was a colour and
            // comes back as none, or as another, fails the trip.
            if (was && (!is || was->hex() != is->hex()))
                return u"≠"_s;
        }
    }
    return u"="_s;
}

// Reads the written bytes back from memory under a made-up file name. Anything other than exactly
// one theme counts as refused. Only the palettes are compared, not the name, the author or the
// extra CSS.
QString roundTrip(const QByteArray& written, const QString& name, const ThemePack& pack, bool exact)
{
    const Result<ThemeFile::Contents> back = ThemeFile::read(written, name);
    if (!back || back->themes.size() != 1)
        return u"refused"_s;
    const ThemePack& read = back->themes.first();
    // The exact test wants both palettes identical, so an extra or missing variable fails it, as
    // does a dark palette that appears from nowhere. The looser test allows additions.
    const bool same = exact ? read.light == pack.light && read.dark == pack.dark : meansTheSame(pack, read);
    return same ? u"="_s : u"≠"_s;
}

// The text goes in as an argument and not as the format, so a percent sign in a file name is
// printed as it is.
void print(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
}

} // namespace

// Returns 2 for wrong usage and 0 otherwise: refused files and unequal round trips show in the
// report, not in the exit code.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 || !QFileInfo(args.at(1)).isDir()) {
        std::fprintf(stderr, "usage: corpus_report DIR\n");
        return 2;
    }
    const QDir root(args.at(1));
    QStringList files;
    QDirIterator walk(root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        if (themeFileName(path))
            files.append(path);
    }
    // The directory walk promises no order; sorting lets the reports of two runs be compared line
    // by line.
    files.sort();

    // Negative widths align to the left. They must match those of the rows printed below, or the
    // columns drift apart.
    print(u"%1  %2  %3  %4  %5  %6  %7  %8  %9  %10"_s.arg(u"file · theme"_s, -58)
              .arg(u"light/dark vars"_s, -15)
              .arg(u"page variables"_s, -26)
              .arg(u"body L/D"_s, -11)
              .arg(u"secondary L/D"_s, -13)
              .arg(u"css"_s, -3)
              .arg(u"tokens"_s, -6)
              .arg(u"web-css"_s, -7)
              .arg(u"registry"_s, -8)
              .arg(u"base16"_s));
    // These count different things: taken and refused are files, themes are packs within them, the
    // two secondaryLow counters are modes, and tripsUnequal is single conversions, up to five per
    // theme.
    int taken = 0, refused = 0, themes = 0, secondaryLow = 0, secondaryLowCompleted = 0, tripsUnequal = 0;
    QStringList refusals;
    for (const QString& path : std::as_const(files)) {
        const QString shown = root.relativeFilePath(path);
        const Result<ThemeFile::Contents> read = ThemeFile::load(path);
        if (!read) {
            ++refused;
            // Passing both texts in one arg() call keeps a %2 inside a path from being taken for a
            // placeholder.
            refusals.append(u"%1: %2"_s.arg(shown, read.text));
            continue;
        }
        ++taken;
        for (const ThemePack& pack : read->themes) {
            ++themes;
            QStringList styled;
            for (const QString& name : pageStyled) {
                // A variable counts as styled only if its value parses as a colour, not merely
                // because it is set.
                if (CssColour::parse(PaletteReferences::value(pack.light, name)))
                    styled.append(name.mid(2));
            }
            // Without a dark palette the light one stands in, so both halves of the contrast
            // columns show the same figures. The variables column still prints the real size, such
            // as 24/0.
            const Palette& dark = pack.dark.isEmpty() ? pack.light : pack.dark;
            // Takes the first pair as the body text, so this column depends on previewPairs()
            // listing that pair first and never being empty.
            const auto body = [](const Palette& p) { return ContrastCheck::previewPairs(p).first().ratio; };
            const auto secondary = [](const Palette& p) { return ContrastCheck::secondaryText(p).ratio; };
            for (const Appearance mode : {Appearance::Light, Appearance::Dark}) {
                const Palette& palette = mode == Appearance::Light ? pack.light : dark;
                // A mode without a measurable ratio is left out, and exactly 4.5 passes. When the
                // file had no mode completed, read->completed is empty and equals neither mode, so
                // the count goes to the file's own.
                if (!secondary(palette) || *secondary(palette) >= 4.5)
                    continue;
                // A mode Lumora drew from the other is its own doing, not the file's.
                ++(read->completed == mode ? secondaryLowCompleted : secondaryLow);
            }
            // The stylesheet and the tokens must bring back identical palettes; the web stylesheet
            // and the registry need only keep the meaning of each variable, since they may add
            // their own.
            const QString css = roundTrip(CssTheme::write(pack), u"x.css"_s, pack, true);
            const QString tokens = roundTrip(DesignTokens::write(pack), u"x.tokens.json"_s, pack, true);
            const QString web = roundTrip(WebCss::write(pack), u"x.web.css"_s, pack, false);
            const QString registry = roundTrip(ShadcnRegistry::write(pack), u"x.json"_s, pack, false);
            const QString scheme = read->kind == ThemeFile::Kind::Scheme ? schemeTrip(pack) : u"-"_s;
            // A refused trip counts as unequal here, just like a changed one.
            for (const QString& trip : {css, tokens, web, registry})
                tripsUnequal += trip != u"="_s;
            // The dash marks a theme that didn't come from a scheme file, for which this trip
            // isn't tried.
            tripsUnequal += scheme != u"="_s && scheme != u"-"_s;
            const QString name = read->themes.size() > 1 ? shown + u" · "_s + pack.name : shown;
            // A long name keeps its end, where the file and theme names are: the ellipsis and the
            // last 57 characters fill the 58 columns. A name of 70 characters loses its first 13.
            print(u"%1  %2  %3  %4  %5  %6  %7  %8  %9  %10"_s
                      .arg(name.size() > 58 ? u"…"_s + name.right(57) : name, -58)
                      .arg(u"%1/%2"_s.arg(pack.light.size()).arg(pack.dark.size()), -15)
                      .arg(styled.join(u' '), -26)
                      .arg(u"%1/%2"_s.arg(ratio(body(pack.light)), ratio(body(dark))), -11)
                      .arg(u"%1/%2"_s.arg(ratio(secondary(pack.light)), ratio(secondary(dark))), -13)
                      .arg(css, -3)
                      .arg(tokens, -6)
                      .arg(web, -7)
                      .arg(registry, -8)
                      .arg(scheme));
        }
    }
    print({});
    for (const QString& why : std::as_const(refusals))
        print(u"refused  "_s + why);
    // Taken and refused add up to the number of files; the number of themes may be higher than
    // taken, as one file can hold several.
    print(u"%1 files: %2 taken, %3 refused; %4 themes; secondary text below 4.5:1 in %5 modes as the "
          u"files have them and %6 modes Lumora completed; %7 round trips not equal"_s.arg(files.size())
              .arg(taken)
              .arg(refused)
              .arg(themes)
              .arg(secondaryLow)
              .arg(secondaryLowCompleted)
              .arg(tripsUnequal));
    return 0;
}
