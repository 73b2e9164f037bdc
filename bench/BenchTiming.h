#pragma once

#include "core/model/BridgeKey.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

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

// The longest the event loop of this thread was held while this lives, in ms: the longest gap
// between ticks of a timer that wants to run every millisecond.
class HoldWatch {
public:
    HoldWatch()
    {
        m_clock.start();
        m_tick.setInterval(1);
        QObject::connect(&m_tick, &QTimer::timeout, [this] { note(); });
        m_tick.start();
    }
    qint64 longest()
    {
        note();
        return m_longest;
    }

private:
    void note()
    {
        m_longest = std::max(m_longest, m_clock.elapsed() - m_last);
        m_last = m_clock.elapsed();
    }

    QElapsedTimer m_clock;
    QTimer m_tick;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

} // namespace BenchTiming
