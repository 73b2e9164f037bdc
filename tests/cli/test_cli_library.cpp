/*
 * Drives the lumora-cli commands from end to end and checks exit codes, both output streams and
 * the library files left on disk. Before a test function runs, init() gives it a new home
 * directory, so a case starts with an empty library and builds its own state. Most commands run
 * inside this process through runCli. The cases that need a second holder of the lock, a signal, a
 * preloaded shim or a shell's completion start a real process. Where the command line cannot set
 * up or show a state, a test opens the same directory through PackLibrary or LibraryStore, or
 * rewrites a JSON file by hand. Exit code 1 stands for files that could not be imported, 2 for a
 * command that was refused.
 */
#include "support/CliRun.h"
#include "support/ProgramRun.h"
#include "support/QrDecode.h"
#include "support/RawHttpClient.h"
#include "support/TestKey.h"
#include "support/TestTheme.h"

#include "core/colour/CssColour.h"
#include "core/library/LibraryLock.h"
#include "core/library/PackLibrary.h"
#include "core/model/ThemeBridgeCrypto.h"
#include "core/model/ThemePackCodec.h"
#include "core/palette/PaletteReferences.h"
#include "core/platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <future>
#include <mutex>
#include <sys/stat.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// init() hands this text to the commands through the environment, and the tests turn the same text
// into a BridgeKey, so a signature made by an export can be verified here.
const QString key = TestKey::text;

using Run = ProgramRun;

QByteArray theme(const QString& name)
{
    // The expectations below rely on the id being "id-" followed by the name: theme("A") is listed
    // as id-A.
    return testThemeFile(name, {.light = {}});
}

} // namespace

