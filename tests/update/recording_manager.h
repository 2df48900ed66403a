#pragma once
// A download manager that records the events it gets, for the tests.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "update/download_manager.h"

namespace testsupport {

// The policy the tests download with: plain http to loopback allowed, and
// short waits.
update::TransportPolicy LoopbackPolicy();

class RecordingManager : public FCHttpDownloadManager {
 public:
  RecordingManager() : FCHttpDownloadManager(LoopbackPolicy()) {}

  int Fetch(const std::string& url, std::int64_t max_bytes = 1 << 20,
            std::int64_t resume_offset = 0);

  std::vector<std::pair<int, int>> events;  // (type, task id)
  std::map<int, FCHttpDownload::CResponseInfo> responses;
  std::map<int, std::string> bodies;
  std::map<int, int> results;
  std::map<int, int> speeds;
  std::function<void(FCHttpDownload&)> on_finished;

  bool Finished(int task_id) const { return results.count(task_id) != 0; }

 protected:
  void OnDownloadConnected(FCHttpDownload& download) override;
  void OnDownloadFinished(FCHttpDownload& download) override;
};

}  // namespace testsupport
