/*
 * Walks the theme list once, asking a FolderIndex about each place, and fills the parallel lists
 * of places and bundle ids along with the count per bundle.
 */
#include "BundlePlaces.h"

#include "FolderIndex.h"

BundlePlaces BundlePlaces::of(const ThemeList& packs, const Assignments& assignments,
                              const std::atomic<bool>* cancelled)
{
    BundlePlaces found;
    if (assignments.isEmpty())
        return found;
    FolderIndex index;
    for (qsizetype place = 0; place < packs.size(); ++place) {
        // Read at places 0, 1024, 2048 and so on, so a walk can pass up to 1023 more themes after
        // the flag is set.
        if (cancelled && place % 1024 == 0 && cancelled->load(std::memory_order_relaxed))
            return {};
        std::optional<QString> bundle = index.folderAt(packs, assignments, place);
        if (!bundle)
            continue;
        ++found.counts[*bundle];
        found.places.append(int(place));
        // Moved last, because the count above still needs the id as its key.
        found.bundles.append(std::move(*bundle));
    }
    return found;
}
