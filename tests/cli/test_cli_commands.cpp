/*
 * Runs the command-line tool's theme commands inside the test process and compares exit status,
 * standard output and standard error with expected text. Inputs are written into one temporary
 * directory shared by the whole class, and a command's output is often written back there and
 * handed to the next command, as in sign then verify or generate then check. The cli() helper sets
 * the configuration directory and the key in the environment before it calls runCli. initTestCase
 * must load the known-answer vector first, because the canonical, sign and envelope tests take
 * both their input and their expected results from it. The expected statuses follow one scheme: 0
 * for success with nothing to report, 1 for a finding or a failed verification, 2 for trouble with
 * arguments, files or key.
 */
#include "support/CliRun.h"
#include "support/ProgramRun.h"
#include "support/TestKey.h"

#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "core/bridge/BridgeEnvelope.h"
#include "core/formats/ThemeFile.h"
#include "core/model/ThemeBridgeCrypto.h"
#include "core/model/ThemePackCodec.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// Has to be the key the vector was signed with, or the expected signatures could not match;
// initTestCase compares the two.
const QString key = TestKey::text;

using Run = ProgramRun;

} // namespace

// Qt Test runs the private slots in the order they are declared. Files and configuration written
// by one slot stay for the later ones, so a name that must be missing, such as gone.themepack,
// must not be written anywhere in the class.
class TestCliCommands : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object and removes its content when destroyed. Creation can fail
    // without a sign, which is why initTestCase asks isValid() before anything is written.
    QTemporaryDir m_dir;
    QJsonObject m_vector; // the first known-answer vector: theme, canonical text, signature

    // Returns the full path so that a call can sit inside an argument list. WriteOnly truncates,
    // so a name used by several slots holds just the latest content, and the QFile is closed on
    // return, before a command reads it. Failure is qFatal because QVERIFY contains a plain return
    // and cannot be used in a function with a result.
    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        file.write(content);
        return path;
    }

    // In this process, its configuration in the test's directory.
    Run cli(const QStringList& arguments, const QByteArray& input = {}, const QString& bridgeKey = key)
    {
        // The environment belongs to the whole process, so it is set again on each call instead of
        // relying on what an earlier call left.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(u"config"_s).toUtf8());
        // An empty bridgeKey removes the variable altogether instead of setting it to nothing;
        // withoutAKeyTheFirstRunMakesOne uses this to reach the case where a key has to be made.
        if (bridgeKey.isEmpty())
            qunsetenv("LUMORA_BRIDGE_KEY");
        else
            qputenv("LUMORA_BRIDGE_KEY", bridgeKey.toUtf8());
        return runCli(arguments, input);
    }

    // Serialised again from the parsed object, so its spacing is that of QJsonDocument and not of
    // the data file. The tests compare what comes out of a command, never this text.
    QByteArray vectorTheme() const { return QJsonDocument(m_vector[u"theme"].toObject()).toJson(); }

