/*
 * Turns a theme pack with its scheme, nonce and timestamp into compact JSON and back, and builds
 * the link that goes with it. The JSON carries the whole pack while the link repeats only the
 * nonce and timestamp, so both must come from the same envelope to match.
 */
#include "BridgeEnvelope.h"

#include "model/JsonWriter.h"
#include "model/RecordJson.h"
#include "model/StrictJson.h"

#include <QJsonObject>
#include <QUrlQuery>
#include <QVariant>

using namespace Qt::StringLiterals;

const QString BridgeEnvelope::schemeTag = u"orvella-themepack-v1"_s;

QByteArray BridgeEnvelope::toJson() const {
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

// Reads all or nothing: one field of the wrong type yields no envelope. The scheme's text is
// passed on as read, not compared with schemeTag.
std::optional<BridgeEnvelope> BridgeEnvelope::fromJson(const QByteArray& json) {
    const std::optional<QJsonDocument> document = parseStrictJson(json);
    if (!document || !document->isObject())
        return std::nullopt;
    const QJsonObject object = document->object();
    const QJsonValue scheme = object.value(u"scheme"_s);
    const QJsonValue nonce = object.value(u"nonce"_s);
    const QJsonValue ts = object.value(u"ts"_s);
    // Whole numbers become LongLong in a variant: 12 passes, while 12.5 and the string "12" are
    // refused.
    if (!scheme.isString() || !nonce.isString() || ts.toVariant().metaType().id() != QMetaType::LongLong)
        return std::nullopt;
    std::optional<ThemePack> pack = RecordJson::readPack(object.value(u"pack"_s));
    if (!pack)
        return std::nullopt;
    return BridgeEnvelope{scheme.toString(), nonce.toString(), ts.toInteger(), std::move(*pack)};
}

QUrl BridgeEnvelope::url() const {
    QUrlQuery query;
    query.addQueryItem(u"nonce"_s, nonce);
    query.addQueryItem(u"ts"_s, QString::number(ts));
    query.addQueryItem(u"src"_s, u"lumora"_s);
    QUrl url(u"orvella://bridge"_s);
    url.setQuery(query);
    return url;
}
