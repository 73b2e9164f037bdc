#pragma once

#include "core/model/OutsideText.h"

#include <QString>

// A menu entry reads "&" as the mark of its shortcut letter; a name from the library is text,
// so each of its "&" is doubled to stay one. A menu is as wide as its longest entry: a name is
// shown up to a length that fits beside the window, with "…" for the rest.
inline QString menuText(QString text)
{
    constexpr qsizetype shown = 40;
    return OutsideText::excerpt(text, shown).replace(u'&', QStringLiteral("&&"));
}
