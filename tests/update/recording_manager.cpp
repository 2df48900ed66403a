/*
 * Builds requests for the recording manager and stores each download callback into its public
 * maps, keyed by task id. A connect stores the event and the response head; a finish stores the
 * event, appends the body and stores the result and speed, then calls the optional hook.
 */
#include "recording_manager.h"

#include "platform/unicode.h"

namespace testsupport {

// Plain http to loopback is allowed, with a 5000 ms connect limit and a one-second stall limit, so
// stalling routes end tests quickly.
update::TransportPolicy LoopbackPolicy() {
  update::TransportPolicy policy;
  policy.allow_loopback_http = true;
  policy.connect_timeout_ms = 5000;
  policy.stall_timeout_s = 1;
  return policy;
}

int RecordingManager::Fetch(const std::string& url, std::int64_t max_bytes,
                            std::int64_t resume_offset) {
  FCHttpDownload::CRequestParam request;
  request.url = platform::Utf8ToUtf16Lenient(url);
  request.max_bytes = max_bytes;
  request.resume_offset = resume_offset;
  return AddDownload(request);
}

void RecordingManager::OnDownloadConnected(FCHttpDownload& download) {
  events.emplace_back(kDownloadConnected, download.task_id());
  responses[download.task_id()] = download.response();
}

void RecordingManager::OnDownloadFinished(FCHttpDownload& download) {
  events.emplace_back(kDownloadFinished, download.task_id());
  bodies[download.task_id()] += download.TakeReceivedData();
  // Finished tests the results map, so the task counts as done from this store onward.
  results[download.task_id()] = download.reader_result();
  speeds[download.task_id()] = download.CurrentSpeed();
  if (on_finished) on_finished(download);
}

}  // namespace testsupport
