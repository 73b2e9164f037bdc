#pragma once

#include "core/base/Outcome.h"
#include "core/model/ThemePack.h"

#include <QByteArray>
#include <QJsonObject>
#include <QSet>
#include <QStringList>

// Themes as design tokens, in the Design Tokens Format Module (2025.10) that token tools read:
// each colour a `$type: color` token whose `$value` is the module's colour object, light and dark
// as two sets (groups "light" and "dark"), the theme's record and extra CSS in `$extensions`.
namespace DesignTokens {

// The namespace of our `$extensions`, by the module's reverse-domain convention.
inline constexpr auto extensionKey = u"app.lumora";

struct Read {
    QList<ThemePack> themes; // not signed
    QStringList notes;       // what was taken, and what was left out
    bool ours = false;       // written by write(): the themes exactly as they were
};

// One theme: a group per mode with a token per variable, named without its "--". A colour is
// a token of the colour's sRGB components, alpha and hex; the value as written rides along in
// the token's `$extensions`. A reference (var(--x)) is an alias ("{light.x}"); values that are
// not colours stay in the mode group's `$extensions`.
QByteArray write(const ThemePack& pack);
// A bundle: a group per theme ("theme-1", …), each as write() makes it, and the bundle's name.
QByteArray writeBundle(const QString& bundleName, const QList<ThemePack>& packs);

// Tokens from any tool: colour tokens (the module's colour object, or a CSS colour string as
// earlier drafts wrote them), dimensions, numbers and font families become variables named by
// their path ("color.background" as --color-background). A path segment "light" or "dark" names
// the mode; tokens outside both serve both, and a file without either is of the mode its
// name says (`fileName`: dark.json, base-dark.tokens.json), else light. Aliases become var()
// references. A file write() or writeBundle() made comes back as the themes it was. Tokens
// Studio's own keys ("value", "type") are taken where a file has no "$value"; its themes are
// TokensStudio's to read.
// Refused, saying why, when the JSON holds no token.
Result<Read> read(const QByteArray& json, const QString& fileName = {});
// The same of a file already read by objectOf().
Result<Read> read(const QJsonObject& root, const QString& fileName = {});

// Another tool's JSON as Qt's values: refused, before they are made, when it holds more tokens
// than any palette could take, or is no JSON object.
Result<QJsonObject> objectOf(const QByteArray& json);

// One theme from two token trees, one per mode, as a resolver gathers them from a set's files
// (see TokenResolver): every token of a tree is of its mode. Refused as read() is.
Result<Read> readModes(const QJsonObject& light, const QJsonObject& dark, const QString& name);

// The variables a token file sets (as read() names them) and those its aliases point at, for
// telling which files of a set reach into which.
struct Names {
    QSet<QString> set;
    QSet<QString> pointedAt;
    bool colours = false; // whether a value of its own is a colour
};
Names namesOf(const QJsonObject& root);

// The mode a token file's name says: "dark" or "light" among its words, not both.
std::optional<Appearance> modeOfFileName(const QString& fileName);

} // namespace DesignTokens
