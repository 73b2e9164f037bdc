#include "PaletteNames.h"

#include <QHash>
#include <QReadWriteLock>

#include <deque>

namespace {

struct Table {
    QReadWriteLock lock;
    QHash<QString, quint32> numbers;
    std::deque<QString> names; // grows at the end only, so references to its names stay valid
};

Table& table()
{
    static Table instance;
    return instance;
}

} // namespace

namespace PaletteNames {

quint32 number(const QString& name)
{
    Table& t = table();
    {
        QReadLocker reading(&t.lock);
        if (const auto found = t.numbers.constFind(name); found != t.numbers.cend())
            return *found;
    }
    QWriteLocker writing(&t.lock);
    if (const auto found = t.numbers.constFind(name); found != t.numbers.cend())
        return *found; // another thread added it meanwhile
    const auto added = quint32(t.names.size());
    t.names.push_back(name);
    t.numbers.insert(name, added);
    return added;
}

const QString& name(quint32 number)
{
    Table& t = table();
    QReadLocker reading(&t.lock);
    return t.names.at(number);
}

} // namespace PaletteNames
