/*
 * Reads Base16 and Base24 schemes into theme packs, checks the notes that say what was used,
 * missing or ignored, and checks which inputs are refused. The round trip imports a scheme file as
 * a theme, exports it as one file per mode and as a single stream, and reads both back. There the
 * colours are compared variable by variable through the mapping table, the same one that names the
 * slots.
 */
#include "support/TestData.h"

#include "core/colour/CssColour.h"
#include "core/formats/Base16Scheme.h"
#include "core/formats/ThemeFile.h"
#include "core/library/ThemeExport.h"
#include "core/palette/PaletteReferences.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestBase16Scheme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each layout through the one table; the variant, or base00's lightness, picks the mode.
    void schemesGoThroughTheTable()
    {
        const std::optional<Base16Scheme::Read> classic =
            Base16Scheme::read(testData(u"base16/harbour-classic.yaml"_s));
        QVERIFY(classic);
        QCOMPARE(classic->pack.name, u"Harbour Night"_s);
        QCOMPARE(classic->pack.author, u"Lumora tests"_s);
        // A single scheme fills one mode only; the palette of the other stays empty.
        QCOMPARE(classic->pack.light, Palette());
        // Fourteen slots fill fifteen variables, because --card and --field share one colour. The
        // remaining two of the sixteen, base06 and base07, have no variable and turn up in the
        // notes.
        QCOMPARE(classic->pack.dark, (Palette{{u"--bg"_s, u"#1B2129"_s},
                                              {u"--card"_s, u"#232B35"_s},
                                              {u"--field"_s, u"#232B35"_s},
                                              {u"--soft2"_s, u"#2E3844"_s},
                                              {u"--line"_s, u"#4A5666"_s},
                                              {u"--muted"_s, u"#8793A3"_s},
                                              {u"--ink"_s, u"#C8D0DA"_s},
                                              {u"--blue"_s, u"#6C9EE0"_s},
                                              {u"--red"_s, u"#E06C6C"_s},
                                              {u"--orange"_s, u"#E0956C"_s},
                                              {u"--yellow"_s, u"#E0C86C"_s},
                                              {u"--green"_s, u"#8CC274"_s},
                                              {u"--cyan"_s, u"#6CC2C2"_s},
                                              {u"--purple"_s, u"#B07CE0"_s},
                                              {u"--brown"_s, u"#A8805C"_s}}));
        QCOMPARE(classic->notes, (QStringList{u"15 个变量放进深色配色（按 base00 的明暗）"_s,
                                              u"base16 未用：base06、base07"_s}));

        const std::optional<Base16Scheme::Read> tinted =
            Base16Scheme::read(testData(u"base16/paper-tinted.yaml"_s));
        QVERIFY(tinted);
        QCOMPARE(tinted->pack.name, u"Paper Morning"_s);
        QCOMPARE(tinted->pack.dark, Palette());
        QCOMPARE(tinted->pack.light.value(u"--bg"_s), u"#FAF8F4"_s);
        QCOMPARE(tinted->pack.light.value(u"--ink"_s), u"#3A352D"_s);
        QCOMPARE(tinted->pack.light.value(u"--blue"_s), u"#2D5FA8"_s);
        // Here the note gives the variant as the reason for the mode, where the classic scheme's
        // note gives the lightness of base00.
        QCOMPARE(tinted->notes.first(), u"15 个变量放进浅色配色（variant: light）"_s);

        const std::optional<Base16Scheme::Read> base24 =
            Base16Scheme::read(testData(u"base16/dusk-base24.yaml"_s));
        QVERIFY(base24);
        // The further slots of Base24 add no variables: the count stays at 15, and base10 to
        // base17 join the unused ones.
        QCOMPARE(base24->pack.dark.size(), 15);
        QCOMPARE(
            base24->notes.last(),
            u"base24 未用：base06、base07、base10、base11、base12、base13、base14、base15、base16、base17"_s);
    }

    void whatIsMissingOrWrongIsSaid()
    {
        // The white base00 makes this a light scheme, and only base00 and base05 give variables.
        // "blue" is a CSS colour but not the hex digits a slot needs, so base0D is listed along
        // with the absent ones. The list has base0D straight after base04, so it is not in
        // numerical order.
        const std::optional<Base16Scheme::Read> read =
            Base16Scheme::read("scheme: x\nbase00: \"ffffff\"\nbase05: \"000000\"\nbase0D: \"blue\"\n");
        QVERIFY(read);
        QCOMPARE(read->pack.light.size(), 2);
        QVERIFY(read->notes.contains(
            u"缺少或无效：base01、base02、base03、base04、base0D、base08、base09、base0A、"
            u"base0B、base0C、base0E、base0F"_s));
    }

    // The forms schemes are written in: quotes of either kind, comments, a document marker,
    // CR LF line ends.
    void writtenFormsReadAlike()
    {
        // A # inside quotes belongs to the value, while one after a space starts a comment. The
        // apostrophe in O'Brien stands in an unquoted value and opens no quote. Colours come out
        // as upper case with a leading #, whichever way they were written.
        const QByteArray written =
            "---\r\n# a scheme\r\nsystem: 'base16'\r\nname: \"It's \\\"night\\\"\" # named\r\n"
            "author: O'Brien\r\nvariant: dark\r\npalette:\r\n"
            "    base00: '1b2129' # ground\r\n    base05: \"#C8D0DA\"\r\n    base0D: 6c9ee0\r\n...\r\n";
        const std::optional<Base16Scheme::Read> read = Base16Scheme::read(written);
        QVERIFY(read);
        QCOMPARE(read->pack.name, u"It's \"night\""_s);
        QCOMPARE(read->pack.author, u"O'Brien"_s);
        QCOMPARE(
            read->pack.dark,
            (Palette{{u"--bg"_s, u"#1B2129"_s}, {u"--ink"_s, u"#C8D0DA"_s}, {u"--blue"_s, u"#6C9EE0"_s}}));
    }

    void notAScheme_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("css") << QByteArray(":root { --bg: #fff; }");
        QTest::newRow("theme json") << QByteArray("{\"name\": \"x\", \"light\": {\"--bg\": \"#fff\"}}");
        QTest::newRow("broken yaml") << QByteArray("base00: [\"1b2129\"\nbase05: ");
        // base00 alone is not enough; the test above shows that base00 and base05 together are.
        QTest::newRow("no base05") << QByteArray("base00: \"1b2129\"\n");
        QTest::newRow("a list") << QByteArray("- base00\n- base05\n");
        QTest::newRow("empty") << QByteArray();
        // Must be refused without a level of recursion for each bracket, which could exhaust the
        // stack.
        QTest::newRow("nested a million deep") << QByteArray(1000000, '[');
        // What a general reader would expand or hold in full is not read at all.
        QTest::newRow("flow sequence")
            << "base00: \"1b2129\"\nbase05: \"c8d0da\"\nx: [" + QByteArray("a,").repeated(1 << 20) + "a]\n";
        // Both slots are there, but base05 only refers back to the value anchored at base00.
        QTest::newRow("alias") << QByteArray("base00: &c \"1b2129\"\nbase05: *c\n");
        // A slot must hold its colour directly; a mapping below it is refused.
        QTest::newRow("third level") << QByteArray("palette:\n  base00:\n    x: \"1b2129\"\n");
        // YAML does not allow tabs as indentation; with spaces these same lines would have both
        // needed slots.
        QTest::newRow("tab indent") << QByteArray("palette:\n\tbase00: \"1b2129\"\n\tbase05: \"c8d0da\"\n");
    }
    void notAScheme()
    {
        QFETCH(QByteArray, text);
        QVERIFY(!Base16Scheme::read(text));
    }

    // Written out and read back, a scheme's mode has every mapped variable as it was: a scheme of
    // each layout completed on import, in Base16 and Base24, one file a mode or one stream.
    void writtenSchemesReadBackEqual_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("base24");
        for (const QString& file : {u"harbour-classic"_s, u"paper-tinted"_s, u"dusk-base24"_s}) {
            QTest::addRow("%s base16", qPrintable(file)) << file << false;
            QTest::addRow("%s base24", qPrintable(file)) << file << true;
        }
    }
    void writtenSchemesReadBackEqual()
    {
        QFETCH(QString, file);
        QFETCH(bool, base24);
        const Result<ThemeFile::Contents> read =
            ThemeFile::read(testData(u"base16/"_s + file + u".yaml"_s), file + u".yaml"_s);
        // The import must have completed the theme, because a scheme brings one mode and the
        // export below is expected to write two.
        QVERIFY(read && read->completed);
        ThemePack pack = read->themes.first();
        // Quotes, a backslash, a line break and a character outside the basic plane all have to
        // survive the quoting of the name; a line break written as it is would split the entry.
        pack.name = u"名 \"引\" \\ 😀\n下一行"_s;
        // Colours are compared as parsed values, so a different spelling of the same colour
        // passes. The value before goes through PaletteReferences, since a variable may refer to
        // another, while a scheme holds plain colours. A variable that does not parse on either
        // side counts as a difference, so two missing ones are not taken as equal.
        const auto sameColours = [](const Palette& before, const Palette& after) {
            for (const Base16Scheme::Slot& slot : Base16Scheme::mapping) {
                const QString name = QString::fromLatin1(slot.variable);
                const std::optional<CssColour> was = CssColour::parse(PaletteReferences::value(before, name));
                const std::optional<CssColour> is = CssColour::parse(after.value(name));
                if (!was || !is || was->hex() != is->hex())
                    return false;
            }
            return true;
        };
        // The mode goes between the stem and the suffix of the given path, light first: s.yaml
        // becomes s-light.yaml and s-dark.yaml.
        const QList<ThemeExport::File> files = ThemeExport::schemeFiles(u"/x/s.yaml"_s, pack, base24);
        QCOMPARE(files.size(), 2);
        QCOMPARE(files[0].path, u"/x/s-light.yaml"_s);
        QCOMPARE(files[1].path, u"/x/s-dark.yaml"_s);
        for (const ThemeExport::File& one : files) {
            const std::optional<Base16Scheme::Read> back = Base16Scheme::read(one.content);
            QVERIFY2(back, one.content.constData());
            const bool light = one.path.contains(u"light"_s);
            QCOMPARE(back->pack.name, pack.name + (light ? u" Light"_s : u" Dark"_s));
            QVERIFY(light ? back->pack.dark.isEmpty() : back->pack.light.isEmpty());
            QVERIFY(sameColours(pack.palette(light ? Appearance::Light : Appearance::Dark),
                                back->pack.palette(light ? Appearance::Light : Appearance::Dark)));
            // base17 exists only in Base24, so its presence tells which of the two layouts was
            // written.
            QCOMPARE(one.content.contains("base17"), base24);
            // This word opens the note on missing or invalid slots, so its absence shows that
            // every mapped slot was written with a usable colour.
            QVERIFY(!back->notes.join(u' ').contains(u"缺少"_s));
        }
        // Both as one stream come back as one theme of both modes, under the theme's name.
        const std::optional<Base16Scheme::Read> both =
            Base16Scheme::read(ThemeExport::schemeStream(pack, base24));
        QVERIFY(both);
        QCOMPARE(both->pack.name, pack.name);
        QVERIFY(sameColours(pack.light, both->pack.light));
        QVERIFY(sameColours(pack.dark, both->pack.dark));
        // A stream of two of one mode is no theme.
        QVERIFY(!Base16Scheme::read(files[0].content + "---\n" + files[0].content));
    }
};

QTEST_APPLESS_MAIN(TestBase16Scheme)
#include "test_base16_scheme.moc"
