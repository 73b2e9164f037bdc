// Times the library on a large collection, with Python's json module on the same file as the
// yardstick. Usage: library_bench [THEMES] [BUNDLE] [ROUNDS]
#include "BenchTiming.h"
#include "SampleThemes.h"
#include "core/library/PackLibrary.h"
#include "core/model/RecordJson.h"
#include "core/model/ThemeBridgeCrypto.h"
#include "core/model/ThemePackCodec.h"
#include "core/platform/SettingsStore.h"
#include "support/MemorySettings.h"
#include "support/Must.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

using BenchTiming::key;
using BenchTiming::median;
using BenchTiming::millis;

// Prepares a signed index, a bundle and one further theme once, then measures them in rounds and
// prints the medians. Each round opens a fresh library and adds the single theme to it, then opens
// a second fresh one for the bundle import, so that import does not start from a library that
// already holds the added theme. Python's load and dump run last in the round, as a child process.
// A failed write, a wrong theme count or a failing child ends the whole run, so no figures are
// printed from a broken round.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // A short write, or the -1 of a failed one, differs from the content's size and ends the run.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A library directory holding `index` as its index.json, ready for a start.
QString freshLibrary(const QTemporaryDir& root, const QByteArray& index, int round)
{
    // The same round number gives the same path, so a second call in one round replaces the first
    // library; the old directory is removed to leave none of its files behind.
    const QString dir = root.filePath(u"lib-%1"_s.arg(round));
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    writeFile(dir + u"/index.json"_s, index);
    return dir;
}

// Returns milliseconds measured inside the script, so starting the interpreter and importing its
// modules are left out. The script writes to the path with .py added and leaves the index itself
// unchanged.
double pythonRoundTrip(const QString& indexPath, bool fsync)
{
    const QString script = uR"(
import json, os, sys, time
path, fsync = sys.argv[1], sys.argv[2] == "1"
t = time.perf_counter()
with open(path, encoding="utf-8") as f:
    data = json.load(f)
with open(path + ".py", "w", encoding="utf-8") as f:
    json.dump(data, f, ensure_ascii=False, separators=(",", ":"))
    if fsync:
        f.flush(); os.fsync(f.fileno())
print((time.perf_counter() - t) * 1000)
)"_s;
    QProcess python;
    // With -c, Python puts "-c" in sys.argv[0], so the path arrives as argv[1] and the fsync flag
    // as argv[2].
    python.start(u"python3"_s, {u"-c"_s, script, indexPath, fsync ? u"1"_s : u"0"_s});
    // The wait is at most two minutes; it also returns false when python3 cannot be started.
    if (!python.waitForFinished(120000) || python.exitCode() != 0)
        qFatal("python3 failed: %s", python.readAllStandardError().constData());
    return python.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int themeCount = args.size() > 1 ? args[1].toInt() : 10000;
    const int bundleCount = args.size() > 2 ? args[2].toInt() : 1000;
    const int rounds = args.size() > 3 ? args[3].toInt() : 5;

    QTemporaryDir root;
    SampleThemes generator(20261216);
    // The library, the bundle and the single theme are drawn in turn from one generator, so
    // changing themeCount also changes which draws the other two get.
    QList<ThemePack> packs = generator.make(themeCount);
    for (ThemePack& pack : packs)
        pack = ThemeBridgeCrypto::sign(pack, key);
    const QByteArray index = RecordJson::packsToJson(packs);
    QByteArray bundle = "[";
    // The size is 1 while only the bracket is there, so the first theme gets no comma: "[", then
    // "[a", then "[a,b".
    for (const ThemePack& pack : generator.make(bundleCount))
        bundle += (bundle.size() > 1 ? "," : "") + ThemePackCodec::encode(pack);
    bundle += "]";
    const QByteArray single = ThemePackCodec::encode(generator.next());

    std::printf(
        "library: %d themes, index.json %.1f MiB; bundle file: %d themes, %.1f MiB; %d rounds, medians\n",
        themeCount, double(index.size()) / (1 << 20), bundleCount, double(bundle.size()) / (1 << 20), rounds);

    QList<double> startup, add, imported, python, pythonSync;
    for (int round = 0; round < rounds; ++round) {
        const QString dir = freshLibrary(root, index, round);
        auto settings = std::make_shared<MemorySettingsStore>();
        std::unique_ptr<PackLibrary> library;
        // The pointer is declared outside the lambda, so the library outlives the timing and its
        // destruction is not measured.
        startup.append(millis([&] { library = std::make_unique<PackLibrary>(dir, settings, key); }));
        // Without this check, a start that dropped themes would pass for a fast one.
        if (library->packs().size() != themeCount)
            qFatal("start-up read %lld themes", qlonglong(library->packs().size()));
        add.append(millis([&] { must(library->importPack(single)); }));
        // The library is let go before freshLibrary deletes and rebuilds the directory it was
        // opened on.
        library.reset();

        const QString bundleDir = freshLibrary(root, index, round);
        // Opened outside the timed call, so the figure covers the import alone.
        library = std::make_unique<PackLibrary>(bundleDir, settings, key);
        imported.append(millis([&] {
            // One theme fewer than the bundle holds is enough to end the run.
            if (library->importBundle(bundle).count != bundleCount)
                qFatal("bundle import failed");
        }));

        python.append(pythonRoundTrip(dir + u"/index.json"_s, false));
        pythonSync.append(pythonRoundTrip(dir + u"/index.json"_s, true));
    }

    std::printf("%-52s %10s\n", "measure", "ms");
    std::printf("%-52s %10.1f\n", "start-up: load and save back (fsync)", median(startup));
    std::printf("%-52s %10.1f\n", "add one theme (importPack, saves all)", median(add));
    std::printf("%-52s %10.1f\n", "importBundle of the bundle file", median(imported));
    std::printf("%-52s %10.1f\n", "python3 json load + dump, same index.json", median(python));
    std::printf("%-52s %10.1f\n", "python3 json load + dump + fsync", median(pythonSync));
    // Start-up is set against the Python run that also syncs, since both then pay for reaching the
    // disk.
    std::printf("start-up / python (with fsync): %.2f; importBundle / start-up: %.2f\n",
                median(startup) / median(pythonSync), median(imported) / median(startup));
    return 0;
}
