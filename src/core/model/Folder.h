#pragma once

#include <QString>

// One bundle of the library. Which themes it holds lives in the library's assignment map.
struct Folder {
    QString id = newId();
    QString name;

    // Upper-case UUID text, the form of bundle ids made here.
    static QString newId();

    friend bool operator==(const Folder&, const Folder&) = default;
};
