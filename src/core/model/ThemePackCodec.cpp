/*
 * Turns themes into file bytes and back, leaving the members and their rules to RecordJson and
 * choosing only the layout and member order.
 */
#include "ThemePackCodec.h"

#include "RecordJson.h"
#include "core/json/JsonWriter.h"

namespace ThemePackCodec {

std::optional<ThemePack> decode(const QByteArray& data)
{
    return RecordJson::packFromJson(data);
}

QByteArray encode(const ThemePack& pack, bool pretty)
{
    JsonWriter writer(pretty ? JsonWriter::Style::Pretty : JsonWriter::Style::Compact);
    RecordJson::writePack(writer, pack,
                          pretty ? RecordJson::MemberOrder::Sorted : RecordJson::MemberOrder::Record);
    return writer.finish();
}

QByteArray encodeBundle(const QList<ThemePack>& packs)
{
    JsonWriter writer(JsonWriter::Style::Pretty);
    writer.beginArray();
    // Written as encode writes a pretty theme, members sorted, so both kinds of file list them
    // alike.
    for (const ThemePack& pack : packs)
        RecordJson::writePack(writer, pack, RecordJson::MemberOrder::Sorted);
    writer.endArray();
    return writer.finish();
}

} // namespace ThemePackCodec
