#pragma once

#include "core/model/ThemePack.h"

// A small theme whose id is "id-" and its name, for tests that find themes by name.
inline ThemePack testTheme(const QString& name)
{
    ThemePack pack;
    pack.id = QStringLiteral("id-") + name;
    pack.name = name;
    pack.light = {{QStringLiteral("--bg"), QStringLiteral("#fff")}};
    return pack;
}
