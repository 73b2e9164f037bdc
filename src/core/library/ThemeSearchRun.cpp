#include "ThemeSearchRun.h"

#include "ThemeSearch.h"

#include "core/base/ThreadHandover.h"

#include <atomic>
#include <thread>

struct ThemeSearchRun::Thread {
    std::atomic<bool> cancelled = false;
    std::thread thread;
    ~Thread()
    {
        cancelled = true;
        thread.join();
    }
};

ThemeSearchRun::ThemeSearchRun() = default;

ThemeSearchRun::~ThemeSearchRun() = default;

QList<int> ThemeSearchRun::matching(const ThemeList& packs, const QList<int>& places, bool all,
                                    const QString& query, const std::atomic<bool>* cancelled)
{
    const qsizetype count = all ? packs.size() : places.size();
    const bool searching = !ThemeSearch::isBlank(query);
    QList<int> found;
    for (qsizetype at = 0; at < count; ++at) {
        if (cancelled && at % 256 == 0 && cancelled->load(std::memory_order_relaxed))
            return {};
        const int place = all ? int(at) : places.at(at);
        if (!searching || ThemeSearch::matches(packs.stored(place), query))
            found.append(place);
    }
    return found;
}

void ThemeSearchRun::stop()
{
    m_thread.reset();
    ++m_searches;
}

void ThemeSearchRun::start(QObject* receiver, ThemeList packs, QList<int> places, bool all,
                           const QString& query, Found found)
{
    stop(); // what it would find is of no use now
    const quint64 number = m_searches;
    if (ThemeSearch::isBlank(query) || (all ? packs.size() : places.size()) <= searchedAtOnce) {
        QList<int> matches = matching(packs, places, all, query);
        return found(std::move(packs), std::move(matches));
    }
    m_thread = std::make_unique<Thread>();
    m_thread->thread = std::thread([this, receiver, run = m_thread.get(), number, packs = std::move(packs),
                                    places = std::move(places), all, query, found = std::move(found)] {
        QList<int> matches = matching(packs, places, all, query, &run->cancelled);
        if (run->cancelled)
            return;
        ThreadHandover::post(receiver, [this, number, packs, matches = std::move(matches), found]() mutable {
            if (number != m_searches)
                return; // a newer search replaced it
            m_thread.reset();
            found(std::move(packs), std::move(matches));
        });
    });
}
