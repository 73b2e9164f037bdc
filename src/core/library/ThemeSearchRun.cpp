/*
 * Picks the matching places of a list, either on the calling thread or through `m_run`. Both ways
 * use `matching`, so they find the same places in the same order.
 */
#include "ThemeSearchRun.h"

#include "ThemeSearch.h"

QList<int> ThemeSearchRun::matching(const ThemeList& packs, const QList<int>& places, bool all,
                                    const QString& query, const std::atomic<bool>* cancelled)
{
    const qsizetype count = all ? packs.size() : places.size();
    const bool searching = !ThemeSearch::isBlank(query);
    QList<int> found;
    for (qsizetype at = 0; at < count; ++at) {
        // Looked at once every 256 themes, to keep the check cheap. The empty result looks just
        // like a search without matches.
        if (cancelled && at % 256 == 0 && cancelled->load(std::memory_order_relaxed))
            return {};
        const int place = all ? int(at) : places.at(at);
        if (!searching || ThemeSearch::matches(packs.stored(place), query))
            found.append(place);
    }
    return found;
}

void ThemeSearchRun::start(QObject* receiver, ThemeList packs, QList<int> places, bool all,
                           const QString& query, Found found)
{
    if (ThemeSearch::isBlank(query) || (all ? packs.size() : places.size()) <= searchedAtOnce) {
        // Otherwise an older search could still answer after this one and replace its result.
        stop(); // what it would find is of no use now
        QList<int> matches = matching(packs, places, all, query);
        return found(std::move(packs), std::move(matches));
    }
    // Both functions hold the list itself, so the places found still fit it if the library changes
    // meanwhile.
    m_run.start(
        receiver,
        [packs, places = std::move(places), all, query](const std::atomic<bool>& cancelled) {
            return matching(packs, places, all, query, &cancelled);
        },
        [packs, found = std::move(found)](QList<int> matches) { found(packs, std::move(matches)); });
}
