#pragma once

#include <QByteArrayView>
#include <QJsonValue>

#include <optional>

class JsonReader;

// JSON text as Qt's JSON values, read by the one strict reader (JsonReader): for the files of
// other tools, whose members are looked up by name rather than read in one pass. What the
// reader refuses (a lone surrogate, invalid UTF-8, "1." or a raw control character) is refused
// here too, where Qt's own parser takes some of it. A member named twice keeps its last value.
namespace JsonValues {

// The next value of `reader`, which is left past it.
std::optional<QJsonValue> read(JsonReader& reader);
// A whole text, which must hold one value and nothing else.
std::optional<QJsonValue> fromText(QByteArrayView json);

} // namespace JsonValues
