#pragma once

#include <QString>

// Text that comes from outside, made safe to keep and to show.
namespace OutsideText {

// At most `length` UTF-16 units, never ending inside a surrogate pair.
QString cut(const QString& text, qsizetype length);
// The same for showing: "…" says that there was more.
QString excerpt(const QString& text, qsizetype length);

// Lone surrogates, which have no UTF-8 form and which no JSON reader of ours accepts, replaced
// by U+FFFD.
QString wellFormed(const QString& text);

// Control characters (C0, DEL, C1) replaced by U+FFFD, so that printing the text to a
// terminal cannot move the cursor, retitle the window, write the clipboard or forge a line.
QString printable(const QString& text);

} // namespace OutsideText
