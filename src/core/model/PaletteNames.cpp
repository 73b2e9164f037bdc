#include "PaletteNames.h"

#include <QHash>
#include <QReadWriteLock>

#include <deque>
#include <vector>

namespace {

struct Slot {
    QString name;
    quint64 holders = 0;
};

struct Table {
    QReadWriteLock lock;
    QHash<QString, quint32> numbers;
    std::deque<Slot> slots; // grows at the end only, so references to its names stay valid
    std::vector<quint32> free;
};

// Never destroyed: a palette in a static that outlives any other may still give its names back
// while the process exits.
Table& table()
{
    static Table* const instance = new Table;
    return *instance;
}

} // namespace

namespace PaletteNames {

namespace {

// With the table's lock held.
quint32 holdLocked(Table& t, const QString& name)
{
    if (const auto found = t.numbers.constFind(name); found != t.numbers.cend()) {
        ++t.slots[*found].holders;
        return *found;
    }
    quint32 number = 0;
    if (!t.free.empty()) {
        number = t.free.back();
        t.free.pop_back();
        t.slots[number] = Slot{name, 1};
    } else {
        number = quint32(t.slots.size());
        t.slots.push_back(Slot{name, 1});
    }
    t.numbers.insert(name, number);
    return number;
}

} // namespace

quint32 hold(const QString& name)
{
    Table& t = table();
    QWriteLocker writing(&t.lock);
    return holdLocked(t, name);
}

void hold(std::span<const QString* const> names, quint32* numbers)
{
    Table& t = table();
    QWriteLocker writing(&t.lock);
    for (const QString* name : names)
        *numbers++ = holdLocked(t, *name);
}

void release(std::span<const quint32> numbers)
{
    Table& t = table();
    QWriteLocker writing(&t.lock);
    for (quint32 number : numbers) {
        Slot& slot = t.slots[number];
        if (--slot.holders > 0)
            continue;
        t.numbers.remove(slot.name);
        slot.name = QString();
        t.free.push_back(number);
    }
    // Give back the table's own memory too once it is mostly empty: free slots at the end go,
    // and the index shrinks to what is held.
    if (!t.slots.empty() && t.slots.back().holders == 0) {
        while (!t.slots.empty() && t.slots.back().holders == 0)
            t.slots.pop_back();
        std::erase_if(t.free, [&t](quint32 number) { return number >= t.slots.size(); });
        t.free.shrink_to_fit();
        t.slots.shrink_to_fit();
    }
    if (t.numbers.capacity() > 2 * t.numbers.size() + 64)
        t.numbers.squeeze();
}

const QString& name(quint32 number)
{
    Table& t = table();
    QReadLocker reading(&t.lock);
    return t.slots.at(number).name;
}

qsizetype count()
{
    Table& t = table();
    QReadLocker reading(&t.lock);
    return t.numbers.size();
}

} // namespace PaletteNames
