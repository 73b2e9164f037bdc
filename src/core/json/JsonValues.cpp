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
    // Qt's parser takes no byte order mark, which the reader allows.
    const QByteArrayView text = json.startsWith("\xEF\xBB\xBF") ? json.sliced(3) : json;
    // Nor does it keep one inside a string ("\xEF\xBB\xBFx" reads as "x"), where the reader has
    // checked that any other one stands: as the escape, it is kept.
    QByteArray bytes = text.toByteArray();
    if (bytes.contains("\xEF\xBB\xBF"))
        bytes.replace("\xEF\xBB\xBF", "\\ufeff");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    // Qt reads a document of an object or an array; no format of ours is a lone scalar.
    if (document.isObject())
        return QJsonValue(document.object());
    if (document.isArray())
        return QJsonValue(document.array());
    return std::nullopt;
}

} // namespace JsonValues
