#pragma once

#include "core/base/Outcome.h"
#include "core/model/ThemePack.h"

#include <functional>

// Themes written out as files for someone else: signed afresh, pretty.
namespace ThemeExport {

inline constexpr QStringView themeSuffix = u".themepack";
inline constexpr QStringView bundleSuffix = u".themepackbundle";

// How a theme is signed: the library's own `sign`, or the key alone where there is no library.
using Signer = std::function<ThemePack(const ThemePack&)>;

QByteArray themeFile(const ThemePack& pack, const Signer& sign);
// The bundle's themes in the order given.
QByteArray bundleFile(const QList<ThemePack>& packs, const Signer& sign);

// A file name for a save dialog: the name with characters that file systems refuse replaced.
QString fileName(const QString& name, QStringView suffix);

// Replaces the file whole or leaves it untouched; when it is not saved, the text says why.
Outcome write(const QString& path, const QByteArray& content);

} // namespace ThemeExport
