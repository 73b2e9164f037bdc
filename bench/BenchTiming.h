#pragma once

#include "core/model/BridgeKey.h"

#include <QElapsedTimer>
#include <QList>

#include <algorithm>

// What the benchmarks share: their key, and how they time and summarise work.
namespace BenchTiming {

inline const BridgeKey key = *BridgeKey::fromText(QStringLiteral("Lumora-Bench-Key-0123456789a"));

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Work> double millis(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace BenchTiming
