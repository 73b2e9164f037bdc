/*
 * Builds and reads palettes packed into one byte block: a table of name numbers and value ends,
 * then the values' text back to back. The factories first bring entries into strict name order,
 * then hold the names in PaletteNames, and numbered writes the block. Lookups search the table by
 * name and cut the value out of the text. Changes unpack the entries and build another block, so
 * copies that share the old one are not touched. Name numbers belong to the running process, so a
 * block means nothing outside it.
 */
#include "Palette.h"

#include "PaletteNames.h"

#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <numeric>
#include <string_view>
#include <type_traits>
#include <vector>

// Owns one hold on each number in the list. Copies of a palette share it through m_names, so the
// names are released once, when the last copy goes.
struct Palette::NameHold {
    std::vector<quint32> numbers;
    explicit NameHold(std::vector<quint32> held)
        : numbers(std::move(held))
    {
    }
    ~NameHold() { PaletteNames::release(numbers); }
};

namespace {

// Relaxed order is enough here: the counter orders no other memory, and only its total is read.
std::atomic<quint64> blocks{0};

} // namespace

quint64 Palette::blocksMade()
{
    return blocks.load(std::memory_order_relaxed);
}

Palette::Palette(std::initializer_list<Entry> entries)
    : Palette(fromEntries(QList<Entry>(entries)))
{
}

Palette Palette::fromEntries(QList<Entry> entries)
{
    // Strictly less, so the check below also finds equal neighbours, and a repeated name takes the
    // sorting path.
    const auto before = [](const Entry& a, const Entry& b) { return a.first < b.first; };
    // A palette read back from the library comes in order, one entry per name: nothing to do.
    const bool inOrder =
        std::adjacent_find(entries.cbegin(), entries.cend(),
                           [&](const Entry& a, const Entry& b) { return !before(a, b); }) == entries.cend();
    QList<Entry> kept;
    if (inOrder) {
        kept = std::move(entries);
    } else {
        // Stability keeps entries of one name in the order they came, so overwriting the last kept
        // one leaves the latest: --a: 1, --b: 2, --a: 3 becomes --a: 3, --b: 2.
        std::stable_sort(entries.begin(), entries.end(), before);
        kept.reserve(entries.size());
        for (Entry& entry : entries) {
            if (!kept.isEmpty() && kept.last().first == entry.first)
                kept.last() = std::move(entry);
            else
                kept.append(std::move(entry));
        }
    }
    if (kept.isEmpty())
        return {};

    // These point into `kept`, which must not change until the names are held.
    std::vector<const QString*> names;
    names.reserve(size_t(kept.size()));
    for (const Entry& entry : kept)
        names.push_back(&entry.first);
    std::vector<quint32> numbers(names.size());
    PaletteNames::hold(names, numbers.data());
    // One character above U+00FF in any value puts the text of the whole palette in UTF-16.
    const bool wideText = std::any_of(kept.cbegin(), kept.cend(), [](const Entry& entry) {
        return std::any_of(entry.second.cbegin(), entry.second.cend(),
                           [](QChar c) { return c.unicode() > 0xFF; });
    });
    // The return type is spelled out so that the lambda gives a reference and not a copy of the
    // string for each call.
    return numbered(std::move(numbers), wideText,
                    [&](qsizetype i) -> const QString& { return kept[i].second; });
}

namespace {

std::string_view bytesOf(QLatin1StringView text)
{
    return std::string_view(text.data(), size_t(text.size()));
}

// Latin-1 orders byte by byte as QString orders it, so the views are sorted as they stand.
bool plainBefore(const Palette::PlainEntry& a, const Palette::PlainEntry& b)
{
    return bytesOf(a.first) < bytesOf(b.first);
}

bool plainInOrder(std::span<const Palette::PlainEntry> entries)
{
    return std::adjacent_find(entries.begin(), entries.end(),
                              [](const Palette::PlainEntry& a, const Palette::PlainEntry& b) {
                                  return !plainBefore(a, b);
                              }) == entries.end();
}

} // namespace

