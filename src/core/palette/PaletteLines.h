#pragma once

#include "core/colour/CssColour.h"

#include <QList>
#include <QString>

#include <optional>

// What the palette parser makes of each line of the text, for the editor to show beside it.
// It follows the parser's rules and never changes them.
namespace PaletteLines {

enum class Kind {
    Blank,      // nothing on it
    Entry,      // becomes a variable
    Dropped,    // skipped by the parser; `reason` says why
    Overridden, // a later line sets the same variable
};

struct Line {
    Kind kind = Kind::Blank;
    QString reason;
    std::optional<CssColour> colour; // for entries whose value is a colour
};

// One element per line; lines end at "\n", "\r\n" or a lone "\r", as for the parser.
QList<Line> check(const QString& text);

} // namespace PaletteLines
