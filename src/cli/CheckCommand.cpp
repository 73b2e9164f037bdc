/*
 * Checks theme files for findings, or repairs their contrast and writes them out signed. run
 * gathers the themes of all readable files into Checked records, then prints them in one go as
 * lines or JSON. fix reads one file, changes its palettes in memory, then signs and writes the
 * result. Its notes go through Cli::printError, apart from the output, so that the themes can be
 * piped.
 */
#include "CheckCommand.h"

#include "CliSupport.h"
#include "core/json/JsonWriter.h"
#include "core/library/ThemeExport.h"
#include "core/model/ThemeBridgeCrypto.h"
#include "core/palette/ContrastCheck.h"
#include "core/palette/ContrastFix.h"
#include "core/palette/ThemeCheck.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// One theme's result: a file with three themes yields three of these, all with the same file.
struct Checked {
    QString file;
    QString theme;
    QList<ThemeCheck::Finding> findings;
};

QByteArray asLines(const QList<Checked>& checked)
{
    QByteArray out;
    for (const Checked& theme : checked) {
        // Names and messages pass through oneLine because the output holds one finding to a line.
        const QString prefix = Cli::oneLine(theme.file) + u": "_s + Cli::oneLine(theme.theme);
        if (theme.findings.isEmpty())
            out += (prefix + u" · 没有发现问题\n"_s).toUtf8();
        for (const ThemeCheck::Finding& finding : theme.findings)
            out += (prefix + u" · "_s + ThemeCheck::modeName(finding.mode) + u"："_s +
                    Cli::oneLine(finding.message) + u'\n')
                       .toUtf8();
    }
    return out;
}

// One array for the whole call. A theme without findings still gets its object, with an empty
// findings array.
QByteArray asJson(const QList<Checked>& checked)
{
    JsonWriter writer(JsonWriter::Style::Pretty);
    writer.beginArray();
    for (const Checked& theme : checked) {
        writer.beginObject();
        writer.key(u"file");
        writer.string(theme.file);
        writer.key(u"theme");
        writer.string(theme.theme);
        writer.key(u"findings");
        writer.beginArray();
        for (const ThemeCheck::Finding& finding : theme.findings) {
            writer.beginObject();
            writer.key(u"mode");
            writer.string(finding.mode == Appearance::Light ? u"light" : u"dark");
            writer.key(u"kind");
            writer.string(finding.kind);
            writer.key(u"variable");
            writer.string(finding.variable);
            writer.key(u"message");
            writer.string(finding.message);
            if (finding.ratio) {
                writer.key(u"ratio");
                // For example 4.499 becomes 449 hundredths and is written as 4.49, so a pair that
                // just misses 4.5 does not read as having met it.
                writer.number(std::floor(*finding.ratio * 100) / 100); // as shown: never rounded up
                writer.key(u"target");
                writer.number(finding.target.value_or(0));
            }
            writer.endObject();
        }
        writer.endArray();
        writer.endObject();
    }
    writer.endArray();
    return writer.finish();
}

} // namespace

namespace CheckCommand {

// An unreadable file does not stop the rest: it is remembered, and the themes of the other files
// are still printed.
int run(const QStringList& paths, bool json)
{
    QList<Checked> checked;
    bool unreadable = false;
    bool anyFinding = false;
    for (const QString& path : paths) {
        const std::optional<ThemeFile::Contents> read = Cli::readThemes(path);
        if (!read) {
            unreadable = true;
            continue;
        }
        for (const ThemePack& pack : read->themes) {
            checked.append({path, pack.name, ThemeCheck::check(pack)});
            anyFinding = anyFinding || !checked.constLast().findings.isEmpty();
        }
    }
    if (Cli::finishWith(json ? asJson(checked) : asLines(checked)) != Cli::exitOk)
        return Cli::exitTrouble;
    // Trouble outranks findings: one unreadable file beside a theme with findings gives
    // exitTrouble, not exitNo.
    return unreadable ? Cli::exitTrouble : anyFinding ? Cli::exitNo : Cli::exitOk;
}

int fix(const QString& path)
{
    std::optional<ThemeFile::Contents> read = Cli::readThemes(path);
    if (!read)
        return Cli::exitTrouble;
    // Loaded before any fixing, so that a missing key ends the command before a theme is written.
    const std::optional<BridgeKey> key = Cli::loadKey();
    if (!key)
        return Cli::exitTrouble;
    bool left = false;
    for (ThemePack& pack : read->themes) {
        for (Appearance mode : {Appearance::Light, Appearance::Dark}) {
            // Without a dark palette the light one serves both: fixed once.
            Palette& palette = mode == Appearance::Light ? pack.light : pack.dark;
            if (palette.isEmpty())
                continue;
            QStringList changed;
            // Kept so that the notes can show each changed value before and after.
            const Palette before = palette;
            palette = ContrastFix::fixed(palette, &changed);
            for (const QString& name : std::as_const(changed))
                Cli::printError(
                    u"%1 · %2：%3 %4 → %5"_s.arg(Cli::oneLine(pack.name), ThemeCheck::modeName(mode), name,
                                                 Cli::oneLine(before.value(name)), palette.value(name)));
            // What is left below target says why no fix was written.
            const QList<ContrastCheck::Pair> pairs = ContrastCheck::previewPairs(palette);
            // These are positions in the pair list, so pairs has to come from the same, already
            // fixed palette.
            for (const qsizetype pair : ContrastFix::failing(palette)) {
                const QString why = ContrastFix::whyNotFixable(palette, pair);
                if (!why.isEmpty())
                    Cli::printError(
                        u"%1 · %2：%3 无法修正：%4"_s.arg(Cli::oneLine(pack.name), ThemeCheck::modeName(mode),
                                                          pairs.at(pair).label, Cli::oneLine(why)));
            }
        }
        // The whole theme is checked again, so findings other than contrast count too, and one
        // such theme is enough to make the exit code exitNo.
        left = left || !ThemeCheck::check(pack).isEmpty();
    }
    const ThemeExport::Signer sign = [&key](const ThemePack& pack) {
        return ThemeBridgeCrypto::sign(pack, *key);
    };
    // The kind of file read decides the kind written. constFirst needs at least one theme in the
    // list.
    const QByteArray out = read->bundle() ? ThemeExport::bundleFile(read->themes, sign)
                                          : ThemeExport::themeFile(read->themes.constFirst(), sign);
    if (Cli::finishWith(out) != Cli::exitOk)
        return Cli::exitTrouble;
    return left ? Cli::exitNo : Cli::exitOk;
}

} // namespace CheckCommand
