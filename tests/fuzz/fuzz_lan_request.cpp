// The first chunk of a LAN request.
#include "FuzzInput.h"
#include "core/lan/LANRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray chunk = fuzzBytes(data, size);
    const LANRequest::Decision decision = LANRequest::read(chunk);
    FUZZ_CHECK(decision.body.size() <= chunk.size());
    FUZZ_CHECK(decision.missing >= 0 && decision.missing <= LANRequest::declaredLengthLimit);
    // ReadBody with nothing missing would wait for bytes that are not due, so the two must agree.
    FUZZ_CHECK(decision.action != LANRequest::Action::ReadBody || decision.missing > 0);
    FUZZ_CHECK(decision.action != LANRequest::Action::Close || chunk.isEmpty());
    // The built reply is dropped; this only runs the builder over a body taken from the input.
    LANRequest::reply(decision.body, "text/plain");
    return 0;
}
