#include "ThemeDuplicates.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Of what a stored theme tells without being read: whole palettes and extra CSS would be read
// for every theme on each scan, while names alone already part almost every theme from the
// others. Themes with one hash are compared in full. The standard library's string hash is
// several times quicker than qHash here, which counts over the whole library.
size_t contentHash(const StoredPack& pack)
{
    const auto text = [](const QString& s) {
        return std::hash<std::u16string_view>{}(
            std::u16string_view(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size())));
    };
    size_t hash = text(pack.name());
    for (const size_t part : {text(pack.author()), size_t(pack.version()), size_t(pack.lightSize()),
                              size_t(pack.darkSize()), size_t(pack.description().size())})
        hash = hash * 1000003 ^ part;
    return hash;
}

} // namespace

namespace ThemeDuplicates {

bool sameContent(const ThemePack& a, const ThemePack& b)
{
    return a.name == b.name && a.author == b.author && a.packDescription == b.packDescription &&
           a.version == b.version && a.light == b.light && a.dark == b.dark && a.extraCSS == b.extraCSS;
}

QList<QList<qsizetype>> groups(const ThemeList& packs)
{
    // Places sorted by hash, then by place: themes of one hash sit together, each group found
    // in list order. No allocation per theme, since this runs over the whole library.
    std::vector<std::pair<size_t, qsizetype>> byHash;
    byHash.reserve(size_t(packs.size()));
    for (qsizetype at = 0; at < packs.size(); ++at)
        byHash.emplace_back(contentHash(packs.stored(at)), at);
    std::sort(byHash.begin(), byHash.end());
    QList<QList<qsizetype>> found;
    std::vector<bool> taken(size_t(packs.size()), false);
    for (auto run = byHash.cbegin(); run != byHash.cend();) {
        const auto end =
            std::find_if(run, byHash.cend(), [&](const auto& entry) { return entry.first != run->first; });
        for (auto first = run; first != end; ++first) {
            if (taken[size_t(first->second)])
                continue;
            QList<qsizetype> group{first->second};
            // Read again, not kept: a library of many copies would otherwise hold each one read.
            std::optional<ThemePack> content;
            for (auto other = std::next(first); other != end; ++other) {
                if (taken[size_t(other->second)])
                    continue;
                if (!content)
                    content = packs.stored(first->second).readAgain();
                const std::optional<ThemePack> again = packs.stored(other->second).readAgain();
                if (content && again && sameContent(*content, *again)) {
                    taken[size_t(other->second)] = true;
                    group.append(other->second);
                }
            }
            if (group.size() > 1)
                found.append(group);
        }
        run = end;
    }
    std::sort(found.begin(), found.end(), [](const QList<qsizetype>& a, const QList<qsizetype>& b) {
        return a.constFirst() < b.constFirst();
    });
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

QList<qsizetype> addedTwice(const ThemeList& packs, qsizetype added)
{
    return addedTwice(groups(packs), added);
}

QList<qsizetype> addedTwice(const QList<QList<qsizetype>>& groups, qsizetype added)
{
    QList<qsizetype> places;
    for (const QList<qsizetype>& group : groups) {
        // Each added one that has an equal after it; the group's last is the one kept.
        for (qsizetype i = 0; i + 1 < group.size(); ++i) {
            if (group.at(i) < added)
                places.append(group.at(i));
        }
    }
    std::sort(places.begin(), places.end());
    return places;
}

QList<qsizetype> placesOf(const ThemeList& packs, const ThemeList& wanted)
{
    QMultiHash<QString, qsizetype> left; // wanted, by id
    QSet<QString> ids;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        left.insert(wanted.idAt(i), i);
        ids.insert(wanted.idAt(i));
    }
    QList<qsizetype> places;
    for (const qsizetype at : packs.placesWithIds(ids)) {
        const QString id = packs.idAt(at);
        for (auto it = left.find(id); it != left.end() && it.key() == id; ++it) {
            // The very theme held, as it nearly always is, or one equal to it.
            if (&wanted.stored(it.value()) == &packs.stored(at) || wanted.at(it.value()) == packs.at(at)) {
                places.append(at);
                left.erase(it);
                break;
            }
        }
    }
    return places;
}

} // namespace ThemeDuplicates
