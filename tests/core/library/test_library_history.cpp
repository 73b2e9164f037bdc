/*
 * Checks that undo and redo bring a library back to exactly what it had saved. The tests never
 * hand a step to the LibraryHistory: it is built on an open PackLibrary and picks up the changes
 * made through that library, so it has to exist before the steps that are to be undone. Saved
 * snapshots, read from disk before and after a step, are what undo and redo are measured against.
 * The first test runs a table of steps, one for each kind of change; the others cover the order of
 * undos, changes without effect, and the two limits on how much is remembered.
 */
#include "support/LibraryImports.h"
#include "support/TestLibrary.h"
#include "support/TestTheme.h"

#include "core/library/ImportJob.h"
#include "core/library/LibraryHistory.h"
#include "core/model/RecordJson.h"
#include "core/model/ThemePackCodec.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

ThemePack theme(const QString& name)
{
    return testTheme(name, {.createdAt = u"2024-05-01T08:30:00Z"_s});
}

// Everything the library keeps: both files byte for byte, and the map.
struct Saved {
    // Kept as raw bytes, so an undo that restores the same content in another order or layout
    // still fails.
    QByteArray index;
    QByteArray folders;
    // Compared as the parsed map, so a difference only in how its file is laid out does not count.
    Assignments assignments;

    // Reads the disk, not the library's memory: a step that was not saved looks like no change at
    // all.
    static Saved of(const TestLibrary& t)
    {
        return {t.file(u"index.json"_s), t.file(u"folders.json"_s), t.onDisk().assignments};
    }
    friend bool operator==(const Saved&, const Saved&) = default;
};

using Step = std::function<void(PackLibrary&)>;

// Gives the first bundle of that name, or an empty string if there is none. Steps look the id up
// when they run, because the table is filled before any library is open.
QString folderId(const PackLibrary& library, const QString& name)
{
    for (const Folder& folder : library.folders()) {
        if (folder.name == name)
            return folder.id;
    }
    return {};
}

} // namespace

class TestLibraryHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Steps act on the library the test sets up: themes 晚, 午, 早 at places 0, 1, 2, with only 午 in
    // the bundle 晨读. The second column is the name that undo and redo must show for the step.
    void eachKindOfStepGoesBackAndForthByteForByte_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("name");

        QTest::newRow("add") << Step([](PackLibrary& l) { QVERIFY(l.add(theme(u"新"_s))); })
                             << u"添加「新」"_s;
        // Place 1 is 午. The copy keeps its id, which is how update finds the theme; the step is
        // named after the new name.
        QTest::newRow("update") << Step([](PackLibrary& l) {
            ThemePack changed = l.packs().at(1);
            changed.name = u"改名"_s;
            QVERIFY(l.update(changed));
        }) << u"修改「改名」"_s;
        QTest::newRow("remove one") << Step([](PackLibrary& l) { QVERIFY(l.removePacks({0})); })
                                    << u"删除「晚」"_s;
        QTest::newRow("remove several") << Step([](PackLibrary& l) {
            QVERIFY(l.removePacks({0, 2}));
        }) << u"删除 2 个主题"_s;
        QTest::newRow("create bundle")
            << Step([](PackLibrary& l) { QVERIFY(l.createFolder(u"夜读"_s)); }) << u"新建主题包「夜读」"_s;
        QTest::newRow("rename bundle")
            << Step([](PackLibrary& l) { QVERIFY(l.renameFolder(folderId(l, u"晨读"_s), u"早读"_s)); })
            << u"重命名为「早读」"_s;
        QTest::newRow("delete bundle")
            << Step([](PackLibrary& l) { QVERIFY(l.deleteFolder(folderId(l, u"晨读"_s))); })
            << u"删除主题包「晨读」"_s;
        QTest::newRow("assign") << Step([](PackLibrary& l) {
            QVERIFY(l.assign(u"id-晚"_s, folderId(l, u"晨读"_s)));
        }) << u"移到「晨读」"_s;
        // 午 is the one theme in a bundle. Taking out 早 or 晚 would change nothing and so leave no
        // step to undo.
        QTest::newRow("assign none") << Step([](PackLibrary& l) {
            QVERIFY(l.assign(u"id-午"_s, std::nullopt));
        }) << u"移出主题包"_s;
        QTest::newRow("move several") << Step([](PackLibrary& l) {
            QVERIFY(l.assignMany({u"id-早"_s, u"id-晚"_s}, folderId(l, u"晨读"_s)));
        }) << u"移到「晨读」"_s;
        QTest::newRow("import one") << Step([](PackLibrary& l) { QVERIFY(importTheme(l, theme(u"来客"_s))); })
                                    << u"导入「来客」"_s;
        QTest::newRow("import bundle") << Step([](PackLibrary& l) {
            QVERIFY(importPacks(l, {theme(u"甲"_s), theme(u"乙"_s)}));
        }) << u"导入 2 个主题"_s;
        QTest::newRow("import in the background") << Step([](PackLibrary& l) {
            const ThemePack ready = l.sign(theme(u"后台"_s));
            QVERIFY(l.addPrepared({ready}, true));
        }) << u"导入「后台」"_s;
        QTest::newRow("import into a bundle") << Step([](PackLibrary& l) {
            ImportJob job(l, u"[%1,%2]"_s
                                 .arg(QString::fromUtf8(ThemePackCodec::encode(theme(u"甲"_s))),
                                      QString::fromUtf8(ThemePackCodec::encode(theme(u"乙"_s))))
                                 .toUtf8());
            job.setDestination(folderId(l, u"晨读"_s));
            QSignalSpy done(&job, &ImportJob::finished);
            job.start();
            // The job finishes through the event loop. Without waiting here, the snapshot taken
            // after the step would miss the import.
            QTRY_COMPARE(done.size(), 1);
            // 午 was in the bundle already; 甲 and 乙 make three.
            QCOMPARE(l.packsInFolder(folderId(l, u"晨读"_s)).size(), 3);
        }) << u"导入 2 个主题"_s;
    }

    void eachKindOfStepGoesBackAndForthByteForByte()
    {
        QFETCH(Step, step);
        QFETCH(QString, name);
        TestLibrary t;
        const auto library = t.open();
        // Built before the set-up, so the four set-up calls are steps too. One undo must take back
        // the tested step alone and stop at the state in "before".
        LibraryHistory history(*library);
        QVERIFY(library->createFolder(u"晨读"_s));
        QVERIFY(library->add(theme(u"早"_s)));
        QVERIFY(library->add(theme(u"午"_s), folderId(*library, u"晨读"_s)));
        QVERIFY(library->add(theme(u"晚"_s)));
        const Saved before = Saved::of(t);

        step(*library);
        const Saved after = Saved::of(t);
        // A step without effect would leave the last set-up call on top, and the undo below would
        // take back that one instead.
        QVERIFY(after != before);
        QCOMPARE(history.undoName(), name);

        QVERIFY(history.undo().ok());
        QCOMPARE(library->message(), u"已撤销 "_s + name);
        QCOMPARE(Saved::of(t), before);
        QCOMPARE(history.redoName(), name);

        QVERIFY(history.redo().ok());
        QCOMPARE(library->message(), u"已重做 "_s + name);
        QCOMPARE(Saved::of(t), after);
        QCOMPARE(history.undoName(), name);
        QVERIFY(!history.canRedo());
        // Memory follows the disk both ways.
        const LibraryData disk = t.onDisk();
        QCOMPARE(library->packs(), disk.packs);
        QCOMPARE(library->folders(), disk.folders);
    }

    void undoesInTurnAndANewStepEndsTheRedos()
    {
        TestLibrary t;
        const auto library = t.open();
        LibraryHistory history(*library);
        QSignalSpy changed(&history, &LibraryHistory::changed);
        const Saved empty = Saved::of(t);
        QVERIFY(library->add(theme(u"一"_s)));
        const Saved one = Saved::of(t);
        QVERIFY(library->add(theme(u"二"_s)));
        QCOMPARE(changed.count(), 2);

        QVERIFY(history.undo());
        QCOMPARE(Saved::of(t), one);
        QVERIFY(history.undo());
        QCOMPARE(Saved::of(t), empty);
        QVERIFY(!history.canUndo());
        QVERIFY(history.undo().ok()); // nothing to take back is no failure
        QCOMPARE(Saved::of(t), empty);

        // Both adds were undone, so this brings back 一 and leaves 二 to be redone. Adding 三 then
        // drops 二 for good, and undoing 三 lands on the state with 一 alone.
        QVERIFY(history.redo());
        QVERIFY(library->add(theme(u"三"_s)));
        QVERIFY(!history.canRedo());
        QCOMPARE(history.undoName(), u"添加「三」"_s);
        QVERIFY(history.undo());
        QCOMPARE(Saved::of(t), one);
    }

    void changesThatChangeNothingAreNoSteps()
    {
        TestLibrary t;
        const auto library = t.open();
        LibraryHistory history(*library);
        QVERIFY(library->add(theme(u"一"_s)));
        QVERIFY(library->assign(u"id-一"_s, std::nullopt)); // in no bundle already
        // The list has one theme, so place 5 names nothing. The call still succeeds.
        QVERIFY(library->removePacks({5}));
        QVERIFY(library->renameFolder(u"no such bundle"_s, u"名"_s));
        QCOMPARE(history.undoName(), u"添加「一」"_s);
        // One undo empties the history, which shows that none of the three calls above left a
        // step.
        QVERIFY(history.undo());
        QVERIFY(!history.canUndo());
    }

    void keepsOnlyTheNewestSteps()
    {
        TestLibrary t;
        const auto library = t.open();
        LibraryHistory history(*library);
        // Five steps more than the history holds, so the five oldest, bundles "0" to "4", can no
        // longer be undone.
        for (int i = 0; i < LibraryHistory::depth + 5; ++i)
            QVERIFY(library->createFolder(QString::number(i)));
        int undone = 0;
        while (history.canUndo()) {
            QVERIFY(history.undo());
            ++undone;
        }
        QCOMPARE(undone, LibraryHistory::depth);
        QCOMPARE(library->folders().size(), 1 + 5); // "默认" and the five forgotten
    }

    // Each step that changed themes keeps a list of them; a large library keeps fewer such steps.
    void keepsTheListsOfThemesWithinItsBudget()
    {
        TestLibrary t;
        const auto library = t.open();
        for (const QString& name : {u"一"_s, u"二"_s, u"三"_s, u"四"_s})
            QVERIFY(library->add(theme(name)));
        // Built after the four adds, so they are not steps. The last argument is the budget,
        // counted in themes over all kept lists.
        LibraryHistory history(*library, nullptr, 11);
        QVERIFY(library->add(theme(u"五"_s)));     // keeps 4
        QVERIFY(library->createFolder(u"夜读"_s)); // keeps no list of themes
        QVERIFY(library->add(theme(u"六"_s)));     // keeps 5: 9 in all
        QVERIFY(library->add(theme(u"七"_s)));     // keeps 6: 15, so the first add goes
        int undone = 0;
        while (history.canUndo()) {
            QVERIFY(history.undo().ok());
            ++undone;
        }
        // The lists of 4, 5 and 6 themes come to 15, over 11. Dropping the oldest leaves 5 + 6 =
        // 11, which just fits. What can be undone is 七, 六 and the bundle.
        QCOMPARE(undone, 3);
        // The first four and 五, whose step was dropped and so stays done.
        QCOMPARE(library->packs().size(), 5);
        QCOMPARE(library->folders().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestLibraryHistory)
#include "test_library_history.moc"
