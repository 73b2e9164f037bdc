#pragma once

#include "core/model/ThemePack.h"

#include <optional>

// A palette as the editor shows it: one "--name: value" line per variable, in code-point order.
namespace PaletteText {

QString paletteText(const Palette& palette);

// Never fails: lines without ":", keys without a leading "--" and empty values are skipped, and a
// later line for the same key wins. Lines end at "\n", "\r\n" or a lone "\r".
Palette parsePalette(const QString& text);
// The entry that one line (without its line break) sets, as parsePalette reads it; none for a
// line it leaves out.
std::optional<Palette::Entry> entryOf(QStringView line);

// "--bg:#fff;--ink:#000;", nothing between the declarations.
QString cssDeclarations(const Palette& palette);

// The eight variables a new theme starts with.
const Palette& defaultLight();
const Palette& defaultDark();

} // namespace PaletteText
