// The pieces of the speed benchmark that need the library's own code; bench/run-speed-bench
// runs them as whole processes beside their references.
// Usage: library_speed make THEMES DIR         a library of THEMES themes in DIR, and one.themepack
//        library_speed start DIR                open the library (load and save back) and write it
//                                               whole once, as a change does, then exit
//        library_speed change DIR ROUNDS        one change vs. an atomic replace of the same bytes
#include "BenchTiming.h"
#include "SampleThemes.h"
#include "core/library/PackLibrary.h"
#include "core/model/RecordJson.h"
#include "core/model/ThemeBridgeCrypto.h"
#include "core/model/ThemePackCodec.h"
#include "core/platform/SettingsStore.h"
#include "core/platform/WholeFile.h"
#include "support/MemorySettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

using BenchTiming::key;
using BenchTiming::median;
using BenchTiming::millis;

std::unique_ptr<PackLibrary> open(const QString& dir)
{
    return std::make_unique<PackLibrary>(dir, std::make_shared<MemorySettingsStore>(), key);
}

int make(int themes, const QString& dir)
{
    SampleThemes generator(20261216);
    QList<ThemePack> packs = generator.make(themes);
    for (ThemePack& pack : packs)
        pack = ThemeBridgeCrypto::sign(pack, key);
    QDir().mkpath(dir);
    if (!WholeFile::write(dir + u"/index.json"_s, RecordJson::packsToJson(packs)) ||
        !WholeFile::write(dir + u"/../one.themepack"_s, ThemePackCodec::encode(generator.next())))
        qFatal("cannot write the library");
    // The first start writes folders.json and puts index.json in the library's own form.
    return open(dir)->packs().size() == themes ? 0 : 1;
}

// Start-up beside a process that loads, dumps and syncs: an unchanged file is not written back
// at start, so a change makes this side write and sync the whole file too.
int start(const QString& dir)
{
    const std::unique_ptr<PackLibrary> library = open(dir);
    if (library->packs().isEmpty())
        return 1;
    ThemePack first = library->packs().constFirst();
    first.version += 1;
    return library->update(first) ? 0 : 1;
}

int change(const QString& dir, int rounds)
{
    const std::unique_ptr<PackLibrary> library = open(dir);
    SampleThemes generator(7);
    QList<double> changed, replaced;
    const QString index = dir + u"/index.json"_s;
    for (int round = 0; round < rounds; ++round) {
        const ThemePack pack = generator.next();
        changed.append(millis([&] {
            if (!library->add(pack))
                qFatal("add failed");
        }));
        const QByteArray bytes = WholeFile::read(index, qint64(1) << 30).value();
        replaced.append(millis([&] {
            if (!WholeFile::write(index + u".copy"_s, bytes))
                qFatal("write failed");
        }));
    }
    std::printf("%.1f %.1f\n", median(changed), median(replaced));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    if (mode == u"make"_s && args.size() == 4)
        return make(args[2].toInt(), args[3]);
    if (mode == u"start"_s && args.size() == 3)
        return start(args[2]);
    if (mode == u"change"_s && args.size() == 4)
        return change(args[2], args[3].toInt());
    std::fprintf(stderr, "usage: library_speed make THEMES DIR | start DIR | change DIR ROUNDS\n");
    return 2;
}
