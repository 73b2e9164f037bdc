/*
 * Tries the data as a bundle and, when that yields no themes, as a single theme, turning either
 * result into a text for the user.
 */
#include "FileImport.h"

#include "PackLibrary.h"

using namespace Qt::StringLiterals;

FileImportResult importThemeFile(PackLibrary& library, const QByteArray& data,
                                 const std::function<void(int, int)>& progress) {
    if (const int count = library.importBundle(data, progress); count > 0)
        return {true, u"已导入 %1 个主题"_s.arg(count)};
    // importPack returns the failure text, so an empty optional means success.
    if (const std::optional<QString> failure = library.importPack(data))
        return {false, *failure};
    return {true, u"导入成功"_s};
}
