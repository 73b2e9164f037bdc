#pragma once

#include "core/model/ThemePack.h"

#include <QByteArray>
#include <QJsonObject>

#include <optional>

// A theme as shadcn/ui's registry shares it, and the theme sites that build on it: an item
// (`registry:style`, `registry:theme`) whose `cssVars` hold `light` and `dark` maps of the web
// names without their dashes, and `theme` for both modes.
namespace ShadcnRegistry {

// Whether the JSON is such an item.
bool isItem(const QJsonObject& root);

// The item's palettes, `--` before each name, HSL channel triples read as the colours they
// stand for; named by its title, else its name. None when it holds no colour variable.
std::optional<ThemePack> read(const QJsonObject& root);

// The theme as such an item (`registry:style`), its `cssVars` what our web stylesheet declares
// (WebCss::declarations) without the dashes; named by a slug of its name, titled by the name.
QByteArray write(const ThemePack& pack);

} // namespace ShadcnRegistry
