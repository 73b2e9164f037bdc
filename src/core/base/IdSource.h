#pragma once

#include <QString>
#include <QUuid>

#include <functional>

// Passed in wherever random ids are made, so that tests can fix them.
using IdSource = std::function<QString()>;

// A random UUID with upper-case hex digits, the form of nonces and bundle ids.
inline QString upperUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// A random UUID with lower-case hex digits, the form of theme ids.
inline QString lowerUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Where the library takes the ids of the themes and bundles it makes.
struct LibraryIds {
    IdSource theme = lowerUuid;
    IdSource bundle = upperUuid;
};
