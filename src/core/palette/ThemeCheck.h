#pragma once

#include "core/model/ThemePack.h"

#include <QList>
#include <QString>

#include <optional>

// What a theme maker would want to know before handing a theme over: per mode, values that are
// not colours, entries the palette text drops, a palette that sets none of the page's main variables,
// variables set in one mode only, var() references to nothing, a dark palette lighter than its
// ink, and text pairs below their targets (the preview's, then secondary text on the ground).
namespace ThemeCheck {

struct Finding {
    Appearance mode = Appearance::Light;
    QString kind;     // "not-a-colour", "dropped", "undefined-var", "no-page-variable", "one-mode-only",
                      // "dark-too-light", "contrast"
    QString variable; // the variable concerned, where there is one
    QString message;  // for people
    std::optional<double> ratio;
    std::optional<double> target;
};

// Light, then dark; within a mode, each variable's own findings in name order, then those
// between variables in the order above.
QList<Finding> check(const ThemePack& pack);

QString modeName(Appearance mode); // "浅色" / "深色"

} // namespace ThemeCheck
