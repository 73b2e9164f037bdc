/*
 * Takes themes out of a library as files and back in again, and filters its rows by a search text.
 * The export tests sign and write stored themes, import the bytes into a second, empty library and
 * compare the two ends with sameTheme(). The search tests first check the match on one theme, then
 * the theme and bundle models that apply it to a live library. The last test uses a library large
 * enough that the models search on another thread, so it has to wait for searchRunning() to turn
 * false before it reads the rows.
 */
#include "support/TestLibrary.h"
#include "support/TestTheme.h"

#include "core/library/FileImport.h"
#include "core/library/FolderListModel.h"
#include "core/library/PackListModel.h"
#include "core/library/ThemeExport.h"
#include "core/library/ThemeSearch.h"
#include "core/model/RecordJson.h"
#include "core/model/ThemeBridgeCrypto.h"
#include "core/model/ThemePackCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

ThemePack theme(const QString& name, const QString& author = {}, const QString& description = {})
{
    // The tests rely on the id being "id-" plus the name, as when they assign "id-松烟". The word
    // "padding" stands only in the CSS, which lets a search for it show that styles are not
    // searched.
    return testTheme(name, {.author = author,
                            .description = description,
                            .createdAt = u"2025-01-02T03:04:05Z"_s,
                            .light = {{u"--bg"_s, u"#fff"_s}, {u"--ink"_s, u"#111"_s}},
                            .dark = {{u"--bg"_s, u"#000"_s}},
                            .extraCSS = u".card{padding:4px}"_s});
}

// Equal apart from the signature, which import renews.
bool sameTheme(ThemePack a, ThemePack b)
{
    // Both themes are taken by value, so clearing the signatures here leaves the caller's themes
    // signed.
    a.signature.clear();
    b.signature.clear();
    return a == b;
}

} // namespace

class TestExportAndSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exportedThemeImportsBackEqual()
    {
        TestLibrary t;
        const auto library = t.open();
        QVERIFY(library->add(theme(u"晨雾"_s, u"林"_s)));
        const ThemePack stored = library->packs().first();

        const QByteArray file =
            ThemeExport::themeFile(stored, [&](const ThemePack& p) { return library->sign(p); });
        QVERIFY(file.endsWith("}\n"));
        QVERIFY(file.contains("\n  \"author\": \"林\""));
        const std::optional<ThemePack> read = ThemePackCodec::decode(file);
        QVERIFY(read);
        // Verified on the decoded theme, so the signature has to hold for what a reader gets back
        // from the file, not just for the theme in memory.
        QVERIFY(ThemeBridgeCrypto::verify(*read, TestLibrary::key()));

        TestLibrary other;
        const auto target = other.open();
        QVERIFY(importThemeFile(*target, file));
        QVERIFY(sameTheme(target->packs().first(), stored));
    }

    void exportedBundleKeepsListOrderAndImportsBack()
    {
        TestLibrary t;
        const auto library = t.open();
        for (const QString& name : {u"一"_s, u"二"_s, u"三"_s, u"外"_s})
            QVERIFY(library->add(theme(name)));
        QVERIFY(library->createFolder(u"夜读"_s));
        const QString folder = library->folders().last().id;
        // This order is neither the order of adding nor its reverse, and 外 stays outside. The file
        // is then held to the order packsInFolder() gives and to its three themes.
        for (const QString& id : {u"id-一"_s, u"id-三"_s, u"id-二"_s})
            QVERIFY(library->assign(id, folder));
        const QList<ThemePack> inBundle = library->packsInFolder(folder);
        QCOMPARE(inBundle.size(), 3);

        const QByteArray file =
            ThemeExport::bundleFile(inBundle, [&](const ThemePack& p) { return library->sign(p); });
        QVERIFY(file.startsWith("[\n"));
        // A file that does not parse gives an empty array here, so the size check below catches it
        // as well.
        const QJsonArray array = QJsonDocument::fromJson(file).array();
        QCOMPARE(array.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(array.at(i)[u"id"_s].toString(), inBundle.at(i).id);

        TestLibrary other;
        const auto target = other.open();
        const Outcome result = importThemeFile(*target, file);
        QCOMPARE(result.text, u"已导入 3 个主题"_s);
        // Each theme is looked up anywhere in the list, so the order in which import places them
        // is not part of this check.
        for (const ThemePack& original : inBundle) {
            QVERIFY(std::any_of(target->packs().begin(), target->packs().end(),
                                [&](const ThemePack& imported) { return sameTheme(imported, original); }));
        }
    }

    void fileNamesAreSafeToSave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << u"晨雾"_s << u"晨雾.themepack"_s;
        // The C++ literal stands for a/b\c: each of the two separators becomes one underscore.
        QTest::newRow("slashes") << u"a/b\\c"_s << u"a_b_c.themepack"_s;
        // Leading dots are dropped, since a name that begins with one is a hidden file on Unix.
        QTest::newRow("hidden") << u"..secret"_s << u"secret.themepack"_s;
        // A name of nothing but spaces counts as empty and falls back to 主题.
        QTest::newRow("empty") << u"  "_s << u"主题.themepack"_s;
        QTest::newRow("line break") << u"a\nb"_s << u"a_b.themepack"_s;
    }

    void fileNamesAreSafeToSave()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(ThemeExport::fileName(name, ThemeExport::themeSuffix), file);
    }

    void writingReplacesWholeOrNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"out.themepack"_s);
        QVERIFY(ThemeExport::write(path, "old content that is longer"));
        // The second text is shorter on purpose: 3 bytes over 26. Writing into the old file
        // without cutting it would leave the old tail behind.
        QVERIFY(ThemeExport::write(path, "new"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("new"));

        // A missing folder is an error with a text to show, and write() must not create the folder
        // to get round it.
        const Outcome written = ThemeExport::write(dir.filePath(u"missing/out.themepack"_s), "x");
        QVERIFY(!written && !written.text.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath(u"missing"_s)));
    }

    void searchMatchesNameAuthorAndDescription_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("matches");
        QTest::newRow("blank") << u"  "_s << true;
        QTest::newRow("name, other case") << u"MORNING"_s << true;
        QTest::newRow("author") << u"lin"_s << true;
        QTest::newRow("description, Chinese") << u"护眼"_s << true;
        // "Morning Mist" ends in Mist with no space after it, so this matches only if the query is
        // trimmed first.
        QTest::newRow("surrounding spaces") << u" mist "_s << true;
        QTest::newRow("css is not searched") << u"padding"_s << false;
        QTest::newRow("no match") << u"夜"_s << false;
    }

    void searchMatchesNameAuthorAndDescription()
    {
        QFETCH(QString, query);
        QFETCH(bool, matches);
        QCOMPARE(ThemeSearch::matches(theme(u"Morning Mist"_s, u"Lin"_s, u"柔和护眼"_s), query), matches);
    }

    void searchFiltersThemeAndBundleRows()
    {
        TestLibrary t;
        const auto library = t.open();
        QVERIFY(library->add(theme(u"松烟"_s, u"墨"_s)));
        QVERIFY(library->add(theme(u"晨雾"_s)));
        QVERIFY(library->add(theme(u"海盐"_s)));
        QVERIFY(library->createFolder(u"夜读"_s));
        QVERIFY(library->createFolder(u"白昼"_s));
        // Counted from the end because new bundles go last: with 夜读 and 白昼 just created, the
        // second to last is 夜读, whatever bundles came before.
        QVERIFY(
            library->assign(u"id-松烟"_s, library->folders().at(library->folders().size() - 2).id)); // 夜读

        PackListModel themes(*library, {});
        FolderListModel bundles(*library);
        themes.setSearch(u"晨"_s);
        QCOMPARE(themes.rowCount(), 1);
        QCOMPARE(themes.pack(0).name, u"晨雾"_s);
        // A bundle shows when its name matches or it holds a theme that does.
        bundles.setSearch(u"墨"_s);
        // 墨 is in no bundle's name here. It is the author of 松烟, the one theme in 夜读, so the
        // bundle is found through its theme.
        QCOMPARE(bundles.rowCount(), 1);
        QCOMPARE(bundles.folder(0).name, u"夜读"_s);
        QCOMPARE(bundles.index(0).data(FolderListModel::SubtitleRole).toString(), u"1 个主题"_s);
        bundles.setSearch(u"白"_s);
        QCOMPARE(bundles.rowCount(), 1);
        QCOMPARE(bundles.folder(0).name, u"白昼"_s);
        // The filter holds as the library changes.
        QVERIFY(library->add(theme(u"晨光"_s)));
        QTRY_COMPARE(themes.rowCount(), 2);
        themes.setSearch({});
        QCOMPARE(themes.rowCount(), 4);
    }

    // A long list is searched off the window's thread: a key only starts the search, and the
    // rows, the same as a search at once finds, come when it ends. Keys typed before then stop
    // the searches they replace, and only the newest shows.
    void aLongListIsSearchedOnAThreadOfItsOwn()
    {
        TestLibrary t;
        QList<ThemePack> packs;
        // Every seventh theme is a 晨雾 and the authors run from 0 to 12. Theme 14 is "晨雾 14" by "作者
        // 1", and "作者 12" finds just the themes whose number leaves 12 when divided by 13.
        for (int i = 0; i < 3 * int(ThemeSearchRun::searchedAtOnce); ++i)
            packs.append(
                theme(i % 7 ? u"Harbor %1"_s.arg(i) : u"晨雾 %1"_s.arg(i), u"作者 %1"_s.arg(i % 13)));
        // Written before the library opens, so the themes come from the file and not through
        // add(). The isRead() check further down depends on that.
        t.writeFile(u"index.json"_s, RecordJson::packsToJson(packs));
        const auto library = t.open();
        // The filter, asked of each theme, counts how often it is asked. Of so many themes, it
        // is asked on a thread of its own: the rows come when it ends.
        int asked = 0;
        // The filter gets a pointer to the id of the theme's bundle, or null when it is in none.
        // This one keeps the themes without a bundle.
        PackListModel unassigned(*library, {}, {}, [&asked](const QString* bundle) {
            ++asked;
            return !bundle;
        });
        QVERIFY(unassigned.searchRunning());
        QTRY_VERIFY(!unassigned.searchRunning());
        QCOMPARE(unassigned.rowCount(), packs.size());
        QCOMPARE(asked, packs.size());

        const int askedAtStart = asked;
        // The queries follow each other without a return to the event loop, so the first two are
        // replaced while the rows still stand as they were.
        for (const QString& query : {u"晨"_s, u"晨雾 1"_s, u"作者 12"_s}) {
            unassigned.setSearch(query);
            QVERIFY(unassigned.searchRunning());
        }
        QCOMPARE(asked, askedAtStart);                 // a key asks the library nothing
        QCOMPARE(unassigned.rowCount(), packs.size()); // as it was, until the search ends
        QTRY_VERIFY(!unassigned.searchRunning());
        QStringList expected;
        for (const ThemePack& pack : std::as_const(packs)) {
            if (ThemeSearch::matches(pack, u"作者 12"_s))
                expected.append(pack.name);
        }
        QStringList shown;
        for (int row = 0; row < unassigned.rowCount(); ++row)
            shown.append(unassigned.stored(row).name());
        // Compares names and order with a plain pass over the same themes, so a search split off
        // to a thread may not reorder rows.
        QCOMPARE(shown, expected);
        // Neither the searches nor asking a stored row for its name may mark a theme as read.
        for (qsizetype at = 0; at < library->packs().size(); ++at)
            QVERIFY(!library->packs().stored(at).isRead());

        // Clearing it needs no search at all.
        unassigned.setSearch({});
        QVERIFY(!unassigned.searchRunning());
        QCOMPARE(unassigned.rowCount(), packs.size());

        // Bundles are searched the same way through the themes they hold.
        QVERIFY(library->createFolder(u"夜读"_s));
        QVERIFY(library->createFolder(u"白昼"_s));
        QStringList evenIds;
        for (qsizetype at = 0; at < packs.size(); at += 2)
            evenIds.append(packs.at(at).id);
        const QString nightId = library->folders().at(library->folders().size() - 2).id;
        QVERIFY(library->assignMany(evenIds, nightId));
        // Which bundle each theme is in is read on a thread too, and gives what the library says.
        PackListModel night(*library, {}, {},
                            [nightId](const QString* bundle) { return bundle && *bundle == nightId; });
        FolderListModel bundles(*library);
        QVERIFY(night.searchRunning() && bundles.searchRunning());
        // The older model has to follow the assignment as well: the themes now in 夜读 drop out of
        // the unassigned rows.
        QTRY_COMPARE(unassigned.rowCount(), packs.size() - evenIds.size());
        QTRY_VERIFY(!night.searchRunning() && !bundles.searchRunning());
        QCOMPARE(night.rowCount(), evenIds.size());
        for (int row = 0; row < night.rowCount(); ++row)
            QCOMPARE(library->folderOf(night.stored(row).id()), nightId);
        for (int row = 0; row < bundles.rowCount(); ++row)
            QCOMPARE(bundles.index(row).data(FolderListModel::SubtitleRole).toString(),
                     u"%1 个主题"_s.arg(bundles.folder(row).id == nightId ? evenIds.size() : 0));
        // Theme 12 is by 作者 12 and has an even number, so it is in 夜读. Theme 25 has the same
        // author but is in no bundle and adds no row.
        bundles.setSearch(u"作者 12"_s); // the even themes hold it
        QVERIFY(bundles.searchRunning());
        QTRY_VERIFY(!bundles.searchRunning());
        QCOMPARE(bundles.rowCount(), 1);
        QCOMPARE(bundles.folder(0).name, u"夜读"_s);
        // 白 alone would show 白昼. Ending with no rows proves that the later query decided and the
        // replaced one did not come in after it.
        bundles.setSearch(u"白"_s);
        bundles.setSearch(u"没有这个"_s);
        QTRY_VERIFY(!bundles.searchRunning());
        QCOMPARE(bundles.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestExportAndSearch)
#include "test_export_and_search.moc"
