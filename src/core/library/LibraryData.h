#pragma once

#include "core/model/Folder.h"
#include "core/model/ThemeList.h"

#include <QList>
#include <QMap>

// Theme id to bundle id. Entries may name themes or bundles that no longer exist.
using Assignments = QMap<QString, QString>;

struct LibraryData {
    // Each with its JSON as the library file holds it: made once, when a theme enters or
    // changes, so that a save writes them instead of encoding every theme.
    ThemeList packs;
    QList<Folder> folders;
    Assignments assignments;
};