private Q_SLOTS:
    // Qt Test calls this once before the other slots and runs none of them if it fails, so a bad
    // data file gives one clear failure here.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile file(QStringLiteral(LUMORA_TEST_DATA "/signing_vectors.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A missing or malformed entry turns into an empty object without an error; the key
        // comparison that follows is what catches it.
        m_vector = QJsonDocument::fromJson(file.readAll()).array().at(1).toObject();
        QCOMPARE(m_vector[u"key"].toString(), key);
    }

    // The file argument and "-" for standard input must lead to the same bytes, so both runs are
    // compared with the same expected text.
    void canonicalWritesTheExactText()
    {
        const QByteArray expected = m_vector[u"canonical"].toString().toUtf8();
        const Run fromFile = cli({u"canonical"_s, writeFile(u"theme.themepack"_s, vectorTheme())});
        QCOMPARE(fromFile.exitCode, 0);
        QCOMPARE(fromFile.out, expected);
        // Says on its own that the command adds no line end. The comparison above would let one
        // through if the vector's text itself ended in one.
        QVERIFY(!fromFile.out.endsWith('\n'));

        const Run fromStdin = cli({u"canonical"_s, u"-"_s}, vectorTheme());
        QCOMPARE(fromStdin.exitCode, 0);
        QCOMPARE(fromStdin.out, expected);
    }

    void signWritesAPrettySignedTheme()
    {
        const Run run = cli({u"sign"_s, writeFile(u"theme.themepack"_s, vectorTheme())});
        QCOMPARE(run.exitCode, 0);
        // Pins two things at once: an indent of two spaces, and "author" as the first key.
        QVERIFY(run.out.startsWith("{\n  \"author\""));
        const std::optional<ThemePack> pack = ThemePackCodec::decode(run.out);
        QVERIFY(pack);
        // An exact match is possible because signing the same theme with the same key gives the
        // same signature each time.
        QCOMPARE(pack->signature, m_vector[u"signature"].toString());
        // A date that is already present is kept. The next slot covers the other case, where it is
        // blank.
        QCOMPARE(pack->createdAt, m_vector[u"theme"][u"createdAt"].toString());
    }

    void signedThemeVerifiesAndAChangedOneDoesNot()
    {
        QJsonObject undated = m_vector[u"theme"].toObject();
        // With the date blanked, sign has to fill one in before it signs; the check on createdAt
        // below and the successful verify show that it does both.
        undated[u"createdAt"] = u""_s;
        const Run signedRun = cli({u"sign"_s, u"-"_s}, QJsonDocument(undated).toJson());
        QCOMPARE(signedRun.exitCode, 0);
        const std::optional<ThemePack> pack = ThemePackCodec::decode(signedRun.out);
        QVERIFY(pack && !pack->createdAt.isEmpty());

        const QString path = writeFile(u"signed.themepack"_s, signedRun.out);
        QCOMPARE(cli({u"verify"_s, path}).exitCode, 0);
        // This key differs from the test key but is well formed, so the answer is 1 for a
        // signature that does not match. A malformed key gives 2, as badKeyStopsWithoutShowingIt
        // expects.
        QCOMPARE(cli({u"verify"_s, path}, {}, u"Lumora-Test-Key-0123456789ac"_s).exitCode, 1);

        // The copy keeps the old signature while its name grows by one character, so the signature
        // no longer fits the content and verify must answer 1.
        ThemePack changed = *pack;
        changed.name += u'!';
        QCOMPARE(cli({u"verify"_s, u"-"_s}, ThemePackCodec::encode(changed)).exitCode, 1);
    }

    void envelopeIsWhatAPushWouldHandOver()
    {
        const Run run = cli({u"envelope"_s, writeFile(u"theme.themepack"_s, vectorTheme())});
        QCOMPARE(run.exitCode, 0);
        // The output is two lines, the envelope in Base64 and then its URL, each ended by a
        // newline. Splitting at the newlines therefore gives three parts, the last one empty.
        const QList<QByteArray> lines = run.out.split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(2).isEmpty());

        const std::optional<BridgeEnvelope> envelope =
            BridgeEnvelope::fromJson(QByteArray::fromBase64(lines.at(0)));
        QVERIFY(envelope);
        QCOMPARE(envelope->scheme, BridgeEnvelope::schemeTag);
        // Equal to its own upper case, so the nonce holds no lower-case letters. It also serves as
        // a file name further down.
        QCOMPARE(envelope->nonce, envelope->nonce.toUpper());
        QCOMPARE(envelope->pack.signature, m_vector[u"signature"].toString());
        // The time stamp counts seconds and is taken while the command runs, so it is compared
        // within a minute and not exactly.
        QVERIFY(qAbs(envelope->ts - QDateTime::currentSecsSinceEpoch()) < 60);
        // The URL is built again from the decoded envelope, which proves that the two printed
        // lines describe the same envelope with the same nonce and time.
        QCOMPARE(lines.at(1), envelope->url().toEncoded());

        // The stand-in receiver accepts it once.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The receiver is a separate program and gets its environment here. Its data goes into the
        // test's directory, where the stored file is looked for at the end.
        env.insert(u"XDG_DATA_HOME"_s, m_dir.filePath(u"data"_s));
        env.insert(u"XDG_CONFIG_HOME"_s, m_dir.filePath(u"config"_s));
        env.insert(u"LUMORA_BRIDGE_KEY"_s, key);
        const QStringList check = {u"--check"_s, QString::fromLatin1(lines.at(0)),
                                   QString::fromLatin1(lines.at(1))};
        // The same arguments are sent twice: the first run must answer 0 and the second 1. Each
        // run is a new process, so the refusal depends on what the first one left on disk.
        for (int expected : {0, 1})
            QCOMPARE(runProgram(QStringLiteral(ORVELLA_RECEIVE), check, {}, env).exitCode, expected);
        QVERIFY(
            QFile::exists(m_dir.filePath(u"data/Orvella/received/"_s) + envelope->nonce + u".themepack"_s));
    }

    // check: lines for people, JSON for scripts, and the exit status says whether anything was
    // found or a file could not be read.
    void checkReportsPerThemeAndMode()
    {
        // The dark palette is left empty and each light pair passes, so this theme must produce no
        // finding. The faint copy then differs from it in name and --ink.
        ThemePack sound;
        sound.name = u"清晰"_s;
        sound.light = {{u"--bg"_s, u"#fff"_s},
                       {u"--card"_s, u"#fff"_s},
                       {u"--ink"_s, u"#111"_s},
                       {u"--blue"_s, u"#2B5BC7"_s}};
        ThemePack faint = sound;
        // The line break tests both outputs: the text lines show it as a space, so that a finding
        // stays on one line, while the JSON keeps the name unchanged.
        faint.name = u"淡\n墨"_s;
        // #999 on white has a contrast of about 2.849, and the expected text says 2.84, so the
        // ratio is cut to two places and not rounded. --bg and --card are both white, which gives
        // two findings with the same number.
        faint.light.insert(u"--ink"_s, u"#999"_s);
        const QString soundFile = writeFile(u"sound.themepack"_s, ThemePackCodec::encode(sound));
        // A bundle is a JSON array of themes, so it can be put together by joining encoded themes
        // with commas.
        const QString bundle = writeFile(u"two.themepackbundle"_s, "[" + ThemePackCodec::encode(sound) + "," +
                                                                       ThemePackCodec::encode(faint) + "]");

        const Run clean = cli({u"check"_s, soundFile});
        QCOMPARE(clean.exitCode, 0);
        QCOMPARE(clean.outText(), soundFile + u": 清晰 · 没有发现问题\n"_s);

        // One faint theme is enough for status 1. The sound theme still gets its own line, and the
        // lines follow the order of the bundle.
        const Run found = cli({u"check"_s, bundle});
        QCOMPARE(found.exitCode, 1);
        QCOMPARE(found.outText(), bundle + u": 清晰 · 没有发现问题\n"_s + bundle +
                                      u": 淡 墨 · 浅色：正文 --ink / --bg 2.84:1，低于 7:1\n"_s + bundle +
                                      u": 淡 墨 · 浅色：卡片正文 --ink / --card 2.84:1，低于 7:1\n"_s);

        const Run json = cli({u"check"_s, u"--json"_s, bundle});
        QCOMPARE(json.exitCode, 1);
        const QJsonArray themes = QJsonDocument::fromJson(json.out).array();
        QCOMPARE(themes.size(), 2);
        // A theme without findings keeps its entry with an empty list, so positions in the array
        // match those in the bundle.
        QCOMPARE(themes[0][u"findings"].toArray().size(), 0);
        const QJsonObject first = themes[1][u"findings"][0].toObject();
        QCOMPARE(themes[1][u"theme"].toString(), u"淡\n墨"_s);
        QCOMPARE(first[u"mode"].toString(), u"light"_s);
        QCOMPARE(first[u"kind"].toString(), u"contrast"_s);
        QCOMPARE(first[u"variable"].toString(), u"--ink"_s);
        QCOMPARE(first[u"ratio"].toDouble(), 2.84);
        QCOMPARE(first[u"target"].toDouble(), 7.0);

        // An unreadable file outranks findings and clean results: the status is 2 although the
        // other file is sound.
        const Run missing = cli({u"check"_s, soundFile, m_dir.filePath(u"gone.themepack"_s)});
        QCOMPARE(missing.exitCode, 2);
        QVERIFY(missing.errText().contains(u"gone.themepack: 无法读取"_s));
        QCOMPARE(missing.outText(), clean.outText()); // what could be read is still reported
        // Valid JSON that is no theme counts as unreadable, not as a theme without findings.
        QCOMPARE(cli({u"check"_s, writeFile(u"junk.json"_s, "{}")}).exitCode, 2);
    }

    // --fix writes the theme with its failing pairs fixed, signed; only their variables change,
    // and the result passes check.
    void checkFixWritesAThemeThatPasses()
    {
        // Both modes start with failing pairs, written in two notations, hex in light and rgb() in
        // dark. The dark --blue already passes and serves as the control that must come back
        // untouched.
        ThemePack faint;
        faint.name = u"淡墨"_s;
        faint.light = {{u"--bg"_s, u"#F2F3F5"_s},
                       {u"--card"_s, u"#fff"_s},
                       {u"--ink"_s, u"#999"_s},
                       {u"--blue"_s, u"#7FA8F5"_s},
                       {u"--line"_s, u"#E2E5E9"_s}};
        faint.dark = {{u"--bg"_s, u"#13151A"_s},
                      {u"--card"_s, u"#0C0E12"_s},
                      {u"--ink"_s, u"rgb(110, 116, 128)"_s},
                      {u"--blue"_s, u"#3F6AD8"_s},
                      {u"--line"_s, u"#333842"_s}};
        const Run run =
            cli({u"check"_s, u"--fix"_s, writeFile(u"faint.themepack"_s, ThemePackCodec::encode(faint))});
        QCOMPARE(run.exitCode, 0);
        // Standard output holds nothing but the theme, so it decodes as a whole; the messages
        // about what changed go to standard error.
        const std::optional<ThemePack> fixedTheme = ThemePackCodec::decode(run.out);
        QVERIFY(fixedTheme);
        QVERIFY(ThemeBridgeCrypto::verify(*fixedTheme, *BridgeKey::fromText(key)));
        // These variables are what the text colours are measured against. Changing one would shift
        // the contrast of other pairs, so the fix has to leave them as given.
        for (const QString& name : {u"--bg"_s, u"--card"_s, u"--line"_s}) {
            QCOMPARE(fixedTheme->light.value(name), faint.light.value(name));
            QCOMPARE(fixedTheme->dark.value(name), faint.dark.value(name));
        }
        // The new colour keeps the notation of the old one: hex stays hex here, and rgb() stays
        // rgb() below.
        QVERIFY(fixedTheme->light.value(u"--ink"_s).startsWith(u'#'));
        QVERIFY(fixedTheme->dark.value(u"--ink"_s).startsWith(u"rgb("_s));            // as it was written
        QCOMPARE(fixedTheme->dark.value(u"--blue"_s), faint.dark.value(u"--blue"_s)); // it passed
        // The lines are checked up to the arrow, so the exact replacement colour is left open.
        QVERIFY(run.errText().contains(u"淡墨 · 浅色：--ink #999 → "_s));
        QVERIFY(run.errText().contains(u"淡墨 · 浅色：--blue #7FA8F5 → "_s));
        // Feeding the result back shows that the colours as written, after any rounding to their
        // notation, still pass the same check.
        QCOMPARE(cli({u"check"_s, writeFile(u"fixed.themepack"_s, run.out)}).exitCode, 0);

        // What no lightness can mend stays, says why, and says so by the status.
        ThemePack torn = faint;
        // Two separate obstacles, one in each mode: a dark card for which no lightness of --blue
        // will do, and a light --ink that is 40% opaque. Each must be explained in its own
        // message.
        torn.dark.insert(u"--card"_s, u"#444"_s);
        torn.light.insert(u"--ink"_s, u"rgb(20 20 20 / 40%)"_s);
        const Run partly =
            cli({u"check"_s, u"--fix"_s, writeFile(u"torn.themepack"_s, ThemePackCodec::encode(torn))});
        // A partial fix still writes a theme that decodes; status 1 tells a script that something
        // was left over.
        QCOMPARE(partly.exitCode, 1);
        QVERIFY(ThemePackCodec::decode(partly.out));
        QVERIFY2(partly.errText().contains(
                     u"淡墨 · 深色：标题 --blue / --card 无法修正：没有一种 --blue 的明度"_s),
                 qPrintable(partly.errText()));
        QVERIFY2(partly.errText().contains(
                     u"淡墨 · 浅色：正文 --ink / --bg 无法修正：--ink 半透明（不透明度 40%）"_s),
                 qPrintable(partly.errText()));

        // --fix writes one theme to standard output, so it accepts neither --json nor two files.
        // The files named here exist from the steps above, so the status comes from the arguments
        // and not from a missing file.
        QCOMPARE(cli({u"check"_s, u"--fix"_s, u"--json"_s, m_dir.filePath(u"faint.themepack"_s)}).exitCode,
                 2);
        QCOMPARE(cli({u"check"_s, u"--fix"_s, m_dir.filePath(u"faint.themepack"_s),
                      m_dir.filePath(u"torn.themepack"_s)})
                     .exitCode,
                 2);
    }

    // generate --variations: N signed themes in one bundle, each passing check; from a theme
    // file, its own lines stay and the generator's variables move.
    void variationsMakeABundleOfThemesThatPass()
    {
        const Run run = cli({u"generate"_s, u"--variations"_s, u"3"_s, u"--seed"_s, u"#3A6FE0"_s});
        QCOMPARE(run.exitCode, 0);
        Result<ThemeFile::Contents> read = ThemeFile::read(run.out);
        QVERIFY(read && read->bundle());
        QCOMPARE(read->themes.size(), 3);
        // A set drops duplicates, so a size of 3 at the end means the three variations have three
        // different --blue values.
        QSet<QString> blues;
        for (const ThemePack& theme : read->themes) {
            QVERIFY(ThemeBridgeCrypto::verify(theme, *BridgeKey::fromText(key)));
            blues.insert(theme.light.value(u"--blue"_s));
        }
        // Names count from 1 while the list counts from 0, so the theme at index 1 is variation 2.
        QCOMPARE(read->themes.at(1).name, u"主色 #3A6FE0 · 变体 2"_s);
        QCOMPARE(blues.size(), 3);
        QCOMPARE(cli({u"check"_s, writeFile(u"variations.themepackbundle"_s, run.out)}).exitCode, 0);

        ThemePack mine;
        mine.name = u"纸页"_s;
        // --gap is no colour and must come through unchanged, while --blue must differ from the
        // file's value even in the first variation.
        mine.light = {{u"--bg"_s, u"#F2F3F5"_s}, {u"--blue"_s, u"#2E8B57"_s}, {u"--gap"_s, u"12px"_s}};
        const Run fromFile = cli({u"generate"_s, u"--variations"_s, u"2"_s,
                                  writeFile(u"mine.themepack"_s, ThemePackCodec::encode(mine))});
        QCOMPARE(fromFile.exitCode, 0);
        read = ThemeFile::read(fromFile.out);
        QVERIFY(read);
        QCOMPARE(read->themes.size(), 2);
        QCOMPARE(read->themes.at(0).name, u"纸页 · 变体 1"_s);
        QCOMPARE(read->themes.at(0).light.value(u"--gap"_s), u"12px"_s);
        QVERIFY(read->themes.at(0).light.value(u"--blue"_s) != u"#2E8B57"_s);

        // 0 and 25 lie just outside the accepted range of 1 to 24, and "many" is not a number.
        // Each must be refused before anything reaches standard output.
        for (const QString& wrong : {u"0"_s, u"25"_s, u"many"_s}) {
            const Run refused = cli({u"generate"_s, u"--variations"_s, wrong, u"--seed"_s, u"#3A6FE0"_s});
            QCOMPARE(refused.exitCode, 2);
            QVERIFY(refused.errText().contains(u"1 到 24 的整数"_s));
            QVERIFY(refused.out.isEmpty());
        }
    }

    // generate: a signed theme from one colour that passes check; with the seed kept, what it
    // cannot meet is said and the status says so.
    void generateWritesASignedThemeThatPasses()
    {
        // The seed is given as oklch() and the name has spaces at both ends; the theme must come
        // back with the spaces trimmed.
        const Run run = cli({u"generate"_s, u"--seed"_s, u"oklch(0.55 0.2 25)"_s, u"--name"_s, u"  砖红  "_s,
                             u"--author"_s, u"小林"_s});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        const std::optional<ThemePack> made = ThemePackCodec::decode(run.out);
        QVERIFY(made);
        QVERIFY(ThemeBridgeCrypto::verify(*made, *BridgeKey::fromText(key)));
        QCOMPARE(made->name, u"砖红"_s);
        QCOMPARE(made->author, u"小林"_s);
        // Both modes are generated from the one seed, with eight variables each. Adding a variable
        // to the generator means changing both counts.
        QCOMPARE(made->light.size(), 8);
        QCOMPARE(made->dark.size(), 8);
        QCOMPARE(cli({u"check"_s, writeFile(u"made.themepack"_s, run.out)}).exitCode, 0);
        // The same seed, the same palettes.
        const std::optional<ThemePack> again =
            ThemePackCodec::decode(cli({u"generate"_s, u"--seed"_s, u"oklch(0.55 0.2 25)"_s}).out);
        QVERIFY(again);
        QCOMPARE(again->light, made->light);
        QCOMPARE(again->dark, made->dark);
        // Without --name the theme is named after its seed in hex: oklch(0.55 0.2 25) becomes
        // #CC272E.
        QCOMPARE(again->name, u"主色 #CC272E"_s);

        // White on #FFFF00 has a contrast of about 1.07 against the 4.5 wanted for labels. With
        // --keep-seed the colour may not move, so the theme is still written, with the shortfall
        // on standard error and status 1.
        const Run kept = cli({u"generate"_s, u"--seed"_s, u"#FFFF00"_s, u"--keep-seed"_s});
        QCOMPARE(kept.exitCode, 1);
        QCOMPARE(ThemePackCodec::decode(kept.out)->light.value(u"--blue"_s), u"#FFFF00"_s);
        QVERIFY(kept.errText().contains(u"浅色：标签 白字 / --blue 1.07:1，低于 4.5:1\n"_s));

        const Run notAColour = cli({u"generate"_s, u"--seed"_s, u"#ggg"_s});
        QCOMPARE(notAColour.exitCode, 2);
        QVERIFY(notAColour.out.isEmpty());
        QVERIFY(notAColour.errText().contains(u"“#ggg”不是颜色"_s));
    }

    // generate --complete: a one-mode theme comes out with both, signed, the drawn mode passing
    // check; a stylesheet was completed as it was read, and only that mode is judged.
    void generateCompletesTheMissingMode()
    {
        // "light" is present but empty, and that is what counts as a missing mode.
        const QString dark = writeFile(
            u"dark.themepack"_s,
            "{\"id\":\"d1\",\"name\":\"夜\",\"author\":\"x\",\"version\":2,\"createdAt\":\"\",\"light\":{},"
            "\"dark\":{\"--bg\":\"#1B2129\",\"--card\":\"#232B35\",\"--ink\":\"#C8D0DA\",\"--blue\":\"#"
            "6C9EE0\","
            "\"--muted\":\"#8793A3\"},\"extraCSS\":\"\",\"description\":\"\",\"sig\":\"\"}");
        const Run run = cli({u"generate"_s, u"--complete"_s, dark, u"--name"_s, u"昼夜"_s});
        QCOMPARE(run.exitCode, 0);
        const std::optional<ThemePack> made = ThemePackCodec::decode(run.out);
        QVERIFY(made);
        QVERIFY(ThemeBridgeCrypto::verify(*made, *BridgeKey::fromText(key)));
        QCOMPARE(made->name, u"昼夜"_s);
        // The drawn mode must define the same variables as the one it was drawn from. keys() is
        // sorted, so the order in the file plays no part.
        QCOMPARE(made->light.keys(), made->dark.keys());
        QCOMPARE(made->dark.value(u"--bg"_s), u"#1B2129"_s);

        // The sheet's own dark chip is below target; the light one drawn from it is not.
        const QString sheet =
            writeFile(u"d.css"_s, "@media (prefers-color-scheme: dark) { :root { --background: "
                                  "#0b0b0f; --foreground: #eee; --primary: #6C9EE0; } }");
        const Run fromSheet = cli({u"generate"_s, u"--complete"_s, sheet});
        QCOMPARE(fromSheet.exitCode, 0);
        QVERIFY(fromSheet.errText().contains(u"没有浅色配色：已按深色补全浅色"_s));
        // The light palette was already added while the sheet was read, so the command finds two
        // modes. It must not claim that the sheet came with both.
        QVERIFY(!fromSheet.errText().contains(u"已有浅色和深色配色"_s));

        // Uses the completed theme from the first run as input: with both modes present there is
        // nothing to draw, which is reported but is no error.
        const Run both = cli({u"generate"_s, u"--complete"_s, writeFile(u"both.themepack"_s, run.out)});
        QCOMPARE(both.exitCode, 0);
        QVERIFY(both.errText().contains(u"已有浅色和深色配色，原样写出"_s));
        // --complete takes its colours from the file, so a seed beside it is a usage mistake.
        QCOMPARE(cli({u"generate"_s, u"--complete"_s, u"--seed"_s, u"red"_s, dark}).exitCode, 2);
    }

    // Every command reads the files import takes: a stylesheet is checked, compared and signed
    // like a theme file, with what it left out said on standard error.
    void everyCommandReadsAStylesheet()
    {
        const QString css = writeFile(u"site.css"_s, ":root { --bg: #FFFFFF; --ink: #1C1F24; }\n"
                                                     "@media (prefers-color-scheme: dark) {\n"
                                                     "  :root { --bg: #101114; --ink: #E8E9EC; }\n}\n"
                                                     "@font-face { font-family: x; }\n");
        const Run check = cli({u"check"_s, css});
        // Status 0 or 1 will do, since the test is about the sheet being read and not about its
        // contrast. Only 2 would mean that reading failed.
        QVERIFY2(check.exitCode != 2, check.err.constData());
        QVERIFY(!check.errText().contains(u"无效的主题包格式"_s));
        QVERIFY(check.errText().contains(u"site.css: "_s)); // the at-rule it left out

        const Run same = cli({u"diff"_s, css, css});
        QCOMPARE(same.exitCode, 0);
        QVERIFY(same.out.isEmpty());

        const Run sign = cli({u"sign"_s, css});
        QCOMPARE(sign.exitCode, 0);
        const std::optional<ThemePack> signedTheme = ThemePackCodec::decode(sign.out);
        QVERIFY(signedTheme);
        // A stylesheet carries no theme name here, so the name comes from the file name without
        // its extension.
        QCOMPARE(signedTheme->name, u"site"_s);
        QCOMPARE(signedTheme->dark.value(u"--bg"_s), u"#101114"_s);
        QCOMPARE(cli({u"verify"_s, writeFile(u"site.themepack"_s, sign.out)}).exitCode, 0);
    }

    // diff: one line per difference, the status saying whether there were any.
    void diffListsWhatDiffers()
    {
        ThemePack before;
        before.name = u"雾"_s;
        // Only light colours are set, yet the expected output lists the same changes for dark: a
        // mode without colours of its own is compared using the light ones.
        before.light = {{u"--bg"_s, u"#F2F3F5"_s}, {u"--ink"_s, u"#1C1F24"_s}};
        ThemePack after = before;
        after.name = u"雾\n二"_s;
        after.light.insert(u"--ink"_s, u"#999999"_s);
        const QString a = writeFile(u"before.themepack"_s, ThemePackCodec::encode(before));
        const QString b = writeFile(u"after.themepack"_s, ThemePackCodec::encode(after));

        QCOMPARE(cli({u"diff"_s, a, a}).exitCode, 0);
        QCOMPARE(cli({u"diff"_s, a, a}).out, QByteArray());
        const Run differs = cli({u"diff"_s, a, b});
        QCOMPARE(differs.exitCode, 1);
        // Contrast is cut to two places here too: #999999 on #F2F3F5 is about 2.566 and is shown
        // as 2.56. The line break in the new name becomes a space, which keeps one difference to a
        // line.
        QCOMPARE(differs.outText(), u"浅色：--ink #1C1F24 → #999999（ΔE 0.445）\n"
                                    u"浅色：正文 --ink / --bg 14.88:1 AAA → 2.56:1 未达标\n"
                                    u"深色：--ink #1C1F24 → #999999（ΔE 0.445）\n"
                                    u"深色：正文 --ink / --bg 14.88:1 AAA → 2.56:1 未达标\n"
                                    u"名称：雾 → 雾 二\n"_s);

        const QString bundle =
            writeFile(u"pair.themepackbundle"_s,
                      "[" + ThemePackCodec::encode(before) + "," + ThemePackCodec::encode(after) + "]");
        // diff compares one theme with one theme, so a bundle of two is refused, and the message
        // gives the count.
        const Run many = cli({u"diff"_s, a, bundle});
        QCOMPARE(many.exitCode, 2);
        QVERIFY(many.errText().contains(u"含有 2 个主题"_s));
        QCOMPARE(cli({u"diff"_s, a, m_dir.filePath(u"gone.themepack"_s)}).exitCode, 2);
    }

    void unreadableOrInvalidFileIsTrouble_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("content");
        // Each of the four commands meets the same three bad inputs. The bundle row wraps a valid
        // theme in an array, so the array alone is the reason for the refusal, even with a single
        // theme in it.
        for (const QString& command : {u"canonical"_s, u"sign"_s, u"verify"_s, u"envelope"_s}) {
            QTest::addRow("%s, missing file", qPrintable(command))
                << command << u"no-such.themepack"_s << QByteArray();
            QTest::addRow("%s, not JSON", qPrintable(command))
                << command << u"junk.themepack"_s << QByteArray("junk");
            QTest::addRow("%s, a bundle", qPrintable(command))
                << command << u"bundle.themepack"_s << "[" + vectorTheme() + "]";
        }
        // "." is resolved against the temporary directory, so the path names that directory
        // itself.
        QTest::newRow("a directory") << u"verify"_s << u"."_s << QByteArray();
    }

    void unreadableOrInvalidFileIsTrouble()
    {
        QFETCH(QString, command);
        QFETCH(QString, path);
        QFETCH(QByteArray, content);
        // Empty content means that nothing is written, which leaves the path missing or, for ".",
        // a directory.
        const QString fullPath = content.isEmpty() ? m_dir.filePath(path) : writeFile(path, content);
        const Run run = cli({command, fullPath});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        const QString err = QString::fromUtf8(run.err);
        QVERIFY2(err.contains(u"无效的主题包格式"_s) && err.contains(fullPath), run.err.constData());
    }

    void badKeyStopsWithoutShowingIt()
    {
        const QString badKey = u"Sekrit-But-Too-Short"_s;
        const QString path = writeFile(u"theme.themepack"_s, vectorTheme());
        // The key is checked by the signing and the verifying command alike. The message has to
        // name the variable, so that the user knows what to correct, without repeating its value.
        for (const QString& command : {u"sign"_s, u"verify"_s}) {
            const Run run = cli({command, path}, {}, badKey);
            QCOMPARE(run.exitCode, 2);
            QVERIFY(run.out.isEmpty());
            QVERIFY(run.err.contains("LUMORA_BRIDGE_KEY"));
            QVERIFY(!run.err.contains(badKey.toUtf8()));
        }
    }

    void withoutAKeyTheFirstRunMakesOne()
    {
        const Run first = cli({u"sign"_s, writeFile(u"theme.themepack"_s, vectorTheme())}, {}, QString());
        QCOMPARE(first.exitCode, 0);
        QVERIFY(QFile::exists(m_dir.filePath(u"config/Lumora/bridge.key"_s)));
        // The second run can verify the signature only if it reads back the key that the first one
        // saved; a newly made key would give status 1.
        const Run again = cli({u"verify"_s, u"-"_s}, first.out, QString());
        QCOMPARE(again.exitCode, 0);

        QFile keyFile(m_dir.filePath(u"config/Lumora/bridge.key"_s));
        QVERIFY(keyFile.open(QIODevice::ReadOnly));
        const QByteArray madeKey = keyFile.readAll();
        // The size covers the whole file, so a line end after the key would count and fail the
        // test.
        QCOMPARE(madeKey.size(), 28);
        QVERIFY(!first.out.contains(madeKey) && !first.err.contains(madeKey) && !again.err.contains(madeKey));
    }

    void usageMistakesAreTrouble_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no command") << QStringList();
        QTest::newRow("unknown command") << QStringList{u"frobnicate"_s};
        QTest::newRow("missing file") << QStringList{u"sign"_s};
        QTest::newRow("two files") << QStringList{u"verify"_s, u"a"_s, u"b"_s};
        QTest::newRow("unknown option") << QStringList{u"--frobnicate"_s};
        QTest::newRow("another command's option") << QStringList{u"list"_s, u"--seed"_s, u"red"_s};
        QTest::newRow("generate without a seed") << QStringList{u"generate"_s, u"--name"_s, u"x"_s};
        QTest::newRow("generate with a file") << QStringList{u"generate"_s, u"--seed"_s, u"red"_s, u"x"_s};
    }

    void usageMistakesAreTrouble()
    {
        QFETCH(QStringList, arguments);
        // Calls runCli without the set-up in cli(), so a row added to the table must fail on its
        // arguments alone and not because of a key or directory.
        const Run run = runCli(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY(!run.err.isEmpty());
    }

    void helpAndVersion()
    {
        const Run help = cli({u"--help"_s});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.outText().startsWith(u"用法：lumora-cli [--help] [--version] 命令 [参数…]\n"_s));
        // These are pieces of the usage lines as printed; changing a command's arguments in the
        // help means changing them here.
        for (const char* command : {"canonical FILE", "sign FILE", "verify FILE", "envelope FILE",
                                    "import FILE...", "list [--json]", "diff A B", "generate --seed COLOR"})
            QVERIFY(help.out.contains(command));
        QCOMPARE(cli({u"help"_s}).out, help.out);

        // One command's help, asked either way, with its options.
        const Run generate = cli({u"help"_s, u"generate"_s});
        QCOMPARE(generate.exitCode, 0);
        // The complete usage line is compared, with its alternatives in order, so a new option of
        // generate has to be added here too.
        QVERIFY(generate.outText().startsWith(
            u"用法：lumora-cli generate --seed COLOR [--keep-seed] [--name "
            u"NAME] [--author NAME] | --from-image FILE "
            u"[--name NAME] [--author NAME] | --variations N (--seed COLOR | FILE) | "
            u"--complete FILE\n"_s));
        QVERIFY(generate.outText().contains(u"  --seed COLOR"_s));
        // --port belongs to another command, and its presence would mean that the options are not
        // filtered by command.
        QVERIFY(!generate.outText().contains(u"--port"_s));
        QCOMPARE(cli({u"generate"_s, u"--help"_s}).out, generate.out);
        const Run unknown = cli({u"help"_s, u"frobnicate"_s});
        QCOMPARE(unknown.exitCode, 2);
        QVERIFY(unknown.out.isEmpty());

        const Run version = cli({u"--version"_s});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out, QByteArray("lumora-cli " LUMORA_VERSION "\n"));

        // A mistake gets a short usage line, not the whole help.
        const Run wrong = cli({u"--frobnicate"_s});
        QCOMPARE(wrong.exitCode, 2);
        // The whole of standard error is compared, so one extra line would fail. Each line carries
        // the program's name in front.
        QCOMPARE(wrong.errText(),
                 u"lumora-cli: 未知选项：--frobnicate\nlumora-cli: 用法：lumora-cli [--help] "
                 u"[--version] 命令 [参数…]\n"_s);
    }
};

// Runs the slots with a QCoreApplication, so no display is needed. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestCliCommands)
#include "test_cli_commands.moc"
