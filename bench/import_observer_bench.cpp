// Times one import of many themes into a large library, with and without a screen that rescans
// the whole library for duplicates each time the library announces a change, as a list that
// marks "重复" does. An import is announced once, so the two should cost about the same.
// Where it could flatter: the observer here does only the scan, not the redraw a screen adds;
// the library saves on its writer thread, waited for in both.
// Usage: import_observer_bench [THEMES] [IMPORTED] [ROUNDS]
#include "BenchTiming.h"
#include "SampleThemes.h"
#include "core/library/PackLibrary.h"
#include "core/library/ThemeDuplicates.h"
#include "core/model/RecordJson.h"
#include "support/LibraryImports.h"
#include "support/MemorySettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

using BenchTiming::key;
using BenchTiming::median;
using BenchTiming::millis;

double importOnce(const QTemporaryDir& root, const QByteArray& index, const QList<ThemePack>& incoming,
                  int round, bool observed, int& announcements)
{
    const QString dir = root.filePath(u"lib-%1-%2"_s.arg(round).arg(observed));
    QDir().mkpath(dir);
    QFile file(dir + u"/index.json"_s);
    if (!file.open(QIODevice::WriteOnly) || file.write(index) != index.size())
        qFatal("cannot write the library");
    file.close();
    PackLibrary library(dir, std::make_shared<MemorySettingsStore>(), key);
    announcements = 0;
    QObject::connect(&library, &PackLibrary::packsChanged, &library, [&library, &announcements, observed] {
        ++announcements;
        if (observed)
            (void)ThemeDuplicates::groups(library.packs());
    });
    return millis([&] {
        if (!importPacks(library, incoming))
            qFatal("the import was refused");
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int themes = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int imported = argc > 2 ? std::atoi(argv[2]) : 500;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
    SampleThemes generator(47);
    const QByteArray index = RecordJson::packsToJson(generator.make(themes));
    const QList<ThemePack> incoming = generator.make(imported);
    QTemporaryDir root;
    QList<double> plain;
    QList<double> observed;
    int announced = 0;
    for (int round = 0; round < rounds; ++round) {
        plain.append(importOnce(root, index, incoming, round, false, announced));
        observed.append(importOnce(root, index, incoming, round, true, announced));
    }
    std::printf("import of %d themes into %d: %.1f ms alone, %.1f ms with a duplicate-scanning observer "
                "(%d announcement%s), ratio %.2f (goal 2)\n",
                imported, themes, median(plain), median(observed), announced, announced == 1 ? "" : "s",
                median(observed) / median(plain));
    return 0;
}
