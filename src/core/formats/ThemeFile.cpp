#include "ThemeFile.h"

#include "Base16Scheme.h"
#include "CssTheme.h"
#include "DesignTokens.h"
#include "MaterialTheme.h"
#include "ShadcnRegistry.h"
#include "TokenResolver.h"
#include "TokenSet.h"
#include "TokensStudio.h"
#include "core/json/JsonReader.h"
#include "core/json/JsonValues.h"
#include "core/model/RecordJson.h"
#include "core/model/ThemePackCodec.h"
#include "core/palette/ModeCompletion.h"
#include "core/palette/WebNames.h"
#include "core/platform/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

enum class Shape { Json, Scheme, Stylesheet };

// Decided once, so that each file meets one reader. The name's extension says what its author
// meant; without one we know, the text tells: JSON where it is JSON, a scheme where its first
// line that is not a comment is "key:", anything else a stylesheet (which finds nothing in what
// is not one). A stylesheet may open with a bracket too ("[data-theme=light] {…}").
Shape shapeOf(const QByteArray& data, const QString& fileName)
{
    const QString name = fileName.toLower();
    if (name.endsWith(u".css"_s))
        return Shape::Stylesheet;
    if (name.endsWith(u".yaml"_s) || name.endsWith(u".yml"_s))
        return Shape::Scheme;
    if (name.endsWith(u".json"_s) || name.endsWith(u".themepack"_s) || name.endsWith(u".themepackbundle"_s) ||
        name.endsWith(u".tokens"_s))
        return Shape::Json;
    QByteArrayView text(data);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    text = text.trimmed();
    if (text.startsWith('{'))
        return Shape::Json;
    if (text.startsWith('[')) {
        // JSON, or a selector such as [data-theme=light]: a bracket before a name that is not JSON.
        const QByteArrayView inside = text.sliced(1).trimmed();
        const bool selector =
            !inside.isEmpty() && (QChar::isLetter(uchar(inside.front())) || inside.front() == '_');
        JsonReader json(data);
        if (!selector || (json.skipValue() && json.finish()))
            return Shape::Json;
        return Shape::Stylesheet;
    }
    static const QRegularExpression schemeKey(
        u"^(?:---\\s*\\n|(?:#[^\\n]*)?\\n|\\s*\\n)*[\"']?[A-Za-z0-9_-]+[\"']?[ \\t]*:(?:[ \\t]|\\r?\\n|$)"_s);
    const QString head = QString::fromUtf8(text.first(std::min<qsizetype>(text.size(), 4096)));
    return schemeKey.match(head).hasMatch() ? Shape::Scheme : Shape::Stylesheet;
}

// A theme made from a file that carries no id gets one from the file's bytes, so that the same
// file read twice is the same theme (the library gives an id it already holds a fresh one).
QString idOf(const QByteArray& data)
{
    static const QUuid space = QUuid::fromString(u"6f1d7c1e-3b8a-4e5f-9a51-0c2d4e6b8a13"_s);
    return QUuid::createUuidV5(space, data).toString(QUuid::WithoutBraces);
}

// A theme from another tool made ready for Orvella's page: the page's variables pointed at the
// web names the theme sets, then the mode it lacks drawn from the one it has. Said in the notes.
std::optional<Appearance> adopt(ThemePack& pack, QStringList& notes)
{
    QStringList pointed;
    QStringList moved;
    for (Palette* palette : {&pack.light, &pack.dark}) {
        for (const auto& [name, keptAs, pointsAt] : WebNames::giveThePageItsMeaning(*palette)) {
            const QString shown =
                u"%1 在这套网页变量里是底色，晨册页面用它显示次要文字：原值移到 %2，%1 改为 var(%3)"_s.arg(
                    name, keptAs, pointsAt);
            if (!moved.contains(shown))
                moved.append(shown);
        }
        for (const auto& [page, reference] : WebNames::mapped(*palette)) {
            palette->insert(page, reference);
            const QString shown = u"%1 → %2"_s.arg(page, reference.mid(4).chopped(1));
            if (!pointed.contains(shown))
                pointed.append(shown);
        }
    }
    notes.append(moved);
    if (!pointed.isEmpty())
        notes.append(u"按网页变量名补上晨册页面的变量：%1（这些行写作 var(…)，删去即还原）"_s.arg(
            pointed.join(u"、"_s)));
    if (pack.light.isEmpty() == pack.dark.isEmpty())
        return std::nullopt;
    if (pack.light.isEmpty()) {
        pack.light = ModeCompletion::complete(pack.dark, Appearance::Dark);
        notes.append(u"没有浅色配色：已按深色补全浅色，色相不变，文字对比达到生成器的目标"_s);
        return Appearance::Light;
    }
    pack.dark = ModeCompletion::complete(pack.light, Appearance::Light);
    notes.append(u"没有深色配色：已按浅色补全深色，色相不变，文字对比达到生成器的目标"_s);
    return Appearance::Dark;
}

