#pragma once

#include "core/model/ThemePack.h"

#include <QList>
#include <QRandomGenerator>

// Realistic themes for benchmarks: 8 to 40 variables per palette, most with a dark palette,
// some extra CSS, Chinese and Latin names. The same seed gives the same themes.
class ThemeGenerator {
public:
    explicit ThemeGenerator(quint32 seed);

    ThemePack next();
    QList<ThemePack> make(int count);

private:
    Palette palette(int entries);
    QString colour();

    QRandomGenerator m_random;
    int m_serial = 0;
};
