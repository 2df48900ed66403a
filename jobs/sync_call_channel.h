#pragma once
// Synchronous calls from a worker thread into an owner thread (the GUI),
// the way a window message is sent and waited for: the worker hands over a
// call and waits; the owner runs it when it answers; then the worker goes
// on. Closing the channel releases every waiting worker and makes later
// calls return at once without running: the owner does this when it stops
// the worker (ConversionTaskManager::StopWorker), so that neither thread
// can wait for the other.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "jobs/conversion_host.h"

class SyncCallChannel {
 public:
  // `notify` is called on the worker's thread each time a call starts to
  // wait; the owner uses it to schedule Answer on its own thread (a queued
  // event). It must not block.
  explicit SyncCallChannel(std::function<void()> notify = {});
  SyncCallChannel(const SyncCallChannel&) = delete;
  SyncCallChannel& operator=(const SyncCallChannel&) = delete;

  // Worker side: runs `call` on the owner's thread and waits until it ran.
  // False, without running it, once the channel is closed.
  bool Call(const std::function<void()>& call);
  // Owner side: runs every call waiting now, in the order they came.
  void Answer();
  // Owner side: waiting and later calls return false without running.
  void Close();

 private:
  struct PendingCall {
    const std::function<void()>* call;
    bool done = false;
    bool ran = false;
  };

  std::function<void()> notify_;
  std::mutex mutex_;
  std::condition_variable answered_;
  std::deque<PendingCall*> pending_;
  bool closed_ = false;
};

// A host whose calls all run on the owner's thread of a channel, answered
// by `target` there. When the channel is closed, reports are dropped and
// the page questions get empty answers (no areas, automatic detection,
// rotation 0).
class MarshalledConversionHost : public ConversionHost {
 public:
  MarshalledConversionHost(ConversionHost& target, SyncCallChannel& channel)
      : target_(target), channel_(channel) {}

  void OnConversionProgress(const ConversionProgress& progress) override;
  RegionList CopyPageRegions(int page, int fileIndex) override;
  bool PageUsesAutoDetection(int page, int fileIndex) override;
  int GetPageRotation(int page, int fileIndex) override;
  void OnConversionProblem(const ConversionProblem& problem) override;

 private:
  ConversionHost& target_;
  SyncCallChannel& channel_;
};