// One theme from another tool's file, made ready: an id from the file's bytes, a name from the
// file where it has none, the page's variables and the missing mode (adopt), all in the notes.
ThemeFile::Contents ready(ThemeFile::Kind kind, ThemePack pack, QStringList notes, const QByteArray& data,
                          const QString& fileName, const QString& unnamed)
{
    pack.id = idOf(data);
    if (pack.name.trimmed().isEmpty())
        pack.name = fileName.isEmpty() ? unnamed : QFileInfo(fileName).completeBaseName();
    const std::optional<Appearance> completed = adopt(pack, notes);
    return {.kind = kind, .themes = {std::move(pack)}, .notes = std::move(notes), .completed = completed};
}

// Tokens Studio's list of themes, which is a JSON array rather than tokens.
std::optional<QJsonArray> themeListOf(const QByteArray& data)
{
    const std::optional<QJsonValue> json = JsonValues::fromText(data);
    if (!json || !TokensStudio::isThemeList(*json))
        return std::nullopt;
    return json->toArray();
}

// Tokens of any tool but a resolver's set: Tokens Studio's themes where the file says them.
Result<DesignTokens::Read> tokensOf(const QJsonObject& json, const QString& fileName)
{
    return TokensStudio::hasThemes(json) ? TokensStudio::read(json) : DesignTokens::read(json, fileName);
}

// Several themes of one file, each made ready for the page as one theme would be, and told
// apart by their names in their ids.
ThemeFile::Contents readyAll(ThemeFile::Kind kind, QList<ThemePack> themes, QStringList notes,
                             const QByteArray& data, const QString& fileName, const QString& unnamed)
{
    if (themes.size() == 1)
        return ready(kind, std::move(themes.first()), std::move(notes), data, fileName, unnamed);
    for (ThemePack& pack : themes) {
        pack.id = idOf(data + '\0' + pack.name.toUtf8());
        if (pack.name.trimmed().isEmpty())
            pack.name = fileName.isEmpty() ? unnamed : QFileInfo(fileName).completeBaseName();
        QStringList said;
        adopt(pack, said);
        for (const QString& note : std::as_const(said)) {
            if (!notes.contains(note))
                notes.append(note);
        }
    }
    return {.kind = kind, .themes = std::move(themes), .notes = std::move(notes), .completed = std::nullopt};
}

} // namespace

