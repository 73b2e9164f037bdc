#include "ThemeIds.h"

ThemeIds::ThemeIds(ThemeList library, const QSet<QString>& incoming, IdSource source)
    : m_library(std::move(library))
    , m_source(std::move(source))
{
    for (qsizetype place : m_library.placesWithIds(incoming))
        m_taken.insert(m_library.idAt(place));
}

QSet<QString> ThemeIds::idsOf(const ThemeList& packs)
{
    QSet<QString> ids;
    ids.reserve(packs.size());
    for (qsizetype at = 0; at < packs.size(); ++at)
        ids.insert(packs.idAt(at));
    return ids;
}

QSet<QString> ThemeIds::idsOf(const QList<ThemePack>& packs)
{
    QSet<QString> ids;
    ids.reserve(packs.size());
    for (const ThemePack& pack : packs)
        ids.insert(pack.id);
    return ids;
}

QString ThemeIds::take(const QString& id)
{
    QString kept = id;
    if (kept.isEmpty() || m_taken.contains(kept)) {
        // An id whose hash the library has by chance costs only another draw.
        do
            kept = m_source();
        while (kept.isEmpty() || m_taken.contains(kept) || libraryHasHash(ThemeList::idHash(kept)));
    }
    m_taken.insert(kept);
    return kept;
}

bool ThemeIds::libraryHasHash(size_t hash)
{
    // A few are looked for along the list's hashes, which is quicker than making a set of
    // a large library's; many, in a set made once.
    constexpr int lookedForAlong = 8;
    if (!m_libraryHashes && ++m_lookedFor > lookedForAlong)
        m_libraryHashes = m_library.idHashes();
    return m_libraryHashes ? m_libraryHashes->contains(hash) : m_library.hasIdHash(hash);
}
