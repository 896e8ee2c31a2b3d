#pragma once
#include <time.h>

namespace benchtime {

// Seconds of this thread's processor time: what a run costs the host, unmoved by other work on it.
inline double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace benchtime
