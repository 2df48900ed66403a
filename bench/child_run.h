#pragma once
// One measured run in a process of its own, so that each run's peak memory
// is its own: the run is forked off, times its work in processor time (user
// and system, all threads) and hands the figure back; the parent reads the
// child's peak resident memory from its end. Processor time rather than
// wall time: the machine may be busy with other work.
#include <functional>
#include <string>

namespace bench {

struct ChildRunResult {
  bool succeeded = false;
  std::string error;      // why the run failed
  double cpuSeconds = 0;  // the processor time of the timed part
  double peakMegabytes = 0;  // the child's peak resident memory
};

// The work gets a function that starts the clock (call it once the set-up
// that is not to be timed is done; without a call the whole work is timed)
// and returns an empty text on success, else why it failed. Call only while
// the process has no other thread.
ChildRunResult RunInChild(const std::function<std::string(const std::function<void()>& startClock)>& work);

}  // namespace bench
