#include "CssTheme.h"

#include "CssStatements.h"
#include "ThemeSelectors.h"
#include "core/model/PaletteOrder.h"
#include "core/model/ThemeLimits.h"
#include "core/model/ThemePackCodec.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

using namespace Qt::StringLiterals;
using CssStatements::Statement;

namespace {

// The first line of the header comment that write() puts before the palettes, and the line
// after which the extra CSS stands as written.
const QString recordPrefix = u"   lumora "_s;
const QString extraMarker = u"\n/* extra CSS */\n"_s;

QString shortened(const QString& prelude)
{
    return prelude.size() > 60 ? prelude.first(59) + u'…' : prelude;
}

// What was left out, for the notes: the first few kinds by name, then only how many more, so
// that a sheet of a million stray statements does not make a million notes.
struct LeftOut {
    static constexpr qsizetype named = 8;
    QStringList names;
    qsizetype more = 0;

    void add(const QString& what)
    {
        if (names.contains(what))
            return;
        if (names.size() < named)
            names.append(what);
        else
            ++more;
    }
    bool isEmpty() const { return names.isEmpty(); }
    QString text() const
    {
        const QString shown = names.join(u"、"_s);
        return more == 0 ? shown : u"%1 等（另有 %2 处）"_s.arg(shown).arg(more);
    }
};

// A theme's two palettes as the sheet sets them, with the names each holds: a sheet past a
// palette's limit is refused as soon as it passes it, not read whole first.
struct Palettes {
    QList<Palette::Entry> light;
    QList<Palette::Entry> dark;
    QSet<QString> lightNames;
    QSet<QString> darkNames;
};

// A theme of its own among several in the sheet, under a selector of its own.
struct NamedPalettes {
    QString name;
    Palettes palettes;
};

struct Collected {
    Palettes page; // the page's root and its modes
    QList<NamedPalettes> named;
    // The extra CSS's length: past the limit, the sheet is refused (`refused` says so).
    qsizetype extraLength = 0;
    QString refused;
    QStringList lightFrom;
    QStringList darkFrom;
    QStringList extra;
    LeftOut leftOut;
    qsizetype rules = 0;
    QStringList hslTriples;              // variables read as hsl()
    QStringList important;               // variables whose value ended in !important
    QStringList lightDark;               // variables set with light-dark()
    QString strayOwner;                  // the first other selector that sets custom properties
    QHash<QString, QString> customMedia; // `@custom-media --name (query);`, by name
    bool asWritten = false;              // our own sheet: values stay exactly as they are
};

// "0 0% 100%", "222.2 84% 4.9%", "210 40% 96.1% / 0.5": the channels of an hsl() colour.
bool isHslTriple(const QString& value)
{
    static const QRegularExpression triple(
        u"^[+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:deg)?\\s+(?:\\d+\\.?\\d*|\\.\\d+)%\\s+(?:\\d+\\.?\\d*|\\.\\d+)%"
        u"(?:\\s*/\\s*(?:\\d+\\.?\\d*|\\.\\d+)%?)?$"_s);
    return triple.match(value).hasMatch();
}

// `#fff !important`: the priority belongs to the declaration, not to the value.
bool dropPriority(QString& value)
{
    static const QRegularExpression important(u"\\s*!\\s*important\\s*$"_s,
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = important.match(value);
    if (!found.hasMatch())
        return false;
    value.truncate(found.capturedStart());
    return true;
}

// `light-dark(#fff, #111)`: a value for each mode, split at its one comma outside brackets.
std::optional<std::pair<QString, QString>> lightDark(const QString& value)
{
    static const QString opening = u"light-dark("_s;
    if (!value.startsWith(opening, Qt::CaseInsensitive) || !value.endsWith(u')'))
        return std::nullopt;
    const QStringView inside = QStringView(value).sliced(opening.size()).chopped(1);
    int depth = 0;
    qsizetype comma = -1;
    for (qsizetype at = 0; at < inside.size(); ++at) {
        const QChar c = inside.at(at);
        if (c == u'(')
            ++depth;
        else if (c == u')' && --depth < 0)
            return std::nullopt; // light-dark(a) b(…): the brackets close before the end
        else if (c == u',' && depth == 0) {
            if (comma >= 0)
                return std::nullopt;
            comma = at;
        }
    }
    if (comma < 0 || depth != 0)
        return std::nullopt;
    const QString light = inside.first(comma).trimmed().toString();
    const QString dark = inside.sliced(comma + 1).trimmed().toString();
    if (light.isEmpty() || dark.isEmpty())
        return std::nullopt;
    return std::pair{light, dark};
}

// The custom properties of a theme rule go to its modes; its other declarations stay as a rule.
// Past the limit the rules are no longer kept: a sheet that is a theme is refused for it at
// the end, and one that is none for that.
void addExtra(Collected& into, QString rule)
{
    into.extraLength += rule.size() + 2;
    if (into.extraLength <= ThemeLimits::extraCssLength + 2)
        into.extra.append(std::move(rule));
}

void takeRule(const Statement& rule, const QString& prelude, ThemeSelectors::Modes modes, Collected& into,
              const QString& where, Palettes& target)
{
    QStringList rest;
    int taken = 0;
    bool tookLight = false;
    bool tookDark = false;
    const auto fits = [&into](QSet<QString>& names, const QString& name, const QString& mode) {
        names.insert(name);
        if (names.size() <= ThemeLimits::paletteEntries)
            return true;
        into.refused = u"%1调色板超过 %2 个变量"_s.arg(mode).arg(ThemeLimits::paletteEntries);
        return false;
    };
    CssStatements::forEachDeclaration(rule.body, [&](QString name, QString value) {
        if (name.startsWith(u"--"_s) && !value.isEmpty()) {
            if (!into.asWritten && dropPriority(value) && !into.important.contains(name))
                into.important.append(name);
            if (!into.asWritten && isHslTriple(value)) {
                if (!into.hslTriples.contains(name))
                    into.hslTriples.append(name);
                value = u"hsl("_s + value + u')';
            }
            // A value for each colour scheme: the light one where the rule sets light, the dark
            // one wherever the rule applies, as a page in dark colours would take it.
            QString lightValue = value;
            QString darkValue = value;
            bool light = modes.light;
            bool dark = modes.dark;
            if (const auto both = into.asWritten ? std::nullopt : lightDark(value)) {
                std::tie(lightValue, darkValue) = *both;
                dark = true;
                if (!into.lightDark.contains(name))
                    into.lightDark.append(name);
            }
            if (value.isEmpty())
                return true;
            if (light && !fits(target.lightNames, name, u"浅色"_s))
                return false;
            if (dark && !fits(target.darkNames, name, u"深色"_s))
                return false;
            if (light)
                target.light.append({name, lightValue});
            if (dark)
                target.dark.append({name, darkValue});
            tookLight = tookLight || light;
            tookDark = tookDark || dark;
            ++taken;
        } else {
            rest.append(u"  "_s + name + u": "_s + value + u';');
        }
        return true;
    });
    if (!into.refused.isEmpty())
        return;
    if (&target != &into.page)
        return; // what else a named theme's rule holds is for a page that chooses among them
    if (taken > 0) {
        for (const auto& [set, from] : {std::pair{tookLight, &into.lightFrom}, {tookDark, &into.darkFrom}}) {
            if (set && !from->contains(where))
                from->append(where);
        }
    }
    if (!rest.isEmpty())
        addExtra(into, prelude + u" {\n"_s + rest.join(u'\n') + u"\n}"_s);
}

// `color-scheme: dark` in a named theme's rule: the mode the selector does not say.
std::optional<Appearance> colourScheme(QStringView body)
{
    for (const auto& [name, value] : CssStatements::declarations(body)) {
        if (name.compare(u"color-scheme"_s, Qt::CaseInsensitive) != 0)
            continue;
        const QString words = value.trimmed().toLower();
        if (words == u"dark"_s || words == u"only dark"_s)
            return Appearance::Dark;
        if (words == u"light"_s || words == u"only light"_s)
            return Appearance::Light;
    }
    return std::nullopt;
}

void takeNamedRule(const Statement& rule, const QString& prelude, const ThemeSelectors::Named& named,
                   std::optional<Appearance> scheme, Collected& into)
{
    const Appearance mode = named.mode ? *named.mode
                            : scheme   ? *scheme
                                       : colourScheme(rule.body).value_or(Appearance::Light);
    auto theme = std::find_if(into.named.begin(), into.named.end(),
                              [&named](const NamedPalettes& one) { return one.name == named.name; });
    if (theme == into.named.end()) {
        into.named.append({named.name, {}});
        theme = into.named.end() - 1;
    }
    ThemeSelectors::Modes modes;
    (mode == Appearance::Dark ? modes.dark : modes.light) = true;
    takeRule(rule, prelude, modes, into, {}, theme->palettes);
}

bool setsCustomProperties(QStringView body)
{
    const auto list = CssStatements::declarations(body);
    return std::any_of(list.cbegin(), list.cend(), [](const auto& d) { return d.first.startsWith(u"--"_s); });
}

// Deeper nesting of @layer and @media than any theme has is left out, so that a hostile sheet
// cannot exhaust the stack.
constexpr int deepestBlock = 16;

void visit(const Statement& statement, std::optional<Appearance> scheme, Collected& found, int depth);

// One level of the sheet. `scheme` is the colour scheme of the media query around it, if any;
// rules inside one that are not theme rules are left out, since the extra CSS has no condition.
void walk(QStringView level, std::optional<Appearance> scheme, Collected& found, int depth = 0)
{
    CssStatements::forEachUntil(level, [&](const Statement& statement) {
        visit(statement, scheme, found, depth);
        return found.refused.isEmpty();
    });
}

// `@media (--dark)`, where `@custom-media --dark (prefers-color-scheme: dark);` named the query.
QString withCustomMedia(const QString& prelude, const Collected& found)
{
    static const QRegularExpression alias(u"\\(\\s*(--[\\w-]+)\\s*\\)"_s);
    QString out = prelude;
    QRegularExpressionMatch match;
    qsizetype from = 0;
    while ((match = alias.match(out, from)).hasMatch()) {
        const QString query = found.customMedia.value(match.captured(1));
        if (query.isEmpty()) {
            from = match.capturedEnd();
            continue;
        }
        out.replace(match.capturedStart(), match.capturedLength(), query);
        from = match.capturedStart() + query.size();
    }
    return out;
}

// `@custom-media --name query;` anywhere at the sheet's top level, before the walk that uses them.
void readCustomMedia(QStringView sheet, Collected& found)
{
    static const QRegularExpression definition(u"^@custom-media\\s+(--[\\w-]+)\\s+(.+)$"_s,
                                               QRegularExpression::CaseInsensitiveOption);
    CssStatements::forEach(sheet, [&found](const Statement& statement) {
        if (statement.block)
            return;
        const QRegularExpressionMatch match = definition.match(statement.prelude());
        if (match.hasMatch())
            found.customMedia.insert(match.captured(1), match.captured(2).trimmed());
    });
}

// Rules nested in a theme rule (`:root { &.dark { … } }`, `:root { @media (…) { … } }`), read
// as the rules they stand for: `&` is the rule around them.
void visitNested(const Statement& parent, const QString& prelude, std::optional<Appearance> scheme,
                 Collected& found, int depth)
{
    CssStatements::forEachUntil(
        parent.body,
        [&](const Statement& nested) {
            if (!nested.block)
                return true;
            if (depth + 1 >= deepestBlock) {
                found.leftOut.add(shortened(nested.prelude()) + u"（嵌套过深）"_s);
                return true;
            }
            const QString head = nested.prelude();
            if (head.startsWith(u"@media"_s, Qt::CaseInsensitive)) {
                // Its declarations are the parent rule's, in that query.
                const std::optional<Appearance> media = ThemeSelectors::ofMedia(withCustomMedia(head, found));
                if (!media) {
                    found.leftOut.add(shortened(head));
                    return true;
                }
                const Statement inside{QStringView(prelude), nested.body, nested.text, true};
                visit(inside, media, found, depth + 1);
                return found.refused.isEmpty();
            }
            if (head.startsWith(u'@')) {
                found.leftOut.add(shortened(head));
                return true;
            }
            const QString around = u":is(%1)"_s.arg(prelude);
            const QString composed =
                head.contains(u'&') ? QString(head).replace(u'&', around) : around + u' ' + head;
            // Only theme rules: another rule would lose the rule around it in the extra CSS.
            if (!ThemeSelectors::named(composed) &&
                !ThemeSelectors::of(composed, scheme.value_or(Appearance::Light)).any()) {
                found.leftOut.add(shortened(prelude + u" { "_s + head + u" }"_s));
                return true;
            }
            const Statement rule{QStringView(composed), nested.body, nested.text, true};
            visit(rule, scheme, found, depth + 1);
            return found.refused.isEmpty();
        },
        true);
}

void visit(const Statement& statement, std::optional<Appearance> scheme, Collected& found, int depth)
{
    {
        if (!statement.block) {
            if (statement.prelude().startsWith(u"@custom-media"_s, Qt::CaseInsensitive))
                return; // read before the walk
            // Only the first few are named; most of a long run of them is never collapsed.
            if (found.leftOut.names.size() < LeftOut::named)
                found.leftOut.add(shortened(statement.prelude()));
            else
                ++found.leftOut.more;
            return;
        }
        ++found.rules;
        const QString prelude = statement.prelude();
        const QString lower = prelude.toLower();
        const bool layer = lower == u"@layer"_s || lower.startsWith(u"@layer "_s);
        if ((layer || lower.startsWith(u"@media"_s)) && depth >= deepestBlock) {
            found.leftOut.add(shortened(prelude) + u"（嵌套过深）"_s);
            return;
        }
        if (lower.startsWith(u"@media"_s)) {
            if (const std::optional<Appearance> media =
                    ThemeSelectors::ofMedia(withCustomMedia(prelude, found)))
                walk(statement.body, media, found, depth + 1);
            else
                found.leftOut.add(shortened(prelude));
            return;
        }
        if (layer) {
            walk(statement.body, scheme, found, depth + 1);
            return;
        }
        if (prelude.startsWith(u'@') || prelude.isEmpty()) {
            found.leftOut.add(shortened(prelude.isEmpty() ? u"{…}"_s : prelude));
            return;
        }
        // A named theme first: `[data-theme=github-dark]` is the theme "github", not the page's dark.
        if (const std::optional<ThemeSelectors::Named> named = ThemeSelectors::named(prelude)) {
            takeNamedRule(statement, prelude, *named, scheme, found);
            visitNested(statement, prelude, scheme, found, depth);
            return;
        }
        const ThemeSelectors::Modes modes = ThemeSelectors::of(prelude, scheme.value_or(Appearance::Light));
        if (modes.any()) {
            const QString where = scheme ? u"@media (prefers-color-scheme: %1)"_s.arg(
                                               *scheme == Appearance::Dark ? u"dark"_s : u"light"_s)
                                         : shortened(prelude);
            takeRule(statement, prelude, modes, found, where, found.page);
            visitNested(statement, prelude, scheme, found, depth);
            return;
        }
        if (found.strayOwner.isEmpty() && setsCustomProperties(statement.body))
            found.strayOwner = shortened(prelude);
        // Tailwind's @apply means nothing to a browser; such a rule is the framework's, not the theme's.
        if (scheme || statement.body.contains(u"@apply"_s))
            found.leftOut.add(
                shortened(scheme ? u"@media (prefers-color-scheme: %1) %2"_s.arg(
                                       *scheme == Appearance::Dark ? u"dark"_s : u"light"_s, prelude)
                                 : prelude));
        else
            addExtra(found, statement.text.toString());
    }
}

// A sheet that write() made: the record fields from its header, or none.
std::optional<ThemePack> recordOf(const QString& css)
{
    if (!css.startsWith(u"/*"_s))
        return std::nullopt;
    const qsizetype end = css.indexOf(u"*/"_s, 2);
    if (end < 0)
        return std::nullopt;
    const QString comment = css.sliced(2, end - 2);
    const qsizetype line = comment.indexOf(u'\n' + recordPrefix);
    if (line < 0)
        return std::nullopt;
    const qsizetype from = line + 1 + recordPrefix.size();
    return ThemePackCodec::decode(comment.sliced(from).trimmed().toUtf8());
}

void writePalette(QString& out, const Palette& palette, const QString& indent)
{
    for (const Palette::const_iterator& entry : orderedPaletteEntries(palette)) {
        if (CssTheme::writable(entry.key(), entry.value()))
            out += indent + entry.key() + u": "_s + entry.value() + u";\n"_s;
    }
}

// The entries no declaration can hold, which the header's record carries instead.
Palette unwritable(const Palette& palette)
{
    QList<Palette::Entry> kept;
    for (auto entry = palette.cbegin(); entry != palette.cend(); ++entry) {
        if (!CssTheme::writable(entry.key(), entry.value()))
            kept.append({entry.key(), entry.value()});
    }
    return Palette::fromEntries(kept);
}

QString refusal(const Collected& found)
{
    if (found.rules == 0)
        return {};
    QString why = u"样式表里没有配色：在 :root、html、:host、.dark、.light、[data-theme=…] 和 "
                  u"prefers-color-scheme 媒体查询里都没有找到自定义属性（--名称: 值）"_s;
    if (!found.strayOwner.isEmpty())
        why += u"；%1 里的自定义属性不属于页面根或明暗模式"_s.arg(found.strayOwner);
    return why;
}

} // namespace

namespace CssTheme {

QString hslTripleAsColour(const QString& value)
{
    return isHslTriple(value) ? u"hsl("_s + value + u')' : value;
}

bool writable(const QString& name, const QString& value)
{
    // Read back by the reader itself: one declaration, the same name and value. A comment
    // opener would take the rest of the sheet with it.
    if (value.contains(u"/*"_s) || name.contains(u"/*"_s) || value != value.trimmed())
        return false;
    // In a rule of its own, with a declaration and a rule after it, as a sheet holds it: an
    // open bracket, brace or string would take those with it.
    const QString sheet =
        u":root { "_s + name + u": "_s + value + u"; --after: 0; }\n:root { --after: 0; }"_s;
    QList<QList<std::pair<QString, QString>>> rules;
    CssStatements::forEach(sheet, [&rules](const CssStatements::Statement& statement) {
        rules.append(statement.block ? CssStatements::declarations(statement.body)
                                     : QList<std::pair<QString, QString>>{});
    });
    const std::pair<QString, QString> after{u"--after"_s, u"0"_s};
    return rules.size() == 2 && rules.first().size() == 2 &&
           rules.first().first() == std::pair{name, value} && rules.first().last() == after &&
           rules.last() == QList{after};
}

Result<Read> read(const QByteArray& bytes, const QString& name)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString css = decoder.decode(bytes);
    if (decoder.hasError())
        return Outcome::refused(QString());
    if (css.startsWith(QChar(0xFEFF)))
        css.remove(0, 1);

