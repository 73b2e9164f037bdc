// Works on a library without pause until it is killed: imports, edits, bundles. After each
// operation has been saved it prints "saved N THEMES", so that a test can tell what the files
// should hold when the process dies. Usage: library_writer DIR
#include "core/library/PackLibrary.h"
#include "core/model/ThemePackCodec.h"
#include "core/platform/SettingsStore.h"
#include "support/MemorySettings.h"
#include "support/Must.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    PackLibrary library(QString::fromLocal8Bit(argv[1]), std::make_shared<MemorySettingsStore>(),
                        *BridgeKey::fromText(QStringLiteral("Lumora-Test-Key-0123456789ab")));
    std::printf("start %lld\n", static_cast<long long>(library.packs().size()));
    std::fflush(stdout);
    for (long long step = 1;; ++step) {
        ThemePack pack;
        pack.name = QStringLiteral("主题 %1").arg(step);
        pack.light = {
            {QStringLiteral("--bg"), QStringLiteral("#%1").arg(step % 0xFFFFFF, 6, 16, QLatin1Char('0'))}};
        pack.extraCSS = QStringLiteral(".card{padding:%1px}").arg(step % 40).repeated(int(step % 50));
        switch (step % 4) {
        case 0: { // an edit: the number of themes stays
            ThemePack edited = library.packs().first();
            edited.name += QStringLiteral("′");
            must(library.update(edited));
            break;
        }
        case 1:
            must(library.importPack(ThemePackCodec::encode(pack)));
            break;
        case 2:
            must(library.add(pack));
            must(library.createFolder(QStringLiteral("包 %1").arg(step)));
            break;
        case 3:
            must(library.assign(library.packs().first().id, library.folders().last().id));
            if (library.folders().size() > 5)
                must(library.deleteFolder(library.folders().first().id));
            break;
        }
        std::printf("saved %lld %lld\n", step, static_cast<long long>(library.packs().size()));
        std::fflush(stdout);
    }
}
