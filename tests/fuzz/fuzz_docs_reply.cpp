// The cloud's documents reply.
#include "FuzzInput.h"
#include "core/cloud/CloudReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    decodeDocs(fuzzBytes(data, size));
    return 0;
}
