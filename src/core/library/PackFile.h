#pragma once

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
    // Each theme's JSON as a save writes it, when asked for: made while the themes are read.
    QList<QByteArray> packJson;
};

enum class Json { Skip, Make };

std::optional<Contents> read(QByteArrayView bytes, Json json = Json::Skip);

} // namespace PackFile
