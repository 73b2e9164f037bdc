/*
 * Turns JSON text into Qt's JSON values by recursive descent over one JsonReader. read peeks at
 * the kind of the next value, consumes it, and calls itself for what an object or array holds, so
 * the reader's position is the state the nested calls share. A refusal at any depth travels up as
 * nullopt, and the half-built value is dropped. fromText also requires that the text ends after
 * its one value.
 */
#include "JsonValues.h"

#include "JsonReader.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cstdlib>

namespace JsonValues {

std::optional<QJsonValue> read(JsonReader& reader)
{
    using Type = JsonReader::Type;
    switch (reader.peek()) {
    case Type::Object: {
        QJsonObject object;
        if (!reader.beginObject())
            return std::nullopt;
        QString key;
        while (reader.nextMember(key)) {
            std::optional<QJsonValue> value = read(reader);
            if (!value)
                return std::nullopt;
            object.insert(key, *value);
        }
        // The loop stops at the object's end and on an error alike, so failed() tells a complete
        // object from a broken one.
        return reader.failed() ? std::nullopt : std::optional<QJsonValue>(object);
    }
    case Type::Array: {
        QJsonArray array;
        if (!reader.beginArray())
            return std::nullopt;
        while (reader.nextElement()) {
            std::optional<QJsonValue> value = read(reader);
            if (!value)
                return std::nullopt;
            array.append(*value);
        }
        return reader.failed() ? std::nullopt : std::optional<QJsonValue>(array);
    }
    case Type::String: {
        QString text;
        return reader.readString(text) ? std::optional<QJsonValue>(text) : std::nullopt;
    }
    case Type::Number: {
        const qsizetype start = reader.position();
        std::optional<qint64> integer;
        if (!reader.readNumber(integer))
            return std::nullopt;
        // An integer stays a qint64, because a double would round 9007199254740993 to
        // 9007199254740992.
        if (integer)
            return QJsonValue(*integer);
        // The reader has checked the number's form; a copy ends it for strtod.
        const QByteArray number = reader.text().sliced(start, reader.position() - start).toByteArray();
        return QJsonValue(std::strtod(number.constData(), nullptr));
    }
    case Type::Bool: {
        bool value = false;
        return reader.readBool(value) ? std::optional<QJsonValue>(value) : std::nullopt;
    }
    case Type::Null:
        return reader.readNull() ? std::optional<QJsonValue>(QJsonValue::Null) : std::nullopt;
    case Type::Invalid:
        break;
    }
    return std::nullopt;
}

std::optional<QJsonValue> fromText(QByteArrayView json)
{
    JsonReader reader(json);
    std::optional<QJsonValue> value = read(reader);
    if (!value || !reader.finish())
        return std::nullopt;
    return value;
}

} // namespace JsonValues
