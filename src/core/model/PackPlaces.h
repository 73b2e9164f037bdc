#pragma once

#include <QtGlobal>

namespace RecordJson {

// Where a theme's members stand in its JSON, found by checkPack: each string's place is that
// of its opening quote, from which stringAt reads it alone.
struct PackPlaces {
    quint32 id = 0;
    quint32 name = 0;
    quint32 author = 0;
    quint32 description = 0;
    quint32 lightSize = 0;
    quint32 darkSize = 0;
    qint64 version = 0;
    quint32 size = 0; // of the whole theme's JSON
    // Whether the JSON is surely as packToJson writes the theme; false may also be for a theme
    // in that form, when it has text that the check does not follow (a name beyond ASCII).
    bool writtenForm = false;
};

} // namespace RecordJson
