/*
 * Imports a batch of uploads in one library call and answers once the save has ended, reporting
 * which ids each upload brought; takeBack later removes themes by such ids. With the library gone,
 * both return early without it.
 */
#include "LibraryUploadSink.h"

#include "core/library/PackLibrary.h"

LibraryUploadSink::LibraryUploadSink(PackLibrary& library)
    : m_library(&library)
{
}

namespace {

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
    if (!m_library)
        return answer(QList<Imported>(requests.size()));
    QList<PackLibrary::Arrival> arrivals;
    arrivals.reserve(requests.size());
    for (const UploadRequest& request : requests)
        arrivals.append({request.packs, request.kind == UploadRequest::Kind::Theme});
    const QList<Outcome> done = m_library->importTogether(arrivals);
    QList<Imported> outcomes;
    outcomes.reserve(requests.size());
    for (const Outcome& imported : done)
        outcomes.append({uploadOutcome(imported), {}});
    // Each arrival's themes stand at the front, the last arrival's first.
    qsizetype at = 0;
    // Walking from the last arrival matches that order: if the first brought 2 packs and the
    // second 1, the second takes place 0 and the first takes 1 and 2. A failed arrival takes no
    // place.
    for (qsizetype i = outcomes.size() - 1; i >= 0; --i) {
        if (outcomes.at(i).outcome != UploadOutcome::Imported)
            continue;
        for (int k = 0; k < done.at(i).count && at < m_library->packs().size(); ++k)
            outcomes[i].ids.append(m_library->packs().idAt(at++));
    }
    // A peer hears "imported" only once its theme is on disk.
    m_library->whenSaved([outcomes, answer = std::move(answer)](const Outcome& saved) mutable {
        // One failed save turns every imported upload of the batch into NotSaved and drops its
        // ids; those that failed earlier keep their own outcome.
        for (Imported& imported : outcomes) {
            if (imported.outcome == UploadOutcome::Imported && !saved) {
                imported.outcome = UploadOutcome::NotSaved;
                imported.ids.clear();
            }
        }
        answer(outcomes);
    });
}

Outcome LibraryUploadSink::takeBack(const QStringList& ids, const QString& step)
{
    if (!m_library)
        return Outcome::done();
    // Ids become places only now, since places shift whenever packs are added at the front.
    const QList<qsizetype> places = m_library->packs().placesWithIds({ids.cbegin(), ids.cend()});
    return m_library->removePacks(places, step);
}
