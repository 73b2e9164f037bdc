#include "StoredPack.h"

#include "JsonReader.h"
#include "RecordJson.h"
#include "ThemeList.h"

StoredPack::StoredPack(ThemePack pack)
    : StoredPack(pack, RecordJson::packToJson(pack))
{
}

StoredPack::StoredPack(ThemePack pack, QByteArray json)
    : m_file(std::move(json))
    , m_json(m_file)
    , m_places{.writtenForm = true}
    , m_idHash(ThemeList::idHash(pack.id))
    , m_pack(new ThemePack(std::move(pack)))
{
}

StoredPack::StoredPack(const QByteArray& file, QByteArrayView json, const RecordJson::PackPlaces& places)
    : m_file(file)
    , m_json(json)
    , m_places(places)
    , m_idHash(ThemeList::idHash(stringAt(places.id)))
{
}

std::shared_ptr<const StoredPack> StoredPack::read(const QByteArray& file, QByteArrayView json)
{
    JsonReader reader(json);
    std::shared_ptr<const StoredPack> stored = read(file, reader);
    return reader.finish() ? stored : nullptr;
}

std::shared_ptr<const StoredPack> StoredPack::read(const QByteArray& file, JsonReader& reader)
{
    reader.peek();
    const qsizetype start = reader.position();
    const std::optional<RecordJson::PackPlaces> places = RecordJson::checkPack(reader);
    if (!places)
        return nullptr;
    const QByteArrayView json = reader.text().sliced(start, places->size);
    return std::shared_ptr<const StoredPack>(new StoredPack(file, json, *places));
}

StoredPack::~StoredPack()
{
    delete m_pack.load();
}

ThemePack StoredPack::readAgain() const
{
    if (const ThemePack* read = m_pack.load(std::memory_order_acquire))
        return *read;
    // checkPack accepted the JSON, and packFromJson reads whatever it accepts.
    std::optional<ThemePack> pack = RecordJson::packFromJson(m_json);
    Q_ASSERT(pack);
    return pack ? std::move(*pack) : ThemePack();
}

const ThemePack& StoredPack::pack() const
{
    if (const ThemePack* read = m_pack.load(std::memory_order_acquire))
        return *read;
    auto* made = new ThemePack(readAgain());
    const ThemePack* expected = nullptr;
    // Two threads may read it at once: the first kept is the one every caller sees.
    if (!m_pack.compare_exchange_strong(expected, made, std::memory_order_acq_rel)) {
        delete made;
        return *expected;
    }
    return *made;
}

QString StoredPack::stringAt(quint32 at) const
{
    return RecordJson::stringAt(m_json, at);
}

QString StoredPack::id() const
{
    const ThemePack* read = m_pack.load(std::memory_order_acquire);
    return read ? read->id : stringAt(m_places.id);
}

QString StoredPack::name() const
{
    const ThemePack* read = m_pack.load(std::memory_order_acquire);
    return read ? read->name : stringAt(m_places.name);
}

QString StoredPack::author() const
{
    const ThemePack* read = m_pack.load(std::memory_order_acquire);
    return read ? read->author : stringAt(m_places.author);
}

QString StoredPack::description() const
{
    const ThemePack* read = m_pack.load(std::memory_order_acquire);
    return read ? read->packDescription : stringAt(m_places.description);
}

qint64 StoredPack::version() const
{
    const ThemePack* read = m_pack.load(std::memory_order_acquire);
    return read ? read->version : m_places.version;
}

qsizetype StoredPack::lightSize() const
{
    const ThemePack* read = m_pack.load(std::memory_order_acquire);
    return read ? read->light.size() : m_places.lightSize;
}

qsizetype StoredPack::darkSize() const
{
    const ThemePack* read = m_pack.load(std::memory_order_acquire);
    return read ? read->dark.size() : m_places.darkSize;
}
