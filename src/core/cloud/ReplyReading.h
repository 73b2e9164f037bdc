#pragma once

#include "core/base/ThreadHandover.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <functional>

// Reads cloud replies away from the window's thread, since one of megabytes takes a while, and
// hands each result to its owner's thread in the order the replies arrived: one that arrived
// before a reply already handed over is dropped. Nothing comes back once the owner is gone.
template <typename Result> class ReplyReading {
public:
    using Read = Result (*)(const QByteArray& bytes);

    ReplyReading(QObject* owner, Read read)
        : m_owner(owner)
        , m_read(read)
    {
    }

    // `apply` runs on the owner's thread, with the owner alive.
    void arrived(const QByteArray& bytes, std::function<void(Result)> apply)
    {
        const quint64 arrival = ++m_arrivals;
        QThreadPool::globalInstance()->start([owner = QPointer<QObject>(m_owner), reading = this,
                                              read = m_read, bytes, arrival,
                                              apply = std::move(apply)]() mutable {
            Result result = read(bytes);
            // To the application, which outlives every owner; the owner is looked at there.
            QCoreApplication* application = QCoreApplication::instance();
            if (!application)
                return; // the program is ending
            ThreadHandover::post(application, [owner, reading, arrival, apply = std::move(apply),
                                               result = std::move(result)]() mutable {
                if (!owner || arrival < reading->m_applied)
                    return;
                reading->m_applied = arrival;
                apply(std::move(result));
            });
        });
    }

private:
    QObject* m_owner;
    Read m_read;
    quint64 m_arrivals = 0;
    quint64 m_applied = 0;
};
