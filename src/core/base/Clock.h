#pragma once

#include <QDateTime>

#include <functional>

// Passed in wherever time is read, so that tests can fix it.
using Clock = std::function<QDateTime()>;

inline QDateTime systemNow()
{
    return QDateTime::currentDateTimeUtc();
}
