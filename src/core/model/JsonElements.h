#pragma once

#include <QByteArrayView>
#include <QList>

#include <optional>

// The elements of a top-level JSON array as they stand in the text, found without reading
// them, so that they can be read apart, and at the same time. Only the array's frame is
// checked: one optional UTF-8 byte order mark, "[", elements separated by ",", "]", and JSON
// whitespace around them. What each element holds is for its reader to check strictly: with
// that, the text is read exactly as strictly as by one reader over the whole.
std::optional<QList<QByteArrayView>> jsonArrayElements(QByteArrayView text);
