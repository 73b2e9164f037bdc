#pragma once

#include "core/model/ThemePack.h"

#include <QStringList>

#include <optional>

// What differs between two themes, in the terms a theme maker reads them: per mode each
// variable added, removed or changed (with how far the colour moved), the preview's text pairs
// whose verdict changed, and the other fields.
namespace ThemeDiff {

struct Variable {
    Appearance mode;
    QString name;
    std::optional<QString> before; // none: added
    std::optional<QString> after;  // none: removed
    std::optional<double> deltaE;  // when both are colours
};

struct Verdict {
    Appearance mode;
    QString pair;   // e.g. "标题 --blue / --card"
    QString before; // e.g. "4.61:1 AA"
    QString after;
};

struct Field {
    QString field; // e.g. "名称"
    QString before;
    QString after;
};

struct Result {
    QList<Variable> variables;
    QList<Verdict> verdicts;
    QList<Field> fields;
    bool equal() const { return variables.isEmpty() && verdicts.isEmpty() && fields.isEmpty(); }
};

// Each mode compares the palettes the themes show in it: an empty dark palette is the light one.
Result compare(const ThemePack& before, const ThemePack& after);

// One line each, variables and verdicts by mode, then the fields:
//   "浅色：+ --accent #FF0000", "浅色：- --muted #8C929C",
//   "浅色：--ink #1C1F24 → #333333（ΔE 0.120）",
//   "深色：标题 --blue / --card 4.61:1 AA → 2.90:1 未达标",
//   "名称：Mist → Mist 2"; long texts only say that they differ: "额外 CSS：不同（3 行 → 5 行）".
QStringList lines(const Result& result);

} // namespace ThemeDiff
