/*
 * Keeps a theme as JSON text with the places, counts and id hash found while checking it, and
 * makes the ThemePack only when pack() is called. Text comes in through read(), which gives null
 * unless RecordJson::checkPack accepts it. The getters answer from the made theme where there is
 * one, and otherwise from the recorded places. m_pack goes from null to a theme once and then
 * stays, so threads can share it through atomic loads and one exchange.
 */
#include "StoredPack.h"

#include "RecordJson.h"
#include "core/json/JsonReader.h"

#include <QVarLengthArray>

#include <functional>
#include <string_view>

size_t StoredPack::idHash(QStringView id)
{
    // std::hash promises equal results only within one run of the program, so this value must not
    // be stored.
    return std::hash<std::u16string_view>{}(
        std::u16string_view(reinterpret_cast<const char16_t*>(id.utf16()), size_t(id.size())));
}

// The theme is copied into the other constructor, not moved, because packToJson(pack) may be
// evaluated after that argument.
StoredPack::StoredPack(ThemePack pack)
    : StoredPack(pack, RecordJson::packToJson(pack))
{
}

StoredPack::StoredPack(ThemePack pack, QByteArray json)
    : m_file(std::move(json))
    , m_json(m_file)
    , m_places{.writtenForm = true}
    , m_idHash(StoredPack::idHash(pack.id))
    , m_pack(new ThemePack(std::move(pack)))
{
}

namespace {

// The hash of the id whose string opens at `at`, as StoredPack::idHash makes it: an id of plain
// ASCII, as nearly all are, is hashed without a string made for it.
size_t idHashAt(QByteArrayView json, quint32 at)
{
    QVarLengthArray<char16_t, 64> units;
    for (qsizetype i = at + 1; i < json.size(); ++i) {
        const uchar c = uchar(json[i]);
        if (c == '"')
            return StoredPack::idHash(QStringView(units.constData(), units.size()));
        if (c == '\\' || c >= 0x80)
            break;
        units.append(char16_t(c));
    }
    return StoredPack::idHash(RecordJson::stringAt(json, at));
}

} // namespace

StoredPack::StoredPack(const Checked& checked)
    : m_file(checked.file)
    , m_json(checked.json)
    , m_places(checked.places)
    , m_idHash(idHashAt(checked.json, checked.places.id))
{
}

std::shared_ptr<const StoredPack> StoredPack::fromOutside(ThemePack pack)
{
    QByteArray json = RecordJson::packToJson(pack);
    // When the encoded text passes the check, only the text is kept and the theme is dropped;
    // otherwise the theme itself stays beside it.
    if (std::shared_ptr<const StoredPack> held = read(json, json))
        return held;
    return std::make_shared<const StoredPack>(std::move(pack), std::move(json));
}

std::shared_ptr<const StoredPack> StoredPack::read(const QByteArray& file, QByteArrayView json)
{
    JsonReader reader(json);
    std::shared_ptr<const StoredPack> stored = read(file, reader);
    return reader.finish() ? stored : nullptr;
}

std::shared_ptr<const StoredPack> StoredPack::read(const QByteArray& file, JsonReader& reader)
{
    // Moves past leading space, so that the slice opens at the "{" from which checkPack counts its
    // places.
    reader.peek();
    const qsizetype start = reader.position();
    const std::optional<RecordJson::PackPlaces> places = RecordJson::checkPack(reader);
    if (!places)
        return nullptr;
    return std::make_shared<const StoredPack>(
        Checked{file, reader.text().sliced(start, places->size), *places});
}

StoredPack::~StoredPack()
{
    delete m_pack.load();
}

namespace {

std::atomic<StoredPack::Reader> plantedReader = nullptr;

} // namespace

void StoredPack::readWithForTests(Reader reader)
{
    plantedReader = reader;
}

std::optional<ThemePack> StoredPack::readAgain() const
{
    if (const ThemePack* read = m_pack.load(std::memory_order_acquire))
        return *read;
    // checkPack and packFromJson walk the JSON alike, so this reads whatever the check took.
    const Reader planted = plantedReader.load();
    std::optional<ThemePack> pack = planted ? planted(m_json) : RecordJson::packFromJson(m_json);
    if (!pack)
        m_unreadable.store(true, std::memory_order_release);
    return pack;
}

bool StoredPack::writtenFormInto(QByteArray& out) const
{
    // A planted reader must decide the result here too, and packInWrittenForm would bypass it.
    if (isRead() || plantedReader.load()) {
        const std::optional<ThemePack> pack = readAgain();
        if (pack)
            RecordJson::packToJson(*pack, out);
        return pack.has_value();
    }
    if (RecordJson::packInWrittenForm(m_json, out))
        return true;
    m_unreadable.store(true, std::memory_order_release);
    return false;
}

const ThemePack& StoredPack::pack() const
{
    if (const ThemePack* read = m_pack.load(std::memory_order_acquire))
        return *read;
    // An unreadable text gives an empty theme. readAgain sets m_unreadable before the exchange
    // below publishes it, so whoever sees this theme sees the flag too.
    auto* made = new ThemePack(readAgain().value_or(ThemePack()));
    const ThemePack* expected = nullptr;
    // Two threads may read it at once: the first kept is the one every caller sees.
    if (!m_pack.compare_exchange_strong(expected, made, std::memory_order_acq_rel)) {
        // The failed exchange has put the other thread's theme into expected.
        delete made;
        return *expected;
    }
    return *made;
}

const ThemePack* StoredPack::readPack() const
{
    const ThemePack* read = m_pack.load(std::memory_order_acquire);
    return read && !isUnreadable() ? read : nullptr;
}

QString StoredPack::text(QString ThemePack::*member, quint32 at) const
{
    const ThemePack* read = readPack();
    return read ? read->*member : RecordJson::stringAt(m_json, at);
}

QString StoredPack::id() const
{
    return text(&ThemePack::id, m_places.id);
}

QString StoredPack::name() const
{
    return text(&ThemePack::name, m_places.name);
}

QString StoredPack::author() const
{
    return text(&ThemePack::author, m_places.author);
}

QString StoredPack::description() const
{
    return text(&ThemePack::packDescription, m_places.description);
}

qint64 StoredPack::version() const
{
    const ThemePack* read = readPack();
    return read ? read->version : m_places.version;
}

// Both sources count a repeated name once: for names a, b, a checkPack counts 3, finds the order
// broken and settles on 2, the size of the palette as read.
qsizetype StoredPack::lightSize() const
{
    const ThemePack* read = readPack();
    return read ? read->light.size() : m_places.lightSize;
}

qsizetype StoredPack::darkSize() const
{
    const ThemePack* read = readPack();
    return read ? read->dark.size() : m_places.darkSize;
}
