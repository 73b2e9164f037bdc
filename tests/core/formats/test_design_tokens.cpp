#include "core/formats/DesignTokens.h"
#include "core/formats/ThemeFile.h"
#include "core/library/ImportPlan.h"
#include "core/palette/PaletteText.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

void writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    QDir(dir.path()).mkpath(QFileInfo(dir.filePath(name)).path());
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text), text.size());
}

// A base of colours and sizes, a file per mode that points into the base, and the resolver that
// lists them, which it returns.
QByteArray writeSplitSet(const QTemporaryDir& dir)
{
    writeFile(dir, u"base/color.tokens.json"_s,
              "{\"color\": {\"$type\": \"color\", "
              "\"white\": {\"$value\": \"#ffffff\"}, \"black\": {\"$value\": \"#0c0c0d\"}, "
              "\"grey\": {\"$value\": \"#767676\"}, \"brand\": {\"$value\": \"{color.black}\"}}}");
    writeFile(dir, u"base/size.tokens.json"_s,
              "{\"radius\": {\"$type\": \"dimension\", \"$value\": {\"value\": 4, \"unit\": \"px\"}}}");
    writeFile(dir, u"theme/light.tokens.json"_s,
              "{\"bg\": {\"$value\": \"{color.white}\"}, "
              "\"text\": {\"$value\": \"{color.brand}\"}, \"secondary\": {\"$value\": \"{color.grey}\"}}");
    writeFile(dir, u"theme/dark.tokens.json"_s,
              "{\"bg\": {\"$value\": \"{color.black}\"}, "
              "\"text\": {\"$value\": \"{color.white}\"}, \"secondary\": {\"$value\": \"#b3b3b3\"}}");
    const QByteArray resolver = "{\"name\": \"Split\", \"resolutionOrder\": [{\"$ref\": \"#/sets/base\"}, "
                                "{\"$ref\": \"#/modifiers/theme\"}], "
                                "\"sets\": {\"base\": {\"sources\": [{\"$ref\": \"base/color.tokens.json\"}, "
                                "{\"$ref\": \"base/size.tokens.json\"}]}}, "
                                "\"modifiers\": {\"theme\": {\"contexts\": {\"light\": [{\"$ref\": "
                                "\"theme/light.tokens.json\"}], "
                                "\"dark\": [{\"$ref\": \"theme/dark.tokens.json\"}], \"dim\": []}}}}";
    writeFile(dir, u"split.resolver.json"_s, resolver);
    return resolver;
}

} // namespace

