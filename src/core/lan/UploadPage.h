#pragma once

#include <QByteArray>

// The page every GET receives: a file input and a button that POSTs the file as Base64.
const QByteArray& uploadPage();