std::vector<Palette::PlainEntry> Palette::inOrder(std::span<const PlainEntry> entries)
{
    if (plainInOrder(entries))
        return {entries.begin(), entries.end()};
    // Another tool's order, or a name twice: the later of two entries wins, as in fromEntries.
    // Places break ties, so this sorts as a stable sort does, without its buffer.
    std::vector<quint32> places(entries.size());
    std::iota(places.begin(), places.end(), 0);
    std::sort(places.begin(), places.end(), [&](quint32 a, quint32 b) {
        const std::string_view first = bytesOf(entries[a].first);
        const std::string_view second = bytesOf(entries[b].first);
        return first < second || (first == second && a < b);
    });
    std::vector<PlainEntry> kept;
    kept.reserve(places.size());
    for (const quint32 place : places) {
        const PlainEntry& entry = entries[place];
        if (!kept.empty() && bytesOf(kept.back().first) == bytesOf(entry.first))
            kept.back() = entry;
        else
            kept.push_back(entry);
    }
    return kept;
}

Palette Palette::fromPlainEntries(std::span<const PlainEntry> entries)
{
    // The sorted vector is a temporary that lives until the inner call returns. That call finds
    // strict order, so this recurses only once.
    if (!plainInOrder(entries))
        return fromPlainEntries(inOrder(entries));
    if (entries.empty())
        return {};
    std::vector<QLatin1StringView> names;
    names.reserve(entries.size());
    for (const PlainEntry& entry : entries)
        names.push_back(entry.first);
    std::vector<quint32> numbers(names.size());
    PaletteNames::hold(std::span<const QLatin1StringView>(names), numbers.data());
    return numbered(std::move(numbers), false, [&](qsizetype i) { return entries[size_t(i)].second; });
}

// Expects at least one number, since the largest is read below, and numbers already held, whose
// release passes to the new palette. `valueAt` is called twice for each index, first to measure
// and then to copy, and must give the same value both times.
template <typename ValueAt>
Palette Palette::numbered(std::vector<quint32> numbers, bool wideText, ValueAt valueAt)
{
    blocks.fetch_add(1, std::memory_order_relaxed);
    Palette palette;
    palette.m_size = quint32(numbers.size());
    qsizetype textLength = 0;
    for (qsizetype i = 0; i < qsizetype(numbers.size()); ++i)
        textLength += valueAt(i).size();
    palette.m_wideText = wideText;
    // Numbers and ends share one width, so a single name number above 65535 widens both. Ends
    // count characters, not bytes, whatever the text's encoding.
    palette.m_wide = textLength > 0xFFFF || *std::max_element(numbers.cbegin(), numbers.cend()) > 0xFFFF;

    // For the values "red" and "#fff" in the narrow form the table takes 2 * 4 = 8 bytes and the
    // text 7, which makes a block of 15 bytes with the ends 3 and 7.
    const qsizetype textAt = palette.m_size * palette.entryBytes();
    palette.m_block = QByteArray(textAt + textLength * (palette.m_wideText ? 2 : 1), Qt::Uninitialized);
    char* block = palette.m_block.data();
    const qsizetype half = palette.entryBytes() / 2;
    const auto put = [&](char* at, quint32 number) {
        if (palette.m_wide)
            qToUnaligned(number, at);
        else
            qToUnaligned(quint16(number), at);
    };
    qsizetype end = 0;
    char* text = block + textAt;
    for (qsizetype i = 0; i < qsizetype(numbers.size()); ++i) {
        const auto& value = valueAt(i);
        end += value.size();
        put(block + i * palette.entryBytes(), numbers[size_t(i)]);
        put(block + i * palette.entryBytes() + half, quint32(end));
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, QLatin1StringView>) {
            std::memcpy(text, value.data(), size_t(value.size()));
            text += value.size();
        } else if (palette.m_wideText) {
            std::memcpy(text, value.utf16(), size_t(value.size()) * 2);
            text += value.size() * 2;
        } else {
            for (QChar c : value)
                *text++ = char(c.unicode());
        }
    }
    // The numbers are moved away only now, after the loop has written them to the table.
    palette.m_names = std::make_shared<const NameHold>(std::move(numbers));
    return palette;
}

