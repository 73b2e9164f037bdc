#pragma once

#include "Outcome.h"

#include <QByteArray>

#include <functional>

class PackLibrary;

// Theme files are small; a bundle of thousands of themes still fits many times over. Larger
// input is refused unread, so that a device or an endless pipe cannot fill the memory.
inline constexpr qint64 themeFileLimit = qint64(64) << 20;

// Imports a theme file of either kind without being told which: a bundle first, then one theme.
// `progress` hears of each theme of a bundle as it is added. Done says "已导入 N 个主题" or
// "导入成功"; otherwise the text says why not.
Outcome importThemeFile(PackLibrary& library, const QByteArray& data,
                                 const std::function<void(int done, int total)>& progress = {});
