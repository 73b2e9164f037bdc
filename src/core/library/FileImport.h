#pragma once

#include <QByteArray>
#include <QString>

class PackLibrary;

struct FileImportResult {
    bool imported = false;
    QString text; // "已导入 N 个主题", "导入成功" or the failure text
};

#include <functional>

// Theme files are small; a bundle of thousands of themes still fits many times over. Larger
// input is refused unread, so that a device or an endless pipe cannot fill the memory.
inline constexpr qint64 themeFileLimit = qint64(64) << 20;

// Imports a theme file of either kind without being told which: a bundle first, then one theme.
// `progress` hears of each theme of a bundle as it is added.
FileImportResult importThemeFile(PackLibrary& library, const QByteArray& data,
                                 const std::function<void(int done, int total)>& progress = {});
