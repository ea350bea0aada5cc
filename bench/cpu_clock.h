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

}  // namespace bench
