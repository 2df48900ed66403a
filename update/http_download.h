#pragma once
// One HTTP GET of an address, received into memory until its owner takes the
// bytes. The transfer runs on a thread of its own (libcurl); everything else
// runs on the GUI thread, where two 200 ms polls notice that the response
// headers are in (connected) and that the transfer has ended (finished) and
// queue those events on the owner. The owner judges the outcome from the
// status code, the content length and the reader result; this object judges
// nothing.
//
// Safe by construction: only addresses the transport policy allows are
// requested, redirects (at most the policy's number) are checked against the
// same policy before they are followed, certificates and host names are
// checked, a stalled transfer times out, and no more than the request's byte
// cap is ever received.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "update/timer_notify.h"
#include "update/transport_policy.h"

class FCHttpDownloadManager;

class FCHttpDownload {
 public:
  struct CRequestParam {
    std::u16string url;
    // Asks for the body from this byte on (a Range request); 0 for all of it.
    std::int64_t resume_offset = 0;
    std::u16string user_agent = DefaultUserAgent();
    // Further request header lines, each ended by CR LF.
    std::u16string extra_headers;
    // The most bytes this download may receive; a larger body ends it with
    // a failed read.
    std::int64_t max_bytes = 64 * 1024;
  };

  struct CResponseInfo {
    int status_code = 0;  // 0: no response (the address could not be reached)
    std::int64_t content_length = 0;  // 0 when the server sent none
    std::u16string last_modified;
    std::u16string server;
  };

  // Starts the download at once. Only a download manager makes downloads.
  FCHttpDownload(const CRequestParam& request, int task_id, FCHttpDownloadManager* owner,
                 const update::TransportPolicy& policy);
  // Stops a transfer still running and waits for its thread, so that a
  // download may be destroyed at any moment; no event of it arrives later.
  ~FCHttpDownload();
  FCHttpDownload(const FCHttpDownload&) = delete;
  FCHttpDownload& operator=(const FCHttpDownload&) = delete;

  int task_id() const { return task_id_; }
  const CRequestParam& request() const { return request_; }
  // Known once the connected event was queued.
  const CResponseInfo& response() const { return response_; }
  // Known once the finished event was queued: 1 when the body ended
  // normally, 0 when the read failed, was cut off or never started.
  int reader_result() const { return reader_result_; }

  // Everything received since the last call; the buffer is emptied.
  std::string TakeReceivedData();

  // Bytes per second, 0 until first measured.
  int CurrentSpeed() const;
  // Bytes received by this download (the resume offset not included).
  std::int64_t TotalBytes() const;

  static std::u16string DefaultUserAgent();

 private:
  // The connect poll and the finish poll: each calls one step of its
  // download on every 200 ms tick.
  class CTimerPoll : public FCTimerNotify {
   public:
    CTimerPoll(FCHttpDownload& download, void (FCHttpDownload::*step)())
        : download_(download), step_(step) {}
    void OnTimer() override { (download_.*step_)(); }

   private:
    FCHttpDownload& download_;
    void (FCHttpDownload::*step_)();
  };
  class CCalculateSpeed : public FCTimerNotify {
   public:
    CCalculateSpeed();
    void OnTimer() override;
    void AddBytes(std::int64_t count);
    void MarkFinished();
    int speed() const;
    std::int64_t total() const;

   private:
    void MeasureLocked(std::int64_t now_ms);

    mutable std::mutex lock_;
    int speed_ = 0;
    std::int64_t interval_bytes_ = 0;
    std::int64_t total_bytes_ = 0;
    std::int64_t interval_start_ms_ = 0;
    bool finished_ = false;
  };

  void Run();
  bool Transfer(const std::string& url, int& hops);
  void PollConnected();
  void PollFinished();
  void SignalConnected(const CResponseInfo& info);

  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static int OnProgress(void* self, std::int64_t, std::int64_t, std::int64_t, std::int64_t);

  const int task_id_;
  const CRequestParam request_;
  const update::TransportPolicy policy_;
  FCHttpDownloadManager* const owner_;

  CResponseInfo response_;
  int reader_result_ = 0;
  CCalculateSpeed speed_;
  CTimerPoll connected_poll_{*this, &FCHttpDownload::PollConnected};
  CTimerPoll finish_poll_{*this, &FCHttpDownload::PollFinished};

  // Shared with the transfer thread.
  std::atomic<bool> abort_{false};
  std::atomic<bool> connected_{false};
  std::atomic<bool> done_{false};
  std::mutex state_lock_;
  CResponseInfo thread_response_;  // under state_lock_
  int thread_result_ = 0;          // under state_lock_
  std::mutex buffer_lock_;
  std::string buffer_;             // under buffer_lock_

  // Touched only by the transfer thread.
  void* curl_ = nullptr;
  std::int64_t received_ = 0;
  bool redirect_ = false;
  bool too_large_ = false;
  std::string location_;
  std::string header_last_modified_;
  std::string header_server_;

  std::thread thread_;
};