// Runs lumora-cli against a library of its own: XDG_DATA_HOME and XDG_CONFIG_HOME point into a
// temporary directory, for this process and the ones it starts.
class TestCliLibrary : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that init() can replace it: assigning a new directory destroys the old
    // QTemporaryDir, which removes its files.
    std::unique_ptr<QTemporaryDir> m_home;

    // Must name the directory the commands derive from XDG_DATA_HOME. It follows m_home and not
    // the variable, so it keeps pointing at the first library when a test redirects XDG_DATA_HOME
    // for a while.
    QString libraryDir() const { return m_home->filePath(u"data/Lumora/packs"_s); }

    // Returns the full path, ready to be used as a command argument. An existing file of the same
    // name is replaced.
    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = m_home->filePath(name);
        // Names may carry directories, as in "set/base.tokens.json" or a path inside the library
        // itself, so the parent is made first.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // QVERIFY expands to a plain return and cannot stand in a function that returns a value,
        // so a failure here ends the whole run instead.
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        // The content reaches the disk when `file` is closed by its destructor on return, before
        // the caller can start a command that reads it.
        file.write(content);
        return path;
    }

    // A missing lock file reads as empty, so a test can poll this from before the holder has
    // created the file.
    QByteArray lockFile() const
    {
        QFile file(libraryDir() + u"/library.lock"_s);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The raw bytes, so that comparing two calls shows whether a command altered the file at all,
    // even in its formatting. A library that was not written yet gives an empty array.
    QByteArray index() const
    {
        QFile file(libraryDir() + u"/index.json"_s);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void start(QProcess& process, const QStringList& arguments)
    {
        process.start(QStringLiteral(LUMORA_CLI), arguments);
        QVERIFY(process.waitForStarted());
    }

    // `lumora-cli serve` on 127.0.0.1 and a port the system chooses; the port it says it
    // listens on, 0 when it says nothing. `out` holds what it printed.
    quint16 startServing(QProcess& serve, QByteArray& out)
    {
        serve.start(QStringLiteral(LUMORA_CLI),
                    {u"serve"_s, u"--port"_s, u"0"_s, u"--address"_s, u"127.0.0.1"_s});
        static const QRegularExpression address(u"http://127\\.0\\.0\\.1:(\\d+)"_s);
        QRegularExpressionMatch said;
        const bool listening = serve.waitForStarted() && QTest::qWaitFor(
                                                             [&] {
                                                                 // The address may arrive split over several reads,
                                                                 // so the output is gathered and the whole of it is
                                                                 // matched again at each poll. The caller gets the
                                                                 // text too, with whatever was printed around the
                                                                 // address.
                                                                 out += serve.readAllStandardOutput();
                                                                 said = address.match(QString::fromUtf8(out));
                                                                 return said.hasMatch();
                                                             },
                                                             10000);
        return listening ? quint16(said.captured(1).toUInt()) : 0;
    }

    // A program started with `start`, to its end.
    Run finish(QProcess& process, const QByteArray& input = {})
    {
        process.write(input);
        // Closing the channel is what tells an `import -` that its input has ended. Without it the
        // child would go on waiting and the wait below would run out.
        process.closeWriteChannel();
        if (!process.waitForFinished(30000))
            qFatal("lumora-cli did not finish");
        return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }

    // In this process; its library is the test's, through the environment set in init().
    Run cli(const QStringList& arguments, const QByteArray& input = {}) { return runCli(arguments, input); }

    // The program itself, where a case needs a process of its own.
    Run program(const QStringList& arguments, const QByteArray& input = {})
    {
        return runProgram(QStringLiteral(LUMORA_CLI), arguments, input);
    }

private Q_SLOTS:
    // Qt Test calls this before each test function. The order of the tests therefore does not
    // matter, and a variable that one test redirected is set again for the next.
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        // Set in this process's own environment, which serves both kinds of run: runCli reads it
        // here, and child processes inherit it.
        qputenv("XDG_DATA_HOME", m_home->filePath(u"data"_s).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home->filePath(u"config"_s).toUtf8());
        qputenv("LUMORA_BRIDGE_KEY", key.toUtf8());
        // QSettings reads XDG_CONFIG_HOME once per process; this process follows each new home.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home->filePath(u"config"_s));
    }

    void importReportsEachFile()
    {
        // A bundle file is a JSON array of themes, so joining three encoded themes with commas
        // inside brackets makes one.
        const QString bundle =
            writeFile(u"three.themepackbundle"_s,
                      "[" + theme(u"A"_s) + "," + theme(u"B"_s) + "," + theme(u"C"_s) + "]");
        const QString single = writeFile(u"one.themepack"_s, theme(u"D"_s));
        // Valid JSON but no theme in it, so it is refused for its format, while the missing file
        // further on is refused for not being readable.
        const QString junk = writeFile(u"junk.themepack"_s, "[]");
        const QString missing = m_home->filePath(u"missing.themepack"_s);

        // The bad files stand between and after the good ones: a failure must not stop the files
        // that follow it. One failure is enough for exit code 1.
        const Run run = cli({u"import"_s, bundle, junk, single, missing});
        QCOMPARE(run.exitCode, 1);
        // Successes go to standard output in the order of the arguments, failures to standard
        // error.
        QCOMPARE(run.outText(), u"%1: 已导入 3 个主题\n%2: 导入成功\n"_s.arg(bundle, single));
        QVERIFY(run.errText().contains(junk + u": 无效的主题包格式"_s));
        QVERIFY(run.errText().contains(missing + u": 无法读取"_s));

        const Run listed = cli({u"list"_s});
        QCOMPARE(listed.exitCode, 0);
        // New themes go to the front. The bundle is added as A, B, C and then the single file as
        // D, which lists as D, C, B, A. The columns are id, name and bundle, so a theme outside
        // any bundle ends in a tab.
        QCOMPARE(listed.outText(), u"id-D\tD\t\nid-C\tC\t\nid-B\tB\t\nid-A\tA\t\n"_s);

        // The argument "-" stands for standard input, which is the second parameter of cli().
        QCOMPARE(cli({u"import"_s, u"-"_s}, theme(u"E"_s)).exitCode, 0);
        QCOMPARE(cli({u"list"_s}).outText().count(u'\n'), 5);
    }

    // A stylesheet comes in by its content, named after its file, saying what it took; a theme
    // goes out as one and comes back the same theme.
    void stylesheetsComeInAndGoOut()
    {
        // Three parts with three fates: the plain :root becomes the light palette, the one inside
        // the media query the dark palette, and @font-face is skipped and reported as such.
        const QString sheet =
            writeFile(u"site-colours.css"_s,
                      ":root { --bg: #fff; --ink: #111; }\n"
                      "@media (prefers-color-scheme: dark) { :root { --bg: #000; --ink: #eee; } }\n"
                      "@font-face { font-family: X; }\n");
        const Run imported = cli({u"import"_s, sheet});
        QCOMPARE(imported.exitCode, 0);
        QCOMPARE(
            imported.outText(),
            sheet +
                u": 导入成功（浅色：2 个变量，取自 :root；深色：2 个变量，取自 @media (prefers-color-scheme: "
                u"dark)；略过：@font-face）\n"_s);
        // The library holds one theme at this point, so the text before the first tab of the
        // listing is its id.
        const QString id = cli({u"list"_s}).outText().section(u'\t', 0, 0);
        QVERIFY(cli({u"list"_s}).outText().contains(u"\tsite-colours\t"_s));

        const Run css = cli({u"export"_s, id, u"--css"_s});
        QCOMPARE(css.exitCode, 0);
        QVERIFY(css.out.contains(":root {\n  --bg: #fff;\n  --ink: #111;\n}\n"));
        const QString again = writeFile(u"again.css"_s, css.out);
        QCOMPARE(cli({u"import"_s, again}).exitCode, 0);
        // Opened on the same files and with the same key as the commands, to compare palettes that
        // the listing does not show.
        PackLibrary library(libraryDir(), std::make_shared<QSettingsStore>(), *BridgeKey::fromText(key));
        QCOMPARE(library.packs().size(), 2);
        // Entry 0 is the sheet that was exported and read back, entry 1 the first import. Equal
        // palettes in both modes mean that the trip through CSS lost nothing.
        QCOMPARE(library.packs().at(0).light, library.packs().at(1).light);
        QCOMPARE(library.packs().at(0).dark, library.packs().at(1).dark);
        // The sheet carries the name and author back, whatever the file is called.
        QCOMPARE(library.packs().at(0).name, u"site-colours"_s);
        QCOMPARE(library.packs().at(0).author, library.packs().at(1).author);

        QCOMPARE(cli({u"export"_s, u"--bundle"_s, u"默认"_s, u"--css"_s}).exitCode, 2); // one theme at a time

        // As schemes: a file a mode beside the name given, or one stream that comes back whole.
        const QString scheme = m_home->filePath(u"site.yaml"_s);
        // A scheme describes one mode, so the name given is only a stem: site.yaml leads to
        // site-light.yaml and site-dark.yaml, and site.yaml itself is not created.
        const Run schemes = cli({u"export"_s, id, u"--base16"_s, scheme});
        QCOMPARE(schemes.exitCode, 0);
        const QString light = m_home->filePath(u"site-light.yaml"_s);
        const QString dark = m_home->filePath(u"site-dark.yaml"_s);
        QCOMPARE(schemes.outText(), u"已导出 1 个主题到 %1、%2\n"_s.arg(light, dark));
        QVERIFY(QFileInfo::exists(light) && QFileInfo::exists(dark) && !QFileInfo::exists(scheme));
        // Without a file name both modes go to standard output as one YAML stream, which the
        // import below takes as a single theme.
        const Run stream = cli({u"export"_s, id, u"--base24"_s});
        QCOMPARE(stream.exitCode, 0);
        QVERIFY(stream.out.contains("---\nsystem: \"base24\"\n"));
        const Run streamBack = cli({u"import"_s, writeFile(u"both.yaml"_s, stream.out)});
        QCOMPARE(streamBack.exitCode, 0);
        const Run registry = cli({u"export"_s, id, u"--registry"_s});
        QCOMPARE(registry.exitCode, 0);
        QCOMPARE(cli({u"import"_s, writeFile(u"item.json"_s, registry.out)}).exitCode, 0);
        PackLibrary after(libraryDir(), std::make_shared<QSettingsStore>(), *BridgeKey::fromText(key));
        // The first sheet, its CSS copy, the Base24 stream and the registry item make four. A
        // stream that came in as two themes would make five.
        QCOMPARE(after.packs().size(), 4);
        // Newest first, so these two are the registry item and the Base24 stream.
        for (const qsizetype at : {0, 1}) {
            QCOMPARE(after.packs().at(at).name, u"site-colours"_s);
            const Palette& darkMode = after.packs().at(at).dark;
            // The value is resolved through references before it is parsed, as an imported palette
            // may point --bg at another variable. The original #000 then compares in its full form
            // with alpha, #000000FF.
            QCOMPARE(CssColour::parse(PaletteReferences::value(darkMode, u"--bg"_s))->hex(), u"#000000FF"_s);
        }
        for (const QString& form : {u"--base16"_s, u"--base24"_s, u"--registry"_s})
            QCOMPARE(cli({u"export"_s, u"--bundle"_s, u"默认"_s, form}).exitCode, 2);
        // Two output forms in one command contradict each other and are refused as wrong usage.
        QCOMPARE(cli({u"export"_s, id, u"--base16"_s, u"--registry"_s}).exitCode, 2);
    }

    // The manual names every command the help lists; the completion offers commands, a
    // command's options and the library's theme ids and bundle names.
    void manualAndCompletionKnowEveryCommand()
    {
        QFile manual(QStringLiteral(LUMORA_MAN_DIR) + u"/lumora-cli.1"_s);
        QVERIFY(manual.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(manual.readAll());
        const QString help = cli({u"--help"_s}).outText();
        // Takes the word after a two-space indent, up to a space or the end of the line.
        // MultilineOption lets ^ and $ match at line breaks. A line indented further does not
        // match, as its third character is a space.
        static const QRegularExpression commandLine(u"^  ([a-z-]+)(?: |$)"_s,
                                                    QRegularExpression::MultilineOption);
        QStringList commands;
        for (const QRegularExpressionMatch& match : commandLine.globalMatch(help))
            commands.append(match.captured(1));
        // A new command has to raise this number. It also keeps the loop below honest: a pattern
        // that matched nothing would otherwise let the test pass without checking a page entry.
        QCOMPARE(commands.size(), 15);
        for (const QString& command : commands)
            QVERIFY2(page.contains(u"\\fB%1\\fR"_s.arg(command)), qPrintable(command));
        QFile lumoraManual(QStringLiteral(LUMORA_MAN_DIR) + u"/lumora.1"_s);
        QVERIFY(lumoraManual.open(QIODevice::ReadOnly) && lumoraManual.size() > 0);

        {
            // The bundle name has a space in it and the theme id is not ASCII, the two things that
            // shell completion easily splits or garbles.
            PackLibrary library(libraryDir(), std::make_shared<QSettingsStore>(), *BridgeKey::fromText(key));
            QVERIFY(library.createFolder(u"夜 读"_s));
            ThemePack mist;
            mist.id = u"id-晨雾"_s;
            mist.name = u"晨雾"_s;
            // A newly created folder is the last one, which is how its id is found here.
            QVERIFY(library.add(mist, library.folders().last().id));
        }
        const auto complete = [this](const QStringList& words) {
            QProcess bash;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The directory of the built program comes first, so that a completion script calling
            // lumora-cli by name gets the one under test and not an installed one.
            env.insert(u"PATH"_s, QFileInfo(QStringLiteral(LUMORA_CLI)).path() + u':' + env.value(u"PATH"_s));
            bash.setProcessEnvironment(env);
            // With -c, the first argument after the script becomes $0, here the completion file,
            // and the rest become the words of the line. COMP_CWORD is the index of the last word:
            // for "lumora-cli re" there are two words and the index is 1.
            const QString script =
                u"source \"$0\"; COMP_WORDS=(\"${@}\"); COMP_CWORD=$(($# - 1)); _lumora_cli; "
                u"printf '%s\\n' \"${COMPREPLY[@]}\""_s;
            bash.start(u"bash"_s, QStringList{u"-c"_s, script,
                                              QStringLiteral(LUMORA_SOURCE_DIR) +
                                                  u"/data/completion/lumora-cli.bash"_s} +
                                      words);
            if (!bash.waitForFinished(20000))
                qFatal("bash did not finish");
            // When nothing is offered, printf still prints one empty line. Skipping empty parts
            // turns it into an empty list.
            return QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        };
        QCOMPARE(complete({u"lumora-cli"_s, u"re"_s}), (QStringList{u"remove"_s, u"rename-bundle"_s}));
        // The empty last word stands for a cursor after a space: the whole list of candidates is
        // wanted, with no prefix to narrow it.
        QCOMPARE(complete({u"lumora-cli"_s, u"remove"_s, u""_s}), QStringList{u"id-晨雾"_s});
        QCOMPARE(complete({u"lumora-cli"_s, u"move"_s, u"id-晨雾"_s, u"--bundle"_s, u"夜"_s}),
                 QStringList{u"夜 读"_s});
        // Bundles come from `bundles`, so an empty one is offered too.
        QCOMPARE(complete({u"lumora-cli"_s, u"move"_s, u"id-晨雾"_s, u"--bundle"_s, u"默"_s}),
                 QStringList{u"默认"_s});
        QCOMPARE(complete({u"lumora-cli"_s, u"rename-bundle"_s, u"夜"_s}), QStringList{u"夜 读"_s});
        // The second word of rename-bundle is the new name, which cannot be chosen from what
        // exists, so nothing is offered.
        QCOMPARE(complete({u"lumora-cli"_s, u"rename-bundle"_s, u"夜 读"_s, u""_s}), QStringList());
        QCOMPARE(complete({u"lumora-cli"_s, u"export"_s, u"--"_s}),
                 (QStringList{u"--bundle"_s, u"--css"_s, u"--tokens"_s, u"--web-css"_s, u"--base16"_s,
                              u"--base24"_s, u"--registry"_s, u"--help"_s}));

        // zsh, typed into a real interactive shell: each word where the command expects it.
        const auto zsh = [this](const QString& typed) {
            // The completed line comes back through a file in here, apart from whatever the
            // interactive shell prints.
            QTemporaryDir scratch;
            const QString out = scratch.filePath(u"line"_s);
            QProcess shell;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(u"PATH"_s, QFileInfo(QStringLiteral(LUMORA_CLI)).path() + u':' + env.value(u"PATH"_s));
            shell.setProcessEnvironment(env);
            // The -f flag keeps zsh from reading the user's startup files, which could change how
            // completion behaves.
            shell.start(u"zsh"_s, {u"-f"_s, QStringLiteral(LUMORA_SOURCE_DIR) + u"/tests/cli/complete.zsh"_s,
                                   QStringLiteral(LUMORA_SOURCE_DIR) + u"/data/completion"_s, out, typed});
            if (!shell.waitForFinished(30000))
                qFatal("zsh did not finish");
            QFile line(out);
            // The last character of the file is dropped and does not belong to the completed line.
            // If the file was not written, the empty result fails the comparison in the caller.
            return line.open(QIODevice::ReadOnly) ? QString::fromUtf8(line.readAll()).chopped(1) : QString();
        };
        QCOMPARE(zsh(u"lumora-cli export id-晨"_s), u"lumora-cli export id-晨雾 "_s);
        // A single match is inserted whole, with the space inside the name escaped for the shell
        // and another space after it to end the word.
        QCOMPARE(zsh(u"lumora-cli rename-bundle 夜"_s), u"lumora-cli rename-bundle 夜\\ 读 "_s);
        QCOMPARE(zsh(u"lumora-cli move id-晨雾 --bundle 默"_s), u"lumora-cli move id-晨雾 --bundle 默认 "_s);
        QCOMPARE(zsh(u"lumora-cli bund"_s), u"lumora-cli bundles "_s);
    }

    // Every bundle, one a line, in the library's order; empty ones too.
    void bundlesListsEveryBundle()
    {
        {
            PackLibrary library(libraryDir(), std::make_shared<QSettingsStore>(), *BridgeKey::fromText(key));
            // The block closes this library object before the command below opens the same
            // directory.
            QVERIFY(library.createFolder(u"空的 & 新的"_s));
        }
        const Run bundles = cli({u"bundles"_s});
        QCOMPARE(bundles.exitCode, 0);
        // The newline before the name shows that the bundle stands on a line of its own. It holds
        // no theme, so it could not have been found by way of the themes.
        QVERIFY(bundles.outText().endsWith(u"\n空的 & 新的\n"_s));
        QVERIFY(bundles.outText().startsWith(u"默认\n"_s));
        QCOMPARE(cli({u"bundles"_s, u"extra"_s}).exitCode, 2);
    }

    // A Base16 scheme comes in by its content, with the scheme's name and what the table did.
    void base16SchemesComeIn()
    {
        // The fixture is copied under a different file name, so the name expected at the end,
        // Harbour Night, can come only from inside the scheme.
        QFile fixture(QStringLiteral(LUMORA_TEST_DATA) + u"/base16/harbour-classic.yaml"_s);
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QString scheme = writeFile(u"harbour.yaml"_s, fixture.readAll());
        const Run imported = cli({u"import"_s, scheme});
        QCOMPARE(imported.exitCode, 0);
        QCOMPARE(imported.outText(),
                 scheme +
                     u": 导入成功（15 个变量放进深色配色（按 base00 的明暗）；base16 未用：base06、base07；"
                     u"没有浅色配色：已按深色补全浅色，色相不变，文字对比达到生成器的目标）\n"_s);
        QVERIFY(cli({u"list"_s}).outText().contains(u"\tHarbour Night\t"_s));
    }

    void listNamesTheBundleOfEachTheme()
    {
        // The tab lands in both the name and the id. It is also the separator of the listing, so
        // it must not reach the output as it is.
        QCOMPARE(cli({u"import"_s, writeFile(u"a.themepack"_s, theme(u"tab\there"_s))}).exitCode, 0);
        QCOMPARE(cli({u"import"_s, writeFile(u"b.themepack"_s, theme(u"B"_s))}).exitCode, 0);
        {
            PackLibrary library(libraryDir(), std::make_shared<QSettingsStore>(), *BridgeKey::fromText(key));
            QVERIFY(library.createFolder(u"夜读"_s));
            QVERIFY(library.assign(u"id-B"_s, library.folders().last().id));
        }
        // A map entry that names no bundle, as an older library may hold.
        {
            LibraryStore store(libraryDir(), *std::make_shared<QSettingsStore>());
            LibraryData data = store.load().data;
            data.assignments.insert(u"id-tab\there"_s, u"NO-SUCH-BUNDLE"_s);
            QVERIFY(store.save(data));
        }

        // The tab inside the name and the id is shown as a space, which keeps three columns to a
        // line. The entry pointing at an unknown bundle leaves the last column empty.
        QCOMPARE(cli({u"list"_s}).outText(), u"id-B\tB\t夜读\nid-tab here\ttab here\t\n"_s);

        const Run json = cli({u"list"_s, u"--json"_s});
        QCOMPARE(json.exitCode, 0);
        const QJsonArray array = QJsonDocument::fromJson(json.outText().toUtf8()).array();
        QCOMPARE(array.size(), 2);
        QCOMPARE(array[0].toObject(),
                 (QJsonObject{{u"id"_s, u"id-B"_s}, {u"name"_s, u"B"_s}, {u"folder"_s, u"夜读"_s}}));
        // JSON can carry the tab, so here the name and id are exact and can be used to address the
        // theme. The unknown bundle becomes null rather than an id that leads nowhere.
        QCOMPARE(array[1].toObject(), (QJsonObject{{u"id"_s, u"id-tab\there"_s},
                                                   {u"name"_s, u"tab\there"_s},
                                                   {u"folder"_s, QJsonValue::Null}}));
    }

    // Each writer changes the library as the window would, and changes nothing when a name or an
    // id is not in it.
    void removeMoveAndRenameBundle()
    {
        // Imported in this order, the themes list in reverse: 丙, 乙, 甲.
        for (const QString& name : {u"甲"_s, u"乙"_s, u"丙"_s})
            QCOMPARE(cli({u"import"_s, writeFile(name + u".themepack"_s, theme(name))}).exitCode, 0);
        {
            PackLibrary library(libraryDir(), std::make_shared<QSettingsStore>(), *BridgeKey::fromText(key));
            QVERIFY(library.createFolder(u"夜读"_s));
            // Two bundles may share a name. This pair serves the cases below where a name alone
            // does not say which one is meant.
            QVERIFY(library.createFolder(u"重名"_s));
            QVERIFY(library.createFolder(u"重名"_s));
        }
        // Runs a command that has to be refused with exit code 2 and the given message, and
        // compares the library before and after. The index bytes cover the themes, and the listing
        // also shows which bundle a theme is in.
        const auto unchangedBy = [this](const QStringList& arguments, const QString& error) {
            const QByteArray before = index();
            const QString listed = cli({u"list"_s}).outText();
            const Run run = cli(arguments);
            QCOMPARE(run.exitCode, 2);
            QVERIFY2(run.errText().contains(error), qPrintable(run.errText()));
            QCOMPARE(index(), before);
            QCOMPARE(cli({u"list"_s}).outText(), listed);
        };

        Run moved = cli({u"move"_s, u"id-甲"_s, u"id-乙"_s, u"--bundle"_s, u"夜读"_s});
        QCOMPARE(moved.exitCode, 0);
        QCOMPARE(moved.outText(), u"已将 2 个主题移到「夜读」\n"_s);
        QCOMPARE(cli({u"list"_s}).outText(), u"id-丙\t丙\t\nid-乙\t乙\t夜读\nid-甲\t甲\t夜读\n"_s);
        // Taking a theme out of its bundle leaves the theme in the library: 乙 is still listed
        // after this.
        moved = cli({u"move"_s, u"id-乙"_s, u"--none"_s});
        QCOMPARE(moved.outText(), u"已将 1 个主题移出主题包\n"_s);
        unchangedBy({u"move"_s, u"id-丙"_s, u"--bundle"_s, u"没有"_s}, u"没有名为“没有”的主题包"_s);
        unchangedBy({u"move"_s, u"id-丙"_s, u"--bundle"_s, u"重名"_s}, u"有 2 个主题包名为“重名”"_s);
        // Two bundles of one name: the refusal names their ids, and an id picks one.
        const QJsonArray listed = QJsonDocument::fromJson(cli({u"bundles"_s, u"--json"_s}).out).array();
        QStringList sameName;
        // Picks the ids of the two bundles in listing order, the order in which the refusal below
        // has to name them.
        for (const QJsonValue& bundle : listed) {
            if (bundle[u"name"_s].toString() == u"重名"_s)
                sameName.append(bundle[u"id"_s].toString());
        }
        QCOMPARE(sameName.size(), 2);
        const Run ambiguous = cli({u"export"_s, u"--bundle"_s, u"重名"_s});
        QCOMPARE(ambiguous.exitCode, 2);
        QVERIFY2(ambiguous.errText().contains(sameName.join(u"、"_s)), qPrintable(ambiguous.errText()));
        const Run byId = cli({u"export"_s, u"--bundle"_s, sameName.at(1)});
        // An empty one: it was found by its id, and is named by its name.
        QCOMPARE(byId.errText(), u"lumora-cli: 主题包“重名”中没有主题，没有可导出的内容\n"_s);
        // The first id exists and the second does not. Nothing may be moved, so the ids have to be
        // checked before the first change is made.
        unchangedBy({u"move"_s, u"id-丙"_s, u"id-无"_s, u"--bundle"_s, u"夜读"_s},
                    u"没有 ID 为 id-无 的主题"_s);
        unchangedBy({u"move"_s, u"id-丙"_s, u"--bundle"_s, u"夜读"_s, u"--none"_s}, u"用法"_s);

        const Run renamed = cli({u"rename-bundle"_s, u"夜读"_s, u"晨读"_s});
        QCOMPARE(renamed.exitCode, 0);
        QCOMPARE(renamed.outText(), u"已重命名为「晨读」\n"_s);
        QCOMPARE(cli({u"list"_s}).outText(), u"id-丙\t丙\t\nid-乙\t乙\t\nid-甲\t甲\t晨读\n"_s);
        // A name made of spaces counts as empty.
        unchangedBy({u"rename-bundle"_s, u"晨读"_s, u"  "_s}, u"主题包名称不能为空"_s);
        unchangedBy({u"rename-bundle"_s, u"夜读"_s, u"新"_s}, u"没有名为“夜读”的主题包"_s);

        // As with move, one unknown id keeps the known one from being removed. 甲 is still there
        // for the removal that follows.
        unchangedBy({u"remove"_s, u"id-甲"_s, u"id-无"_s}, u"没有 ID 为 id-无 的主题"_s);
        const Run removed = cli({u"remove"_s, u"id-甲"_s, u"id-丙"_s});
        QCOMPARE(removed.exitCode, 0);
        QCOMPARE(removed.outText(), u"已删除 2 个主题\n"_s);
        QCOMPARE(cli({u"list"_s}).outText(), u"id-乙\t乙\t\n"_s);
        // Removing a single theme names it, where removing several gives a count.
        QCOMPARE(cli({u"remove"_s, u"id-乙"_s}).outText(), u"已删除「乙」\n"_s);
    }

    void exportWritesSignedFilesThatImportBack()
    {
        const QString bundle = writeFile(u"in.themepackbundle"_s, "[" + theme(u"A"_s) + "," + theme(u"B"_s) +
                                                                      "," + theme(u"C"_s) + "]");
        QCOMPARE(cli({u"import"_s, bundle}).exitCode, 0);
        {
            PackLibrary library(libraryDir(), std::make_shared<QSettingsStore>(), *BridgeKey::fromText(key));
            QVERIFY(library.createFolder(u"夜读"_s));
            QVERIFY(library.createFolder(u"空"_s));
            QVERIFY(library.createFolder(u"同名"_s));
            QVERIFY(library.createFolder(u"同名"_s));
            // Four folders were added at the end, so the fourth from the end is the first of them,
            // 夜读. Counting from the end leaves out the folders that a new library already has.
            const QString night = library.folders().at(library.folders().size() - 4).id;
            QVERIFY(library.assign(u"id-A"_s, night));
            QVERIFY(library.assign(u"id-C"_s, night));
        }

        // One theme to standard output: signed, pretty, the same theme.
        const Run one = cli({u"export"_s, u"id-B"_s});
        QCOMPARE(one.exitCode, 0);
        const std::optional<ThemePack> exported = ThemePackCodec::decode(one.outText().toUtf8());
        QVERIFY(exported);
        QCOMPARE(exported->name, u"B"_s);
        // The export is signed with the key from the environment, so it verifies against the same
        // key here. The themes that went in do not have to carry that signature.
        QVERIFY(ThemeBridgeCrypto::verify(*exported, *BridgeKey::fromText(key)));
        // A line break and an indent right after the brace show the readable form, not the compact
        // one.
        QVERIFY(one.outText().startsWith(u"{\n  \""_s));

        // A bundle to a file, in list order; a second library takes it back.
        const QString file = m_home->filePath(u"out.themepackbundle"_s);
        const Run written = cli({u"export"_s, u"--bundle"_s, u"夜读"_s, file});
        QVERIFY2(written.exitCode == 0, qPrintable(written.errText()));
        QCOMPARE(written.outText(), u"已导出 2 个主题到 %1\n"_s.arg(file));
        QFile out(file);
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QJsonArray array = QJsonDocument::fromJson(out.readAll()).array();
        QCOMPARE(array.size(), 2);
        QCOMPARE(array[0][u"id"_s].toString(), u"id-C"_s); // library order: newest first
        QCOMPARE(array[1][u"id"_s].toString(), u"id-A"_s);
        // From here the commands work on a second, empty library, so the import shows what the
        // file alone carries. libraryDir() still names the first one.
        qputenv("XDG_DATA_HOME", m_home->filePath(u"other"_s).toUtf8());
        QCOMPARE(cli({u"import"_s, file}).outText(), u"%1: 已导入 2 个主题\n"_s.arg(file));
        // The file holds C and then A, and a later theme goes in front, so the list comes out as
        // A, C. The last column is empty: the themes came back without the bundle they were
        // exported from.
        QCOMPARE(cli({u"list"_s}).outText(), u"id-A\tA\t\nid-C\tC\t\n"_s);
        // Back to the first library, as the refusals below need its empty bundle and its two
        // bundles of one name.
        qputenv("XDG_DATA_HOME", m_home->filePath(u"data"_s).toUtf8());

        // What cannot be exported says why and writes nothing.
        const QList<std::pair<QStringList, QString>> refused = {
            {{u"export"_s, u"no-such-id"_s, m_home->filePath(u"x"_s)}, u"没有 ID 为 no-such-id 的主题"_s},
            {{u"export"_s, u"--bundle"_s, u"无"_s, m_home->filePath(u"x"_s)}, u"没有名为“无”的主题包"_s},
            {{u"export"_s, u"--bundle"_s, u"空"_s, m_home->filePath(u"x"_s)}, u"没有主题"_s},
            {{u"export"_s, u"--bundle"_s, u"同名"_s, m_home->filePath(u"x"_s)}, u"有 2 个主题包名为“同名”"_s},
            {{u"export"_s, u"id-B"_s, m_home->filePath(u"no-dir/x"_s)}, u"导出失败"_s},
        };
        for (const auto& [arguments, reason] : refused) {
            const Run run = cli(arguments);
            QCOMPARE(run.exitCode, 2);
            QVERIFY2(run.errText().contains(reason), qPrintable(run.errText()));
        }
        QVERIFY(!QFile::exists(m_home->filePath(u"x"_s)));
        // An export that names nothing and a list with an option it does not take are both wrong
        // usage.
        QCOMPARE(cli({u"export"_s}).exitCode, 2);
        QCOMPARE(cli({u"list"_s, u"--bundle"_s, u"夜读"_s}).exitCode, 2);
    }

    void namesFromOutsideCannotSteerTheTerminal()
    {
        // The name carries an escape character, the one-character form of the same sequence start
        // (U+009B) and a delete character. Terminals may act on these even inside ordinary text.
        QCOMPARE(
            cli({u"import"_s, writeFile(u"a.themepack"_s, theme(u"\u001b[2J\u009b31m\u007f"_s))}).exitCode,
            0);
        const Run text = cli({u"list"_s});
        // One replacement character stands for one control character. The rest, such as "[2J",
        // stays as harmless text, so the user can still tell the themes apart.
        QCOMPARE(text.outText(), u"id-\uFFFD[2J\uFFFD31m\uFFFD\t\uFFFD[2J\uFFFD31m\uFFFD\t\n"_s);
        // JSON writes these characters as escapes, so the raw output has none of them, yet a
        // parser gets the exact name back.
        const Run json = cli({u"list"_s, u"--json"_s});
        QVERIFY(!json.outText().contains(u'\x1b') && !json.outText().contains(u'\x9b') &&
                !json.outText().contains(u'\x7f'));
        QCOMPARE(QJsonDocument::fromJson(json.outText().toUtf8()).array()[0].toObject()[u"name"_s].toString(),
                 u"\u001b[2J\u009b31m\u007f"_s);
    }

    // A name past what a label holds comes in cut, and import says so rather than cutting it
    // without a word.
    void aNameCutOnImportIsSaid()
    {
        // The character takes three bytes in UTF-8, so a limit counted in bytes would cut at
        // another place than the 255 characters expected below.
        ThemePack pack = testTheme(u"长"_s);
        pack.name = u"长"_s.repeated(5000);
        const QString file = writeFile(u"long.themepack"_s, ThemePackCodec::encode(pack));
        const Run run = cli({u"import"_s, file});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        QCOMPARE(run.outText(), u"%1: 导入成功（名称或作者超过 255 个字符，已截短）\n"_s.arg(file));
        const QJsonArray listed = QJsonDocument::fromJson(cli({u"list"_s, u"--json"_s}).out).array();
        QCOMPARE(listed[0][u"name"_s].toString(), u"长"_s.repeated(255));
    }

    // What import says quotes the file: at-rule heads, scheme values, limits. None of it reaches
    // the terminal as a control character.
    void importNotesCannotSteerTheTerminal()
    {
        // The at-rules hold a sequence that sets a window title, ended by a bell, and one that
        // clears the screen. The import quotes skipped rules, which is how they could get out.
        const QByteArray css = ":root{--bg:#fff}\n@\x1b]0;owned\x07x{}\n@\x1b[2J{}\n";
        // The file name has an escape sequence as well, and the report starts with that name.
        const Run sheet = cli({u"import"_s, writeFile(u"s\x1b[1m.css"_s, css)});
        QCOMPARE(sheet.exitCode, 0);
        const QByteArray yaml = "scheme: x\nbase00: \"ffffff\"\nbase05: \"000000\"\nbase0\x1b[31m: 1\n";
        const Run scheme = cli({u"import"_s, writeFile(u"t.yaml"_s, yaml)});
        QCOMPARE(scheme.exitCode, 0);
        // A value of 5000 characters is over the limit of 4096, so this file is refused, and the
        // refusal goes to standard error. That covers the other stream too.
        ThemePack wide;
        wide.light = Palette{{u"--\x1b[2J"_s, QString(5000, u'0')}};
        const Run refused = cli({u"import"_s, writeFile(u"w.themepack"_s, ThemePackCodec::encode(wide))});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.errText().contains(u"超过 4096 个字符"_s), qPrintable(refused.errText()));
        for (const Run& run : {sheet, scheme, refused}) {
            for (const QByteArray& stream : {run.out, run.err}) {
                QVERIFY2(!stream.contains('\x1b') && !stream.contains('\x07'), stream.constData());
            }
        }
        // The heads are still quoted, with the control characters replaced. The first one ends at
        // its semicolon, so "0" is the last of it that is shown.
        QVERIFY2(sheet.outText().contains(u"略过：@\uFFFD]0、@\uFFFD[2J"_s), qPrintable(sheet.outText()));
    }

    void readingCommandsSayWhichLibraryFileIsUnreadable()
    {
        QCOMPARE(cli({u"import"_s, writeFile(u"a.themepack"_s, theme(u"A"_s))}).exitCode, 0);
        QFile index(libraryDir() + u"/index.json"_s);
        // Replaces a good index with JSON that breaks off in the middle.
        QVERIFY(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
        index.write("[{\"id\":");
        index.close();
        for (const QStringList& arguments : {QStringList{u"list"_s}, QStringList{u"export"_s, u"id-A"_s},
                                             QStringList{u"export"_s, u"--bundle"_s, u"默认"_s}}) {
            const Run run = cli(arguments);
            QCOMPARE(run.exitCode, 2);
            QVERIFY2(run.errText().contains(u"无法读取主题库文件 "_s + libraryDir() + u"/index.json"_s),
                     qPrintable(run.errText()));
            // Nothing may appear on standard output, where a script would take a partial listing
            // or theme for a result.
            QVERIFY(run.outText().isEmpty());
        }
        // Reading sets nothing aside and writes nothing.
        QCOMPARE(this->index(), QByteArray("[{\"id\":"));
    }

    // A disk that fails reads is not a bad file: the read is tried again, and then the library
    // stays as it is, nothing set aside or written, and the user hears what the device said.
    void aDeviceErrorIsNotTakenForABadFile()
    {
        QCOMPARE(cli({u"import"_s, writeFile(u"a.themepack"_s, theme(u"A"_s))}).exitCode, 0);
        QCOMPARE(cli({u"import"_s, writeFile(u"b.themepack"_s, theme(u"B"_s))}).exitCode, 0);
        const QByteArray before = index();
        const QString another = writeFile(u"c.themepack"_s, theme(u"C"_s));
        // A preloaded library takes effect when a program starts, so these cases run the real
        // program with this environment and not through cli(). The argument is -1 for a disk that
        // does not recover and 2 for one that does.
        const auto failingDisk = [](int fails) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(u"LD_PRELOAD"_s, QStringLiteral(EIO_SHIM));
            env.insert(u"LUMORA_EIO_FILE"_s, u"/index.json"_s);
            env.insert(u"LUMORA_EIO_FAILS"_s, QString::number(fails));
            // A sanitized build's runtime would otherwise refuse to start after the shim.
            env.insert(u"ASAN_OPTIONS"_s, env.value(u"ASAN_OPTIONS"_s) + u":verify_asan_link_order=0"_s);
            return env;
        };
        // One command that only reads and one that would write. The writer is the one that could
        // do harm by treating the index as damaged and starting a new one.
        for (const QStringList& arguments : {QStringList{u"list"_s}, QStringList{u"import"_s, another}}) {
            const Run run = runProgram(QStringLiteral(LUMORA_CLI), arguments, {}, failingDisk(-1));
            QVERIFY2(run.exitCode != 0, qPrintable(run.errText()));
            QVERIFY2(run.errText().contains(libraryDir() + u"/index.json"_s) &&
                         run.errText().contains(u"读写出错"_s),
                     qPrintable(run.errText()));
        }
        QCOMPARE(index(), before);
        // Files set aside as damaged carry ".unreadable-" in their names. None may exist, as the
        // content was good and only the reading failed.
        QVERIFY(QDir(libraryDir()).entryList({u"*.unreadable-*"_s}).isEmpty());
        // A fault that passes is read through.
        const Run passing = runProgram(QStringLiteral(LUMORA_CLI), {u"list"_s}, {}, failingDisk(2));
        // Two failed reads are retried within the one command, which then lists both themes as if
        // nothing had happened.
        QCOMPARE(passing.exitCode, 0);
        QCOMPARE(passing.outText().count(u'\n'), 2);
    }

    void setAsideFileIsToldOnceInChinese()
    {
        // No command has run yet, so the library directory has to be made before a damaged index
        // can be put into it.
        QDir().mkpath(libraryDir());
        QFile index(libraryDir() + u"/index.json"_s);
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("not json");
        index.close();
        const Run run = cli({u"import"_s, writeFile(u"a.themepack"_s, theme(u"A"_s))});
        // Unlike list and export, which stop at a damaged index, an import sets it aside and
        // carries on with a new one. The user is told where the old content is.
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.errText().split(u'\n', Qt::SkipEmptyParts);
        // Exactly one line, so neither a repeat of the message nor a second wording of it from a
        // lower layer gets through.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(u"lumora-cli: 主题库中有文件无法读取，已原样保留为 "_s),
                 qPrintable(run.errText()));
    }

    void bundleWithAnEmptyIdExportsOnlyItsOwnThemes()
    {
        QCOMPARE(cli({u"import"_s, writeFile(u"a.themepack"_s, theme(u"A"_s))}).exitCode, 0);
        QCOMPARE(cli({u"import"_s, writeFile(u"b.themepack"_s, theme(u"B"_s))}).exitCode, 0);
        QFile folders(libraryDir() + u"/folders.json"_s);
        QVERIFY(folders.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Both themes are in no bundle. If that state were compared as an empty id, this bundle
        // would seem to own them and the export would hold A and B.
        folders.write(R"([{"id":"","name":"空"}])");
        folders.close();
        const Run run = cli({u"export"_s, u"--bundle"_s, u"空"_s});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errText().contains(u"没有可导出的内容"_s), qPrintable(run.errText()));
    }

    void importRefusesEndlessAndSpecialFiles()
    {
        // Nothing writes to this pipe, so a plain open for reading would block for good.
        const QString fifo = m_home->filePath(u"pipe.themepack"_s);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // The device can be opened but has no end, while the pipe would block. Both must be turned
        // down before the program tries to read them through.
        for (const QString& path : {u"/dev/zero"_s, fifo}) {
            const Run run = cli({u"import"_s, path});
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.errText().contains(path + u": 无法读取"_s), qPrintable(run.errText()));
        }
        // Beside other files, it is read as none of theirs and refused on its own.
        const Run beside = cli({u"import"_s, fifo, writeFile(u"a.themepack"_s, theme(u"A"_s))});
        QCOMPARE(beside.exitCode, 1);
        QVERIFY2(beside.errText().contains(fifo + u": 无法读取"_s), qPrintable(beside.errText()));
        const QString empty = m_home->filePath(u"empty"_s);
        QVERIFY(QDir().mkpath(empty));
        // An empty folder is an argument that leads to no file at all. That is a failure with a
        // message of its own, not a success with nothing to say.
        const Run none = cli({u"import"_s, empty});
        QCOMPARE(none.exitCode, 1);
        QCOMPARE(none.errText(), u"lumora-cli: %1: 没有找到可导入的主题文件\n"_s.arg(empty));
        // 65 << 20 is 68157440 bytes, or 65 MiB. Standard input has no size to ask for beforehand,
        // so the limit has to hold while it is being read.
        QVERIFY(cli({u"import"_s, u"-"_s}, QByteArray(65 << 20, ' ')).errText().contains(u"文件过大"_s));
    }

    // A folder stands for its theme files; token files of one set in it are one theme, said on
    // one line that names them all.
    void aFolderOfTokensIsOneTheme()
    {
        // The grey is defined only in this file, while the light and dark files refer to it. Read
        // one by one, they would have a reference that leads nowhere.
        const QString base = writeFile(u"set/base.tokens.json"_s,
                                       "{\"grey\": {\"$type\": \"color\", \"$value\": \"#767676\"}}");
        const QString light =
            writeFile(u"set/light.tokens.json"_s, "{\"bg\": {\"$type\": \"color\", \"$value\": \"#ffffff\"}, "
                                                  "\"muted\": {\"$value\": \"{grey}\"}}");
        const QString dark =
            writeFile(u"set/dark.tokens.json"_s, "{\"bg\": {\"$type\": \"color\", \"$value\": \"#111111\"}, "
                                                 "\"muted\": {\"$value\": \"{grey}\"}}");
        const QString sheet = writeFile(u"set/page.css"_s, ":root { --bg: #fafafa; --ink: #222; }");
        const Run run = cli({u"import"_s, m_home->filePath(u"set"_s)});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.outText().split(u'\n', Qt::SkipEmptyParts);
        // Four files give two lines: one for the three token files together and one for the
        // stylesheet, which stays a theme of its own.
        QCOMPARE(lines.size(), 2);
        // The files are named in alphabetical order, base, dark, light, and not in the order they
        // were written above.
        QVERIFY2(
            lines[0].startsWith(u"%1, %2, %3: 导入成功（3 个令牌文件合成一个主题"_s.arg(base, dark, light)),
            qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith(sheet + u": 导入成功"_s), qPrintable(lines[1]));
        // The combined theme takes the name of the folder, as none of its three files could name
        // it alone.
        const QString listed = cli({u"list"_s}).outText();
        QVERIFY2(listed.contains(u"\tset\t"_s) && listed.contains(u"\tpage\t"_s), qPrintable(listed));
    }

    void emptyLibraryListsNothing()
    {
        // No library file exists yet in the new home, which must read as an empty library and not
        // as an error.
        QCOMPARE(cli({u"list"_s}).outText(), QString());
        // The JSON form still prints an empty array, so a script can parse the output without a
        // special case.
        const QJsonDocument json = QJsonDocument::fromJson(cli({u"list"_s, u"--json"_s}).outText().toUtf8());
        QVERIFY(json.isArray() && json.array().isEmpty());
    }

    void secondWriterIsRefusedWhileTheFirstHoldsTheLibrary()
    {
        QCOMPARE(cli({u"import"_s, writeFile(u"before.themepack"_s, theme(u"before"_s))}).exitCode, 0);

        // The first import holds the library while it waits for its standard input.
        QProcess first;
        start(first, {u"import"_s, u"-"_s});
        // The holder writes its process id and its program name, a line each, for example
        // "4242\nlumora-cli\n". The refusal below quotes both.
        const QByteArray holder = QByteArray::number(first.processId()) + "\nlumora-cli\n";
        // Started does not yet mean locked. Without this wait the second import could take the
        // library first and the test would fail by chance.
        QTRY_COMPARE_WITH_TIMEOUT(lockFile(), holder, 10000);
        const QByteArray indexWhileHeld = index();

        const Run second = cli({u"import"_s, writeFile(u"second.themepack"_s, theme(u"second"_s))});
        QCOMPARE(second.exitCode, 2);
        QVERIFY2(second.errText().contains(
                     u"主题库正在被另一个程序使用（lumora-cli，进程 %1）"_s.arg(first.processId())),
                 qPrintable(second.errText()));
        QVERIFY(second.outText().isEmpty());
        QCOMPARE(index(), indexWhileHeld);

        // The first import gets its theme only now, after the refusal, and ends once its input is
        // closed.
        const Run firstDone = finish(first, theme(u"first"_s));
        QCOMPARE(firstDone.exitCode, 0);
        // The refused theme is missing, and the first import kept what was there before it.
        QCOMPARE(cli({u"list"_s}).outText(), u"id-first\tfirst\t\nid-before\tbefore\t\n"_s);

        // Once the first has finished, the lock is free again.
        QCOMPARE(cli({u"import"_s, m_home->filePath(u"second.themepack"_s)}).exitCode, 0);
    }

    // The lock is the kernel's, held by the open file: whatever a holder left in the file when
    // it died, even nothing at all after a power cut, blocks no one. Temporary files of saves
    // that were killed are removed by the next holder.
    void leftoversOfADeadWriterBlockNothing()
    {
        QDir().mkpath(libraryDir());
        // An empty file, a well-formed entry with a process id that is not expected to exist, and
        // text that is no entry at all.
        const QList<QByteArray> leftLocks = {"", "999999999\nlumora\n", "not a pid"};
        for (const QByteArray& left : leftLocks) {
            QFile lock(libraryDir() + u"/library.lock"_s);
            QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
            lock.write(left);
            lock.close();
            // Named the way saves name their temporary files, one for the index and one for the
            // folders. The import has to clear away both.
            writeFile(u"data/Lumora/packs/index.json.tmp-k1ll3d"_s, QByteArray(1000, 'x'));
            writeFile(u"data/Lumora/packs/folders.json.tmp-zz"_s, "[");
            const Run run = cli({u"import"_s, writeFile(u"a.themepack"_s, theme(u"A"_s))});
            QVERIFY2(run.exitCode == 0, qPrintable(QString::fromUtf8(left) + run.errText()));
            QCOMPARE(QDir(libraryDir()).entryList({u"*.tmp-*"_s}, QDir::Files), QStringList());
        }
        // The same theme was imported in three rounds and is listed three times: an import adds a
        // copy and does not replace or merge an equal theme.
        QCOMPARE(cli({u"list"_s}).outText().count(u"\tA\t"_s), 3);
    }

    void serveImportsUploadsUntilTerminated()
    {
        QProcess serve;
        QByteArray out;
        const quint16 port = startServing(serve, out);
        QVERIFY2(port != 0, out.constData());
        // The address it listens on, not the LAN address where nothing listens.
        QVERIFY2(out.contains("http://127.0.0.1:" + QByteArray::number(port)), out.constData());
        // Above it, the same address as a QR code that another decoder reads.
        const QStringList lines = QString::fromUtf8(out).split(u'\n');
        // The rows of the code are told from the text around them by the full block character,
        // which the ordinary lines do not have.
        QStringList code;
        for (const QString& line : lines) {
            if (line.contains(u'█'))
                code.append(line);
        }
        QCOMPARE(QrDecode::decode(QrDecode::fromTerminal(code)), u"http://127.0.0.1:%1"_s.arg(port));

        // A file name that would retitle the terminal and write its clipboard if printed raw.
        auto reply = RawHttpClient::exchange(
            port, {RawHttpClient::post(
                      "{\"base64\":\"" + theme(u"served"_s).toBase64() +
                      "\",\"name\":\"\\u001b]0;pwned\\u0007s.themepack\\u009b\\u001b]52;c;eA==\\u0007\"}")});
        QVERIFY(RawHttpClient::wait(reply).endsWith("{\"ok\":true}"));

        // While it serves, it holds the library.
        const Run second = cli({u"import"_s, writeFile(u"other.themepack"_s, theme(u"other"_s))});
        QCOMPARE(second.exitCode, 2);
        QVERIFY(second.errText().contains(u"主题库正在被另一个程序使用"_s));

        // Sends SIGTERM. A normal exit with code 0 shows that the program handles the signal and
        // shuts down in order, where the default action would count as a crash.
        serve.terminate();
        QVERIFY(serve.waitForFinished(10000));
        QCOMPARE(serve.exitStatus(), QProcess::NormalExit);
        QCOMPARE(serve.exitCode(), 0);
        // Adds to what startServing() already took, so `out` now holds the complete output of the
        // run.
        out += serve.readAllStandardOutput();
        const QString log = QString::fromUtf8(out);
        QVERIFY2(log.contains(u"已导入：\uFFFD]0;pwned\uFFFDs.themepack\uFFFD\uFFFD]52;c;eA==\uFFFD"_s) &&
                     log.contains(u"共接收 1 个文件"_s),
                 qPrintable(log));
        // Checked on the bytes: the pair c2 9b is U+009B in UTF-8.
        QVERIFY(!out.contains('\x1b') && !out.contains('\x07') && !out.contains("\xc2\x9b"));
        // The upload was saved before the server ended, and the import refused meanwhile left
        // nothing behind.
        QCOMPARE(cli({u"list"_s}).outText(), u"id-served\tserved\t\n"_s);
    }

    void serveKilledAtAnyMomentKeepsEveryAcknowledgedUpload()
    {
        QProcess serve;
        QByteArray out;
        const quint16 port = startServing(serve, out);
        QVERIFY2(port != 0, out.constData());

        // Several browsers at once, so that uploads share saves; each keeps what was acknowledged.
        std::mutex lock;
        QStringList acknowledged;
        std::atomic<bool> stop = false;
        std::vector<std::future<void>> clients;
        for (int client = 0; client < 6; ++client) {
            clients.push_back(std::async(std::launch::async, [&, client] {
                for (int n = 0; !stop; ++n) {
                    // Unique over the clients and their rounds, as in c2-7, so that a lost upload
                    // can be told by its name.
                    const QString name = u"c%1-%2"_s.arg(client).arg(n);
                    const QByteArray body = "{\"base64\":\"" + theme(name).toBase64() + "\",\"name\":\"t\"}";
                    auto reply = RawHttpClient::exchange(port, {RawHttpClient::post(body)});
                    // An upload counts only once its answer has arrived in full. Those cut off by
                    // the kill are not recorded, as nothing was promised for them.
                    if (reply.get().endsWith("{\"ok\":true}")) {
                        const std::lock_guard guard(lock);
                        acknowledged.append(name);
                    }
                }
            }));
        }
        const auto count = [&] {
            const std::lock_guard guard(lock);
            return acknowledged.size();
        };
        // Waits until forty uploads are through, so that the kill falls into steady traffic with
        // saves going on.
        QTRY_VERIFY_WITH_TIMEOUT(count() >= 40, 30000);
        // SIGKILL cannot be handled, so the server gets no chance to finish a save or tidy up.
        serve.kill();
        QVERIFY(serve.waitForFinished(10000));
        // Set after the kill and not before: the clients are still sending at the moment the
        // server dies, which is the case under test.
        stop = true;
        for (auto& client : clients)
            client.wait();

        QStringList kept;
        for (const QJsonValue& entry : QJsonDocument::fromJson(index()).array())
            kept.append(entry[u"name"_s].toString());
        const std::lock_guard guard(lock);
        // Checked in one direction only. A theme may be on disk without having been acknowledged,
        // when the server died between the save and its answer.
        for (const QString& name : std::as_const(acknowledged))
            QVERIFY2(kept.contains(name), qPrintable(name + u" was acknowledged but is not on disk"_s));
    }

    void serveReportsAPortInUse()
    {
        // Holds a free port for the length of the test, so the command is sure to find it taken.
        QTcpServer other;
        QVERIFY(other.listen(QHostAddress::LocalHost, 0));
        const Run run = cli(
            {u"serve"_s, u"--port"_s, QString::number(other.serverPort()), u"--address"_s, u"127.0.0.1"_s});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errText().contains(u"端口被占用"_s), qPrintable(run.errText()));
    }

    void lockHeldByThisProcessBlocksTheCli()
    {
        // runCli works in this same process, so the lock must also keep out a second holder with
        // the same process id. A lock tied to the process alone would let it through.
        LibraryLock lock(libraryDir());
        QVERIFY(lock.tryLock());
        const Run run = cli({u"import"_s, writeFile(u"x.themepack"_s, theme(u"x"_s))});
        QCOMPARE(run.exitCode, 2);
        // The index was not even created: a missing file reads as empty here.
        QVERIFY(index().isEmpty());
    }
};

// Gives the tests an event loop without a GUI, so they run where there is no display.
QTEST_GUILESS_MAIN(TestCliLibrary)
#include "test_cli_library.moc"
