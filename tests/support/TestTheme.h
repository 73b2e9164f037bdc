#pragma once

#include "core/model/ThemePack.h"
#include "core/model/ThemePackCodec.h"

// What a test theme carries besides its name, filled by name: `{.author = …, .dark = …}`.
struct TestThemeFields {
    QString author = QStringLiteral("绘匣");
    QString description;
    QString createdAt;
    Palette light = {{QStringLiteral("--bg"), QStringLiteral("#fff")}};
    Palette dark;
    QString extraCSS;
    QString signature;
};

// A small theme whose id is "id-" and its name, for tests that find themes by name.
inline ThemePack testTheme(const QString& name, const TestThemeFields& fields = {})
{
    ThemePack pack;
    pack.id = QStringLiteral("id-") + name;
    pack.name = name;
    pack.author = fields.author;
    pack.packDescription = fields.description;
    pack.createdAt = fields.createdAt;
    pack.light = fields.light;
    pack.dark = fields.dark;
    pack.extraCSS = fields.extraCSS;
    pack.signature = fields.signature;
    return pack;
}

// The same as a .themepack file.
inline QByteArray testThemeFile(const QString& name, const TestThemeFields& fields = {})
{
    return ThemePackCodec::encode(testTheme(name, fields));
}
