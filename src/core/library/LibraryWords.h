#pragma once

#include "LibraryData.h"

#include <QString>

#include <algorithm>

// What the library's operations say of themes and bundles, and ask of its state.
namespace LibraryWords {

// "已保存「晨雾」": a prefix and a name in corner brackets.
inline QString quoted(const QString& prefix, const QString& name)
{
    return prefix + u'「' + name + u'」';
}

inline QString folderName(const LibraryData& data, const QString& id)
{
    const auto found = std::find_if(data.folders.cbegin(), data.folders.cend(),
                                    [&id](const Folder& folder) { return folder.id == id; });
    return found == data.folders.cend() ? QString() : found->name;
}

inline bool hasFolder(const LibraryData& data, const QString& id)
{
    return std::any_of(data.folders.cbegin(), data.folders.cend(),
                       [&id](const Folder& folder) { return folder.id == id; });
}

} // namespace LibraryWords
