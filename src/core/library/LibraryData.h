#pragma once

#include "model/Folder.h"
#include "model/ThemePack.h"

#include <QList>
#include <QMap>

// Theme id to bundle id. Entries may name themes or bundles that no longer exist.
using Assignments = QMap<QString, QString>;

struct LibraryData {
    QList<ThemePack> packs;
    QList<Folder> folders;
    Assignments assignments;
};
