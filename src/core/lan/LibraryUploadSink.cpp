/*
 * Passes a batch of uploads to the library as one import and answers with their outcomes once the
 * library reports its save. The import result is translated first, then corrected by the save
 * result.
 */
#include "LibraryUploadSink.h"

#include "core/library/PackLibrary.h"

LibraryUploadSink::LibraryUploadSink(PackLibrary& library)
    : m_library(&library)
{
}

namespace {

// Invalid also covers each failure that has no case of its own here.
UploadOutcome uploadOutcome(const Outcome& imported)
{
    if (imported)
        return UploadOutcome::Imported;
    if (imported.failure == Outcome::Failure::NotSaved)
        return UploadOutcome::NotSaved;
    if (imported.failure == Outcome::Failure::Full)
        return UploadOutcome::LibraryFull;
    return UploadOutcome::Invalid;
}

} // namespace

void LibraryUploadSink::importUploads(const QList<UploadRequest>& requests, Answer answer)
{
    // The library may be gone by now; the answer is still given, at once, with one Invalid per
    // request.
    if (!m_library)
        return answer(QList<UploadOutcome>(requests.size(), UploadOutcome::Invalid));
    QList<PackLibrary::Arrival> arrivals;
    arrivals.reserve(requests.size());
    for (const UploadRequest& request : requests)
        arrivals.append({request.packs, request.kind == UploadRequest::Kind::Theme});
    QList<UploadOutcome> outcomes;
    outcomes.reserve(requests.size());
    for (const Outcome& imported : m_library->importTogether(arrivals))
        outcomes.append(uploadOutcome(imported));
    // A peer hears "imported" only once its theme is on disk.
    m_library->whenSaved([outcomes, answer = std::move(answer)](const Outcome& saved) mutable {
        // A failed save changes successes alone: Imported, Invalid becomes NotSaved, Invalid, so
        // an earlier refusal keeps its own reason.
        for (UploadOutcome& outcome : outcomes) {
            if (outcome == UploadOutcome::Imported && !saved)
                outcome = UploadOutcome::NotSaved;
        }
        answer(outcomes);
    });
}
