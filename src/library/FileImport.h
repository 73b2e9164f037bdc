#pragma once

#include <QByteArray>
#include <QString>

class PackLibrary;

struct FileImportResult {
    bool imported = false;
    QString text; // "已导入 N 个主题", "导入成功" or the failure text
};

// Imports a theme file of either kind without being told which: a bundle first, then one theme.
FileImportResult importThemeFile(PackLibrary& library, const QByteArray& data);
