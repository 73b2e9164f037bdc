#pragma once

#include "core/base/Outcome.h"

#include <QtGlobal>

// For the helper programs, benchmarks and the screenshot tour, which cannot go on without the
// step: stops the process, saying why.
inline void must(const Outcome& done)
{
    if (!done)
        qFatal("%s", qPrintable(done.text));
}
