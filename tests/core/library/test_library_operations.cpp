/*
 * Runs the library's operations on themes and bundles, and its ways of importing, and checks what
 * each leaves behind. A test opens a PackLibrary over a TestLibrary, calls an operation, then
 * looks at the returned Outcome, the library's message, the signals and the lists in memory;
 * verifyDiskMatches then compares memory with the files. New themes go to the front of the list,
 * so place 0 is the newest and expected names read backwards from the order of adding. Where an
 * operation must change nothing, index.json is usually compared byte for byte with a copy taken
 * before it. ImportJob works through the event loop, so its tests wait for the finished signal
 * before they check anything.
 */
#include "support/LibraryImports.h"
#include "support/TestLibrary.h"
#include "support/TestTheme.h"

#include "core/library/FileImport.h"
#include "core/library/ImportJob.h"
#include "core/library/PackListModel.h"
#include "core/library/ThemeIds.h"
#include "core/model/RecordJson.h"
#include "core/model/ThemeBridgeCrypto.h"
#include "core/model/ThemeLimits.h"
#include "core/model/ThemePackCodec.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The signature is plain text that cannot verify. Where a test finds a valid one later, the
// library must have signed the theme itself.
ThemePack theme(const QString& name, const QString& createdAt = u"2024-05-01T08:30:00Z"_s)
{
    return testTheme(name, {.createdAt = createdAt, .signature = u"from the file"_s});
}

QByteArray bundle(const QList<ThemePack>& packs)
{
    QByteArray json = "[";
    // The text starts as "[", so a size above 1 means a theme is already in and a comma is due. No
    // themes give "[]", two give "[a,b]".
    for (const ThemePack& pack : packs)
        json += (json.size() > 1 ? "," : "") + ThemePackCodec::encode(pack);
    return json + "]";
}

QStringList names(const ThemeList& packs)
{
    QStringList list;
    for (const ThemePack& pack : packs)
        list.append(pack.name);
    return list;
}

// Meant for the end of a test or after a saved change: it reads the files anew, so a change that
// reached only memory, or only the disk, fails here. The order of themes and bundles counts too.
void verifyDiskMatches(const TestLibrary& t, const PackLibrary& library)
{
    const LibraryData disk = t.onDisk();
    QCOMPARE(disk.packs, library.packs());
    QCOMPARE(disk.folders, library.folders());
    QCOMPARE(disk.assignments, library.assignments());
}

} // namespace