class TestDesignTokens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Colours as the module's colour object, references as aliases, other values kept aside; read
    // back, the theme is the same to the last field.
    void writtenThenReadIsTheSameTheme()
    {
        ThemePack pack;
        // The values are chosen to be awkward: a name with non-ASCII text, braces and a comment
        // end, a shadow with alpha, references, a font list and a dotted variable name.
        pack.id = u"7d1c0a52-2222-4b44-9a00-5d1c1c1c1c1c"_s;
        pack.name = u"晨雾 */ & {x}"_s;
        pack.author = u"Ada"_s;
        pack.createdAt = u"2026-12-18T03:00:00Z"_s;
        pack.light = PaletteText::defaultLight();
        pack.light.insert(u"--shadow"_s, u"rgba(0, 0, 0, .25)"_s);
        pack.light.insert(u"--accent"_s, u"oklch(0.62 0.19 259.8)"_s);
        // This reference has a target in the same palette, so it becomes an alias. The next one
        // points at a variable that does not exist: it must get no token, yet still be there after
        // reading.
        pack.light.insert(u"--link"_s, u"var(--accent)"_s);
        pack.light.insert(u"--dangling"_s, u"var(--nowhere)"_s);
        pack.light.insert(u"--font"_s, u"\"Noto Serif\", serif"_s);
        // A dot separates the steps of an alias path, so the token is called a_b. The comparison
        // with the whole pack demands that the variable comes back as --a.b.
        pack.light.insert(u"--a.b"_s, u"#123456"_s);
        pack.dark = PaletteText::defaultDark();
        pack.extraCSS = u".card { letter-spacing: .02em; }"_s;

        const QByteArray json = DesignTokens::write(pack);
        const QJsonObject root = QJsonDocument::fromJson(json).object();
        // Indexing a missing key in QJsonValue gives an undefined value, so a missing level shows
        // up as a failed comparison and not as a crash.
        const QJsonObject bg = root[u"light"_s][u"bg"_s].toObject();
        QCOMPARE(bg[u"$type"_s].toString(), u"color"_s);
        QCOMPARE(bg[u"$value"_s][u"colorSpace"_s].toString(), u"srgb"_s);
        QCOMPARE(bg[u"$value"_s][u"hex"_s].toString(), u"#f2f3f5"_s);
        QCOMPARE(root[u"light"_s][u"shadow"_s][u"$value"_s][u"alpha"_s].toDouble(), 0.25);
        QCOMPARE(root[u"light"_s][u"link"_s][u"$value"_s].toString(), u"{light.accent}"_s);
        QVERIFY(root[u"light"_s].toObject().contains(u"a_b"_s));
        QVERIFY(!root[u"light"_s].toObject().contains(u"dangling"_s));
        QCOMPARE(root[u"dark"_s][u"bg"_s][u"$value"_s][u"hex"_s].toString(), u"#13151a"_s);

        const Result<DesignTokens::Read> read = DesignTokens::read(json);
        QVERIFY(read);
        QVERIFY(read->ours);
        QCOMPARE(read->themes.size(), 1);
        QCOMPARE(read->themes.first(), pack);

        // A colour a token tool changed is taken from the token, not from what we wrote.
        QByteArray edited = json;
        // The quotes are part of the search text, so just complete JSON strings equal to this
        // colour are replaced.
        edited.replace("\"#f2f3f5\"", "\"#000000\"");
        QCOMPARE(DesignTokens::read(edited)->themes.first().light.value(u"--bg"_s), u"#000000"_s);

        // Light only: no dark group, and none read back.
        pack.dark = {};
        const QByteArray lightOnly = DesignTokens::write(pack);
        QVERIFY(!QJsonDocument::fromJson(lightOnly).object().contains(u"dark"_s));
        QCOMPARE(DesignTokens::read(lightOnly)->themes.first(), pack);
    }

    void aBundleComesBackInOrder()
    {
        ThemePack a;
        a.name = u"甲"_s;
        a.light = PaletteText::defaultLight();
        // Copied before b gets its dark palette: the bundle mixes a light-only theme with a
        // two-mode one, and the first must not pick up the second's dark palette.
        ThemePack b = a;
        b.name = u"乙"_s;
        b.dark = PaletteText::defaultDark();
        const Result<DesignTokens::Read> read =
            DesignTokens::read(DesignTokens::writeBundle(u"秋"_s, {a, b}));
        QVERIFY(read);
        QCOMPARE(read->themes, (QList<ThemePack>{a, b}));
    }

    // Tokens from other tools: modes from the path, aliases, each colour space, earlier drafts' strings.
    void readsOtherToolsTokens()
    {
        const QByteArray json =
            "{ "
            "\"color\": { "
            "\"$type\": \"color\", "
            "\"background\": { "
            "\"light\": {\"$value\": {\"colorSpace\": \"srgb\", \"components\": [1, 1, 1], \"hex\": "
            "\"#ffffff\"}}, "
            "\"dark\": {\"$value\": {\"colorSpace\": \"oklch\", \"components\": [0.2, 0.01, 250]}} "
            "}, "
            "\"text\": {\"$value\": \"#111111\"}, "
            "\"brand\": {\"$value\": {\"colorSpace\": \"display-p3\", \"components\": [0.2, 0.4, \"none\"], "
            "\"alpha\": 0.5}}, "
            "\"link\": {\"$value\": \"{color.brand}\"} "
            "}, "
            "\"radius\": {\"$type\": \"dimension\", \"$value\": {\"value\": 0.5, \"unit\": \"rem\"}}, "
            "\"shadow\": {\"$type\": \"shadow\", \"$value\": {\"color\": \"#000\", \"offsetX\": {\"value\": "
            "0, \"unit\": \"px\"}}} "
            "}";
        const Result<DesignTokens::Read> read = DesignTokens::read(json);
        QVERIFY2(read, qPrintable(read.text));
        QVERIFY(!read->ours);
        const ThemePack& pack = read->themes.first();
        QCOMPARE(pack.light.value(u"--color-background"_s), u"#ffffff"_s);
        QCOMPARE(pack.dark.value(u"--color-background"_s), u"oklch(0.2 0.01 250)"_s);
        QCOMPARE(pack.light.value(u"--color-text"_s), u"#111111"_s);
        QCOMPARE(pack.dark.value(u"--color-text"_s), u"#111111"_s);
        QCOMPARE(pack.light.value(u"--color-brand"_s), u"color(display-p3 0.2 0.4 none / 0.5)"_s);
        QCOMPARE(pack.light.value(u"--color-link"_s), u"var(--color-brand)"_s);
        QCOMPARE(pack.light.value(u"--radius"_s), u"0.5rem"_s);
        QVERIFY(!pack.light.contains(u"--shadow"_s));
        QCOMPARE(read->notes.last(), u"略过没有 CSS 值的令牌类型：shadow"_s);
    }

    // What tokens cannot say exactly still comes back as written: a translucent colour with
    // fractional channels, and an alias of an alias, which is a token of its own.
    void valuesComeBackAsWritten()
    {
        ThemePack pack;
        pack.id = u"a"_s;
        pack.light = Palette{{u"--veil"_s, u"rgb(10.5 20.5 30.5 / 0.5)"_s},
                             {u"--accent"_s, u"#2B5BC7"_s},
                             {u"--link"_s, u"var(--accent)"_s},
                             {u"--visited"_s, u"var(--link)"_s}};
        const QByteArray json = DesignTokens::write(pack);
        const QJsonObject light = QJsonDocument::fromJson(json).object()[u"light"_s].toObject();
        QCOMPARE(light[u"visited"_s][u"$value"_s].toString(), u"{light.link}"_s);
        QCOMPARE(DesignTokens::read(json)->themes.first(), pack);
    }

    // A reference inside a longer value is one too: braces would end a CSS declaration.
    void aReferenceInsideAValueIsAVariable()
    {
        const Result<DesignTokens::Read> read = DesignTokens::read(
            "{\"borderWidth\": {\"thin\": {\"$value\": \"1px\"}}, "
            "\"boxShadow\": {\"thin\": {\"$value\": \"inset 0 0 0 {borderWidth.thin} {color}\"}}}");
        QVERIFY(read);
        QCOMPARE(read->themes.first().light.value(u"--boxShadow-thin"_s),
                 u"inset 0 0 0 var(--borderWidth-thin) var(--color)"_s);
    }

    // A token file named for its mode holds that mode; its roles style the page as web names do.
    void aFileNamedForItsModeHoldsThatMode()
    {
        const QByteArray json =
            "{\"bgColor\": {\"default\": {\"$type\": \"color\", \"$value\": \"#0d1117\"}}, "
            "\"fgColor\": {\"default\": {\"$type\": \"color\", \"$value\": \"#e6edf3\"}, "
            "\"muted\": {\"$type\": \"color\", \"$value\": \"#9198a1\"}}, "
            "\"borderColor\": {\"default\": {\"$type\": \"color\", \"$value\": \"#3d444d\"}}}";
        for (const QString& name :
             {u"dark.json"_s, u"fgColor.dark-dimmed.tokens.json"_s, u"base-dark.tokens.json"_s})
            QCOMPARE(DesignTokens::modeOfFileName(name), Appearance::Dark);
        QCOMPARE(DesignTokens::modeOfFileName(u"light.tokens.json"_s), Appearance::Light);
        QCOMPARE(DesignTokens::modeOfFileName(u"tokens.json"_s), std::nullopt);
        QCOMPARE(DesignTokens::modeOfFileName(u"light-dark.json"_s), std::nullopt);

        const Result<ThemeFile::Contents> read = ThemeFile::read(json, u"primer.dark.tokens.json"_s);
        QVERIFY(read);
        const ThemePack& pack = read->themes.first();
        QCOMPARE(pack.dark.value(u"--bgColor-default"_s), u"#0d1117"_s);
        QCOMPARE(pack.dark.value(u"--bg"_s), u"var(--bgColor-default)"_s);
        QCOMPARE(pack.dark.value(u"--ink"_s), u"var(--fgColor-default)"_s);
        QCOMPARE(pack.dark.value(u"--muted"_s), u"var(--fgColor-muted)"_s);
        QCOMPARE(pack.dark.value(u"--line"_s), u"var(--borderColor-default)"_s);
        QCOMPARE(read->completed, Appearance::Light);
        // The same file under a name that says nothing is light, as before.
        QCOMPARE(ThemeFile::read(json, u"primer.tokens.json"_s)
                     ->themes.first()
                     .light.value(u"--bgColor-default"_s),
                 u"#0d1117"_s);
    }

    // A set split over a base file and a file per mode, as its resolver lists them, is one
    // theme: each mode is the base and its context's file together, aliases followed across.
    void aResolverMakesOneThemeOfItsFiles()
    {
        QTemporaryDir dir;
        const QByteArray resolver = writeSplitSet(dir);
        const Result<ThemeFile::Contents> read = ThemeFile::load(dir.filePath(u"split.resolver.json"_s));
        QVERIFY2(read, qPrintable(read.text));
        QCOMPARE(read->themes.size(), 1);
        const ThemePack& pack = read->themes.first();
        QCOMPARE(pack.name, u"Split"_s);
        QCOMPARE(pack.light.value(u"--bg"_s), u"var(--color-white)"_s);
        QCOMPARE(pack.dark.value(u"--bg"_s), u"var(--color-black)"_s);
        QCOMPARE(pack.dark.value(u"--color-black"_s), u"#0c0c0d"_s); // the base stays black in dark
        QCOMPARE(pack.light.value(u"--text"_s), u"var(--color-brand)"_s);
        QVERIFY(!read->completed);
        QVERIFY(read->notes.contains(u"其余情境未导入：dim"_s));

        // Its bytes alone name files it cannot reach, and say so.
        const Result<ThemeFile::Contents> alone = ThemeFile::read(resolver, u"split.resolver.json"_s);
        QVERIFY(!alone);
        QVERIFY(alone.text.contains(u"解析文件"_s));
        // Only files of its folder: one outside, or one missing, refuses the whole.
        for (const QByteArray& ref : {QByteArray("../outside.tokens.json"), QByteArray("/etc/passwd"),
                                      QByteArray("theme/none.tokens.json")}) {
            QByteArray bad = resolver;
            bad.replace("theme/dark.tokens.json", ref);
            writeFile(dir, u"bad.resolver.json"_s, bad);
            const Result<ThemeFile::Contents> refused = ThemeFile::load(dir.filePath(u"bad.resolver.json"_s));
            QVERIFY2(!refused && refused.text.contains(QString::fromUtf8(ref)), qPrintable(refused.text));
        }
    }

    // The same files given together without their resolver (a folder, or named at once) are
    // the same one theme, the sizes beside them included; with it, the resolver reads them.
    void filesGivenTogetherAreOneSet()
    {
        QTemporaryDir dir;
        writeSplitSet(dir);
        const QString resolverPath = dir.filePath(u"split.resolver.json"_s);
        const Result<ThemeFile::Contents> byResolver = ThemeFile::load(resolverPath);
        QVERIFY2(byResolver, qPrintable(byResolver.text));
        QCOMPARE(ImportPlan::of({dir.path()}), QList<QStringList>{{resolverPath}});

        QVERIFY(QFile::remove(resolverPath));
        // A theme of its own beside them, in a word that is no mode, stays one.
        writeFile(dir, u"other/zen.tokens.json"_s,
                  "{\"light\": {\"bg\": {\"$type\": \"color\", \"$value\": \"#fafafa\"}}}");
        const QStringList set = {
            dir.filePath(u"base/color.tokens.json"_s), dir.filePath(u"base/size.tokens.json"_s),
            dir.filePath(u"theme/dark.tokens.json"_s), dir.filePath(u"theme/light.tokens.json"_s)};
        const QList<QStringList> expected = {set, {dir.filePath(u"other/zen.tokens.json"_s)}};
        QCOMPARE(ImportPlan::of({dir.path()}), expected);
        // Named one by one, in any order, twice over: the same set.
        QCOMPARE(ImportPlan::of({set[3], set[1], set[0], set[2], set[3]}).size(), 1);

        const Result<ThemeFile::Contents> together = ThemeFile::loadSet(set);
        QVERIFY2(together, qPrintable(together.text));
        const ThemePack& pack = together->themes.first();
        QCOMPARE(pack.name, QDir(dir.path()).dirName()); // the folder that holds them
        QCOMPARE(pack.light, byResolver->themes.first().light);
        QCOMPARE(pack.dark, byResolver->themes.first().dark);
        QCOMPARE(pack.light.value(u"--radius"_s), u"4px"_s);
        QVERIFY(!together->completed);

        // Another look of a mode beside the mode's own file is left out, and named.
        writeFile(dir, u"theme/dark.high-contrast.tokens.json"_s,
                  "{\"bg\": {\"$value\": \"#000000\"}, \"text\": {\"$value\": \"{color.white}\"}}");
        const QList<QStringList> withVariant =
            ImportPlan::of({dir.filePath(u"base"_s), dir.filePath(u"theme"_s)});
        QCOMPARE(withVariant.size(), 1);
        const Result<ThemeFile::Contents> variant = ThemeFile::loadSet(withVariant.first());
        QVERIFY2(variant, qPrintable(variant.text));
        QCOMPARE(variant->themes.first().dark, pack.dark);
        QVERIFY(variant->notes.contains(u"同一模式的其余变体未导入：dark.high-contrast.tokens.json"_s));

        // A base with one mode's file: the other mode is drawn, not the base's light values.
        const Result<ThemeFile::Contents> oneMode = ThemeFile::loadSet({set[0], set[3]});
        QVERIFY2(oneMode, qPrintable(oneMode.text));
        QCOMPARE(oneMode->completed, Appearance::Dark);
    }

    // Tokens Studio's own file: its sets, its themes of them, and its keys without the "$". A
    // light and a dark theme of one name are one theme; themes of no mode beside them are named.
    void tokensStudioThemesAreItsThemes()
    {
        const QByteArray sets = "\"global\": {\"white\": {\"value\": \"#ffffff\", \"type\": \"color\"}, "
                                "\"night\": {\"value\": \"#15171a\", \"type\": \"color\"}, "
                                "\"gap\": {\"value\": \"4px\", \"type\": \"spacing\"}}, "
                                "\"light\": {\"bg\": {\"value\": \"{white}\", \"type\": \"color\"}}, "
                                "\"dark\": {\"bg\": {\"value\": \"{night}\", \"type\": \"color\"}}, "
                                "\"loud\": {\"bg\": {\"value\": \"#ff0000\", \"type\": \"color\"}}, ";
        const QByteArray file =
            "{" + sets +
            "\"$themes\": [{\"name\": \"Light\", \"selectedTokenSets\": {\"global\": \"source\", "
            "\"light\": \"enabled\", \"loud\": \"disabled\"}}, "
            "{\"name\": \"Dark\", \"selectedTokenSets\": {\"global\": \"source\", \"dark\": \"enabled\"}}, "
            "{\"name\": \"Print\", \"selectedTokenSets\": {\"global\": \"enabled\"}}], "
            "\"$metadata\": {\"tokenSetOrder\": [\"global\", \"light\", \"dark\", \"loud\"]}}";
        const Result<ThemeFile::Contents> read = ThemeFile::read(file, u"studio.json"_s);
        QVERIFY2(read, qPrintable(read.text));
        QCOMPARE(read->themes.size(), 1);
        const ThemePack& pack = read->themes.first();
        QCOMPARE(pack.name, u"studio"_s);
        QCOMPARE(pack.light.value(u"--bg"_s), u"var(--white)"_s);
        QCOMPARE(pack.light.value(u"--white"_s), u"#ffffff"_s);
        QCOMPARE(pack.dark.value(u"--bg"_s), u"var(--night)"_s);
        QCOMPARE(pack.dark.value(u"--gap"_s), u"4px"_s);
        QVERIFY(!read->completed);
        QVERIFY2(read->notes.contains(u"其余主题未导入：Print"_s), qPrintable(read->notes.join(u'|')));

        // Two brands, each in both modes: a bundle of two themes.
        const QByteArray brands =
            "{" + sets +
            "\"$themes\": [{\"name\": \"Brand A Light\", \"selectedTokenSets\": {\"global\": \"source\", "
            "\"light\": \"enabled\"}}, "
            "{\"name\": \"Brand B / Light\", \"selectedTokenSets\": {\"global\": \"source\", \"loud\": "
            "\"enabled\"}}, "
            "{\"name\": \"Brand A Dark\", \"selectedTokenSets\": {\"global\": \"source\", \"dark\": "
            "\"enabled\"}}]}";
        const Result<ThemeFile::Contents> both = ThemeFile::read(brands, u"brands.json"_s);
        QVERIFY2(both, qPrintable(both.text));
        QVERIFY(both->bundle());
        QCOMPARE(both->themes.size(), 2);
        QCOMPARE(both->themes[0].name, u"Brand A"_s);
        QCOMPARE(both->themes[0].dark.value(u"--bg"_s), u"var(--night)"_s);
        QCOMPARE(both->themes[1].name, u"Brand B"_s);
        QCOMPARE(both->themes[1].light.value(u"--bg"_s), u"#ff0000"_s);
        QVERIFY(!both->themes[1].dark.isEmpty()); // drawn from its light
        QVERIFY(both->themes[0].id != both->themes[1].id);

        // The same kept as a folder: the list of themes, the order, and a file for each set.
        QTemporaryDir dir;
        const QJsonObject whole = QJsonDocument::fromJson(file).object();
        for (const QString& set : {u"global"_s, u"light"_s, u"dark"_s})
            writeFile(dir, u"sets/"_s + set + u".json"_s,
                      QJsonDocument(whole.value(set).toObject()).toJson());
        const QByteArray list = QJsonDocument(whole.value(u"$themes"_s).toArray()).toJson();
        writeFile(dir, u"$themes.json"_s,
                  QByteArray(list)
                      .replace("\"global", "\"sets/global")
                      .replace("\"light\"", "\"sets/light\"")
                      .replace("\"dark\"", "\"sets/dark\""));
        writeFile(dir, u"$metadata.json"_s,
                  "{\"tokenSetOrder\": [\"sets/global\", \"sets/light\", \"sets/dark\"]}");
        const QString listPath = dir.filePath(u"$themes.json"_s);
        QCOMPARE(ImportPlan::of({dir.path()}), QList<QStringList>{{listPath}});
        const Result<ThemeFile::Contents> folder = ThemeFile::load(listPath);
        QVERIFY2(folder, qPrintable(folder.text));
        QCOMPARE(folder->themes.first().light, pack.light);
        QCOMPARE(folder->themes.first().dark, pack.dark);
        // Its bytes alone, or a set outside its folder, are refused, saying why.
        QVERIFY(ThemeFile::read(list, u"$themes.json"_s).text.contains(u"Tokens Studio 的主题列表"_s));
        writeFile(dir, u"$themes.json"_s, QByteArray(list).replace("\"global", "\"../global"));
        const Result<ThemeFile::Contents> outside = ThemeFile::load(listPath);
        QVERIFY2(!outside && outside.text.contains(u"文件夹以外的 ../global"_s), qPrintable(outside.text));

        // Its keys alone, without themes: sets named for the modes are the modes.
        const Result<ThemeFile::Contents> plain =
            ThemeFile::read("{" + sets.chopped(2) + "}", u"plain.json"_s);
        QVERIFY2(plain, qPrintable(plain.text));
        QCOMPARE(plain->themes.first().dark.value(u"--bg"_s), u"var(--night)"_s);
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("why");
        QTest::newRow("array") << QByteArray("[]") << u"不是 JSON 对象"_s;
        QTest::newRow("broken") << QByteArray("{\"a\":") << u"不是 JSON 对象"_s;
        QTest::newRow("no token") << QByteArray("{\"a\":{\"b\":1}}")
                                  << u"没有找到设计令牌（带 $value 的条目）"_s;
        QTest::newRow("only composite tokens")
            << QByteArray(
                   "{\"ease\":{\"$type\":\"cubicBezier\",\"$value\":[0.3,0,0.5,1]},"
                   "\"lift\":{\"$type\":\"shadow\",\"$value\":{\"blur\":{\"value\":2,\"unit\":\"px\"}}}}")
            << u"设计令牌里没有能写成 CSS 值的令牌（只有 cubicBezier、shadow）"_s;
    }
    void refusals()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, why);
        const Result<DesignTokens::Read> read = DesignTokens::read(json);
        QVERIFY(!read);
        QCOMPARE(read.text, why);
    }
};

// No application object is created, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestDesignTokens)
#include "test_design_tokens.moc"
