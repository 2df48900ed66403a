/*
 * Lets a worker thread run a function on the thread that calls Answer, and wait until it has run.
 * Call queues the address of a record on its own stack, wakes the answering thread through notify,
 * and blocks on the condition variable. Answer runs queued calls in order and marks each done.
 * Close releases all waiters without running their calls and refuses new ones.
 * MarshalledConversionHost routes each host method through Call and keeps its local default when
 * the call did not run.
 */
#include "jobs/sync_call_channel.h"

#include <utility>

SyncCallChannel::SyncCallChannel(std::function<void()> notify) : notify_(std::move(notify)) {}

bool SyncCallChannel::Call(const std::function<void()>& call) {
  // The queue holds only this record's address, which stays valid because Call does not return
  // before done is set.
  PendingCall pending{&call};
  std::unique_lock<std::mutex> lock(mutex_);
  if (closed_) return false;
  pending_.push_back(&pending);
  // The lock is released before notify_ so that the notified thread can take the mutex to answer.
  lock.unlock();
  if (notify_) notify_();
  lock.lock();
  answered_.wait(lock, [&pending] { return pending.done; });
  // False when Close ended the wait without running the call.
  return pending.ran;
}

void SyncCallChannel::Answer() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!pending_.empty()) {
    PendingCall* pending = pending_.front();
    pending_.pop_front();
    // The call runs without the lock: it may take long, and the worker
    // waiting for it holds nothing.
    lock.unlock();
    (*pending->call)();
    lock.lock();
    pending->ran = true;
    pending->done = true;
    answered_.notify_all();
  }
}

void SyncCallChannel::Close() {
  const std::lock_guard<std::mutex> guard(mutex_);
  closed_ = true;
  // Waiters wake with ran still false.
  for (PendingCall* pending : pending_) pending->done = true;
  pending_.clear();
  answered_.notify_all();
}

void MarshalledConversionHost::OnConversionProgress(const ConversionProgress& progress) {
  channel_.Call([&] { target_.OnConversionProgress(progress); });
}

RegionList MarshalledConversionHost::CopyPageRegions(int page, int fileIndex) {
  RegionList regions;
  channel_.Call([&] { regions = target_.CopyPageRegions(page, fileIndex); });
  return regions;
}

bool MarshalledConversionHost::PageUsesAutoDetection(int page, int fileIndex) {
  // These defaults are returned unchanged when the channel is closed: automatic detection here,
  // rotation 0, and empty regions.
  bool automatic = true;
  channel_.Call([&] { automatic = target_.PageUsesAutoDetection(page, fileIndex); });
  return automatic;
}

int MarshalledConversionHost::GetPageRotation(int page, int fileIndex) {
  int rotation = 0;
  channel_.Call([&] { rotation = target_.GetPageRotation(page, fileIndex); });
  return rotation;
}

void MarshalledConversionHost::OnConversionProblem(const ConversionProblem& problem) {
  channel_.Call([&] { target_.OnConversionProblem(problem); });
}