namespace ThemeFile {

QString invalidText()
{
    return u"无效的主题包格式"_s;
}

Result<Contents> read(const QByteArray& data, const QString& fileName, const QString& folder)
{
    std::optional<Appearance> completed;
    switch (shapeOf(data, fileName)) {
    case Shape::Json: {
        if (std::optional<QList<ThemePack>> bundle = RecordJson::packsFromJson(data);
            bundle && !bundle->isEmpty())
            return Contents{.kind = Kind::Bundle, .themes = std::move(*bundle), .notes = {}};
        if (std::optional<ThemePack> pack = ThemePackCodec::decode(data))
            return Contents{.kind = Kind::Theme, .themes = {std::move(*pack)}, .notes = {}};
        // Read once, and bounded before Qt's values are made, for every kind of outside JSON.
        const Result<QJsonObject> json = DesignTokens::objectOf(data);
        if (json && ShadcnRegistry::isItem(*json)) {
            std::optional<ThemePack> pack = ShadcnRegistry::read(*json);
            if (!pack)
                return Outcome::refused(u"%1：shadcn/ui 注册表条目里没有配色"_s.arg(invalidText()));
            QStringList notes{u"shadcn/ui 注册表条目：浅色 %1 个、深色 %2 个变量"_s.arg(pack->light.size())
                                  .arg(pack->dark.size())};
            return ready(Kind::Registry, std::move(*pack), std::move(notes), data, fileName,
                         u"导入的注册表主题"_s);
        }
        if (json && MaterialTheme::isExport(*json)) {
            std::optional<MaterialTheme::Read> material = MaterialTheme::read(*json);
            if (!material)
                return Outcome::refused(
                    u"%1：Material Theme Builder 导出的文件里没有配色"_s.arg(invalidText()));
            // Named after the file: the builder's description is its own words.
            material->pack.name.clear();
            QStringList notes{
                u"Material Theme Builder：浅色 %1 个、深色 %2 个颜色角色"_s.arg(material->pack.light.size())
                    .arg(material->pack.dark.size())};
            if (!material->otherSchemes.isEmpty())
                notes.append(u"其余配色方案未导入：%1"_s.arg(material->otherSchemes.join(u"、"_s)));
            return ready(Kind::Material, std::move(material->pack), std::move(notes), data, fileName,
                         u"导入的 Material 主题"_s);
        }
        // A resolver, or Tokens Studio's list of themes, names the files of a token set: read
        // beside it, when it came from a folder.
        const std::optional<QJsonArray> themeList = !json ? themeListOf(data) : std::nullopt;
        const bool resolver = json && TokenResolver::isResolver(*json);
        if ((resolver || themeList) && folder.isEmpty())
            return Outcome::refused(
                (resolver
                     ? u"%1：这是设计令牌的解析文件，它引用的令牌文件要从同一个文件夹读取，请选择文件导入"_s
                     : u"%1：这是 Tokens Studio 的主题列表（$themes.json），它引用的令牌集要从同一个文件夹读取，请选择文件导入"_s)
                    .arg(invalidText()));
        Result<DesignTokens::Read> tokens = themeList
                                                ? TokensStudio::readFolder(*themeList, folder, sizeLimit)
                                            : !json    ? Result<DesignTokens::Read>(Outcome(json))
                                            : resolver ? TokenResolver::read(*json, folder, sizeLimit)
                                                       : tokensOf(*json, fileName);
        if ((resolver || themeList) && !tokens)
            return Outcome::refused(u"%1：%2"_s.arg(invalidText(), tokens.text));
        if (tokens) {
            if (tokens->ours)
                return Contents{
                    .kind = Kind::Tokens, .themes = std::move(tokens->themes), .notes = tokens->notes};
            return readyAll(Kind::Tokens, std::move(tokens->themes), std::move(tokens->notes), data, fileName,
                            u"导入的设计令牌"_s);
        }
        // A theme file is refused in the words users of theme files know; a JSON file named so
        // may have been meant as design tokens, and hears why those were not found.
        if (fileName.endsWith(u".json"_s, Qt::CaseInsensitive) ||
            fileName.endsWith(u".tokens"_s, Qt::CaseInsensitive))
            return Outcome::refused(
                u"%1：不是主题或主题包，也不是设计令牌（%2）"_s.arg(invalidText(), tokens.text));
        break;
    }
    case Shape::Scheme:
        if (std::optional<Base16Scheme::Read> scheme = Base16Scheme::read(data)) {
            scheme->pack.id = idOf(data);
            completed = adopt(scheme->pack, scheme->notes);
            return Contents{.kind = Kind::Scheme,
                            .themes = {std::move(scheme->pack)},
                            .notes = std::move(scheme->notes),
                            .completed = completed};
        }
        return Outcome::refused(u"%1：不是 Base16 或 Base24 配色方案（YAML）"_s.arg(invalidText()));
    case Shape::Stylesheet: {
        Result<CssTheme::Read> sheet = CssTheme::read(
            data, fileName.isEmpty() ? u"导入的样式表"_s : QFileInfo(fileName).completeBaseName());
        if (!sheet)
            return Outcome::refused(sheet.text.isEmpty() ? invalidText()
                                                         : u"%1：%2"_s.arg(invalidText(), sheet.text));
        if (sheet->ours)
            return Contents{
                .kind = Kind::Stylesheet, .themes = {std::move(sheet->pack)}, .notes = sheet->notes};
        // A sheet of several named themes is a bundle of them, beside the page root's theme
        // where the sheet sets one.
        QList<ThemePack> themes;
        if (!sheet->pack.light.isEmpty() || !sheet->pack.dark.isEmpty())
            themes.append(std::move(sheet->pack));
        themes.append(std::move(sheet->named));
        return readyAll(Kind::Stylesheet, std::move(themes), std::move(sheet->notes), data, fileName,
                        u"导入的样式表"_s);
    }
    }
    return Outcome::refused(invalidText());
}

std::optional<TokenPart> tokenPart(const QByteArray& data, const QString& fileName, const QString& folder)
{
    // The questions read() asks, in its order, up to where it knows the file for tokens.
    if (shapeOf(data, fileName) != Shape::Json)
        return std::nullopt;
    if (std::optional<QList<ThemePack>> bundle = RecordJson::packsFromJson(data);
        bundle && !bundle->isEmpty())
        return std::nullopt;
    if (ThemePackCodec::decode(data))
        return std::nullopt;
    Result<QJsonObject> json = DesignTokens::objectOf(data);
    if (!json) {
        if (const std::optional<QJsonArray> list = themeListOf(data))
            return TokenPart{.resolver = true, .root = {}, .reads = TokensStudio::filesNamed(*list, folder)};
        return std::nullopt;
    }
    if (ShadcnRegistry::isItem(*json) || MaterialTheme::isExport(*json))
        return std::nullopt;
    if (TokenResolver::isResolver(*json))
        return TokenPart{.resolver = true, .root = {}, .reads = TokenResolver::filesNamed(*json, folder)};
    const Result<DesignTokens::Read> tokens = tokensOf(*json, fileName);
    if (!tokens || tokens->ours)
        return std::nullopt;
    return TokenPart{.resolver = false, .root = std::move(*json)};
}

Result<Contents> loadSet(const QStringList& paths)
{
    QList<TokenSet::File> files;
    QByteArray identity; // the files' bytes, for an id that is the same for the same files
    qint64 left = sizeLimit;
    for (const QString& path : paths) {
        const QString name = QFileInfo(path).fileName();
        const Result<QByteArray> bytes = WholeFile::read(path, left);
        if (!bytes)
            return Outcome::refused(u"%1：无法读取文件：%2"_s.arg(name, bytes.text));
        left -= bytes->size();
        std::optional<TokenPart> part = tokenPart(*bytes, name);
        if (!part || part->resolver)
            return Outcome::refused(u"%1：%2：不是设计令牌"_s.arg(name, invalidText()));
        files.append({name, std::move(part->root)});
        identity += *bytes + '\0';
    }
    // Named after the folder that holds every file: a set is shipped as one.
    QString common = QFileInfo(paths.value(0)).absolutePath();
    for (const QString& path : paths) {
        const QString folder = QFileInfo(path).absolutePath();
        while (folder != common && !folder.startsWith(common + u'/') && QDir(common).cdUp())
            common = QFileInfo(common).absolutePath();
    }
    const QString name = QDir(common).dirName().isEmpty() ? u"导入的设计令牌"_s : QDir(common).dirName();
    Result<DesignTokens::Read> tokens = TokenSet::read(files, name);
    if (!tokens)
        return Outcome::refused(u"%1：%2"_s.arg(invalidText(), tokens.text));
    return ready(Kind::Tokens, std::move(tokens->themes.first()), std::move(tokens->notes), identity, {},
                 name);
}

Result<Contents> load(const QString& path)
{
    const Result<QByteArray> bytes = WholeFile::read(path, sizeLimit);
    if (!bytes)
        return Outcome::refused(u"无法读取文件：%1"_s.arg(bytes.text));
    if (path == u"-"_s)
        return read(*bytes);
    const QFileInfo file(path);
    return read(*bytes, file.fileName(), file.absolutePath());
}

} // namespace ThemeFile
