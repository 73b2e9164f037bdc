// The first chunk of a LAN request.
#include "FuzzInput.h"
#include "core/lan/LanRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray chunk = fuzzBytes(data, size);
    const LanRequest::Decision decision = LanRequest::read(chunk);
    FUZZ_CHECK(decision.body.size() <= chunk.size());
    FUZZ_CHECK(decision.missing >= 0 && decision.missing <= LanRequest::declaredLengthLimit);
    FUZZ_CHECK(decision.action != LanRequest::Action::ReadBody || decision.missing > 0);
    FUZZ_CHECK(decision.action != LanRequest::Action::Close || chunk.isEmpty());
    LanRequest::reply(decision.body, "text/plain");
    return 0;
}
