#pragma once

#include "core/model/Folder.h"
#include "core/model/ThemeList.h"

#include <QList>
#include <QMap>

// Theme id to bundle id. Entries may name themes or bundles that no longer exist.
using Assignments = QMap<QString, QString>;

struct LibraryData {
    ThemeList packs;
    // Each theme's JSON as the library file holds it, in the order of `packs`: made once, when
    // a theme enters or changes, so that a save writes them instead of encoding every theme.
    // Only the library that saves keeps it; readers leave it empty.
    QList<QByteArray> packJson;
    QList<Folder> folders;
    Assignments assignments;
};
