/*
 * Runs queued conversion tasks on one worker thread for the manager's life. StartWorker records
 * the host and folders and starts WorkerMain, which takes one task at a time under the queue
 * mutex, runs it without that lock and sends its final report. When the queue is empty, the worker
 * sleeps on wakeUp_ until EnqueueTasks or StopWorker signals it. The cancel mutex keeps cancelled_
 * and stopRequested_, and cancelSignal_ is always set together with cancelled_ so the reader can
 * poll it without a lock.
 */
#include "jobs/task_manager.h"

#include <optional>
#include <system_error>
#include <utility>

#include "jobs/conversion_driver.h"
#include "platform/folders.h"
#include "platform/heap_tuning.h"

ConversionTaskManager::ConversionTaskManager()
    : ConversionTaskManager(std::make_unique<ReaderDocumentSource>(),
                            std::make_unique<ConversionWriters>()) {}

ConversionTaskManager::ConversionTaskManager(std::unique_ptr<DocumentSource> document,
                                             std::unique_ptr<ConversionWriters> writers)
    : document_(std::move(document)), writers_(std::move(writers)) {}

// The worker is joined before the document it reads is closed, so no task is still using it.
ConversionTaskManager::~ConversionTaskManager() {
  StopWorker();
  document_->Close();
}

bool ConversionTaskManager::StartWorker(ConversionHost& host, std::filesystem::path programFolder) {
  // A second call while a worker runs changes nothing; the host and folders stay those of the
  // first call.
  if (worker_.joinable()) return true;
  host_ = &host;
  programFolder_ = std::move(programFolder);
  temporaryFolder_ = platform::TempRootFolder();
  platform::KeepLargeBlocksInHeap();
  // If std::thread cannot start the thread, worker_ stays unjoinable and HasWorker reports false.
  try {
    worker_ = std::thread([this] { WorkerMain(); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void ConversionTaskManager::EnqueueTasks(const std::vector<ConversionTask>& tasks,
                                         QueueMode mode) {
  if (tasks.empty()) return;
  // Only a new run clears a cancel; for SameRun, a Cancel clicked as the previous file ended stays
  // requested.
  if (mode == QueueMode::NewRun) {
    const std::lock_guard<std::mutex> guard(cancelMutex_);
    cancelled_ = false;
    cancelSignal_.store(false);
  }
  {
    const std::lock_guard<std::mutex> guard(queueMutex_);
    // The list replaces the queue rather than adding to it: tasks still waiting are dropped.
    queue_.assign(tasks.begin(), tasks.end());
  }
  // Signalling under wakeMutex_ means the worker cannot miss it between its second queue test and
  // its wait.
  const std::lock_guard<std::mutex> guard(wakeMutex_);
  wakeUp_.notify_one();
}

void ConversionTaskManager::RequestCancel() {
  const std::lock_guard<std::mutex> guard(cancelMutex_);
  cancelled_ = true;
  cancelSignal_.store(true);
}

bool ConversionTaskManager::IsCancelled() const {
  const std::lock_guard<std::mutex> guard(cancelMutex_);
  return cancelled_;
}

void ConversionTaskManager::ClearQueue() {
  const std::lock_guard<std::mutex> guard(queueMutex_);
  queue_.clear();
}

void ConversionTaskManager::StopWorker(const std::function<void()>& releaseHost) {
  {
    // Cancel is set with the stop request so that a running file ends at its next cancel test.
    const std::lock_guard<std::mutex> guard(cancelMutex_);
    cancelled_ = true;
    cancelSignal_.store(true);
    stopRequested_ = true;
  }
  {
    const std::lock_guard<std::mutex> guard(wakeMutex_);
    wakeUp_.notify_one();
  }
  // This runs before the join, so a worker blocked in a call answered on this thread is released
  // instead of waiting forever.
  if (releaseHost) releaseHost();
  if (worker_.joinable()) worker_.join();
}

size_t ConversionTaskManager::QueuedTaskCount() const {
  const std::lock_guard<std::mutex> guard(queueMutex_);
  return queue_.size();
}

bool ConversionTaskManager::StopRequested() const {
  const std::lock_guard<std::mutex> guard(cancelMutex_);
  return stopRequested_;
}

void ConversionTaskManager::SendProgress(const ConversionProgress& progress) {
  if (!StopRequested()) host_->OnConversionProgress(progress);
}

void ConversionTaskManager::SendProblem(const ConversionProblem& problem) {
  if (!StopRequested()) host_->OnConversionProblem(problem);
}

void ConversionTaskManager::WorkerMain() {
  platform::BackThreadHeapWithHugePages();
  while (!StopRequested()) {
    std::optional<ConversionTask> task;
    {
      const std::lock_guard<std::mutex> guard(queueMutex_);
      // The task is taken under the lock but run without it, so EnqueueTasks and ClearQueue never
      // wait for a conversion.
      if (!queue_.empty()) {
        task = std::move(queue_.front());
        queue_.pop_front();
      }
    }
    if (!task) {
      std::unique_lock<std::mutex> wake(wakeMutex_);
      // Both tests are repeated while holding wakeMutex_. A spurious wake-up only loops back to
      // the same tests.
      if (!StopRequested() && QueuedTaskCount() == 0) wakeUp_.wait(wake);
      continue;
    }
    std::filesystem::path output;
    const ConversionKind result = RunConversionTask(*task, *this, output);
    // The final report carries the file number, the result and the output path that
    // RunConversionTask filled in.
    SendProgress({task->fileNumber, result, 0.0f, std::move(output)});
  }
}
