#pragma once

#include <QString>

// A menu entry reads "&" as the mark of its shortcut letter; a name from the library is text,
// so each of its "&" is doubled to stay one.
inline QString menuText(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}
