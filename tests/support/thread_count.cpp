/*
 * Counts this process's threads as the entries of /proc/self/task, skipping dot entries; if the
 * directory cannot be opened, the count is 0.
 */
#include "support/thread_count.h"

#include <dirent.h>

namespace testsupport {

int ThreadCount() {
  int count = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (const dirent* entry = readdir(tasks)) count += entry->d_name[0] != '.' ? 1 : 0;
    closedir(tasks);
  }
  return count;
}

}  // namespace testsupport
