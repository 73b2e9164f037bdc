#include "ThemeIds.h"

ThemeIds::ThemeIds(ThemeList library, const ThemeList& incoming, IdSource source)
    : m_library(std::move(library))
    , m_source(std::move(source))
{
    QSet<QString> wanted;
    wanted.reserve(incoming.size());
    for (qsizetype at = 0; at < incoming.size(); ++at)
        wanted.insert(incoming.idAt(at));
    for (qsizetype place : m_library.placesWithIds(wanted))
        m_taken.insert(m_library.idAt(place));
}

QString ThemeIds::take(const QString& id)
{
    QString kept = id;
    if (kept.isEmpty() || m_taken.contains(kept)) {
        if (!m_libraryHashes)
            m_libraryHashes = m_library.idHashes();
        // An id whose hash the library has by chance costs only another draw.
        do
            kept = m_source();
        while (kept.isEmpty() || m_taken.contains(kept) ||
               m_libraryHashes->contains(ThemeList::idHash(kept)));
    }
    m_taken.insert(kept);
    return kept;
}
