/*
 * Implements the owner side of downloads. Posted (type, task id) messages wait in a deque until a
 * 50 ms timer dispatches them in order. The manager subclass resolves each task id to the download
 * it owns, calls the connected or finished hook, and deletes the download once it has finished.
 * JudgeDownload turns a finished response into success or an error text, and DownloadFile collects
 * the body in a private temporary file while hashing it.
 */
#include "update/download_manager.h"

#include <algorithm>
#include <string>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/temp_folder.h"

void FIDownloadMessageQueue::CTimerGetMessage::OnTimer() {
  KillTimer();
  queue_.DispatchMessages();
}

FIDownloadMessageQueue::FIDownloadMessageQueue() = default;

FIDownloadMessageQueue::~FIDownloadMessageQueue() {
  messages_.clear();
  timer_.KillTimer();
}

void FIDownloadMessageQueue::PostDownloadMessage(int type, int task_id) {
  messages_.push_back({type, task_id});
  // The timer is started only when none runs, and OnTimer stops it before dispatching. Three
  // messages posted within 50 ms therefore go out together on one tick, and the next post starts a
  // new timer.
  if (timer_.timer_id() == 0) timer_.SetTimer(50);
}

void FIDownloadMessageQueue::DispatchMessages() {
  // A handler that ends up here again returns at once; the outer loop still picks up whatever that
  // handler queued.
  if (dispatching_) return;
  dispatching_ = true;
  while (!messages_.empty()) {
    const DownloadMessage message = messages_.front();
    messages_.pop_front();
    OnDownloadMessage(message.type, message.task_id);
  }
  dispatching_ = false;
}

FCHttpDownloadManager::FCHttpDownloadManager(update::TransportPolicy policy) : policy_(policy) {}

FCHttpDownloadManager::~FCHttpDownloadManager() { RemoveAll(); }

int FCHttpDownloadManager::AddDownload(const FCHttpDownload::CRequestParam& request) {
  // Pre-increment makes the first id 1.
  const int task_id = ++task_counter_;
  downloads_.push_back(std::make_unique<FCHttpDownload>(request, task_id, this, policy_));
  return task_id;
}

int FCHttpDownloadManager::FindDownload(int task_id) const {
  for (size_t i = 0; i < downloads_.size(); ++i) {
    if (downloads_[i]->task_id() == task_id) return static_cast<int>(i);
  }
  return -1;
}

FCHttpDownload* FCHttpDownloadManager::DownloadAt(int position) const {
  if (position < 0 || position >= DownloadCount()) return nullptr;
  return downloads_[static_cast<size_t>(position)].get();
}

void FCHttpDownloadManager::RemoveDownloadAt(int position) {
  if (position < 0 || position >= DownloadCount()) return;
  // Taken out of the list first, so that the list is whole while it stops.
  std::unique_ptr<FCHttpDownload> removed = std::move(downloads_[static_cast<size_t>(position)]);
  downloads_.erase(downloads_.begin() + position);
}

void FCHttpDownloadManager::RemoveAll() {
  std::vector<std::unique_ptr<FCHttpDownload>> removed;
  // Swapping first leaves the manager's list empty while the downloads are destroyed at the end of
  // this scope.
  removed.swap(downloads_);
}

void FCHttpDownloadManager::OnDownloadMessage(int type, int task_id) {
  FCHttpDownload* download = DownloadAt(FindDownload(task_id));
  if (download == nullptr) return;
  if (type == kDownloadConnected) {
    OnDownloadConnected(*download);
  } else if (type == kDownloadFinished) {
    OnDownloadFinished(*download);
    // The position is looked up again because the finished hook is virtual and may have changed
    // the list.
    RemoveDownloadAt(FindDownload(task_id));
  }
}

CDownloadMonitor::CDownloadMonitor(int task_id, std::function<void(int)> tick)
    : task_id_(task_id), tick_(std::move(tick)) {
  SetTimer(500);
}

DownloadJudgement JudgeDownload(int status_code, std::int64_t content_length, int reader_result,
                                std::int64_t resume_offset, std::int64_t received_size) {
  DownloadJudgement judgement;
  if (status_code == 200 || status_code == 206) {
    // A declared length must arrive whole, and the read must have ended
    // normally either way: a body cut off at its cap is no success.
    judgement.success = reader_result != 0 &&
                        (content_length == 0 || content_length == received_size);
    if (!judgement.success) judgement.error = u"Read Error";
    // A 200 answer to a ranged request means the range was ignored. The note is appended even on
    // success, which gives an error text that starts with a space.
    if (resume_offset != 0 && status_code == 200) judgement.error += u" ( not support range )";
    return judgement;
  }
  switch (status_code) {
    case 403:
      judgement.error = u"403 error : Forbidden";
      break;
    case 404:
      judgement.error = u"404 error : Not Found";
      break;
    case 407:
      judgement.error = u"407 error : Proxy Authentication Required";
      break;
    default: {
      const std::string number = std::to_string(status_code);
      judgement.error = u"Download Error, status code : " + std::u16string(number.begin(), number.end());
    }
  }
  return judgement;
}

DownloadJudgement JudgeDownload(const FCHttpDownload& download, std::int64_t received_size) {
  return JudgeDownload(download.response().status_code, download.response().content_length,
                       download.reader_result(), download.request().resume_offset, received_size);
}

std::unique_ptr<DownloadFile> DownloadFile::Create(const std::filesystem::path& private_folder) {
  if (!platform::EnsurePrivateFolder(private_folder)) return nullptr;
  const auto path = platform::MakeTempFile(private_folder, "t", "");
  if (!path) return nullptr;
  return std::unique_ptr<DownloadFile>(new DownloadFile(*path));
}

DownloadFile::~DownloadFile() {
  if (!kept_) {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
}

bool DownloadFile::Append(std::string_view bytes) {
  // Once a write has failed, every later call returns false without writing; an empty append
  // succeeds unless that has happened.
  if (bytes.empty() || failed_) return !failed_;
  if (!platform::AppendToFile(path_, bytes)) {
    failed_ = true;
    return false;
  }
  size_ += static_cast<std::int64_t>(bytes.size());
  hash_.Add(bytes);
  return true;
}

bool DownloadFile::KeepAs(const std::filesystem::path& target) {
  std::error_code ec;
  std::filesystem::rename(path_, target, ec);
  // On failure the file is not marked kept, so the destructor still deletes it from its old path.
  if (ec) return false;
  path_ = target;
  kept_ = true;
  return true;
}

std::filesystem::path DefaultDownloadFolder() {
  return platform::CacheFolder() / "sheetmill" / "update";
}
