/*
 * Converts a bridge envelope, a theme with its scheme, nonce and timestamp, to and from JSON, and
 * builds the URL that goes with it. The URL repeats the nonce and timestamp but not the theme,
 * which travels in the JSON alone.
 */
#include "BridgeEnvelope.h"

#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"
#include "core/model/RecordJson.h"

#include <QUrlQuery>

using namespace Qt::StringLiterals;

const QString BridgeEnvelope::schemeTag = u"orvella-themepack-v1"_s;

QByteArray BridgeEnvelope::toJson() const
{
    JsonWriter writer(JsonWriter::Style::Compact);
    writer.beginObject();
    writer.key(u"scheme");
    writer.string(scheme);
    writer.key(u"nonce");
    writer.string(nonce);
    writer.key(u"ts");
    writer.integer(ts);
    writer.key(u"pack");
    RecordJson::writePack(writer, pack);
    writer.endObject();
    return writer.finish();
}

// Members may come in any order and unknown ones are skipped, but all four known ones must be
// present. When a name repeats, the last one decides.
std::optional<BridgeEnvelope> BridgeEnvelope::fromJson(const QByteArray& json)
{
    using Type = JsonReader::Type;
    JsonReader reader(json);
    if (reader.peek() != Type::Object)
        return std::nullopt;
    BridgeEnvelope envelope;
    bool hasScheme = false;
    bool hasNonce = false;
    bool hasTs = false;
    bool hasPack = false;
    reader.beginObject();
    QString key;
    while (reader.nextMember(key)) {
        const Type type = reader.peek();
        if (key == u"scheme" && type == Type::String) {
            hasScheme = reader.readString(envelope.scheme);
        } else if (key == u"nonce" && type == Type::String) {
            hasNonce = reader.readString(envelope.nonce);
        } else if (key == u"ts" && type == Type::Number) {
            std::optional<qint64> ts;
            // A number that leaves `ts` empty counts as missing; the 0 stored below is then only a
            // filler, since the envelope is refused at the end.
            hasTs = reader.readNumber(ts) && ts;
            envelope.ts = ts.value_or(0);
        } else if (key == u"pack") {
            std::optional<ThemePack> pack = RecordJson::readPack(reader);
            hasPack = pack.has_value();
            if (pack)
                envelope.pack = std::move(*pack);
        } else {
            // A member of the wrong type counts as missing, unless a later one of that name is right.
            hasScheme &= key != u"scheme";
            hasNonce &= key != u"nonce";
            hasTs &= key != u"ts";
            reader.skipValue();
        }
    }
    // Four good members are not enough: the reader must also finish without an error.
    if (!reader.finish() || !hasScheme || !hasNonce || !hasTs || !hasPack)
        return std::nullopt;
    return envelope;
}

QUrl BridgeEnvelope::url() const
{
    QUrlQuery query;
    query.addQueryItem(u"nonce"_s, nonce);
    query.addQueryItem(u"ts"_s, QString::number(ts));
    query.addQueryItem(u"src"_s, u"lumora"_s);
    QUrl url(u"orvella://bridge"_s);
    url.setQuery(query);
    return url;
}
