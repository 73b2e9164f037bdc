#include "CheckCommand.h"

#include "CliSupport.h"
#include "model/JsonWriter.h"
#include "model/RecordJson.h"
#include "model/TextLimits.h"
#include "model/ThemePackCodec.h"
#include "palette/ThemeCheck.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

struct Checked {
    QString file;
    QString theme;
    QList<ThemeCheck::Finding> findings;
};

// A theme file of either kind: a bundle first, then one theme. Prints why not.
std::optional<QList<ThemePack>> readThemes(const QString& path)
{
    QString error;
    const std::optional<QByteArray> bytes = Cli::readFile(path, &error);
    if (!bytes) {
        Cli::printError(u"%1: 无法读取（%2）"_s.arg(path, error));
        return std::nullopt;
    }
    if (std::optional<QList<ThemePack>> bundle = RecordJson::packsFromJson(*bytes);
        bundle && !bundle->isEmpty())
        return bundle;
    if (std::optional<ThemePack> pack = ThemePackCodec::decode(*bytes))
        return QList<ThemePack>{*pack};
    Cli::printError(u"%1: 无效的主题包格式"_s.arg(path));
    return std::nullopt;
}

// Names and values come from the file: one line each, nothing that steers a terminal.
QString oneLine(QString text)
{
    for (QChar& c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return TextLimits::printable(text);
}

QByteArray asLines(const QList<Checked>& checked)
{
    QByteArray out;
    for (const Checked& theme : checked) {
        const QString prefix = oneLine(theme.file) + u": "_s + oneLine(theme.theme);
        if (theme.findings.isEmpty())
            out += (prefix + u" · 没有发现问题\n"_s).toUtf8();
        for (const ThemeCheck::Finding& finding : theme.findings)
            out += (prefix + u" · "_s + ThemeCheck::modeName(finding.mode) + u"："_s +
                    oneLine(finding.message) + u'\n')
                       .toUtf8();
    }
    return out;
}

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

int run(const QStringList& paths, bool json)
{
    QList<Checked> checked;
    bool unreadable = false;
    bool anyFinding = false;
    for (const QString& path : paths) {
        const std::optional<QList<ThemePack>> themes = readThemes(path);
        if (!themes) {
            unreadable = true;
            continue;
        }
        for (const ThemePack& pack : *themes) {
            checked.append({path, pack.name, ThemeCheck::check(pack)});
            anyFinding = anyFinding || !checked.constLast().findings.isEmpty();
        }
    }
    if (Cli::finishWith(json ? asJson(checked) : asLines(checked)) != Cli::exitOk)
        return Cli::exitTrouble;
    return unreadable ? Cli::exitTrouble : anyFinding ? Cli::exitNo : Cli::exitOk;
}

} // namespace CheckCommand
