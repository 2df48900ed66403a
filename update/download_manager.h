#pragma once
// The owner side of downloads: a queue that hands the downloads' events out
// one at a time on the GUI thread, the manager that owns a window's downloads
// and turns their events into calls, the monitor that drains a download
// every 500 ms, the file a download is written into, and the rule that judges
// a finished download and words its error.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "update/http_download.h"
#include "update/release_signature.h"
#include "update/timer_notify.h"
#include "update/transport_policy.h"

// The two events of a download, in this order.
constexpr int kDownloadConnected = 0;
constexpr int kDownloadFinished = 1;

struct DownloadMessage {
  int type = 0;
  int task_id = 0;
};

class FIDownloadMessageQueue {
 public:
  FIDownloadMessageQueue();
  virtual ~FIDownloadMessageQueue();
  FIDownloadMessageQueue(const FIDownloadMessageQueue&) = delete;
  FIDownloadMessageQueue& operator=(const FIDownloadMessageQueue&) = delete;

  // Queues a message; the queue's 50 ms timer hands it out.
  void PostDownloadMessage(int type, int task_id);

  // Hands out every queued message in order, those queued meanwhile
  // included; nothing when called from inside a handler.
  void DispatchMessages();

  std::size_t QueuedMessages() const { return messages_.size(); }

 protected:
  virtual void OnDownloadMessage(int type, int task_id) = 0;

 private:
  class CTimerGetMessage : public FCTimerNotify {
   public:
    explicit CTimerGetMessage(FIDownloadMessageQueue& queue) : queue_(queue) {}
    void OnTimer() override;

   private:
    FIDownloadMessageQueue& queue_;
  };

  CTimerGetMessage timer_{*this};
  bool dispatching_ = false;
  std::deque<DownloadMessage> messages_;
};

class FCHttpDownloadManager : public FIDownloadMessageQueue {
 public:
  explicit FCHttpDownloadManager(update::TransportPolicy policy = {});
  ~FCHttpDownloadManager() override;

  // Starts a download of `request` and returns its task id: 1, 2, 3, ... in
  // the order of the calls.
  int AddDownload(const FCHttpDownload::CRequestParam& request);

  // The position of the download with `task_id`, or -1.
  int FindDownload(int task_id) const;
  FCHttpDownload* DownloadAt(int position) const;
  int DownloadCount() const { return static_cast<int>(downloads_.size()); }

  // Stops and deletes the download at `position`; nothing for a position
  // outside the list.
  void RemoveDownloadAt(int position);
  // Stops and deletes every download.
  void RemoveAll();

  const update::TransportPolicy& policy() const { return policy_; }

 protected:
  void OnDownloadMessage(int type, int task_id) override;
  virtual void OnDownloadConnected(FCHttpDownload&) {}
  virtual void OnDownloadFinished(FCHttpDownload&) {}

 private:
  update::TransportPolicy policy_;
  int task_counter_ = 0;
  std::vector<std::unique_ptr<FCHttpDownload>> downloads_;
};

// Calls `tick` with its task id every 500 ms until it is deleted.
class CDownloadMonitor : public FCTimerNotify {
 public:
  CDownloadMonitor(int task_id, std::function<void(int)> tick);
  void OnTimer() override { tick_(task_id_); }
  int task_id() const { return task_id_; }

 private:
  int task_id_;
  std::function<void(int)> tick_;
};

// The outcome of a finished download.
struct DownloadJudgement {
  bool success = false;
  std::u16string error;  // meant for the user when the download failed
};

// Judges a download by its status code, declared length, reader result and
// the bytes that arrived: 200 and 206 succeed when the body arrived whole
// (its declared length, or a read that ended normally when none was
// declared); 403, 404, 407 and every other status fail with their texts.
DownloadJudgement JudgeDownload(int status_code, std::int64_t content_length, int reader_result,
                                std::int64_t resume_offset, std::int64_t received_size);
DownloadJudgement JudgeDownload(const FCHttpDownload& download, std::int64_t received_size);

// A file a download is written into: made new (O_EXCL, mode 0600) in a
// private folder, hashed as the bytes arrive, and deleted when this object
// goes unless it was kept.
class DownloadFile {
 public:
  // Nothing when the folder is not private to this user or the file cannot
  // be made.
  static std::unique_ptr<DownloadFile> Create(const std::filesystem::path& private_folder);
  ~DownloadFile();

  bool Append(std::string_view bytes);
  std::int64_t size() const { return size_; }
  bool failed() const { return failed_; }
  const std::filesystem::path& path() const { return path_; }
  // The SHA-256 of everything appended (once; the hash starts afresh).
  std::string FinishSha256() { return hash_.FinishHex(); }

  // Moves the file to `target` (in the same folder; an older file of that
  // name is replaced) and keeps it; false when it cannot be moved.
  bool KeepAs(const std::filesystem::path& target);

 private:
  explicit DownloadFile(std::filesystem::path path) : path_(std::move(path)) {}

  std::filesystem::path path_;
  std::int64_t size_ = 0;
  bool failed_ = false;
  bool kept_ = false;
  update::Sha256 hash_;
};

// The per-user private folder downloads are written to:
// $XDG_CACHE_HOME/sheetmill/update (default ~/.cache/sheetmill/update).
std::filesystem::path DefaultDownloadFolder();
