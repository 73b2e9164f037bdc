#pragma once

#include <QString>

// One bundle of the library. Which themes it holds lives in the library's assignment map.
struct Folder {
    QString id; // given by the library
    QString name;

    friend bool operator==(const Folder&, const Folder&) = default;
};