    const std::optional<ThemePack> record = recordOf(css);
    QString extraAsWritten;
    if (record) {
        // Ours: what follows the marker is the extra CSS exactly, not rules to sort.
        if (const qsizetype marker = css.indexOf(extraMarker); marker >= 0) {
            extraAsWritten = css.sliced(marker + extraMarker.size());
            if (extraAsWritten.endsWith(u'\n'))
                extraAsWritten.chop(1);
            css.truncate(marker);
        }
    }
    Collected found;
    found.asWritten = record.has_value();
    CssStatements::removeComments(css);
    const QString& sheet = css;
    readCustomMedia(sheet, found);
    walk(sheet, std::nullopt, found);
    if (!found.refused.isEmpty())
        return Outcome::refused(found.refused);
    if (found.page.light.isEmpty() && found.page.dark.isEmpty() && found.named.isEmpty() && !record)
        return Outcome::refused(refusal(found));
    if (found.extraLength > ThemeLimits::extraCssLength + 2)
        return Outcome::refused(u"额外 CSS 超过 %1 个字符"_s.arg(ThemeLimits::extraCssLength));

    Read result;
    result.pack.name = name;
    result.pack.author = QString();
    result.pack.light = Palette::fromEntries(found.page.light);
    result.pack.dark = Palette::fromEntries(found.page.dark);
    result.pack.extraCSS = found.extra.join(u"\n\n"_s);
    if (record) {
        // What no declaration could hold came in the record.
        Palette light = result.pack.light;
        Palette dark = result.pack.dark;
        for (const auto& [into, from] : {std::pair{&light, &record->light}, {&dark, &record->dark}}) {
            for (auto entry = from->cbegin(); entry != from->cend(); ++entry)
                into->insert(entry.key(), entry.value());
        }
        result.pack = *record;
        result.pack.light = light;
        result.pack.dark = dark;
        result.pack.extraCSS = extraAsWritten;
        result.ours = true;
        result.notes.append(u"绘匣导出的样式表：名称、作者和额外 CSS 按原样取回"_s);
        return result;
    }
    QStringList names;
    for (const NamedPalettes& theme : std::as_const(found.named)) {
        ThemePack pack;
        pack.name = theme.name;
        pack.author = QString();
        pack.light = Palette::fromEntries(theme.palettes.light);
        pack.dark = Palette::fromEntries(theme.palettes.dark);
        result.named.append(pack);
        names.append(theme.name);
    }
    if (!names.isEmpty())
        result.notes.append(u"%1 个主题各有自己的选择器：%2"_s.arg(names.size())
                                .arg(names.size() > LeftOut::named
                                         ? names.first(LeftOut::named).join(u"、"_s) + u" 等"_s
                                         : names.join(u"、"_s)));
    if (!found.page.light.isEmpty())
        result.notes.append(
            u"浅色：%1 个变量，取自 %2"_s.arg(result.pack.light.size()).arg(found.lightFrom.join(u"、"_s)));
    if (!found.page.dark.isEmpty())
        result.notes.append(
            u"深色：%1 个变量，取自 %2"_s.arg(result.pack.dark.size()).arg(found.darkFrom.join(u"、"_s)));
    if (!found.hslTriples.isEmpty())
        result.notes.append(u"%1 个 HSL 通道值（如 %2）读作 hsl() 颜色"_s.arg(found.hslTriples.size())
                                .arg(found.hslTriples.first()));
    if (!found.lightDark.isEmpty())
        result.notes.append(u"%1 个 light-dark() 值（如 %2）分给浅色和深色"_s.arg(found.lightDark.size())
                                .arg(found.lightDark.first()));
    if (!found.important.isEmpty())
        result.notes.append(
            u"%1 个值（如 %2）去掉了 !important：它属于声明，不是颜色的一部分"_s.arg(found.important.size())
                .arg(found.important.first()));
    if (!found.extra.isEmpty())
        result.notes.append(u"%1 条规则放进额外 CSS"_s.arg(found.extra.size()));
    if (!found.leftOut.isEmpty())
        result.notes.append(u"略过：%1"_s.arg(found.leftOut.text()));
    return result;
}

QByteArray write(const ThemePack& pack)
{
    QString title = pack.name;
    if (!pack.author.isEmpty())
        title += u" · "_s + pack.author;
    title.replace(u"*/"_s, u"* /"_s).replace(u'\n', u' ');
    // The record without what the rules carry, on one line; "\/" keeps a "*/" in it from
    // closing the comment.
    ThemePack fields = pack;
    fields.light = unwritable(pack.light);
    fields.dark = unwritable(pack.dark);
    fields.extraCSS.clear();
    const QString record =
        QString::fromUtf8(ThemePackCodec::encode(fields, false)).replace(u"*/"_s, u"*\\/"_s);
    QString out = u"/* %1\n%2%3 */\n:root {\n"_s.arg(title, recordPrefix, record);
    writePalette(out, pack.light, u"  "_s);
    out += u"}\n"_s;
    if (!pack.dark.isEmpty()) {
        out += u"\n@media (prefers-color-scheme: dark) {\n  :root {\n"_s;
        writePalette(out, pack.dark, u"    "_s);
        out += u"  }\n}\n"_s;
    }
    if (!pack.extraCSS.isEmpty())
        out += extraMarker + pack.extraCSS + u'\n';
    return out.toUtf8();
}

} // namespace CssTheme
