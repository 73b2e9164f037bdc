#pragma once

#include "PackPlaces.h"
#include "ThemePack.h"

#include <QByteArray>
#include <QByteArrayView>

#include <atomic>
#include <memory>
#include <optional>

class JsonReader;

// One theme as a library holds it: its JSON as the library file stores it, and where the few
// members stand that lists, searches and the duplicate scan read of every theme. The theme itself
// is read from the JSON when something first asks for it, and kept from then on: a large library
// holds little more than its file, most of its themes never being opened.
class StoredPack {
public:
    // A theme made or changed here, with its JSON as RecordJson::packToJson writes it, made now
    // unless given.
    explicit StoredPack(ThemePack pack);
    StoredPack(ThemePack pack, QByteArray json);
    // A theme from outside, held as its JSON alone, as a theme read from the file is: read again
    // when asked for. Thousands come in at once, from a file or from devices on the network,
    // and most are never opened.
    static std::shared_ptr<const StoredPack> fromOutside(ThemePack pack);
    // The theme whose JSON is `json`, inside `file`, which is shared rather than copied; null
    // when the JSON would not read as a theme (RecordJson::checkPack).
    static std::shared_ptr<const StoredPack> read(const QByteArray& file, QByteArrayView json);
    // The same of the next value of `reader`, a reader of text inside `file`, left past it.
    static std::shared_ptr<const StoredPack> read(const QByteArray& file, JsonReader& reader);
    // For read() alone, which makes the theme and the count of its holders in one allocation.
    struct Checked {
        const QByteArray& file;
        QByteArrayView json;
        const RecordJson::PackPlaces& places;
    };
    explicit StoredPack(const Checked& checked);
    ~StoredPack();
    StoredPack(const StoredPack&) = delete;
    StoredPack& operator=(const StoredPack&) = delete;

    QByteArrayView json() const { return m_json; }
    // The whole theme, read on the first call from any thread. Should the JSON that the check
    // took not read after all, this is an empty theme and the theme is unreadable from then on.
    const ThemePack& pack() const;
    // The theme read from its JSON again and not kept, for a pass over every theme; nothing,
    // and unreadable from then on, when it does not read.
    std::optional<ThemePack> readAgain() const;
    // RecordJson::packToJson(readAgain()) into `out`, without making the theme where it can:
    // false, and unreadable from then on, when it does not read.
    bool writtenFormInto(QByteArray& out) const;
    bool isRead() const { return m_pack.load(std::memory_order_acquire) != nullptr; }
    // Whether a read found the JSON that the check took unreadable: a fault of this program,
    // after which nothing may write the library over the theme.
    bool isUnreadable() const { return m_unreadable.load(std::memory_order_acquire); }
    // For tests that plant such a fault: reads every theme's JSON from here on, or again with
    // RecordJson::packFromJson when null.
    using Reader = std::optional<ThemePack> (*)(QByteArrayView json);
    static void readWithForTests(Reader reader);
    // Whether the JSON is surely as RecordJson::packToJson writes the theme.
    bool isWrittenForm() const { return m_places.writtenForm; }

    size_t idHash() const { return m_idHash; }
    // The hash of an id, as every list of themes finds themes by it.
    static size_t idHash(QStringView id);
    QString id() const;
    QString name() const;
    QString author() const;
    QString description() const;
    qint64 version() const;
    qsizetype lightSize() const;
    qsizetype darkSize() const;

private:
    // The theme when it was read, and read whole.
    const ThemePack* readPack() const;
    // The member as read, or, before the theme is, the string that opens at `at`.
    QString text(QString ThemePack::*member, quint32 at) const;

    QByteArray m_file; // holds the bytes that m_json views
    QByteArrayView m_json;
    RecordJson::PackPlaces m_places; // unused once the theme is read
    size_t m_idHash = 0;
    mutable std::atomic<const ThemePack*> m_pack = nullptr;
    mutable std::atomic<bool> m_unreadable = false;
};
