#pragma once

#include "Palette.h"

#include <QString>

// Which palette is in use: the order is that of every light/dark switch on screen.
enum class Appearance { Light, Dark };

// One colour theme. The member defaults are those of a theme made inside the workshop.
struct ThemePack {
    QString id; // empty until the library, or whatever makes the theme, gives it one
    QString name = QStringLiteral("未命名主题");
    QString author = QStringLiteral("绘匣");
    QString packDescription;
    qint64 version = 2;
    QString createdAt;
    Palette light;
    Palette dark;
    QString extraCSS;
    QString signature;

    // An empty dark palette falls back to the light one.
    const Palette& palette(Appearance appearance) const;

    friend bool operator==(const ThemePack&, const ThemePack&) = default;
};
