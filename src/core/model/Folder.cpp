/*
 * Makes folder ids: random UUIDs in upper case, without braces.
 */
#include "Folder.h"

#include <QUuid>

QString Folder::newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}