class TestLibraryOperations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void addSignsAndPutsTheThemeFirst()
    {
        TestLibrary t;
        const auto library = t.open();
        QSignalSpy packsChanged(library.get(), &PackLibrary::packsChanged);
        QVERIFY(library->add(theme(u"旧"_s)));
        // No creation time is given here, so the library fills one in; the fixed time expected
        // below shows that it does not come from the real clock.
        QVERIFY(library->add(theme(u"晨雾"_s, QString())));

        const ThemePack& first = library->packs().at(0);
        QCOMPARE(first.name, u"晨雾"_s);
        QCOMPARE(first.createdAt, u"2026-12-16T10:15:00Z"_s);
        QCOMPARE(first.signature.size(), 64);
        QVERIFY(ThemeBridgeCrypto::verify(first, TestLibrary::key()));
        QCOMPARE(library->message(), u"已保存「晨雾」"_s);
        QCOMPARE(packsChanged.count(), 2);
        // A theme added without a bundle gets no entry in the map at all, not an empty one.
        QVERIFY(library->assignments().isEmpty());
        verifyDiskMatches(t, *library);

        const QString bundleId = library->folders().at(0).id;
        QVERIFY(library->add(theme(u"入包"_s), bundleId));
        QCOMPARE(library->assignments().value(u"id-入包"_s), bundleId);
        QCOMPARE(names(library->packsInFolder(bundleId)), QStringList{u"入包"_s});
        verifyDiskMatches(t, *library);
    }

    // An id names one theme: one that comes in with an id the library holds gets its own, so an
    // edit of either changes that one only.
    void updateChangesOnlyTheThemeWithThatId()
    {
        TestLibrary t;
        const auto library = t.open();
        QVERIFY(library->add(theme(u"A"_s)));
        QVERIFY(library->add(theme(u"B"_s)));
        // The id id-A is taken by now, so this theme gets a new one. The list is then A with the
        // new id, B, and A with id-A.
        QVERIFY(library->add(theme(u"A"_s)));
        const QString second = library->packs().at(0).id;
        QVERIFY(second != u"id-A"_s);

        for (const QString& id : {second, u"id-A"_s}) {
            // An update leaves a theme at its place, so the new id stays at place 0 and id-A at
            // place 2 through both rounds. The name built from the id shows which theme each edit
            // reached.
            ThemePack changed = library->packs().at(id == second ? 0 : 2);
            changed.name = u"改 "_s + id;
            changed.light.insert(u"--ink"_s, u"#000"_s);
            QVERIFY(library->update(changed));
        }
        QCOMPARE(names(library->packs()), (QStringList{u"改 "_s + second, u"B"_s, u"改 id-A"_s}));
        // The theme was edited after it was first signed, so update has to leave it with a
        // signature that fits the new content.
        QVERIFY(ThemeBridgeCrypto::verify(library->packs().at(0), TestLibrary::key()));
        QCOMPARE(library->message(), u"已更新「改 id-A」"_s);
        verifyDiskMatches(t, *library);
    }

    // A library written before ids were kept apart: the later theme of an id gets its own, in the
    // same bundle, and the next start finds nothing to change.
    void startKeepsThemesWithOneIdApart()
    {
        TestLibrary t;
        const QString bundle = u"B0000000-0000-0000-0000-000000000000"_s;
        ThemePack older = theme(u"旧"_s);
        older.id = u"id-新"_s;
        // Written before the library opens, because the ids are put right at the start. 旧 stands
        // last and repeats the id of 新, so 旧 is the one to get a new id.
        t.writeFile(u"index.json"_s, RecordJson::packsToJson({theme(u"新"_s), theme(u"B"_s), older}));
        // One entry stands for both themes while they share the id. Once they are apart, the new
        // id needs an entry of its own, or 旧 would drop out of the bundle.
        t.writeFile(u"assignments.json"_s, RecordJson::stringMapToJson({{u"id-新"_s, bundle}}));
        const auto library = t.open();
        QCOMPARE(names(library->packs()), (QStringList{u"新"_s, u"B"_s, u"旧"_s}));
        const QString fresh = library->packs().at(2).id;
        QCOMPARE(library->packs().at(0).id, u"id-新"_s);
        // 36 characters is the length of a UUID written without braces.
        QVERIFY(fresh != u"id-新"_s && fresh.size() == 36);
        // The file held only the placeholder text as signature, so the start must also have signed
        // the theme that got a new id.
        QVERIFY(ThemeBridgeCrypto::verify(library->packs().at(2), TestLibrary::key()));
        QCOMPARE(library->folderOf(fresh), std::optional(bundle));
        QCOMPARE(library->folderOf(u"id-新"_s), std::optional(bundle));
        verifyDiskMatches(t, *library);
        // A second start on the same files gives the same list: the new id was saved and is not
        // drawn again.
        QCOMPARE(t.open()->packs(), library->packs());
    }

    void updateOfAnUnknownThemeChangesNothing()
    {
        TestLibrary t;
        const auto library = t.open();
        QVERIFY(library->add(theme(u"A"_s)));
        const QByteArray index = t.file(u"index.json"_s);
        QSignalSpy packsChanged(library.get(), &PackLibrary::packsChanged);
        QSignalSpy messageChanged(library.get(), &PackLibrary::messageChanged);

        ThemePack stranger = theme(u"A"_s);
        stranger.id = u"ID-A"_s; // ids compare case-sensitively
        // Finding no theme to update is not a failure: the call succeeds, but adds nothing, writes
        // nothing and leaves the message of the earlier add in place.
        QVERIFY(library->update(stranger));
        QCOMPARE(names(library->packs()), QStringList{u"A"_s});
        QCOMPARE(t.file(u"index.json"_s), index);
        QCOMPARE(library->message(), u"已保存「A」"_s);
        // Counts cannot be negative, so a sum of 0 means that neither signal was sent.
        QCOMPARE(packsChanged.count() + messageChanged.count(), 0);
    }

    // Every id the library makes comes from the source it was given: the first bundle, new
    // bundles, a theme added without an id, and a theme whose id it already holds.
    void idsComeFromTheSourceGiven()
    {
        TestLibrary t;
        int themes = 0;
        int bundles = 0;
        // Has to be set before the library opens, since opening already draws an id for the first
        // bundle. The counters are captured by reference and must outlive the library.
        t.ids = {.theme = [&themes] { return u"theme-%1"_s.arg(++themes); },
                 .bundle = [&bundles] { return u"BUNDLE-%1"_s.arg(++bundles); }};
        const auto library = t.open();
        QCOMPARE(library->folders().constFirst().id, u"BUNDLE-1"_s); // 默认
        QVERIFY(library->createFolder(u"夜读"_s));
        QCOMPARE(library->folders().at(1).id, u"BUNDLE-2"_s);

        ThemePack unnamed = theme(u"A"_s);
        unnamed.id.clear();
        QVERIFY(library->add(unnamed));
        // id-B is still free, so the theme keeps it and the source is not asked.
        QVERIFY(importTheme(*library, theme(u"B"_s)));
        QVERIFY(importTheme(*library, theme(u"B"_s))); // the same id again
        QCOMPARE(library->packs().at(2).id, u"theme-1"_s);
        QCOMPARE(library->packs().at(1).id, u"id-B"_s);
        QCOMPARE(library->packs().at(0).id, u"theme-2"_s);
        // The next number is 3, so only the theme without an id and the repeated B drew from the
        // source; no id was drawn and thrown away.
        QCOMPARE(library->newThemeId(), u"theme-3"_s);
        verifyDiskMatches(t, *library);
    }

    // A fresh id is never one the library holds, whether a few are wanted (looked for along the
    // list) or many (looked for in a set): a source that first gives the library's own ids is
    // passed over until it gives new ones.
    void aFreshIdIsNeverOneTheLibraryHolds()
    {
        QList<ThemePack> held;
        for (int i = 1; i <= 30; ++i) {
            ThemePack pack = theme(u"T%1"_s.arg(i));
            pack.id = u"theme-%1"_s.arg(i);
            held.append(pack);
        }
        int drawn = 0;
        // The source counts up from theme-1, and the library holds theme-1 to theme-30. The first
        // take therefore draws 31 times and gives theme-31; each later one needs a single draw.
        ThemeIds ids(ThemeList(held), {u"theme-3"_s}, [&drawn] { return u"theme-%1"_s.arg(++drawn); });
        QStringList fresh;
        // Each call passes theme-3, which is held, so it can never be handed back. Twelve calls
        // give theme-31 to theme-42, with no gap and no repeat.
        for (int i = 0; i < 12; ++i)
            fresh.append(ids.take(u"theme-3"_s));
        QStringList expected;
        for (int i = 31; i <= 42; ++i)
            expected.append(u"theme-%1"_s.arg(i));
        QCOMPARE(fresh, expected);
    }

    void bundlesAreAppendedAndDeletedWithTheirAssignments()
    {
        TestLibrary t;
        const auto library = t.open();
        QVERIFY(library->createFolder(u"夜读"_s));
        QVERIFY(library->createFolder(u"夜读"_s));
        QCOMPARE(library->folders().size(), 3);
        QCOMPARE(library->folders().at(1).name, u"夜读"_s);
        QCOMPARE(library->folders().at(2).name, u"夜读"_s);
        // Names may repeat; the id is what tells two bundles apart.
        QVERIFY(library->folders().at(1).id != library->folders().at(2).id);
        // Creating a bundle sets no message, unlike adding or renaming.
        QCOMPARE(library->message(), QString());

        QVERIFY(library->add(theme(u"A"_s)));
        QVERIFY(library->add(theme(u"B"_s)));
        QVERIFY(library->add(theme(u"C"_s)));
        const QString night = library->folders().at(1).id;
        QVERIFY(library->assign(u"id-A"_s, night));
        QVERIFY(library->assign(u"id-B"_s, night));
        // A bundle lists its themes in the library's order, not in the order they were assigned: A
        // was assigned first, but B is newer and comes first.
        QCOMPARE(names(library->packsInFolder(night)), (QStringList{u"B"_s, u"A"_s}));
        verifyDiskMatches(t, *library);

        // Deleting a bundle keeps its themes. Their entries leave the map, so they show up again
        // among the themes in no bundle.
        QVERIFY(library->deleteFolder(night));
        QCOMPARE(library->folders().size(), 2);
        QCOMPARE(names(library->packs()), (QStringList{u"C"_s, u"B"_s, u"A"_s}));
        QVERIFY(library->packsInFolder(night).isEmpty());
        QCOMPARE(names(library->packsInFolder(std::nullopt)), (QStringList{u"C"_s, u"B"_s, u"A"_s}));
        QVERIFY(library->assignments().isEmpty());
        verifyDiskMatches(t, *library);
    }

    // A bundle that is not in the library (deleted meanwhile, say) takes no theme: every way in
    // is refused and changes nothing.
    void nothingGoesIntoABundleThatIsGone()
    {
        TestLibrary t;
        const auto library = t.open();
        QVERIFY(library->add(theme(u"A"_s)));
        const QByteArray index = t.file(u"index.json"_s);
        const LibraryData before{library->packs(), library->folders(), library->assignments()};
        const QString gone = u"NOWHERE"_s;
        // The calls run one after the other as the list is built, so each must have left the
        // library as it was for the checks below to hold.
        const QList<Outcome> outcomes = {
            library->assign(u"id-A"_s, gone),
            library->assignMany({u"id-A"_s}, gone),
            library->add(theme(u"B"_s), gone),
        };
        for (const Outcome& outcome : outcomes) {
            QCOMPARE(outcome.failure, Outcome::Failure::Refused);
            QCOMPARE(outcome.text, PackLibrary::missingFolderText());
        }
        // The theme is signed beforehand, as addPrepared takes themes that are ready to store. The
        // bundle is checked at this late point as well, since it may go while an import is being
        // prepared.
        const Outcome imported = library->addPrepared({library->sign(theme(u"C"_s))}, true, gone);
        QCOMPARE(imported.failure, Outcome::Failure::Refused);
        QCOMPARE(library->packs(), before.packs);
        QCOMPARE(library->assignments(), before.assignments);
        QCOMPARE(t.file(u"index.json"_s), index);
        // Looks at the disk too: a refused assign must not leave an entry that points to a missing
        // bundle.
        QVERIFY(!t.onDisk().assignments.contains(u"id-A"_s));
    }

    void renamingABundleSavesItAndRefusesABlankName()
    {
        TestLibrary t;
        const auto library = t.open();
        const QString id = library->folders().at(0).id;
        // The ampersand must come back as typed, in the name, in the message and on disk.
        QVERIFY(library->renameFolder(id, u"夜读 & 摘抄"_s));
        QCOMPARE(library->folders().at(0).name, u"夜读 & 摘抄"_s);
        QCOMPARE(library->message(), u"已重命名为「夜读 & 摘抄」"_s);
        verifyDiskMatches(t, *library);

        // A name of only spaces and tabs counts as blank, just like an empty one. Both are refused
        // and the old name stays.
        for (const QString& blank : {QString(), u"  \t"_s}) {
            const Outcome refused = library->renameFolder(id, blank);
            QCOMPARE(refused.failure, Outcome::Failure::Refused);
            QCOMPARE(library->folders().at(0).name, u"夜读 & 摘抄"_s);
        }
        // An unknown id is no failure, in contrast to a blank name: the call succeeds and no
        // bundle is created for it.
        QVERIFY(library->renameFolder(u"NOWHERE"_s, u"别处"_s));
        QCOMPARE(library->folders().size(), 1);
        verifyDiskMatches(t, *library);
    }

    // By place: of two themes sharing an id, the one chosen goes; the bundle entry goes with the
    // last of them, and entries for other ids stay as they were.
    void removingThemesByPlaceInOneSave()
    {
        TestLibrary t;
        const auto library = t.open();
        const QString bundle = library->folders().at(0).id;
        ThemePack twin = theme(u"A"_s);
        twin.name = u"A2"_s;
        QVERIFY(library->add(theme(u"A"_s)));
        QVERIFY(library->add(theme(u"B"_s)));
        QVERIFY(library->add(twin));
        QVERIFY(library->add(theme(u"C"_s)));
        QVERIFY(library->assignMany({u"id-A"_s, u"id-B"_s}, bundle));
        // No theme has this id, yet the entry is accepted. It is here to show that removals leave
        // entries they have no business with alone.
        QVERIFY(library->assign(u"id-gone"_s, bundle));
        QCOMPARE(names(library->packs()), (QStringList{u"C"_s, u"A2"_s, u"B"_s, u"A"_s}));
        QSignalSpy packsChanged(library.get(), &PackLibrary::packsChanged);

        // Places refer to the list as it was before the call. Place 1 is named twice but counts
        // once, and 99 and -1 lie outside the list, so C and A2 go and the count is 2.
        const Outcome removed = library->removePacks({1, 0, 1, 99, -1});
        QVERIFY(removed);
        QCOMPARE(removed.count, 2);
        QCOMPARE(library->message(), u"已删除 2 个主题"_s);
        // One signal for the whole removal, however many themes go.
        QCOMPARE(packsChanged.size(), 1);
        QCOMPARE(names(library->packs()), (QStringList{u"B"_s, u"A"_s}));
        QCOMPARE(library->folderOf(u"id-A"_s), bundle); // the other A still has it
        verifyDiskMatches(t, *library);
        // The file must match, byte for byte, what writing the remaining themes afresh would give,
        // so a removal may leave no stray commas or spacing behind.
        QCOMPARE(t.file(u"index.json"_s), RecordJson::packsToJson(library->packs()));

        // The list is now B, A, so place 1 is A. Its entry goes with it, while the one for id-gone
        // stays. With one theme removed the message gives its name instead of a number.
        QVERIFY(library->removePacks({1}));
        QCOMPARE(library->message(), u"已删除「A」"_s);
        QCOMPARE(library->assignments(), (Assignments{{u"id-B"_s, bundle}, {u"id-gone"_s, bundle}}));
        verifyDiskMatches(t, *library);
        QCOMPARE(t.file(u"index.json"_s), RecordJson::packsToJson(library->packs()));
    }

    void assigningSeveralThemesAtOnce()
    {
        TestLibrary t;
        const auto library = t.open();
        QVERIFY(library->createFolder(u"夜读"_s));
        const QString night = library->folders().at(1).id;
        for (const QString& name : {u"A"_s, u"B"_s, u"C"_s})
            QVERIFY(library->add(theme(name)));
        QSignalSpy assignmentsChanged(library.get(), &PackLibrary::assignmentsChanged);

        QVERIFY(library->assignMany({u"id-A"_s, u"id-C"_s}, night));
        // One signal for both themes, so observers do not see a state with only one of them moved.
        QCOMPARE(assignmentsChanged.size(), 1);
        QCOMPARE(library->message(), u"已将 2 个主题移到「夜读」"_s);
        QCOMPARE(names(library->packsInFolder(night)), (QStringList{u"C"_s, u"A"_s}));
        verifyDiskMatches(t, *library);

        // Passing no bundle takes the themes out of theirs: the entries are removed, not set to
        // something empty.
        QVERIFY(library->assignMany({u"id-A"_s, u"id-C"_s}, std::nullopt));
        QCOMPARE(library->message(), u"已将 2 个主题移出主题包"_s);
        QVERIFY(library->assignments().isEmpty());
        verifyDiskMatches(t, *library);
    }

    void deletingAnIdThatTwoBundlesShareRemovesBoth()
    {
        TestLibrary t;
        // The shared id has to come from a file, because bundles the library creates get different
        // ids.
        t.writeFile(u"folders.json"_s,
                    R"([{"id":"D","name":"一"},{"id":"K","name":"留"},{"id":"D","name":"二"}])");
        const auto library = t.open();
        QVERIFY(library->deleteFolder(u"D"_s));
        QCOMPARE(library->folders(), (QList<Folder>{{u"K"_s, u"留"_s}}));
        verifyDiskMatches(t, *library);
    }

    void clearingAMissingAssignmentOnlySaves()
    {
        TestLibrary t;
        const auto library = t.open();
        QVERIFY(library->add(theme(u"A"_s)));
        // The theme has no entry to clear. The call succeeds all the same and must not create one.
        QVERIFY(library->assign(u"id-A"_s, std::nullopt));
        QVERIFY(library->assignments().isEmpty());
        QCOMPARE(names(library->packsInFolder(std::nullopt)), QStringList{u"A"_s});
        verifyDiskMatches(t, *library);
    }

    void importPackAddsOneThemeFreshlySigned()
    {
        TestLibrary t;
        const auto library = t.open();
        const QByteArray file = ThemePackCodec::encode(theme(u"晨雾"_s, QString()));
        QVERIFY(library->importPack(file));
        // The same file again: the first import keeps the id from the file, while the second finds
        // it taken and gets another. Both themes stay.
        QVERIFY(library->importPack(file));
        QCOMPARE(library->packs().size(), 2);
        QCOMPARE(library->packs().at(1).id, u"id-晨雾"_s);
        QVERIFY(library->packs().at(0).id != library->packs().at(1).id);
        QVERIFY(ThemeBridgeCrypto::verify(library->packs().at(0), TestLibrary::key()));
        // The file carries no creation time, so the import fills it in, just as adding does.
        QCOMPARE(library->packs().at(0).createdAt, u"2026-12-16T10:15:00Z"_s);
        QCOMPARE(library->message(), u"已导入「晨雾」"_s);
        verifyDiskMatches(t, *library);
    }

    void importBundleAddsInReverseFileOrder()
    {
        TestLibrary t;
        const auto library = t.open();
        QVERIFY(library->add(theme(u"old"_s)));
        QSignalSpy packsChanged(library.get(), &PackLibrary::packsChanged);
        QSignalSpy messageChanged(library.get(), &PackLibrary::messageChanged);

        // Themes go in one by one in file order, each to the front, so the last in the file ends
        // up on top: A, B, C gives C, B, A.
        QCOMPARE(library->importBundle(bundle({theme(u"A"_s), theme(u"B"_s), theme(u"C"_s)})).count, 3);
        QCOMPARE(names(library->packs()), (QStringList{u"C"_s, u"B"_s, u"A"_s, u"old"_s}));
        QCOMPARE(library->message(), u"已保存「C」"_s);
        // One change, announced once it is saved; the message still names each theme in turn.
        QCOMPARE(packsChanged.count(), 1);
        QCOMPARE(messageChanged.count(), 3);
        QCOMPARE(messageChanged.at(0).at(0).toString(), u"已保存「A」"_s);
        for (const ThemePack& pack : library->packs())
            QVERIFY(ThemeBridgeCrypto::verify(pack, TestLibrary::key()));
        // The themes go into no bundle, and importing a file of several themes does not create one
        // either.
        QVERIFY(library->packsInFolder(std::nullopt).size() == 4);
        QCOMPARE(library->folders().size(), 1);
        verifyDiskMatches(t, *library);
    }

    void importsThatArriveTogetherShareOneSave()
    {
        TestLibrary t;
        const auto library = t.open();
        QVERIFY(library->add(theme(u"old"_s)));
        QSignalSpy messageChanged(library.get(), &PackLibrary::messageChanged);

        // Four imports in one call, the second with no themes. It is refused on its own and does
        // not hold up the others. The flag decides the wording: with true the message says the
        // theme was imported, with false it says the last theme was saved.
        const QList<Outcome> outcomes = library->importTogether({{{theme(u"A"_s)}, true},
                                                                 {{}, false},
                                                                 {{theme(u"B"_s), theme(u"C"_s)}, false},
                                                                 {{theme(u"D"_s)}, true}});
        QCOMPARE(outcomes.size(), 4);
        // Outcomes come back in the order of the imports, each with its own count and text, while
        // the library's message is that of the last one, D.
        QVERIFY(outcomes.at(0) && outcomes.at(0).count == 1 && outcomes.at(0).text == u"已导入「A」"_s);
        QCOMPARE(outcomes.at(1).failure, Outcome::Failure::Refused);
        QVERIFY(outcomes.at(2) && outcomes.at(2).count == 2 && outcomes.at(2).text == u"已保存「C」"_s);
        QCOMPARE(library->message(), u"已导入「D」"_s);
        QCOMPARE(names(library->packs()), (QStringList{u"D"_s, u"C"_s, u"B"_s, u"A"_s, u"old"_s}));
        verifyDiskMatches(t, *library);

        // Nothing to add: nothing written.
        const QByteArray index = t.file(u"index.json"_s);
        messageChanged.clear();
        // When no import brings a theme, the whole call leaves the file and the message alone.
        QCOMPARE(library->importTogether({{{}, true}}).constFirst().failure, Outcome::Failure::Refused);
        QCOMPARE(t.file(u"index.json"_s), index);
        QCOMPARE(messageChanged.count(), 0);
    }

    // An import is announced once it is decided: one the budget refuses changed nothing, and
    // no observer hears of themes that never were.
    void aRefusedImportAnnouncesNothing()
    {
        TestLibrary t;
        const auto library = t.open();
        QVERIFY(library->add(theme(u"old"_s)));
        const QByteArray index = t.file(u"index.json"_s);
        // Leaves 1024 bytes beyond the present index: the library as it stands fits, but fifty
        // more themes do not.
        library->setBudget(index.size() + 1024);
        QSignalSpy packsChanged(library.get(), &PackLibrary::packsChanged);
        QSignalSpy messageChanged(library.get(), &PackLibrary::messageChanged);
        // A real observer, built before the import. Its row count would move if themes were
        // announced first and then taken back.
        PackListModel list(*library, {});
        QList<ThemePack> many;
        for (int i = 0; i < 50; ++i)
            many.append(theme(u"主题 %1"_s.arg(i)));
        // The import is refused as a whole; it does not add as many themes as would still fit.
        QCOMPARE(importPacks(*library, many).failure, Outcome::Failure::Full);
        QCOMPARE(packsChanged.count(), 0);
        QCOMPARE(list.rowCount(), 1);
        QCOMPARE(library->packs().size(), 1);
        QCOMPARE(t.file(u"index.json"_s), index);
        QCOMPARE(messageChanged.count(), 1); // the refusal
        QCOMPARE(library->message(), ThemeLimits::libraryFullText());
    }

    // However far the work got, a cancelled import adds nothing and writes nothing.
    void cancelledImportJobChangesNothing_data()
    {
        QTest::addColumn<bool>("atTheLastTheme");
        QTest::newRow("at once") << false;
        QTest::newRow("when every theme is ready") << true;
    }

    void cancelledImportJobChangesNothing()
    {
        QFETCH(bool, atTheLastTheme);
        TestLibrary t;
        const auto library = t.open();
        QVERIFY(library->add(theme(u"kept"_s)));
        const QByteArray index = t.file(u"index.json"_s);
        const QByteArray folders = t.file(u"folders.json"_s);
        QList<ThemePack> many;
        for (int i = 0; i < 300; ++i)
            many.append(theme(u"T%1"_s.arg(i)));

        ImportJob job(*library, bundle(many));
        QSignalSpy finished(&job, &ImportJob::finished);
        // Cancels from inside the last progress signal, when the work on the themes is done but
        // none has gone into the library. This is the latest moment a cancel must still be
        // honoured.
        connect(&job, &ImportJob::progress, &job, [&job, atTheLastTheme](int done, int total) {
            if (atTheLastTheme && done == total)
                job.cancel();
        });
        job.start();
        // No event loop has run since start, so this cancel comes before any result could have
        // been delivered.
        if (!atTheLastTheme)
            job.cancel();
        // A cancelled job still reports finished, and does so once; whoever waits for it can rely
        // on that and read the reason from the Outcome.
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).value<Outcome>().failure, Outcome::Failure::Cancelled);
        QCOMPARE(names(library->packs()), QStringList{u"kept"_s});
        QCOMPARE(t.file(u"index.json"_s), index);
        QCOMPARE(t.file(u"folders.json"_s), folders);
    }

    void importJobAddsABundleWithOneSave()
    {
        TestLibrary t;
        const auto library = t.open();
        QSignalSpy packsChanged(library.get(), &PackLibrary::packsChanged);
        ImportJob job(*library, bundle({theme(u"A"_s), theme(u"B"_s)}));
        QSignalSpy finished(&job, &ImportJob::finished);
        job.start();
        QTRY_COMPARE(finished.count(), 1);
        const Outcome outcome = finished.at(0).at(0).value<Outcome>();
        QVERIFY(outcome);
        // The job's Outcome counts the themes, while the library's message names only the last one
        // saved. The two texts differ on purpose here.
        QCOMPARE(outcome.text, u"已导入 2 个主题"_s);
        QCOMPARE(names(library->packs()), (QStringList{u"B"_s, u"A"_s}));
        QCOMPARE(library->message(), u"已保存「B」"_s);
        QCOMPARE(packsChanged.count(), 1);
        for (const ThemePack& pack : library->packs())
            QVERIFY(ThemeBridgeCrypto::verify(pack, TestLibrary::key()));
        verifyDiskMatches(t, *library);
    }

    void aFileImportedAgainGetsIdsOfItsOwn()
    {
        // Ids taken when the file was read are renewed then; one taken while it was being read
        // (here, between the two) is renewed when it goes in.
        TestLibrary t;
        const auto library = t.open();
        QVERIFY(importThemeFile(*library, bundle({theme(u"A"_s), theme(u"B"_s)})));
        // Ids are settled against the library as it is now: A and B are taken and get new ids, D
        // is free and keeps id-D.
        const Result<PreparedImport> prepared =
            prepareThemeFile(bundle({theme(u"A"_s), theme(u"B"_s), theme(u"D"_s)}), intakeOf(*library));
        QVERIFY(prepared);
        // Takes id-D after the file was prepared, so the prepared D now clashes and addPrepared
        // has to give it another id.
        QVERIFY(library->add(theme(u"D"_s)));
        QCOMPARE(library->packs().at(0).id, u"id-D"_s);
        QVERIFY(library->addPrepared(prepared->packs, false));

        // From the top: the prepared D, B, A, then the D added by hand, then B and A from the
        // first import.
        QCOMPARE(names(library->packs()), (QStringList{u"D"_s, u"B"_s, u"A"_s, u"D"_s, u"B"_s, u"A"_s}));
        QSet<QString> ids;
        for (const ThemePack& pack : library->packs()) {
            ids.insert(pack.id);
            // Changing an id must not leave an old signature behind, so the D renewed on its way
            // in has to verify like the rest.
            QVERIFY(ThemeBridgeCrypto::verify(pack, TestLibrary::key()));
        }
        QCOMPARE(ids.size(), 6);
        // The D that was in the library first keeps its id; the one arriving later gives way.
        QCOMPARE(library->packs().at(3).id, u"id-D"_s);
        verifyDiskMatches(t, *library);
    }

    void badImportsChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("asBundle");
        ThemePack noVersion = theme(u"D"_s);
        QByteArray broken = ThemePackCodec::encode(noVersion);
        // Cuts the version out of an otherwise good theme. The text must match the encoder's
        // layout exactly, line break and spaces included.
        broken.replace(",\n  \"version\": 2", "");
        // Guards the rows below: if the layout changed, the replace would find nothing and
        // "broken" would be a good theme.
        QVERIFY(!broken.contains("version"));
        QTest::newRow("bundle: empty array") << QByteArray("[]") << true;
        QTest::newRow("bundle: one theme object") << ThemePackCodec::encode(theme(u"A"_s)) << true;
        // Three good themes and one without a version: the bad one makes the whole bundle fail,
        // and the good ones are not added either.
        QTest::newRow("bundle: one bad element")
            << bundle({theme(u"A"_s), theme(u"B"_s), theme(u"C"_s)}).replace("]", "," + broken + "]") << true;
        QTest::newRow("bundle: not JSON") << QByteArray("\x89PNG") << true;
        // The two calls are strict about the shape: importPack refuses an array even with one good
        // theme in it, and importBundle refuses a bare theme object.
        QTest::newRow("single: an array") << bundle({theme(u"A"_s)}) << false;
        QTest::newRow("single: missing version") << broken << false;
        QTest::newRow("single: empty") << QByteArray() << false;
    }

    void badImportsChangeNothing()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, asBundle);
        TestLibrary t;
        const auto library = t.open();
        QVERIFY(library->add(theme(u"kept"_s)));
        const QByteArray index = t.file(u"index.json"_s);
        QSignalSpy packsChanged(library.get(), &PackLibrary::packsChanged);

        // The two calls are checked by different parts of the Outcome: a count of 0 for a bundle,
        // the error text for a single theme.
        if (asBundle)
            QCOMPARE(library->importBundle(data).count, 0);
        else
            QCOMPARE(library->importPack(data).text, u"无效的主题包格式"_s);
        QCOMPARE(names(library->packs()), QStringList{u"kept"_s});
        // An unreadable file is reported through the Outcome only; the library's message still
        // speaks of the earlier add.
        QCOMPARE(library->message(), u"已保存「kept」"_s);
        QCOMPARE(t.file(u"index.json"_s), index);
        QCOMPARE(packsChanged.count(), 0);
    }

    void fileImportTriesABundleThenOneTheme_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("imported");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("added");
        QTest::newRow("bundle of three")
            << bundle({theme(u"A"_s), theme(u"B"_s), theme(u"C"_s)}) << true << u"已导入 3 个主题"_s << 3;
        // The shape of the file decides the wording, not the number of themes: an array of one is
        // counted as one theme, a bare theme object just reports success.
        QTest::newRow("bundle of one") << bundle({theme(u"A"_s)}) << true << u"已导入 1 个主题"_s << 1;
        QTest::newRow("one theme") << ThemePackCodec::encode(theme(u"A"_s)) << true << u"导入成功"_s << 1;
        // An empty array is valid JSON but holds nothing to import, and it is no single theme
        // either, so both attempts fail.
        QTest::newRow("empty bundle") << QByteArray("[]") << false << u"无效的主题包格式"_s << 0;
        QTest::newRow("neither") << QByteArray("hello") << false << u"无效的主题包格式"_s << 0;
    }

    void fileImportTriesABundleThenOneTheme()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, imported);
        QFETCH(QString, text);
        QFETCH(int, added);
        TestLibrary t;
        const auto library = t.open();
        const Outcome result = importThemeFile(*library, data);
        QCOMPARE(result.ok(), imported);
        QCOMPARE(result.text, text);
        // The library starts without themes, so its size is the number added.
        QCOMPARE(library->packs().size(), added);
    }
};

QTEST_GUILESS_MAIN(TestLibraryOperations)
#include "test_library_operations.moc"
