// The quick check at start and the full read of a theme, on the same bytes: they must take the
// same texts, and find the same members; bringing it into this library's form writes what the
// writer writes of what was read. The same of a lone string, skipped and read.
#include "FuzzInput.h"
#include "core/json/JsonReader.h"
#include "core/model/RecordJson.h"
#include "core/model/StoredPack.h"
#include "core/model/ThemeList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);

    const std::optional<ThemePack> read = RecordJson::packFromJson(bytes);
    const std::shared_ptr<const StoredPack> checked = StoredPack::read(bytes, bytes);
    FUZZ_CHECK(bool(read) == bool(checked));
    QByteArray rewritten;
    FUZZ_CHECK(RecordJson::packInWrittenForm(bytes, rewritten) == bool(read));
    FUZZ_CHECK(!read || rewritten == RecordJson::packToJson(*read));
    if (read) {
        FUZZ_CHECK(checked->id() == read->id && checked->name() == read->name &&
                   checked->author() == read->author && checked->description() == read->packDescription &&
                   checked->version() == read->version && checked->lightSize() == read->light.size() &&
                   checked->darkSize() == read->dark.size());
        FUZZ_CHECK(checked->idHash() == ThemeList::idHash(read->id));
        FUZZ_CHECK(checked->pack() == *read);
        FUZZ_CHECK(!checked->isWrittenForm() || RecordJson::packToJson(*read) == checked->json());
    }

    JsonReader skipping(bytes);
    JsonReader reading(bytes);
    QString text;
    const bool skipped = skipping.skipString() && skipping.finish();
    const bool wasRead = reading.readString(text) && reading.finish();
    FUZZ_CHECK(skipped == wasRead);
    FUZZ_CHECK(!wasRead || skipping.mayBeWrittenForm() == reading.mayBeWrittenForm());
    return 0;
}
