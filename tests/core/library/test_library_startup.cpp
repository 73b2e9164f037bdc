#include "support/TestLibrary.h"
#include "support/TestTheme.h"

#include "core/library/FileImport.h"
#include "core/library/FolderListModel.h"
#include "core/library/PackListModel.h"
#include "core/model/RecordJson.h"
#include "core/model/StoredPack.h"
#include "core/model/ThemeBridgeCrypto.h"
#include "core/model/ThemePackCodec.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The id is the name in lower case, so theme "A" belongs to a map entry with the key "a". The
// result is one bare JSON object; callers add the brackets and commas that make it the list
// index.json needs.
QByteArray themeJson(const QString& name)
{
    ThemePack pack;
    pack.id = name.toLower();
    pack.name = name;
    pack.createdAt = u"2024-05-01T08:30:00Z"_s;
    return ThemePackCodec::encode(pack, false);
}

} // namespace

class TestLibraryStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A large library holds little more than its file: nothing a start, a list, a search, a
    // bundle count or the duplicate scan does reads a theme in whole; opening one does.
    void noThemeIsReadInWholeUntilItIsOpened()
    {
        TestLibrary t;
        QList<ThemePack> packs;
        for (int i = 0; i < 300; ++i) {
            ThemePack pack = testTheme(u"主题 %1"_s.arg(i));
            pack.packDescription = u"第 %1 版"_s.arg(i);
            pack.light = {{u"--bg"_s, u"#F2F3F5"_s}, {u"--ink"_s, u"#1C1F24"_s}};
            packs.append(pack);
        }
        packs.append(packs.constLast()); // a duplicate, compared in full by the scan
        packs.last().id = u"another"_s;
        t.writeFile(u"index.json"_s, RecordJson::packsToJson(packs));
        const auto library = t.open();
        QVERIFY(library->createFolder(u"夜读"_s));
        QVERIFY(library->assign(packs.at(7).id, library->folders().constLast().id));
        PackListModel list(*library, {}, &PackListModel::paletteCounts);
        list.setSearch(u"第 12"_s);
        FolderListModel folders(*library);
        folders.setSearch(u"主题"_s);
        QCOMPARE(list.rowCount(), 11);
        QCOMPARE(list.data(list.index(0), Qt::DisplayRole).toString(), u"主题 12"_s);
        QCOMPARE(list.data(list.index(0), PackListModel::SubtitleRole).toString(), u"明/暗 2/0"_s);
        QCOMPARE(library->duplicateGroups().size(), 1);
        const ThemeList& held = library->packs();
        for (qsizetype at = 0; at < held.size(); ++at)
            QVERIFY2(!held.stored(at).isRead(), qPrintable(held.stored(at).name()));
        QCOMPARE(list.pack(0).light.value(u"--ink"_s), u"#1C1F24"_s);
        QVERIFY(held.stored(list.places({list.index(0)}).constFirst()).isRead());
    }

    // Themes from outside, from a file made ready on a thread or from devices on the network,
    // are held as their JSON, as the file's own are: thousands of them cost little more than
    // their text, and each reads back as it was signed.
    void themesFromOutsideAreHeldAsTheirJsonAlone()
    {
        TestLibrary t;
        const auto library = t.open();
        QList<ThemePack> packs;
        for (int i = 0; i < 3; ++i) {
            ThemePack pack = testTheme(u"外来 %1"_s.arg(i));
            pack.light = {{u"--bg"_s, u"#F2F3F5"_s}, {u"--font"_s, u"\"霞鹜文楷\", serif"_s}};
            packs.append(pack);
        }
        const Result<PreparedImport> prepared =
            prepareThemeFile(RecordJson::packsToJson(packs), intakeOf(*library), {}, u"a.json"_s);
        QVERIFY(prepared);
        QVERIFY(library->addPrepared(prepared->packs, false, std::nullopt));
        QVERIFY(library->importTogether({{{packs.at(0)}, true}, {{packs.at(1), packs.at(2)}, false}}).at(1));
        const ThemeList& held = library->packs();
        QCOMPARE(held.size(), 6);
        for (qsizetype at = 0; at < held.size(); ++at)
            QVERIFY2(!held.stored(at).isRead(), qPrintable(held.stored(at).name()));
        for (qsizetype at = 0; at < held.size(); ++at) {
            const ThemePack read = held.at(at);
            QVERIFY(ThemeBridgeCrypto::verify(read, TestLibrary::key()));
            QCOMPARE(read.light, packs.at(0).light);
            QCOMPARE(RecordJson::packToJson(read), held.stored(at).json());
        }
        QCOMPARE(t.onDisk().packs, held);
    }

    // Every byte inside a string, beside ASCII, CJK, an emoji and each escape, in each kind of
    // place a theme has strings: the check at start and the full read take exactly the same
    // texts, JSON's own (a raw DEL among them), and every theme taken survives a start.
    void everyByteInAStringReadsAsTheCheckTookIt()
    {
        const std::pair<QByteArray, QString> neighbours[] = {
            {"a", u"a"_s},
            {"夜", u"夜"_s},
            {"😀", u"😀"_s},
            {"\\\"", u"\""_s},
            {"\\\\", u"\\"_s},
            {"\\/", u"/"_s},
            {"\\b", u"\b"_s},
            {"\\f", u"\f"_s},
            {"\\n", u"\n"_s},
            {"\\r", u"\r"_s},
            {"\\t", u"\t"_s},
            {"\\u0041", u"A"_s},
            {"\\u007f", u"\x7f"_s},
            {"\\u00e9", u"é"_s},
            {"\\ud83d\\ude00", u"😀"_s},
            {"\xC2\x85", u"\u0085"_s},
        };
        // Where the string stands: a text member, a palette's value, a palette's name.
        const QByteArray places[] = {
            R"({"id":"%1","name":"%2","author":"","version":1,"createdAt":"","light":{},"dark":{},"extraCSS":"","description":"","sig":""})",
            R"({"id":"%1","name":"","author":"","version":1,"createdAt":"","light":{"--bg":"%2"},"dark":{},"extraCSS":"","description":"","sig":""})",
            R"({"id":"%1","name":"","author":"","version":1,"createdAt":"","light":{},"dark":{"--%2":"#000"},"extraCSS":"","description":"","sig":""})",
        };
        QList<QByteArray> taken;
        QList<ThemePack> expected;
        int id = 0;
        for (int byte = 0; byte < 256; ++byte) {
            if (byte == '"' || byte == '\\')
                continue; // they end the string or begin an escape: each neighbour tries those
            for (const auto& [json, text] : neighbours) {
                for (const bool before : {true, false}) {
                    for (const QByteArray& place : places) {
                        const QByteArray raw(1, char(byte));
                        const QByteArray inside = before ? raw + json : json + raw;
                        QByteArray theme = QByteArray(place).replace("%1", QByteArray::number(++id));
                        theme.replace("%2", inside);
                        const std::optional<ThemePack> read = RecordJson::packFromJson(theme);
                        const std::shared_ptr<const StoredPack> checked = StoredPack::read(theme, theme);
                        const QByteArray what = "byte " + QByteArray::number(byte, 16) + " beside " + json;
                        QVERIFY2(bool(read) == bool(checked), what.constData());
                        // JSON takes every byte from 0x20 to 0x7F as it stands, and no other alone.
                        QVERIFY2(bool(read) == (byte >= 0x20 && byte <= 0x7F), what.constData());
                        if (!read)
                            continue;
                        const QString value = before ? QChar(byte) + text : text + QChar(byte);
                        QVERIFY2(read->name == value || read->light.value(u"--bg"_s) == value ||
                                     read->dark.contains(u"--"_s + value),
                                 what.constData());
                        QCOMPARE(checked->name(), read->name);
                        QCOMPARE(checked->darkSize(), read->dark.size());
                        QCOMPARE(checked->pack(), *read);
                        taken.append(theme);
                        expected.append(*read);
                    }
                }
            }
        }
        TestLibrary t;
        t.writeFile(u"index.json"_s, '[' + taken.join(',') + ']');
        const auto library = t.open();
        QVERIFY(library->setAsideFiles().isEmpty());
        QCOMPARE(library->packs().size(), expected.size());
        const LibraryData again = t.onDisk();
        for (qsizetype at = 0; at < expected.size(); ++at)
            QCOMPARE(again.packs.at(at), expected.at(at));
    }

    void firstStartWritesAnEmptyLibraryWithTheDefaultBundle()
    {
        TestLibrary t;
        const auto library = t.open();
        QVERIFY(library->packs().isEmpty());
        QCOMPARE(library->folders().size(), 1);
        QCOMPARE(library->message(), QString());

        QCOMPARE(t.file(u"index.json"_s), QByteArray("[]"));
        const QJsonArray folders = QJsonDocument::fromJson(t.file(u"folders.json"_s)).array();
        QCOMPARE(folders.size(), 1);
        QCOMPARE(folders[0][u"name"].toString(), u"默认"_s);
        // The new bundle's id has to be an upper-case UUID without braces.
        QVERIFY(QRegularExpression(u"^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"_s)
                    .match(folders[0][u"id"].toString())
                    .hasMatch());
        QCOMPARE(folders[0][u"id"].toString(), library->folders().at(0).id);
        QCOMPARE(t.file(u"assignments.json"_s), QByteArray("{}\n"));
        QVERIFY(library->setAsideFiles().isEmpty());
    }

    void startingTwiceChangesNothing()
    {
        TestLibrary t;
        t.writeFile(u"index.json"_s, "[" + themeJson(u"A"_s) + "," + themeJson(u"B"_s) + "]");
        // No bundle has the id "GONE", and with no folders.json the first start also has to make
        // the default bundle.
        t.writeFile(u"assignments.json"_s, R"({"a":"GONE"})");
        t.open();
        const QByteArray index = t.file(u"index.json"_s);
        const QByteArray folders = t.file(u"folders.json"_s);
        const auto library = t.open();
        // Equal bytes in folders.json show that the second start read the bundle id made by the
        // first one; a newly generated id would differ.
        QCOMPARE(t.file(u"index.json"_s), index);
        QCOMPARE(t.file(u"folders.json"_s), folders);
        QCOMPARE(library->packs().size(), 2);
        QCOMPARE(library->packs().at(0).name, u"A"_s);
        // An entry for a bundle that does not exist is kept as it is.
        QCOMPARE(library->assignments(), (Assignments{{u"a"_s, u"GONE"_s}}));
        QCOMPARE(t.onDisk().assignments, library->assignments());
    }

    void emptyBundleListStaysEmpty()
    {
        TestLibrary t;
        // An empty list is a valid file, unlike a missing one, so no default bundle may be added
        // to it.
        t.writeFile(u"folders.json"_s, "[]");
        QVERIFY(t.open()->folders().isEmpty());
        QCOMPARE(t.file(u"folders.json"_s), QByteArray("[]"));
    }

    // Qt Test runs the test of the same name without "_data" once for each row, so every case gets
    // a fresh TestLibrary.
    void badFileIsKeptAsideBeforeItIsReplaced_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("theme without sig")
            << u"index.json"_s
            << QByteArray(R"([{"id":"a","name":"A","author":"","version":1,)"
                          R"("createdAt":"","light":{},"dark":{},"extraCSS":"",)"
                          R"("description":""}])");
        QTest::newRow("index not JSON") << u"index.json"_s << QByteArray("[{\"id\":");
        QTest::newRow("index an object") << u"index.json"_s << themeJson(u"A"_s);
        // The first bundle is complete, yet one bad element refuses the whole file: the library
        // ends with the default bundle and not with "一".
        QTest::newRow("bundle without name")
            << u"folders.json"_s << QByteArray(R"([{"id":"X","name":"一"},{"id":"Y"}])");
        // Zero bytes are not JSON, so an empty file counts as unreadable and is set aside, where a
        // missing file is simply created.
        QTest::newRow("folders empty file") << u"folders.json"_s << QByteArray();
        QTest::newRow("map with a number") << u"assignments.json"_s << QByteArray(R"({"a":"X","b":7})");
        QTest::newRow("map a list") << u"assignments.json"_s << QByteArray(R"(["a","X"])");
    }

    void badFileIsKeptAsideBeforeItIsReplaced()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        TestLibrary t;
        t.writeFile(name, content);
        const auto library = t.open();

        // The literal time stamp can be expected only because the library runs on a fixed clock.
        const QString keptAt = t.dir + u'/' + name + u".unreadable-20261216T101500Z"_s;
        QCOMPARE(library->setAsideFiles(), QStringList{keptAt});
        QFile kept(keptAt);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content);

        if (name == u"index.json"_s) {
            QVERIFY(library->packs().isEmpty());
            QCOMPARE(t.file(name), QByteArray("[]"));
        } else {
            // This also holds for the assignments.json rows: they write no folders.json, so the
            // start makes the default bundle there as well.
            QCOMPARE(library->folders().size(), 1);
            QCOMPARE(library->folders().at(0).name, u"默认"_s);
        }
    }

    // A library file larger than we read is not unreadable: it stays where it is, unread and
    // never written over, and the library says so; only the other files are saved.
    void fileTooLargeToReadIsKeptInPlaceAndNeverWritten()
    {
        TestLibrary t;
        t.writeFile(u"index.json"_s, "[");
        const QString index = t.dir + u"/index.json"_s;
        const qint64 size = 2 * ThemeLimits::libraryBytes + 1;
        QVERIFY(QFile::resize(index, size)); // sparse: costs the disk nothing
        const auto library = t.open();
        QCOMPARE(library->keptFiles(),
                 (QList<LibraryStore::KeptFile>{{index, LibraryStore::tooLargeText()}}));
        QVERIFY(library->setAsideFiles().isEmpty());
        QVERIFY(QDir(t.dir).entryList({u"*.unreadable-*"_s}).isEmpty());

        const Outcome added = library->add(testTheme(u"新"_s));
        QCOMPARE(added.failure, Outcome::Failure::NotSaved);
        QVERIFY2(added.text.contains(u"index.json"_s) && added.text.contains(u"没有读取，已原样保留"_s),
                 qPrintable(added.text));
        QCOMPARE(QFileInfo(index).size(), size);
        QFile kept(index);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.read(1), QByteArray("["));
        QVERIFY(library->packs().isEmpty());
    }

    // The window's library loads on a thread while the window appears: empty and loading until
    // then, the same library as one loaded at once after.
    void openingInTheBackgroundEndsWithTheSameLibrary()
    {
        TestLibrary t;
        t.writeFile(u"index.json"_s, "[" + themeJson(u"A"_s) + "," + themeJson(u"B"_s) + "]");
        t.settings->setValue(u"lm.assign"_s, QVariantMap{{u"a"_s, u"F"_s}});
        // A bad file next to a good index.json shows that setting aside works in the background
        // too, and that the themes still load.
        t.writeFile(u"folders.json"_s, "not JSON");
        PackLibrary library(
            t.dir, t.settings, TestLibrary::key(), [] { return TestLibrary::now; }, nullptr,
            PackLibrary::Opening::InBackground);
        // The spies are connected before this thread runs its event loop again. QTRY_COMPARE below
        // is the first call that processes events, so the checks before it see the library still
        // loading.
        QSignalSpy loaded(&library, &PackLibrary::loadingChanged);
        QSignalSpy packsChanged(&library, &PackLibrary::packsChanged);
        QVERIFY(library.loading());
        QVERIFY(library.packs().isEmpty() && library.folders().isEmpty());

        QTRY_COMPARE(loaded.count(), 1);
        QVERIFY(!library.loading());
        // Both themes arrive with one signal, not one signal each.
        QCOMPARE(packsChanged.count(), 1);
        QCOMPARE(library.packs().size(), 2);
        QCOMPARE(library.assignments(), (Assignments{{u"a"_s, u"F"_s}}));
        QCOMPARE(library.setAsideFiles().size(), 1);
        QVERIFY(library.setAsideFiles().at(0).contains(u"folders.json.unreadable-"_s));
        const LibraryData disk = t.onDisk();
        QCOMPARE(disk.packs, library.packs());
        QCOMPARE(disk.folders, library.folders());
    }

    void anOperationBeforeTheLoadEndsWaitsForIt()
    {
        TestLibrary t;
        t.writeFile(u"index.json"_s, "[" + themeJson(u"A"_s) + "]");
        PackLibrary library(
            t.dir, t.settings, TestLibrary::key(), [] { return TestLibrary::now; }, nullptr,
            PackLibrary::Opening::InBackground);
        QSignalSpy loaded(&library, &PackLibrary::loadingChanged);
        ThemePack added;
        added.id = u"new"_s;
        added.name = u"新"_s;
        QVERIFY(library.add(added));
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(library.packs().size(), 2);
        QCOMPARE(library.packs().at(0).name, u"新"_s);
        QCOMPARE(t.onDisk().packs, library.packs());
        QTest::qWait(20); // fixed: time for a second load to be announced, which it must not
        QCOMPARE(loaded.count(), 1);
    }

    void fileThatCannotBeOpenedIsKeptAsideToo()
    {
        TestLibrary t;
        // A directory named index.json exists but cannot be opened as a file. Its subdirectory
        // must turn up under the new name, which shows that the whole directory was moved, and a
        // regular file then takes its place.
        QVERIFY(QDir().mkpath(t.dir + u"/index.json/inside"_s));
        const auto library = t.open();
        QCOMPARE(library->setAsideFiles().size(), 1);
        QVERIFY(QFileInfo(library->setAsideFiles().at(0) + u"/inside"_s).isDir());
        QCOMPARE(t.file(u"index.json"_s), QByteArray("[]"));
    }

    // Should the full read ever refuse a theme that the check took (planted here), the theme is
    // never saved as what was made of it: whether the start-up save reads it (a theme in another
    // form) or a screen does later, the file stays byte for byte as it is and every save of the
    // themes is refused, naming the theme.
    void aThemeThatDoesNotReadAfterItsCheckIsNeverWrittenOver_data()
    {
        QTest::addColumn<QByteArray>("index");
        QTest::addColumn<bool>("openedLater");
        const QByteArray planted = themeJson(u"planted"_s);
        QTest::newRow("read by the start-up save")
            << '[' + themeJson(u"A"_s) + ',' + QByteArray(planted).replace(",", ", ") + ']' << false;
        QTest::newRow("read when opened") << '[' + themeJson(u"A"_s) + ',' + planted + ']' << true;
    }

    void aThemeThatDoesNotReadAfterItsCheckIsNeverWrittenOver()
    {
        QFETCH(QByteArray, index);
        QFETCH(bool, openedLater);
        struct Planted {
            Planted()
            {
                StoredPack::readWithForTests([](QByteArrayView json) -> std::optional<ThemePack> {
                    if (json.contains("planted"))
                        return std::nullopt;
                    return RecordJson::packFromJson(json);
                });
            }
            ~Planted() { StoredPack::readWithForTests(nullptr); }
        } planted;
        TestLibrary t;
        t.writeFile(u"index.json"_s, index);
        const auto library = t.open();
        QVERIFY(library->setAsideFiles().isEmpty());
        QCOMPARE(library->packs().size(), 2);
        if (openedLater)
            QCOMPARE(library->packs().at(1), ThemePack()); // what a screen would show, never saved
        const Outcome added = library->add(testTheme(u"新"_s));
        QCOMPARE(added.failure, Outcome::Failure::NotSaved);
        QVERIFY2(added.text.contains(u"「planted」无法完整读取"_s), qPrintable(added.text));
        QCOMPARE(t.file(u"index.json"_s), index);
        QCOMPARE(library->packs().size(), 2);
        QVERIFY(QDir(t.dir).entryList({u"index.json.*"_s}).isEmpty());
    }

    void secondBadStartInTheSameSecondKeepsBothCopies()
    {
        TestLibrary t;
        t.writeFile(u"index.json"_s, "first");
        t.open();
        // The first start has replaced the bad file with a valid one, so it is spoiled again. The
        // stamp is the same, so the second copy gets the suffix "-2" instead of overwriting the
        // first, and the library lists only the copy made by its own start.
        t.writeFile(u"index.json"_s, "second");
        const auto library = t.open();
        QCOMPARE(library->setAsideFiles(),
                 QStringList{t.dir + u"/index.json.unreadable-20261216T101500Z-2"_s});
        QFile first(t.dir + u"/index.json.unreadable-20261216T101500Z"_s);
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), QByteArray("first"));
    }

    // The map lived in the settings before it had a file: the first start moves it, entry for
    // entry, and takes it out of the settings only once the file holds it. From then on the
    // file is what counts, whatever the settings say.
    void bundleMapMovesOutOfTheSettingsOnce()
    {
        TestLibrary t;
        // The entries include a theme that does not exist, which must be moved all the same, and a
        // key with quotes and a newline, which must survive being escaped in JSON.
        const QVariantMap old{{u"id-甲"_s, u"B1"_s},
                              {u"id-乙"_s, u"B2"_s},
                              {u"no-such-theme"_s, u"GONE"_s},
                              {u"id-\"quoted\"\n"_s, u"B1"_s}};
        t.settings->setValue(u"lm.assign"_s, old);
        Assignments expected;
        for (auto it = old.cbegin(); it != old.cend(); ++it)
            expected.insert(it.key(), it.value().toString());

        QCOMPARE(t.open()->assignments(), expected);
        QVERIFY(!t.settings->value(u"lm.assign"_s).isValid());
        QCOMPARE(RecordJson::stringMapFromJson(t.file(u"assignments.json"_s)), std::optional(expected));

        // With assignments.json in place this value must be neither read nor removed.
        t.settings->setValue(u"lm.assign"_s, QVariantMap{{u"id-甲"_s, u"OTHER"_s}});
        QCOMPARE(t.open()->assignments(), expected);
        QCOMPARE(t.settings->value(u"lm.assign"_s), QVariant(QVariantMap{{u"id-甲"_s, u"OTHER"_s}}));
    }

    // The window reads the settings on its own thread once the files are in.
    void bundleMapMovesWhenOpenedInTheBackground()
    {
        TestLibrary t;
        t.settings->setValue(u"lm.assign"_s, QVariantMap{{u"a"_s, u"F"_s}});
        PackLibrary library(
            t.dir, t.settings, TestLibrary::key(), [] { return TestLibrary::now; }, nullptr,
            PackLibrary::Opening::InBackground);
        QSignalSpy loaded(&library, &PackLibrary::loadingChanged);
        QTRY_COMPARE(loaded.count(), 1);
        QCOMPARE(library.assignments(), (Assignments{{u"a"_s, u"F"_s}}));
        QCOMPARE(t.onDisk().assignments, library.assignments());
        QVERIFY(!t.settings->value(u"lm.assign"_s).isValid());
    }

    void oldBundleMapOfAnotherFormIsLeftAlone_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("a string") << QVariant(u"a=b"_s);
        QTest::newRow("a list") << QVariant(QStringList{u"a"_s});
        // One value that is not a string refuses the whole map: "a" is not taken over on its own,
        // and the setting stays as it was.
        QTest::newRow("a map with a number") << QVariant(QVariantMap{{u"a"_s, u"X"_s}, {u"b"_s, 7}});
    }

    void oldBundleMapOfAnotherFormIsLeftAlone()
    {
        QFETCH(QVariant, stored);
        TestLibrary t;
        t.settings->setValue(u"lm.assign"_s, stored);
        QVERIFY(t.open()->assignments().isEmpty());
        QCOMPARE(t.file(u"assignments.json"_s), QByteArray("{}\n"));
        QCOMPARE(t.settings->value(u"lm.assign"_s), stored);
    }
};

// Creates a QCoreApplication without a GUI, which provides the event loop the background tests
// wait on. The moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestLibraryStartup)
#include "test_library_startup.moc"
