/*
 * Sorts each line of a palette text by what becomes of it on saving, with a reason to show where a
 * line is lost. PaletteText decides what counts as an entry; the code here works out why it
 * refused one, and goes back to mark an earlier line when a later one sets the same name.
 */
#include "PaletteLines.h"

#include "PaletteText.h"

#include <QHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace PaletteLines {

QList<Line> check(const QString& text)
{
    static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
    QList<Line> lines;
    QHash<QString, qsizetype> lastLineOf;
    for (QStringView raw : QStringView(text).split(lineBreak)) {
        Line line;
        // The parser reads each line on its own: ask it, then only explain what it did.
        const std::optional<Palette::Entry> entry = PaletteText::entryOf(raw);
        const qsizetype colon = raw.indexOf(u':');
        if (entry) {
            line.kind = Kind::Entry;
            line.colour = CssColour::parse(entry->second);
            const QString& key = entry->first;
            if (const auto earlier = lastLineOf.constFind(key); earlier != lastLineOf.constEnd()) {
                lines[*earlier].kind = Kind::Overridden;
                lines[*earlier].reason = u"被后面的同名变量覆盖"_s;
            }
            // The line is appended only below, so the present size is the index it will have.
            lastLineOf.insert(key, lines.size());
        } else if (raw.trimmed().isEmpty()) {
            line.kind = Kind::Blank;
        } else if (colon < 0) {
            line.kind = Kind::Dropped;
            line.reason = u"缺少冒号，不会保存"_s;
        } else if (PaletteText::entryOf(raw.first(colon).toString() + u": x"_s)) {
            // With x as its value the name is accepted, so only the value was lacking.
            line.kind = Kind::Dropped;
            line.reason = u"值为空，不会保存"_s;
        } else {
            line.kind = Kind::Dropped;
            line.reason = u"变量名须以 -- 开头，不会保存"_s;
        }
        lines.append(line);
    }
    return lines;
}

} // namespace PaletteLines
