#include "LibraryUploadSink.h"

#include "library/PackLibrary.h"

LibraryUploadSink::LibraryUploadSink(PackLibrary& library)
    : m_library(&library)
{
}

UploadOutcome LibraryUploadSink::importUpload(const UploadRequest& request)
{
    if (!m_library || request.packs.isEmpty())
        return UploadOutcome::Invalid;
    const Outcome imported = request.kind == UploadRequest::Kind::Theme
                                 ? m_library->importTheme(request.packs.constFirst())
                                 : m_library->importPacks(request.packs);
    if (imported)
        return UploadOutcome::Imported;
    return imported.failure == Outcome::Failure::NotSaved ? UploadOutcome::NotSaved : UploadOutcome::Invalid;
}