// `offset` is in bytes from the start of the block, and m_wide must be the width the block was
// written with.
quint32 Palette::numberAt(qsizetype offset) const
{
    const char* at = m_block.constData() + offset;
    return m_wide ? qFromUnaligned<quint32>(at) : qFromUnaligned<quint16>(at);
}

const QString& Palette::nameAt(qsizetype index) const
{
    return PaletteNames::name(numberAt(index * entryBytes()));
}

QAnyStringView Palette::viewAt(qsizetype index) const
{
    const qsizetype half = entryBytes() / 2;
    // A value starts where the one before it ends, and that end is the field just before this
    // entry. In the example of "red" and "#fff", entry 1 reads its start 3 at byte 2 and its end 7
    // at byte 6.
    const qsizetype start = index == 0 ? 0 : numberAt(index * entryBytes() - half);
    const qsizetype end = numberAt(index * entryBytes() + half);
    const char* text = m_block.constData() + m_size * entryBytes();
    if (!m_wideText)
        return QLatin1StringView(text + start, end - start);
    // The text starts at a multiple of four bytes into the block, so its units are aligned.
    return QStringView(reinterpret_cast<const char16_t*>(text) + start, end - start);
}

QString Palette::valueAt(qsizetype index) const
{
    return viewAt(index).toString();
}

const QString& Palette::const_iterator::key() const
{
    return m_palette->nameAt(m_index);
}

QString Palette::const_iterator::value() const
{
    return m_palette->valueAt(m_index);
}

QAnyStringView Palette::const_iterator::valueView() const
{
    return m_palette->viewAt(m_index);
}

// Binary search for the first name not less than the one sought, which relies on the table being
// in QString order. `low` can end at m_size, so it is checked before the name there is read.
Palette::const_iterator Palette::constFind(const QString& name) const
{
    qsizetype low = 0;
    qsizetype high = m_size;
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (nameAt(middle) < name)
            low = middle + 1;
        else
            high = middle;
    }
    return low < m_size && nameAt(low) == name ? const_iterator(this, low) : cend();
}

QString Palette::value(const QString& name, const QString& fallback) const
{
    const const_iterator found = constFind(name);
    return found == cend() ? fallback : found.value();
}

QStringList Palette::keys() const
{
    QStringList names;
    names.reserve(m_size);
    for (qsizetype i = 0; i < m_size; ++i)
        names.append(nameAt(i));
    return names;
}

QList<Palette::Entry> Palette::entries() const
{
    QList<Entry> all;
    all.reserve(m_size);
    for (qsizetype i = 0; i < m_size; ++i)
        all.append({nameAt(i), valueAt(i)});
    return all;
}

// The new entry goes last so that fromEntries lets it replace one of the same name. The old block
// keeps its names held until the assignment, so names in both keep their numbers. An iterator
// keeps only an index, which may mean another entry afterwards.
void Palette::insert(const QString& name, const QString& value)
{
    QList<Entry> all = entries();
    all.append({name, value});
    *this = fromEntries(std::move(all));
}

QString Palette::take(const QString& name)
{
    const const_iterator found = constFind(name);
    if (found == cend())
        return {};
    // Copied out before the assignment below replaces the block that `found` reads from. Removing
    // an entry leaves the rest in order, so fromEntries does not sort.
    QString value = found.value();
    QList<Entry> all = entries();
    all.removeAt(found.m_index);
    *this = fromEntries(std::move(all));
    return value;
}
