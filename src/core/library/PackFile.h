#pragma once

#include "core/model/ThemeList.h"
#include "core/model/ThemePack.h"

#include <QByteArrayView>
#include <QList>

#include <optional>

// The library file's themes, read from its bytes. A large file is read on every core: it is cut
// at its elements, and each part is read by a thread of its own, exactly as strictly as one
// reader over the whole would read it.
namespace PackFile {

struct Contents {
    QList<ThemePack> packs;
    // Each theme's JSON as it stands in the file, when asked for: what a save writes back for
    // a theme that did not change.
    QList<QByteArray> packJson;
};

enum class Json { Skip, Keep };

std::optional<Contents> read(QByteArrayView bytes, Json json = Json::Skip);

// The themes' JSON as this library writes it, where the JSON kept for some theme differs from
// that (another order, spacing or escapes, members it does not know); nothing when all match.
// Themes kept as read still read back the same, so only the start-up save asks.
std::optional<QList<QByteArray>> inWrittenForm(const ThemeList& packs, const QList<QByteArray>& packJson);

} // namespace PackFile
