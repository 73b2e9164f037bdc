/*
 * Checks which themes count as duplicates of one another, first on plain lists and then through an
 * open library. The list tests call ThemeDuplicates directly and compare the places it returns
 * with places worked out by hand, so the order of each input list is part of the expected result.
 * The library test imports the same content twice, then undoes the second import and expects the
 * group to vanish.
 */
#include "support/LibraryImports.h"
#include "support/TestLibrary.h"
#include "support/TestTheme.h"

#include "core/library/LibraryHistory.h"
#include "core/library/ThemeDuplicates.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

using Places = QList<qsizetype>;
using Change = std::function<void(ThemePack&)>;

class TestThemeDuplicates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whatCountsAsTheSameContent_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("same");
        QTest::newRow("made at another time")
            << Change([](ThemePack& p) { p.createdAt = u"2020-01-01T00:00:00Z"_s; }) << true;
        QTest::newRow("signed otherwise") << Change([](ThemePack& p) { p.signature = u"00"_s; }) << true;
        QTest::newRow("another id") << Change([](ThemePack& p) { p.id = u"other"_s; }) << true;
        QTest::newRow("another name") << Change([](ThemePack& p) { p.name += u'2'; }) << false;
        QTest::newRow("another author") << Change([](ThemePack& p) { p.author.clear(); }) << false;
        QTest::newRow("another version") << Change([](ThemePack& p) { p.version = 3; }) << false;
        QTest::newRow("one colour") << Change([](ThemePack& p) { p.light.insert(u"--bg"_s, u"#000"_s); })
                                    << false;
        QTest::newRow("a dark palette")
            << Change([](ThemePack& p) { p.dark.insert(u"--bg"_s, u"#000"_s); }) << false;
        QTest::newRow("extra CSS") << Change([](ThemePack& p) { p.extraCSS = u"a{}"_s; }) << false;
    }

    void whatCountsAsTheSameContent()
    {
        QFETCH(Change, change);
        QFETCH(bool, same);
        ThemePack a = testTheme(u"晨雾"_s);
        a.createdAt = u"2024-05-01T08:30:00Z"_s;
        ThemePack b = a;
        change(b);
        QCOMPARE(ThemeDuplicates::sameContent(a, b), same);
        // A group needs at least two members, so two themes that differ give no groups at all, not
        // two groups of one.
        QCOMPARE(ThemeDuplicates::groups({a, b}).size(), same ? 1 : 0);
    }

    void groupsExtrasAndWhatAnImportAdded()
    {
        const ThemePack a = testTheme(u"甲"_s);
        const ThemePack b = testTheme(u"乙"_s);
        const ThemePack c = testTheme(u"丙"_s);
        ThemePack olderA = a;
        olderA.createdAt = u"2020-01-01T00:00:00Z"_s;
        // Newest first, as the library keeps them: b, a and c came in together last.
        const QList<ThemePack> packs = {b, a, c, a, olderA, b};
        const QList<Places> groups = ThemeDuplicates::groups(packs);
        // Groups are ordered by their first place: b stands at 0 and 5, a at 1 and 3 with olderA
        // at 4. The theme c at 2 is alone and appears nowhere.
        QCOMPARE(groups, (QList<Places>{{0, 5}, {1, 3, 4}}));
        // The last place of each group is the one left out: {0, 5} gives 0, and {1, 3, 4} gives 1
        // and 3.
        QCOMPARE(ThemeDuplicates::extras(groups), (Places{0, 1, 3}));
        // The number is how many themes at the front just came in. Of places 0 to 2, b and a have
        // copies further back and c has none.
        QCOMPARE(ThemeDuplicates::addedTwice(packs, 3), (Places{0, 1}));
        QCOMPARE(ThemeDuplicates::addedTwice(packs, 1), (Places{0}));
        QCOMPARE(ThemeDuplicates::addedTwice({a, b, c}, 3), Places());

        // Exactly these themes, one place each, frontmost first.
        QCOMPARE(ThemeDuplicates::placesOf(packs, {a, olderA, testTheme(u"丁"_s)}), (Places{1, 4}));
        // Asking three times for a finds two places, because olderA at 4 differs in createdAt.
        QCOMPARE(ThemeDuplicates::placesOf(packs, {a, a, a}), (Places{1, 3}));
    }

    // The library's own view follows each change, undo included.
    void theLibraryKnowsItsDuplicates()
    {
        TestLibrary t;
        const auto library = t.open();
        LibraryHistory history(*library);
        QVERIFY(importTheme(*library, testTheme(u"甲"_s)));
        QVERIFY(importTheme(*library, testTheme(u"乙"_s)));
        QVERIFY(library->duplicateGroups().isEmpty());
        QVERIFY(importTheme(*library, testTheme(u"甲"_s)));
        QCOMPARE(library->duplicateGroups(), (QList<Places>{{0, 2}}));
        QVERIFY(isDuplicate(*library, 0) && !isDuplicate(*library, 1) && isDuplicate(*library, 2));
        QVERIFY(history.undo());
        QVERIFY(library->duplicateGroups().isEmpty());
        QVERIFY(!isDuplicate(*library, 0));
    }
};

QTEST_GUILESS_MAIN(TestThemeDuplicates)
#include "test_theme_duplicates.moc"
