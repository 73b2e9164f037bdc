// A bundle file, read as the library's bundle import reads it.
#include "FuzzInput.h"
#include "model/RecordJson.h"
#include "model/StrictJson.h"

#include <QJsonArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<QJsonDocument> document = parseStrictJson(fuzzBytes(data, size));
    if (!document || !document->isArray())
        return 0;
    if (const std::optional<QList<ThemePack>> packs = RecordJson::readPacks(document->array()))
        FUZZ_CHECK(RecordJson::readPacks(parseStrictJson(RecordJson::packsToJson(*packs))->array()) == packs);
    return 0;
}
