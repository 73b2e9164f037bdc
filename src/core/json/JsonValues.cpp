#include "JsonValues.h"

#include "JsonReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace JsonValues {

std::optional<QJsonValue> fromText(QByteArrayView json)
{
    JsonReader strict(json);
    if (!strict.skipValue() || !strict.finish())
        return std::nullopt;
    // Qt's parser takes a top-level scalar too, but not a byte order mark, which the reader allows.
    const QByteArrayView text = json.startsWith("\xEF\xBB\xBF") ? json.sliced(3) : json;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    if (document.isObject())
        return QJsonValue(document.object());
    if (document.isArray())
        return QJsonValue(document.array());
    // A lone scalar: wrapped, so that Qt reads it, and taken out again.
    const QJsonDocument wrapped = QJsonDocument::fromJson("[" + text.toByteArray() + "]", &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return wrapped.array().at(0);
}

} // namespace JsonValues
