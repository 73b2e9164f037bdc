#pragma once

#include "core/model/ThemeList.h"

#include <QByteArrayView>
#include <QList>

#include <optional>

// The library file's themes, read from its bytes. A large file is read on every core: it is cut
// at its elements, and each part is checked by a thread of its own, exactly as strictly as one
// reader over the whole would read it. The themes themselves are read later, when asked for.
namespace PackFile {

// The themes of a library file, each holding its JSON where it stands in `file`, which they
// share; nothing when any one of them would not read.
std::optional<ThemeList> read(const QByteArray& file);

// The themes as this library writes them, each over JSON of its own, where the JSON kept for a
// theme differs from that (another order, spacing or escapes, members it does not know): null
// where it does not, and nothing when none does. Themes kept as read still read back the same,
// so only the start-up save asks.
std::optional<QList<ThemeList::Held>> inWrittenForm(const ThemeList& packs);

} // namespace PackFile
