#pragma once

#include <sys/resource.h>

// Work the user does not wait on (writing the library, looking for duplicates) gives way to the
// window's thread on a busy machine: this thread's nice value goes up by a few steps. Linux
// sets it per thread. Best effort: a refusal leaves the thread as it was.
inline void giveWayToTheWindow()
{
    const int now = ::getpriority(PRIO_PROCESS, 0);
    (void)::setpriority(PRIO_PROCESS, 0, now + 5);
}
