// The cloud's version file.
#include "FuzzInput.h"
#include "cloud/CloudReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const std::optional<VersionInfo> info = readVersionFile(fuzzBytes(data, size)))
        FUZZ_CHECK(!info->announced.isEmpty());
    return 0;
}
