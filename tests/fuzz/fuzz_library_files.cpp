// "index.json" and "folders.json" at start-up: the input is split at the first NUL into the two.
#include "FuzzInput.h"
#include "core/library/LibraryStore.h"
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
    // Kept for the whole run. Both files are written again for each input, and WriteOnly truncates
    // them, so nothing of the last input remains.
    static QTemporaryDir dir;
    const QByteArray bytes = fuzzBytes(data, size);
    const qsizetype split = bytes.indexOf('\0');
    write(dir.filePath(QStringLiteral("index.json")), split < 0 ? bytes : bytes.left(split));
    write(dir.filePath(QStringLiteral("folders.json")), split < 0 ? QByteArray() : bytes.mid(split + 1));
    MemorySettingsStore settings;
    LibraryStore store(dir.path(), settings);
    const LibraryStore::Loaded loaded = store.load();
    // Without a NUL, "folders.json" is empty, and loading must still give at least one folder.
    // Only an input with a NUL may end with none.
    FUZZ_CHECK(!loaded.data.folders.isEmpty() || split >= 0);
    return 0;
}
