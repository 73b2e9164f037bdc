#pragma once

#include "JsonReader.h"

#include <QByteArrayView>
#include <QList>

#include <optional>

// A top-level JSON array cut into parts that can be read apart, and at the same time, without
// reading it first. Only the array's frame is checked here: one optional UTF-8 byte order mark,
// "[", "]" and JSON white space around them. Each part is to hold whole elements separated by
// commas, and is read by readJsonArrayPart. The cuts are guesses, made where one object seems
// to follow another ("},{", or with white space between, as other tools write them): a guess
// inside a string makes the part before it fail, since that part ends inside the string, and
// one inside an element leaves both parts unbalanced. When every part reads, each guess was right and
// the text was read exactly as strictly as by one reader over the whole; when a part fails,
// the text read as one part (wanted = 1) is what decides.
std::optional<QList<QByteArrayView>> jsonArrayParts(QByteArrayView text, int wanted);

// Reads the elements of one part, each with `readOne(reader)`, which must read one value and
// return false if it cannot. True when the part is whole elements separated by commas.
template <typename ReadOne> bool readJsonArrayPart(QByteArrayView part, const ReadOne& readOne)
{
    // The reader lets a byte order mark pass at the start of its text, which is no element.
    if (part.startsWith("\xEF\xBB\xBF"))
        return false;
    JsonReader reader(part);
    for (;;) {
        if (!readOne(reader))
            return false;
        if (reader.finish())
            return true;
        if (!reader.readSeparator(','))
            return false;
    }
}
