#pragma once

#include "core/model/ThemePack.h"

#include <QList>
#include <QRandomGenerator>

// Themes as a large library holds them: 30 to 60 variables per palette, most themes with both
// modes, colours in every syntax people write (hex, rgb(), hsl(), oklch(), named colours,
// var() references, some values that are no colour), extra CSS of 0 to 2 KB that is mostly the
// theme's own, 3,000 authors, Chinese and Latin names. About 3.5 KB of JSON per theme. The same
// seed gives the same themes.
class SampleThemes {
public:
    explicit SampleThemes(quint32 seed);

    ThemePack next();
    QList<ThemePack> make(int count);

private:
    Palette palette(int entries);
    QString colour();
    QString extraCSS();

    QRandomGenerator m_random;
    int m_serial = 0;
};
