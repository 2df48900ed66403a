#pragma once
// The conversion task manager: one worker thread for the program's whole
// run, a queue of ConversionTasks, the cancel flag, the document the
// conversions read and one writer per output family, reused for every file.
// The main window queues one file at a time; the worker runs it
// (conversion_driver.h) and reports to the host with synchronous calls.
//
// Locks: the queue mutex guards the queue; the cancel mutex the cancel
// flag and the stop request; the worker waits for work on a condition with
// the wake-up mutex. The enqueuer fills the queue before it signals, and
// signals while holding the wake-up mutex; the worker tests the queue and
// the stop request once more while holding it before it waits, so no
// wake-up is lost. The only nesting is that second test (wake-up, then
// cancel; wake-up, then queue); nothing takes the wake-up mutex while
// holding another.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "jobs/conversion_host.h"
#include "jobs/conversion_task.h"
#include "jobs/document_source.h"
#include "jobs/writer_dispatch.h"

class ConversionTaskManager {
 public:
  // The reader and the writers of this build.
  ConversionTaskManager();
  // Given ones (tests).
  ConversionTaskManager(std::unique_ptr<DocumentSource> document,
                        std::unique_ptr<ConversionWriters> writers);
  ConversionTaskManager(const ConversionTaskManager&) = delete;
  ConversionTaskManager& operator=(const ConversionTaskManager&) = delete;
  // Stops the worker first (StopWorker).
  ~ConversionTaskManager();

  // Starts the worker, which reports to `host` (it must outlive the worker)
  // and finds the templates below `programFolder`. Call once. False when the
  // thread cannot be started: there is no worker, and tasks queued are
  // never run; the caller tells the user.
  bool StartWorker(ConversionHost& host, std::filesystem::path programFolder);
  bool HasWorker() const { return worker_.joinable(); }

  // A new run (Convert) clears a cancel requested before; the next file of
  // the same run, queued from the handler of the previous file's final
  // report, keeps it, so that a Cancel clicked just as a file ended stops
  // the run instead of being forgotten.
  enum class QueueMode { NewRun, SameRun };

  // Replaces the queue with the tasks and wakes the worker; nothing at all
  // for an empty list (a cancel stays requested).
  void EnqueueTasks(const std::vector<ConversionTask>& tasks, QueueMode mode = QueueMode::NewRun);
  // The user's Cancel: the running file stops at its next test.
  void RequestCancel();
  bool IsCancelled() const;
  // The cancel flag for the reader, which ends a page in the middle once a
  // cancel is requested (the file then stops as at any cancel test).
  const std::atomic<bool>* CancelSignal() const { return &cancelSignal_; }
  // Drops every queued task.
  void ClearQueue();
  size_t QueuedTaskCount() const;

  // The orderly shut-down: requests cancel and stop, wakes the worker, runs
  // `releaseHost`, and waits until the worker ended; no report reaches the
  // host afterwards. A host that answers on this thread through a
  // SyncCallChannel passes the channel's Close as `releaseHost`, so that the
  // worker is never left waiting for an answer while this thread waits for
  // the worker, and finds the stop requested once it is released.
  void StopWorker(const std::function<void()>& releaseHost = {});

  // ---- For the conversion driver, on the worker thread ----
  DocumentSource& Document() { return *document_; }
  ConversionWriters& Writers() { return *writers_; }
  ConversionHost& Host() { return *host_; }
  const std::filesystem::path& ProgramFolder() const { return programFolder_; }
  const std::filesystem::path& TemporaryFolder() const { return temporaryFolder_; }
  // Reports to the host unless a stop is requested.
  void SendProgress(const ConversionProgress& progress);
  void SendProblem(const ConversionProblem& problem);

 private:
  void WorkerMain();
  bool StopRequested() const;

  mutable std::mutex queueMutex_;
  mutable std::mutex cancelMutex_;
  std::mutex wakeMutex_;
  std::condition_variable wakeUp_;
  std::deque<ConversionTask> queue_;
  std::filesystem::path programFolder_;
  std::filesystem::path temporaryFolder_;
  bool cancelled_ = false;
  // The cancel flag as the reader reads it in the middle of a page.
  std::atomic<bool> cancelSignal_{false};
  bool stopRequested_ = false;
  std::unique_ptr<DocumentSource> document_;
  std::unique_ptr<ConversionWriters> writers_;
  ConversionHost* host_ = nullptr;
  std::thread worker_;
};
