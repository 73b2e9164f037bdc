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

// A theme's Base16 or Base24 schemes (Base16Scheme::write), each with the path it goes to: `path`
// itself for a theme of one mode; for both, `path` with "-light" and "-dark" before its suffix.
struct File {
    QString path;
    QByteArray content;
};
QList<File> schemeFiles(const QString& path, const ThemePack& pack, bool base24);
// Both schemes of a theme in one YAML stream, for standard output.
QByteArray schemeStream(const ThemePack& pack, bool base24);

// Every file whole, or none of those it made: when one is not saved, the files written before it
// that were not there before are removed, and the text says which file failed and why (and
// which it replaced, since a replaced file cannot be put back).
Outcome writeAll(const QList<File>& files);

} // namespace ThemeExport
