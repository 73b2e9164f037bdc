#pragma once

#include "core/base/ThreadRun.h"
#include "core/model/ThemeList.h"

#include <QObject>
#include <QString>

#include <functional>

// Looks for a query among some themes of a list (ThemeSearch): at once when they are few, on a
// thread of its own when they are many, so that a key typed into a search field of a large
// library never waits for it. A newer search stops the one before, and only the newest answers.
class ThemeSearchRun {
public:
    static constexpr qsizetype searchedAtOnce = 2000;
    // The themes of the list that match, by place, in the order given.
    using Found = std::function<void(ThemeList packs, QList<int> places)>;

    // Calls `found` with the places among `places` (every place of `packs` when `all`) whose
    // themes match `query`, a blank one matching all: before returning when there are at most
    // `searchedAtOnce` of them, later on `receiver`'s thread otherwise,
    // `receiver` being the object that holds this run.
    void start(QObject* receiver, ThemeList packs, QList<int> places, bool all, const QString& query,
               Found found);
    bool running() const { return m_run.running(); }
    // Stops a search under way; it answers no more.
    void stop() { m_run.stop(); }

    // The matching of `start`, on this thread: stops early, with nothing, once `cancelled` is.
    static QList<int> matching(const ThemeList& packs, const QList<int>& places, bool all,
                               const QString& query, const std::atomic<bool>* cancelled = nullptr);

private:
    ThreadRun<QList<int>> m_run;
};
