#include "LibraryUploadSink.h"

#include "core/library/PackLibrary.h"

LibraryUploadSink::LibraryUploadSink(PackLibrary& library)
    : m_library(&library)
{
}

QList<UploadOutcome> LibraryUploadSink::importUploads(const QList<UploadRequest>& requests)
{
    if (!m_library)
        return QList<UploadOutcome>(requests.size(), UploadOutcome::Invalid);
    QList<PackLibrary::Arrival> arrivals;
    arrivals.reserve(requests.size());
    for (const UploadRequest& request : requests)
        arrivals.append({request.packs, request.kind == UploadRequest::Kind::Theme});
    QList<UploadOutcome> outcomes;
    outcomes.reserve(requests.size());
    for (const Outcome& imported : m_library->importTogether(arrivals)) {
        if (imported)
            outcomes.append(UploadOutcome::Imported);
        else if (imported.failure == Outcome::Failure::NotSaved)
            outcomes.append(UploadOutcome::NotSaved);
        else if (imported.failure == Outcome::Failure::Full)
            outcomes.append(UploadOutcome::LibraryFull);
        else
            outcomes.append(UploadOutcome::Invalid);
    }
    return outcomes;
}
