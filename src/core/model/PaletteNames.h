#pragma once

#include <QString>

// Every variable name a palette has held in this process, each kept once: palettes store a
// name's number instead of its text, so thousands of themes naming the same few variables pay
// for each name once. Names are never forgotten; a process sees few distinct ones, and a name
// costs no more here than in the palette that brought it. Safe on any thread.
namespace PaletteNames {

quint32 number(const QString& name);

// The name with that number: a reference that stays valid for the life of the process.
const QString& name(quint32 number);

} // namespace PaletteNames
