// A bundle file, read as the library's bundle import reads it.
#include "FuzzInput.h"
#include "core/model/RecordJson.h"
#include "core/model/ThemeList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const std::optional<QList<ThemePack>> packs = RecordJson::packsFromJson(fuzzBytes(data, size)))
        FUZZ_CHECK(RecordJson::packsFromJson(RecordJson::packsToJson(*packs)) == packs);
    return 0;
}
