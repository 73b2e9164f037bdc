#include "ThemeDuplicates.h"

#include <QHash>

#include <algorithm>

namespace {

size_t contentHash(const ThemePack& pack)
{
    return qHashMulti(0, pack.name, pack.author, pack.packDescription, pack.version, pack.light, pack.dark,
                      pack.extraCSS);
}

} // namespace

namespace ThemeDuplicates {

bool sameContent(const ThemePack& a, const ThemePack& b)
{
    return a.name == b.name && a.author == b.author && a.packDescription == b.packDescription &&
           a.version == b.version && a.light == b.light && a.dark == b.dark && a.extraCSS == b.extraCSS;
}

QList<QList<qsizetype>> groups(const QList<ThemePack>& packs)
{
    // Places by hash; within one hash, a group for each content found.
    QHash<size_t, QList<qsizetype>> firstOfGroups;
    QHash<qsizetype, QList<qsizetype>> members; // by the group's first place
    for (qsizetype at = 0; at < packs.size(); ++at) {
        QList<qsizetype>& candidates = firstOfGroups[contentHash(packs.at(at))];
        const auto same = std::find_if(candidates.cbegin(), candidates.cend(), [&](qsizetype first) {
            return sameContent(packs.at(first), packs.at(at));
        });
        if (same == candidates.cend())
            candidates.append(at);
        else
            members[*same].append(at);
    }
    QList<qsizetype> firsts = members.keys();
    std::sort(firsts.begin(), firsts.end());
    QList<QList<qsizetype>> found;
    found.reserve(firsts.size());
    for (qsizetype first : std::as_const(firsts))
        found.append(QList<qsizetype>{first} + members.value(first));
    return found;
}

QList<qsizetype> extras(const QList<QList<qsizetype>>& groups)
{
    QList<qsizetype> places;
    for (const QList<qsizetype>& group : groups)
        places.append(group.first(group.size() - 1));
    std::sort(places.begin(), places.end());
    return places;
}

QList<qsizetype> addedTwice(const QList<ThemePack>& packs, qsizetype added)
{
    QList<qsizetype> places;
    for (const QList<qsizetype>& group : groups(packs)) {
        // Each added one that has an equal after it; the group's last is the one kept.
        for (qsizetype i = 0; i + 1 < group.size(); ++i) {
            if (group.at(i) < added)
                places.append(group.at(i));
        }
    }
    std::sort(places.begin(), places.end());
    return places;
}

QList<qsizetype> placesOf(const QList<ThemePack>& packs, const QList<ThemePack>& wanted)
{
    QMultiHash<QString, qsizetype> left; // wanted, by id
    for (qsizetype i = 0; i < wanted.size(); ++i)
        left.insert(wanted.at(i).id, i);
    QList<qsizetype> places;
    for (qsizetype at = 0; at < packs.size() && !left.isEmpty(); ++at) {
        for (auto it = left.find(packs.at(at).id); it != left.end() && it.key() == packs.at(at).id; ++it) {
            if (wanted.at(it.value()) == packs.at(at)) {
                places.append(at);
                left.erase(it);
                break;
            }
        }
    }
    return places;
}

} // namespace ThemeDuplicates
