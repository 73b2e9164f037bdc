// The cloud's version file.
#include "FuzzInput.h"
#include "core/cloud/CloudReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A version is announced as given, even empty; "-" only stands for one that is not a string.
    if (const std::optional<VersionInfo> info = readVersionFile(fuzzBytes(data, size))) {
        for (const ReleaseNote& note : info->notes)
            FUZZ_CHECK(!note.version.isNull());
    }
    return 0;
}
