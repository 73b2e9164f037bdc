/*
 * Keeps three things in step: the shared themes, the hash of each one's id at the same place, and
 * the total size of their JSON. Each change to the list has to update all three, since searches by
 * id trust the hashes and size budgets trust the total. Changes that take a ThemePack first wrap
 * it in a StoredPack and then go through the overload that takes a Held.
 */
#include "ThemeList.h"

#include "RecordJson.h"
#include "core/json/JsonWriter.h"

#include <QSet>

#include <algorithm>
#include <string_view>
#include <vector>

ThemeList::ThemeList(const QList<ThemePack>& packs)
{
    reserve(packs.size());
    for (const ThemePack& pack : packs)
        append(pack);
}

ThemeList::ThemeList(QList<ThemePack>&& packs)
{
    reserve(packs.size());
    for (ThemePack& pack : packs)
        append(std::move(pack));
    // The themes left behind have been moved from, so the caller gets an empty list instead of
    // hollow ones.
    packs.clear();
}

ThemeList::ThemeList(std::initializer_list<ThemePack> packs)
{
    reserve(qsizetype(packs.size()));
    for (const ThemePack& pack : packs)
        append(pack);
}

// Two different ids may share a hash, so a matching hash only makes a place a candidate and the id
// itself decides. An id held at two places gives both.
QList<qsizetype> ThemeList::placesWithIds(const QSet<QString>& ids) const
{
    QSet<size_t> wanted;
    wanted.reserve(ids.size());
    for (const QString& id : ids)
        wanted.insert(idHash(id));
    QList<qsizetype> found;
    for (qsizetype place = 0; place < m_idHashes.size(); ++place) {
        // Only a hash that matches reads the theme.
        if (wanted.contains(m_idHashes.at(place)) && ids.contains(m_held.at(place)->id()))
            found.append(place);
    }
    return found;
}

// Sorting a copy brings equal hashes side by side: hashes 7, 3, 7 sort to 3, 7, 7, so 7 is shared
// and places 0 and 2 are returned. The places are candidates only, as different ids can collide;
// the caller has to compare the ids.
QList<qsizetype> ThemeList::placesSharingIdHashes() const
{
    std::vector<size_t> sorted(m_idHashes.cbegin(), m_idHashes.cend());
    std::sort(sorted.begin(), sorted.end());
    QSet<size_t> shared;
    for (size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i] == sorted[i - 1])
            shared.insert(sorted[i]);
    }
    QList<qsizetype> places;
    if (shared.isEmpty())
        return places;
    for (qsizetype place = 0; place < m_idHashes.size(); ++place) {
        if (shared.contains(m_idHashes.at(place)))
            places.append(place);
    }
    return places;
}

// Reads every theme through the iterator, and each StoredPack keeps what it read, so this is
// costly in memory for a large library.
QList<ThemePack> ThemeList::toList() const
{
    return {begin(), end()};
}

void ThemeList::reserve(qsizetype size)
{
    m_held.reserve(size);
    m_idHashes.reserve(size);
}

void ThemeList::append(ThemePack pack)
{
    append(std::make_shared<const StoredPack>(std::move(pack)));
}

void ThemeList::append(Held stored)
{
    // The size and the hash are taken before the move below, which leaves `stored` null.
    m_jsonBytes += stored->json().size();
    m_idHashes.append(stored->idHash());
    m_held.append(std::move(stored));
}

void ThemeList::append(const ThemeList& other)
{
    m_held.append(other.m_held);
    m_idHashes.append(other.m_idHashes);
    m_jsonBytes += other.m_jsonBytes;
}

void ThemeList::appendShared(const ThemeList& from, qsizetype place)
{
    m_held.append(from.m_held.at(place));
    m_idHashes.append(from.m_idHashes.at(place));
    m_jsonBytes += from.m_held.at(place)->json().size();
}

void ThemeList::prepend(ThemePack pack)
{
    prepend(std::make_shared<const StoredPack>(std::move(pack)));
}

void ThemeList::prepend(Held stored)
{
    m_jsonBytes += stored->json().size();
    m_idHashes.prepend(stored->idHash());
    m_held.prepend(std::move(stored));
}

void ThemeList::replace(qsizetype place, ThemePack pack)
{
    replace(place, std::make_shared<const StoredPack>(std::move(pack)));
}

void ThemeList::replace(qsizetype place, Held stored)
{
    // Needs the old theme still in its place. The difference may be negative: 900 bytes over 1,000
    // take 100 off the total.
    m_jsonBytes += stored->json().size() - m_held.at(place)->json().size();
    m_idHashes.replace(place, stored->idHash());
    m_held.replace(place, std::move(stored));
}

// Finds themes by address, not by id, so a theme replaced since the rewriting began is not found
// and keeps its newer content. Other copies of the list go on holding the themes they had.
void ThemeList::adopt(const Rewritten& rewritten)
{
    if (rewritten.isEmpty())
        return;
    for (qsizetype place = 0; place < m_held.size(); ++place) {
        const auto found = rewritten.constFind(m_held.at(place).get());
        if (found != rewritten.cend()) {
            m_jsonBytes += found->second->json().size() - m_held.at(place)->json().size();
            m_held.replace(place, found->second); // the same id: its hash stays
        }
    }
}

void ThemeList::removeAt(qsizetype place)
{
    // Must come before the removal, after which `place` is another theme's or past the end.
    m_jsonBytes -= m_held.at(place)->json().size();
    m_held.removeAt(place);
    m_idHashes.removeAt(place);
}

void ThemeList::clear()
{
    m_held.clear();
    m_idHashes.clear();
    m_jsonBytes = 0;
}

bool operator==(const ThemeList& a, const ThemeList& b)
{
    // The sizes are compared first because std::equal is given no end for the second list. Within
    // a pair the tests go from cheap to dear: the same object, the same bytes, and only then both
    // themes read from their JSON.
    return a.size() == b.size() && std::equal(a.m_held.cbegin(), a.m_held.cend(), b.m_held.cbegin(),
                                              [](const ThemeList::Held& x, const ThemeList::Held& y) {
                                                  // The same JSON reads as the same theme; other JSON may
                                                  // still do.
                                                  return x == y || x->json() == y->json() ||
                                                         x->pack() == y->pack();
                                              });
}

namespace RecordJson {

QByteArray packsToJson(const ThemeList& packs)
{
    JsonWriter writer(JsonWriter::Style::Compact);
    writer.beginArray();
    // Writes from the themes themselves, not their stored JSON, so each is read and stays read.
    for (const ThemePack& pack : packs)
        writePack(writer, pack);
    writer.endArray();
    return writer.finish();
}

} // namespace RecordJson
