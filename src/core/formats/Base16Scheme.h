#pragma once

#include "core/model/ThemePack.h"

#include <QByteArray>
#include <QStringList>

#include <array>
#include <optional>

// Base16 and Base24 colour schemes (YAML), in both layouts in use: the classic one with
// `scheme:`, `author:` and `base00:`… at the top, and the newer one with `system:`, `name:`,
// `variant:` and a `palette:` map.
namespace Base16Scheme {

struct Slot {
    const char* slot;
    const char* variable;
};

// The one mapping of the scheme's slots to the palette's variables. base06, base07 and Base24's
// base10 to base17 have no place in it.
inline constexpr std::array<Slot, 15> mapping = {{
    {"base00", "--bg"},
    {"base01", "--card"},
    {"base01", "--field"},
    {"base02", "--soft2"},
    {"base03", "--line"},
    {"base04", "--muted"},
    {"base05", "--ink"},
    {"base0D", "--blue"},
    {"base08", "--red"},
    {"base09", "--orange"},
    {"base0A", "--yellow"},
    {"base0B", "--green"},
    {"base0C", "--cyan"},
    {"base0E", "--purple"},
    {"base0F", "--brown"},
}};

struct Read {
    ThemePack pack;    // the scheme's name and author; not signed
    QStringList notes; // which mode it went to and why, and what was left out
};

// The palette goes to the mode the scheme's variant names, or without one to light when base00
// is light (OKLab lightness over one half) and dark otherwise; the other mode stays empty. A
// stream of two schemes, one light and one dark, is one theme of both, named as they are without
// "Light" and "Dark". Empty when the text is not such a scheme or stream.
std::optional<Read> read(const QByteArray& yaml);

enum class System { Base16, Base24 };

// One mode of a theme as a scheme in the newer layout that tinted-theming's builders read:
// `system`, `name`, `author`, `variant` and a `palette` of "#rrggbb" values. Each slot takes the
// variable mapping reads it into, followed through references and laid over the ground where
// translucent, else the page's default of that mode; base06 and base07 (and Base24's darker
// grounds and bright accents) are drawn from the text, the ground and the accents. A theme of
// both modes names each scheme for its mode ("晨雾 Light"). Read back, the mode's mapped
// variables come back as written here.
QByteArray write(const ThemePack& pack, Appearance mode, System system);

} // namespace Base16Scheme
