// The JSON body of an upload.
#include "FuzzInput.h"
#include "lan/UploadRequest.h"
#include "model/ThemePackCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const UploadRequest request = UploadRequest::parse(fuzzBytes(data, size));
    FUZZ_CHECK(!request.name.isNull());
    if (request.kind == UploadRequest::Kind::Theme)
        FUZZ_CHECK(ThemePackCodec::decode(request.bytes).has_value());
    return 0;
}
