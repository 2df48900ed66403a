#pragma once
// How many threads this process runs now, from /proc/self/task: a test
// compares it before and after to see that every thread it started ended.
namespace testsupport {

int ThreadCount();

}  // namespace testsupport
