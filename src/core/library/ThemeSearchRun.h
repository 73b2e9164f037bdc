#pragma once

#include "core/model/ThemeList.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// Looks for a query among some themes of a list (ThemeSearch): at once when they are few, on a
// thread of its own when they are many, so that a key typed into a search field of a large
// library never waits for it. A newer search stops the one before, and only the newest answers.
class ThemeSearchRun {
public:
    static constexpr qsizetype searchedAtOnce = 2000;
    // The themes of the list that match, by place, in the order given.
    using Found = std::function<void(ThemeList packs, QList<int> places)>;

    ThemeSearchRun();
    // Stops a search under way; it answers no more.
    ~ThemeSearchRun();
    ThemeSearchRun(const ThemeSearchRun&) = delete;
    ThemeSearchRun& operator=(const ThemeSearchRun&) = delete;

    // Calls `found` with the places among `places` (every place of `packs` when `all`) whose
    // themes match `query`, a blank one matching all: before returning when there are at most
    // `searchedAtOnce` of them, later on `receiver`'s thread otherwise,
    // `receiver` being the object that holds this run.
    void start(QObject* receiver, ThemeList packs, QList<int> places, bool all, const QString& query,
               Found found);
    bool running() const { return m_thread != nullptr; }
    // Stops a search under way; it answers no more.
    void stop();

    // The matching of `start`, on this thread: stops early, with nothing, once `cancelled` is.
    static QList<int> matching(const ThemeList& packs, const QList<int>& places, bool all,
                               const QString& query, const std::atomic<bool>* cancelled = nullptr);

private:
    struct Thread;
    quint64 m_searches = 0; // numbers each search, so that only the newest answers
    std::unique_ptr<Thread> m_thread;
};
