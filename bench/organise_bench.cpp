// Times organising many themes at once in a large library: a move of a large choice into a
// bundle and its undo, a delete of it and its undo, each one save, beside one start-up of the
// same library. The map of bundles is kept as the application keeps it, in its settings file.
// Usage: organise_bench [THEMES] [CHOSEN] [ROUNDS]
#include "BenchTiming.h"
#include "SampleThemes.h"
#include "core/library/LibraryHistory.h"
#include "core/library/PackLibrary.h"
#include "core/library/PackListModel.h"
#include "core/model/RecordJson.h"
#include "core/model/ThemeBridgeCrypto.h"
#include "core/platform/SettingsStore.h"
#include "support/Must.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

using BenchTiming::key;
using BenchTiming::median;
using BenchTiming::millis;

// Measures bulk changes to a library, each followed by its undo, so that the next measure starts
// from the full set of themes again. Every round clears the settings, writes a new index and opens
// the library on it, then attaches a history before the first change. The order within a round
// matters: each undo must directly follow the change it takes back, and the positions used for the
// delete were collected before the move. The results are checked as the round goes on, and a
// failed check ends the run before any medians are printed.
QString freshLibrary(const QTemporaryDir& root, const QByteArray& index, int round)
{
    const QString dir = root.filePath(u"lib-%1"_s.arg(round));
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    QFile file(dir + u"/index.json"_s);
    if (!file.open(QIODevice::WriteOnly) || file.write(index) != index.size())
        qFatal("cannot write the library");
    return dir;
}

// Callers pass the measured operation itself as the argument, so this has to stay a function: an
// assert would drop the operation along with the check in a release build.
void expect(bool holds, const char* what)
{
    if (!holds)
        qFatal("%s", what);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int themeCount = args.size() > 1 ? args[1].toInt() : 10000;
    const int chosenCount = args.size() > 2 ? args[2].toInt() : 5000;
    const int rounds = args.size() > 3 ? args[3].toInt() : 5;

    QTemporaryDir root;
    // Has to come before the first QSettings object. Where native settings are files, as on Linux,
    // it sends them to the temporary directory, so the clear in each round leaves the user's own
    // settings alone.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root.filePath(u"config"_s));
    // A QSettings built without arguments finds its file by these two names.
    QCoreApplication::setOrganizationName(u"LumoraBench"_s);
    QCoreApplication::setApplicationName(u"organise"_s);
    SampleThemes generator(20261217);
    QList<ThemePack> packs = generator.make(themeCount);
    for (ThemePack& pack : packs)
        pack = ThemeBridgeCrypto::sign(pack, key);
    const QByteArray index = RecordJson::packsToJson(packs);
    std::printf(
        "library: %d themes, index.json %.1f MiB; %d chosen (every other theme); %d rounds, medians\n",
        themeCount, double(index.size()) / (1 << 20), chosenCount, rounds);

    QList<double> startup, move, undoMove, remove, undoRemove, duplicates, listed;
    for (int round = 0; round < rounds; ++round) {
        // Removes the bundles of the round before, which would otherwise be there when the next
        // library opens.
        QSettings().clear();
        const QString dir = freshLibrary(root, index, round);
        std::unique_ptr<PackLibrary> library;
        startup.append(millis(
            [&] { library = std::make_unique<PackLibrary>(dir, std::make_shared<QSettingsStore>(), key); }));
        expect(library->packs().size() == themeCount, "start-up read the wrong count");
        // Made before the first change, and declared after the library so that it is destroyed
        // first.
        LibraryHistory history(*library);
        must(library->createFolder(u"夜读"_s));
        // The folder just created is taken to be the last in the list.
        const QString bundle = library->folders().last().id;
        QStringList ids;
        QList<qsizetype> places;
        // Takes positions 0, 2, 4 and so on, so at most half the themes, rounded up, can be
        // chosen. With 100 themes and 60 asked for, only 50 are collected and the count check on
        // the move ends the run.
        for (qsizetype at = 0; at < themeCount && ids.size() < chosenCount; at += 2) {
            ids.append(library->packs().at(at).id);
            // Positions hold only while the list keeps its order, so nothing that reorders it may
            // come between here and the delete.
            places.append(at);
        }

        move.append(
            millis([&] { expect(library->assignMany(ids, bundle).count == chosenCount, "move failed"); }));
        undoMove.append(millis([&] { expect(history.undo().ok(), "undo of the move failed"); }));
        // Checked outside the timed call, so that looking through the bundle is not added to the
        // undo.
        expect(library->packsInFolder(bundle).isEmpty(), "the undo left themes in the bundle");
        remove.append(
            millis([&] { expect(library->removePacks(places).count == chosenCount, "delete failed"); }));
        undoRemove.append(millis([&] { expect(history.undo().ok(), "undo of the delete failed"); }));
        expect(library->packs().size() == themeCount, "the undo did not bring the themes back");
        // The groups are dropped; only the time to find them is wanted.
        duplicates.append(millis([&] { library->duplicateGroups(); }));
        // What the window does after a move besides the save: the list of themes in no bundle
        // read again, its rows marked.
        // Of many themes, the list is read on a thread of its own; this times it to the end.
        PackListModel unassigned(*library, {}, &PackListModel::paletteCounts,
                                 [](const QString* inBundle) { return !inBundle; });
        // The move is made again, untimed and after the model was built, so that the refresh has
        // the chosen themes to leave out.
        must(library->assignMany(ids, bundle));
        listed.append(millis([&] {
            unassigned.refresh();
            // The refresh can return before the list is complete, so events are processed until
            // the search ends. Waiting for events lets the thread sleep instead of spinning.
            while (unassigned.searchRunning())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            // Asks for the badge of every row, so that the cost of marking them is included; the
            // values are not used.
            for (int row = 0; row < unassigned.rowCount(); ++row)
                unassigned.index(row, 0).data(PackListModel::BadgeRole);
        }));
        // With the defaults, 10000 themes less 5000 chosen leaves 5000 rows.
        expect(unassigned.rowCount() == themeCount - chosenCount, "the list holds the wrong themes");
    }

    std::printf("%-56s %10s\n", "measure", "ms");
    std::printf("%-56s %10.1f\n", "start-up: load and save back (fsync)", median(startup));
    std::printf("%-56s %10.1f\n", "move the chosen themes into a bundle (one save)", median(move));
    std::printf("%-56s %10.1f\n", "undo that move (one save)", median(undoMove));
    std::printf("%-56s %10.1f\n", "delete the chosen themes (one save)", median(remove));
    std::printf("%-56s %10.1f\n", "undo that delete (one save)", median(undoRemove));
    std::printf("%-56s %10.1f\n", "find the duplicates of the whole library", median(duplicates));
    std::printf("%-56s %10.1f\n", "after a move: the 未归类 list read again, rows marked", median(listed));
    // Each ratio sets a change and its undo, two saves, against one start-up: 40 ms and 60 ms
    // beside a start-up of 50 ms would print 2.00.
    std::printf("move + undo / start-up: %.2f; delete + undo / start-up: %.2f\n",
                (median(move) + median(undoMove)) / median(startup),
                (median(remove) + median(undoRemove)) / median(startup));
    return 0;
}
