#pragma once

#include "StoredPack.h"
#include "ThemePack.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>

// Themes in order, each held once (a StoredPack, its JSON) and shared by every copy of the list.
// A library keeps copies of its list for each undo step and for the save under way, so a change
// to a list of 50,000 themes copies 50,000 pointers instead of 50,000 themes. Reads as a const
// QList<ThemePack>, each theme read from its JSON when first asked for; what is asked of every
// theme (ids, names, sizes) is better asked of stored(). Beside the themes it keeps a hash of
// each id, side by side, so that looking for ids through the whole list reads one small array.
class ThemeList {
public:
    using Held = std::shared_ptr<const StoredPack>;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = ThemePack;
        using difference_type = qsizetype;
        using pointer = const ThemePack*;
        using reference = const ThemePack&;

        const_iterator() = default;
        reference operator*() const { return (*m_at)->pack(); }
        pointer operator->() const { return &(*m_at)->pack(); }
        reference operator[](difference_type n) const { return m_at[n]->pack(); }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(m_at++); }
        const_iterator& operator--()
        {
            --m_at;
            return *this;
        }
        const_iterator operator--(int) { return const_iterator(m_at--); }
        const_iterator& operator+=(difference_type n)
        {
            m_at += n;
            return *this;
        }
        const_iterator& operator-=(difference_type n)
        {
            m_at -= n;
            return *this;
        }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b)
        {
            return a.m_at - b.m_at;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;
        friend auto operator<=>(const const_iterator&, const const_iterator&) = default;

    private:
        friend class ThemeList;
        explicit const_iterator(QList<Held>::const_iterator at)
            : m_at(at)
        {
        }
        QList<Held>::const_iterator m_at;
    };
    using value_type = ThemePack;
    using iterator = const_iterator;

    ThemeList() = default;
    ThemeList(const QList<ThemePack>& packs);
    ThemeList(QList<ThemePack>&& packs);
    ThemeList(std::initializer_list<ThemePack> packs);

    qsizetype size() const { return m_held.size(); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return m_held.isEmpty(); }
    const ThemePack& at(qsizetype place) const { return m_held.at(place)->pack(); }
    const StoredPack& stored(qsizetype place) const { return *m_held.at(place); }
    const Held& held(qsizetype place) const { return m_held.at(place); }
    QString idAt(qsizetype place) const { return m_held.at(place)->id(); }
    // The hash of the id at `place`, as idHash makes it.
    size_t idHashAt(qsizetype place) const { return m_idHashes.at(place); }
    static size_t idHash(QStringView id) { return StoredPack::idHash(id); }
    // The size of every theme's JSON together, kept as the list changes: a budget asked at each
    // change need not visit every theme.
    qint64 jsonBytes() const { return m_jsonBytes; }
    // Whether an id of the list has this hash: one walk of a small array.
    bool hasIdHash(size_t hash) const { return m_idHashes.contains(hash); }
    // The hashes of every id.
    QSet<size_t> idHashes() const { return {m_idHashes.cbegin(), m_idHashes.cend()}; }
    // The places whose ids are among `ids`, in order.
    QList<qsizetype> placesWithIds(const QSet<QString>& ids) const;
    // The places whose id's hash another place has too, in order: where an id may be held twice.
    QList<qsizetype> placesSharingIdHashes() const;
    const ThemePack& operator[](qsizetype place) const { return at(place); }
    const ThemePack& constFirst() const { return m_held.constFirst()->pack(); }
    const ThemePack& first() const { return constFirst(); }
    const ThemePack& constLast() const { return m_held.constLast()->pack(); }
    const ThemePack& last() const { return constLast(); }
    const_iterator begin() const { return const_iterator(m_held.cbegin()); }
    const_iterator end() const { return const_iterator(m_held.cend()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_iterator constBegin() const { return begin(); }
    const_iterator constEnd() const { return end(); }

    // Whether both are the same list, not merely equal ones: true of copies until one changes.
    bool isSharedWith(const ThemeList& other) const { return m_held.isSharedWith(other.m_held); }
    QList<ThemePack> toList() const;

    void reserve(qsizetype size);
    void append(ThemePack pack);
    void append(Held stored);
    // Another list's themes, shared with it.
    void append(const ThemeList& other);
    void appendShared(const ThemeList& from, qsizetype place);
    void prepend(ThemePack pack);
    void prepend(Held stored);
    void replace(qsizetype place, ThemePack pack);
    void replace(qsizetype place, Held stored);
    void removeAt(qsizetype place);
    void clear();

    // Themes whose JSON was written anew in this library's form: for each theme held before, by
    // where it is held, the same theme over its new JSON. The one before stays held here too,
    // so that no other theme can come to stand at its address while this is about.
    using Rewritten = QHash<const StoredPack*, std::pair<Held, Held>>;
    // Holds each such theme over its new JSON where the one before stands; the rest stay shared.
    void adopt(const Rewritten& rewritten);

    friend bool operator==(const ThemeList& a, const ThemeList& b);

private:
    QList<Held> m_held;
    QList<size_t> m_idHashes; // of m_held's ids, place for place
    qint64 m_jsonBytes = 0;
};

namespace RecordJson {
// The library file's form of the themes: a compact array in record member order.
QByteArray packsToJson(const ThemeList& packs);
} // namespace RecordJson
