#pragma once

#include <QString>

#include <span>

// Every variable name that a palette alive in this process holds, each kept once: palettes
// store a name's number instead of its text, so thousands of themes naming the same few
// variables pay for each name once. Names are counted: a name goes when the last palette that
// holds it goes, so input that was read and then refused leaves nothing behind. Safe on any
// thread; a name is read without waiting for any lock.
namespace PaletteNames {

// The name's number, counting one more holder of it.
quint32 hold(const QString& name);
// The same for each of these names, under one lock: a palette takes its names together, and
// the library's parallel read would otherwise take the lock for every entry of every theme.
void hold(std::span<const QString* const> names, quint32* numbers);
// The same for names in Latin-1, as a reader finds them in its text: no string is made for a
// name held already.
void hold(std::span<const QLatin1StringView> names, quint32* numbers);
// One holder fewer of each of these numbers.
void release(std::span<const quint32> numbers);

// The name with that number, valid for as long as a holder of it lives.
const QString& name(quint32 number);

// How many distinct names are held now.
qsizetype count();

} // namespace PaletteNames
