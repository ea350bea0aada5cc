// Benches on a shared machine time what the work costs, not how long other programs kept it
// waiting: the CPU time of the calling thread.
#pragma once

#include <time.h>

namespace bench {

// Seconds of CPU time this thread has used.
inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Seconds of CPU time all this process's threads have used: for work the game shares out among
// threads of its own.
inline double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

}  // namespace bench
