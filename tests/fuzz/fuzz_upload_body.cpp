// The JSON body of an upload.
#include "FuzzInput.h"
#include "core/lan/UploadRequest.h"
#include "core/model/ThemePackCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const UploadRequest request = UploadRequest::parse(fuzzBytes(data, size));
    // The name may be empty but not null.
    FUZZ_CHECK(!request.name.isNull() && request.name.size() <= 255);
    // A theme upload carries exactly one pack, which must encode to something the decoder accepts;
    // a bundle carries from one to maxThemes.
    if (request.kind == UploadRequest::Kind::Theme)
        FUZZ_CHECK(request.packs.size() == 1 &&
                   ThemePackCodec::decode(ThemePackCodec::encode(request.packs[0])));
    if (request.kind == UploadRequest::Kind::Bundle)
        FUZZ_CHECK(!request.packs.isEmpty() && request.packs.size() <= UploadRequest::maxThemes);
    return 0;
}
