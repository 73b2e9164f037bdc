#pragma once

#include <QByteArrayView>
#include <QJsonValue>

#include <optional>

// JSON text as Qt's JSON values, for the files of other tools, whose members are looked up by
// name rather than read in one pass. What is taken is decided by the one strict reader
// (JsonReader): a lone surrogate, invalid UTF-8, "1." or a raw control character is refused
// here too, where Qt's own parser takes some of it. Qt then builds the values, in time linear
// in the text. A member named twice keeps its last value.
namespace JsonValues {

// A whole text, which must hold one object or array and nothing else.
std::optional<QJsonValue> fromText(QByteArrayView json);

} // namespace JsonValues
