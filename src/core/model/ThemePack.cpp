#include "ThemePack.h"

#include <QUuid>

const Palette& ThemePack::palette(Appearance appearance) const
{
    return appearance == Appearance::Dark && !dark.isEmpty() ? dark : light;
}

QString ThemePack::newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
