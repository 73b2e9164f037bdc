#include "support/FullDisk.h"
#include "support/LibraryImports.h"
#include "support/MemorySettings.h"
#include "support/TestKey.h"
#include "support/TestTheme.h"

#include "core/library/LibraryHistory.h"
#include "core/library/PackLibrary.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Large enough that a save is still being written when the next change comes.
constexpr int storedThemes = 600;

ThemePack theme(const QString& name)
{
    return testTheme(name, {.description = QString(400, u'述'), .light = {}});
}

std::unique_ptr<PackLibrary> openInBackground(const QString& dir, std::shared_ptr<SettingsStore> settings)
{
    return std::make_unique<PackLibrary>(dir, std::move(settings), TestKey::key(), systemNow, nullptr,
                                         PackLibrary::Opening::AtOnce, LibraryIds{},
                                         PackLibrary::Saving::InBackground);
}

void fill(PackLibrary& library, int themes)
{
    QList<ThemePack> packs;
    for (int i = 0; i < themes; ++i)
        packs.append(theme(u"存%1"_s.arg(i)));
    QVERIFY(importPacks(library, packs));
    QTRY_VERIFY(!library.saving());
}

void verifyDiskMatches(const QString& dir, const PackLibrary& library)
{
    MemorySettingsStore settings;
    const LibraryData disk = LibraryStore(dir, settings).load().data;
    QCOMPARE(disk.packs, library.packs());
    QCOMPARE(disk.folders, library.folders());
    QCOMPARE(disk.assignments, library.assignments());
}

} // namespace

// The window's library: a change shows at once, and the disk follows on the writer's thread.
class TestBackgroundSaving : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The user goes on while a save is being written: every change ends up on disk, in order,
    // and a caller waiting for its own save hears of it.
    void editsWhileASaveIsInFlightAllReachTheDisk()
    {
        QTemporaryDir root;
        const QString dir = root.filePath(u"packs"_s);
        auto settings = std::make_shared<MemorySettingsStore>();
        const auto library = openInBackground(dir, settings);
        fill(*library, storedThemes);
        LibraryHistory history(*library);

        QVERIFY(library->add(theme(u"甲"_s)));
        QVERIFY(library->saving());
        QCOMPARE(library->packs().constFirst().name, u"甲"_s); // shown before it is on disk
        QList<Outcome> heard;
        library->whenSaved([&heard](const Outcome& outcome) { heard.append(outcome); });
        ThemePack edited = library->packs().constFirst();
        edited.name = u"甲改"_s;
        QVERIFY(library->update(edited));
        QVERIFY(library->createFolder(u"夜读"_s));
        QVERIFY(library->assign(edited.id, library->folders().constLast().id));
        QVERIFY(library->removePacks({1, 2}));
        QVERIFY(library->saving());
        QVERIFY(heard.isEmpty());

        QTRY_VERIFY(!library->saving());
        QCOMPARE(heard.size(), 1);
        QVERIFY(heard.constFirst());
        QCOMPARE(library->packs().size(), storedThemes - 1);
        QCOMPARE(library->packs().constFirst().name, u"甲改"_s);
        QCOMPARE(library->folderOf(edited.id), std::optional(library->folders().constLast().id));
        QCOMPARE(library->message(), u"已删除 2 个主题"_s);
        QCOMPARE(history.undoName(), u"删除 2 个主题"_s);
        verifyDiskMatches(dir, *library);

        // Undo goes through the same writer.
        QVERIFY(history.undo());
        QVERIFY(history.undo());
        QTRY_VERIFY(!library->saving());
        QCOMPARE(library->folderOf(edited.id), std::nullopt);
        verifyDiskMatches(dir, *library);
    }

    // The disk runs full under a save in flight: the window goes back to what the files hold,
    // says so once, and its undo list goes back with it; nothing made on top of the refused
    // change reaches the disk.
    void aRefusedSaveTakesTheWindowBackToTheFiles()
    {
        FullDisk disk(16 << 20);
        const QString dir = disk.path(u"packs"_s);
        auto settings = std::make_shared<MemorySettingsStore>();
        const auto library = openInBackground(dir, settings);
        fill(*library, storedThemes);
        LibraryHistory history(*library);
        QVERIFY(library->createFolder(u"收藏"_s));
        QTRY_VERIFY(!library->saving());
        const ThemeList packs = library->packs();
        const QList<Folder> folders = library->folders();
        const Assignments assignments = library->assignments();

        disk.fill(QFileInfo(dir + u"/index.json"_s).size());
        QSignalSpy failed(library.get(), &PackLibrary::saveFailed);
        QSignalSpy packsChanged(library.get(), &PackLibrary::packsChanged);
        QVERIFY(library->add(theme(u"满了"_s))); // handed over: the disk has not answered yet
        Outcome heard;
        library->whenSaved([&heard](const Outcome& outcome) { heard = outcome; });
        QVERIFY(library->assign(library->packs().constFirst().id, folders.constLast().id));
        QCOMPARE(history.undoName(), u"移到「收藏」"_s);

        QTRY_COMPARE(failed.size(), 1);
        QTRY_VERIFY(!library->saving());
        QCOMPARE(failed.size(), 1);
        QCOMPARE(heard.failure, Outcome::Failure::NotSaved);
        QVERIFY2(library->message().startsWith(u"保存失败：无法写入 index.json"_s),
                 qPrintable(library->message()));
        QCOMPARE(failed.constFirst().constFirst().value<Outcome>().text, library->message());
        QCOMPARE(library->packs(), packs);
        QCOMPARE(library->folders(), folders);
        QCOMPARE(library->assignments(), assignments);
        QVERIFY(packsChanged.size() >= 2); // in, then out again
        QCOMPARE(history.undoName(), u"新建主题包「收藏」"_s);
        QVERIFY(!history.canRedo());

        disk.clear();
        verifyDiskMatches(dir, *library);
        QVERIFY(library->add(theme(u"有空间了"_s)));
        QTRY_VERIFY(!library->saving());
        QCOMPARE(library->message(), u"已保存「有空间了」"_s);
        QCOMPARE(library->packs().size(), storedThemes + 1);
        verifyDiskMatches(dir, *library);
    }
};

QTEST_GUILESS_MAIN(TestBackgroundSaving)
#include "test_background_saving.moc"
