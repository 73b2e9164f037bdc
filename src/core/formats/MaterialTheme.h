#pragma once

#include "core/model/ThemePack.h"

#include <QJsonObject>

#include <optional>

// A theme as Material Theme Builder exports it (JSON): `schemes.light` and `schemes.dark` map
// Material's colour roles (primary, onSurface, surfaceContainer…) to colours. Each role becomes
// the custom property Material's own stylesheets use (`onSurfaceVariant` as
// --md-sys-color-on-surface-variant), which the page's variables are mapped onto by meaning.
namespace MaterialTheme {

// Whether the JSON is such an export.
bool isExport(const QJsonObject& root);

// Its light and dark palettes, unnamed (the builder's description is its own boilerplate); none
// when neither holds a colour.
// The builder's other schemes (medium and high contrast) are left to the notes.
struct Read {
    ThemePack pack;
    QStringList otherSchemes;
};
std::optional<Read> read(const QJsonObject& root);

} // namespace MaterialTheme
