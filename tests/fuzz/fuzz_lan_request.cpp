// What arrived of a LAN request, and the same read as a chunked body.
#include "FuzzInput.h"
#include "core/lan/LANRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray chunk = fuzzBytes(data, size);
    const LANRequest::Decision decision = LANRequest::read(chunk);
    FUZZ_CHECK(decision.body.size() <= chunk.size());
    FUZZ_CHECK(decision.missing >= 0 && decision.missing <= LANRequest::declaredLengthLimit);
    FUZZ_CHECK(decision.action != LANRequest::Action::ReadBody || decision.missing > 0);
    FUZZ_CHECK(decision.action != LANRequest::Action::Close || chunk.isEmpty());
    LANRequest::reply(decision.body, "text/plain");
    if (decision.action == LANRequest::Action::ReadHead)
        FUZZ_CHECK(LANRequest::whenCut(chunk).action != LANRequest::Action::ReadHead);

    // A chunked body decodes the same however the network cuts it.
    LANRequest::ChunkedBody whole;
    LANRequest::ChunkedBody cut;
    const auto state = whole.take(chunk);
    const qsizetype at = chunk.size() / 3;
    cut.take(QByteArrayView(chunk).first(at));
    FUZZ_CHECK(cut.take(QByteArrayView(chunk).sliced(at)) == state);
    FUZZ_CHECK(state != LANRequest::ChunkedBody::State::Complete || cut.body() == whole.body());
    FUZZ_CHECK(whole.body().size() <= LANRequest::declaredLengthLimit);
    return 0;
}
