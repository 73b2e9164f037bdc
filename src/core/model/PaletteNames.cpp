#include "PaletteNames.h"

#include <QHash>
#include <QMutex>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

struct Slot {
    QString name;
    quint64 holders = 0;
    bool inLatin = false; // also in Table::latin
};

// Looks up std::string keys by std::string_view, without making a string.
struct LatinHash {
    using is_transparent = void;
    size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>{}(bytes); }
};

// Slots live in chunks that never move once made, so a name is read without the lock: its slot
// was written, under the lock, before the number reached the reader, and is not written again
// while anything holds it.
constexpr quint32 chunkBits = 12;
constexpr quint32 chunkSize = 1u << chunkBits;
constexpr quint32 chunkCount = 1u << 16; // room for 268 million names

struct Table {
    QMutex lock; // for holding and releasing
    QHash<QString, quint32> numbers;
    // The same numbers by the Latin-1 bytes of names held through them.
    std::unordered_map<std::string, quint32, LatinHash, std::equal_to<>> latin;
    std::array<std::atomic<Slot*>, chunkCount> chunks{};
    quint32 made = 0; // slots made so far
    std::vector<quint32> free;

    Slot& slot(quint32 number)
    {
        return chunks[number >> chunkBits].load(std::memory_order_acquire)[number % chunkSize];
    }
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
        ++t.slot(*found).holders;
        return *found;
    }
    quint32 number = 0;
    if (!t.free.empty()) {
        number = t.free.back();
        t.free.pop_back();
    } else {
        number = t.made++;
        if (number % chunkSize == 0) {
            if (number / chunkSize >= chunkCount)
                qFatal("more palette variable names than PaletteNames has room for");
            t.chunks[number >> chunkBits].store(new Slot[chunkSize], std::memory_order_release);
        }
    }
    t.slot(number) = Slot{name, 1, false};
    t.numbers.insert(name, number);
    return number;
}

} // namespace

quint32 hold(const QString& name)
{
    Table& t = table();
    const QMutexLocker locked(&t.lock);
    return holdLocked(t, name);
}

void hold(std::span<const QString* const> names, quint32* numbers)
{
    Table& t = table();
    const QMutexLocker locked(&t.lock);
    for (const QString* name : names)
        *numbers++ = holdLocked(t, *name);
}

void hold(std::span<const QLatin1StringView> names, quint32* numbers)
{
    Table& t = table();
    const QMutexLocker locked(&t.lock);
    for (QLatin1StringView name : names) {
        const std::string_view bytes(name.data(), size_t(name.size()));
        if (const auto found = t.latin.find(bytes); found != t.latin.end()) {
            ++t.slot(found->second).holders;
            *numbers++ = found->second;
            continue;
        }
        const quint32 number = holdLocked(t, QString(name));
        t.slot(number).inLatin = true;
        t.latin.emplace(std::string(bytes), number);
        *numbers++ = number;
    }
}

void release(std::span<const quint32> numbers)
{
    Table& t = table();
    const QMutexLocker locked(&t.lock);
    for (quint32 number : numbers) {
        Slot& slot = t.slot(number);
        if (--slot.holders > 0)
            continue;
        t.numbers.remove(slot.name);
        if (slot.inLatin)
            t.latin.erase(slot.name.toLatin1().toStdString());
        slot = Slot();
        t.free.push_back(number);
    }
    // The index shrinks to what is held; the slots stay for the next names.
    if (t.numbers.capacity() > 2 * t.numbers.size() + 64)
        t.numbers.squeeze();
}

const QString& name(quint32 number)
{
    return table().slot(number).name;
}

qsizetype count()
{
    Table& t = table();
    const QMutexLocker locked(&t.lock);
    return t.numbers.size();
}

} // namespace PaletteNames
