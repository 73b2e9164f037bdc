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
    const PackLibrary::ImportOutcome imported = request.kind == UploadRequest::Kind::Theme
                                                    ? m_library->importTheme(request.packs.constFirst())
                                                    : m_library->importPacks(request.packs);
    if (imported.failure.isEmpty())
        return UploadOutcome::Imported;
    return imported.notSaved ? UploadOutcome::NotSaved : UploadOutcome::Invalid;
}
