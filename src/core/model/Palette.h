#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <vector>

// A palette maps a CSS custom-property name, leading "--" included, to its value text, ordered
// by name as QString orders them. A large library holds hundreds of thousands of entries, so a
// palette keeps all of its own in one block instead of one allocation per entry: for each entry
// the number of its name (PaletteNames, held for as long as the block lives) and where its value ends, then
// the values' text, in Latin-1 when every value fits it and in UTF-16 otherwise, so any QString comes back as
// it went in, lone surrogates included. Copies share the block; a change writes a new one, so a palette of
// many entries is best made at once with fromEntries.
class Palette {
public:
    using Entry = std::pair<QString, QString>;

    Palette() = default;
    Palette(std::initializer_list<Entry> entries);
    // A later entry with the same name wins, as when inserting them one after another.
    static Palette fromEntries(QList<Entry> entries);
    // The same from names of printable ASCII and values in Latin-1, as a reader finds them in
    // its text (JsonReader::readPlain), without a string for each: the palette that fromEntries
    // makes of the same entries.
    using PlainEntry = std::pair<QLatin1StringView, QLatin1StringView>;
    static Palette fromPlainEntries(std::span<const PlainEntry> entries);
    // The entries a palette made of these holds, in its order: each name once, with its last value.
    static std::vector<PlainEntry> inOrder(std::span<const PlainEntry> entries);

    class const_iterator {
    public:
        const_iterator() = default;
        const QString& key() const;
        QString value() const;
        // The value where the palette keeps it, in Latin-1 or UTF-16: valid while the palette lives.
        QAnyStringView valueView() const;
        QString operator*() const { return value(); }
        const_iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        friend class Palette;
        const_iterator(const Palette* palette, qsizetype index)
            : m_palette(palette)
            , m_index(index)
        {
        }
        const Palette* m_palette = nullptr;
        qsizetype m_index = 0;
    };

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    bool contains(const QString& name) const { return constFind(name) != cend(); }
    QString value(const QString& name, const QString& fallback = {}) const;
    QStringList keys() const;

    const_iterator cbegin() const { return {this, 0}; }
    const_iterator cend() const { return {this, m_size}; }
    const_iterator begin() const { return cbegin(); }
    const_iterator end() const { return cend(); }
    const_iterator constBegin() const { return cbegin(); }
    const_iterator constEnd() const { return cend(); }
    const_iterator constFind(const QString& name) const;

    void insert(const QString& name, const QString& value);
    // The value that was there, or a null string.
    QString take(const QString& name);
    void clear() { *this = Palette(); }

    // The block is made the same way from the same entries, so equal palettes have equal blocks.
    friend bool operator==(const Palette& a, const Palette& b)
    {
        return a.m_size == b.m_size && a.m_wide == b.m_wide && a.m_wideText == b.m_wideText &&
               a.m_block == b.m_block;
    }
    friend size_t qHash(const Palette& palette, size_t seed = 0) { return qHash(palette.m_block, seed); }

    // How many blocks every palette of the program has made so far (each fromEntries, insert,
    // take): for tests that show a step does not make a palette again for each thing it tries.
    static quint64 blocksMade();

private:
    QList<Entry> entries() const;
    qsizetype entryBytes() const { return m_wide ? 8 : 4; }
    quint32 numberAt(qsizetype offset) const;
    const QString& nameAt(qsizetype index) const;
    QString valueAt(qsizetype index) const;
    QAnyStringView viewAt(qsizetype index) const;

    // The palette of these held names, in order, and their values; `wideText` when a value
    // needs UTF-16.
    template <typename ValueAt>
    static Palette numbered(std::vector<quint32> numbers, bool wideText, ValueAt valueAt);

    // Keeps the names of the block held (PaletteNames) for as long as any copy of it lives.
    struct NameHold;

    QByteArray m_block;
    std::shared_ptr<const NameHold> m_names;
    quint32 m_size = 0;
    bool m_wide = false;     // name numbers and value ends take 32 bits instead of 16
    bool m_wideText = false; // values in UTF-16 instead of Latin-1
};
