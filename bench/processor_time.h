#pragma once
// The benches' clock: the processor time (user and system, every thread)
// the process has used so far, in seconds. Processor time rather than wall
// time: the machine may be busy with other work.
#include <time.h>

namespace bench {

inline double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace bench
