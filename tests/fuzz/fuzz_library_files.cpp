// "index.json" and "folders.json" at start-up: the input is split at the first NUL into the two.
#include "FuzzInput.h"
#include "core/library/LibraryStore.h"
#include "core/library/PackFile.h"
#include "core/model/RecordJson.h"
#include "core/platform/SettingsStore.h"
#include "support/MemorySettings.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes = fuzzBytes(data, size);
    const qsizetype split = bytes.indexOf('\0');
    write(dir.filePath(QStringLiteral("index.json")), split < 0 ? bytes : bytes.left(split));
    write(dir.filePath(QStringLiteral("folders.json")), split < 0 ? QByteArray() : bytes.mid(split + 1));
    MemorySettingsStore settings;
    LibraryStore store(dir.path(), settings);
    const LibraryStore::Loaded loaded = store.load();
    FUZZ_CHECK(!loaded.data.folders.isEmpty() || split >= 0);

    // Themes are checked at start and read later: whatever the check takes must read, to the
    // same members, and whatever it refuses the reader refuses too.
    const QByteArray index = split < 0 ? bytes : bytes.left(split);
    const std::optional<ThemeList> checked = PackFile::read(index);
    const std::optional<QList<ThemePack>> read = RecordJson::packsFromJson(index);
    FUZZ_CHECK(checked.has_value() == read.has_value());
    if (checked) {
        FUZZ_CHECK(checked->size() == read->size());
        for (qsizetype at = 0; at < checked->size(); ++at) {
            const StoredPack& stored = checked->stored(at);
            const ThemePack& pack = read->at(at);
            FUZZ_CHECK(stored.id() == pack.id && stored.name() == pack.name &&
                       stored.author() == pack.author && stored.description() == pack.packDescription &&
                       stored.version() == pack.version && stored.lightSize() == pack.light.size() &&
                       stored.darkSize() == pack.dark.size());
            FUZZ_CHECK(stored.idHash() == ThemeList::idHash(pack.id));
            FUZZ_CHECK(stored.pack() == pack);
            // A theme taken to be in the written form is kept as it stands at the start-up save.
            FUZZ_CHECK(!stored.isWrittenForm() || RecordJson::packToJson(pack) == stored.json());
        }
    }
    return 0;
}
