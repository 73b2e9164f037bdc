#pragma once

#include "LibraryData.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>

// Which themes of a list are in a bundle, and in which, as the map says: found in one walk of
// the list, which at a large library's size is work for a thread of its own.
struct BundlePlaces {
    QList<int> places;          // in order
    QStringList bundles;        // side by side with `places`: the id of each one's bundle
    QHash<QString, int> counts; // by bundle id, of the themes the list holds

    // Stops early, with nothing, once `cancelled` is set.
    static BundlePlaces of(const ThemeList& packs, const Assignments& assignments,
                           const std::atomic<bool>* cancelled = nullptr);
};
