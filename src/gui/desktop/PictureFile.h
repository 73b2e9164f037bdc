#pragma once

#include "core/base/Outcome.h"
#include "core/palette/PictureColours.h"

#include <QString>

// A picture file's colours as seeds (PictureColours), read with Qt's image plugins: PNG, JPEG,
// and WebP, GIF, BMP where they are installed. A large picture is read scaled down, which the
// JPEG reader does while it decodes, so that the time stays bounded.
namespace PictureFile {

// More pixels than this is refused before anything is decoded. A reader that cannot decode
// scaled (PNG) holds the whole picture once, four bytes a pixel.
inline constexpr qint64 pixelLimit = 100'000'000;

Result<QList<PictureColours::Seed>> seeds(const QString& path, qsizetype count = 5);

} // namespace PictureFile
