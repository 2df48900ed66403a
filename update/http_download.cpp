/*
 * Drives one libcurl GET on a worker thread and passes its results to the GUI thread through
 * atomics, two mutex-guarded slots and timer polls. Run calls Transfer, which performs one request
 * per hop and follows a redirect only after checking the next address itself. OnHeader, OnBody and
 * OnProgress are the libcurl callbacks that record headers, append the body under buffer_lock_ and
 * react to abort_. SignalConnected publishes the response and sets connected_; PollConnected
 * copies it into response_ and then starts the finish poll, which waits for done_, joins the
 * thread and posts the finished event. CCalculateSpeed turns the bytes counted by AddBytes into
 * bytes per second on its own one-second timer.
 */
#include "update/http_download.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/unicode.h"
#include "update/download_manager.h"

namespace {

// Uses the steady clock, so a change of the wall clock never distorts a speed interval.
std::int64_t NowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The function-local static makes curl_global_init run once per process, before the first easy
// handle is made; the stored result only serves to make that happen once.
void InitialiseCurlOnce() {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialised;
}

// ASCII case-insensitive prefix test. The cast to unsigned char keeps std::tolower defined for
// bytes above 127, and a text shorter than the prefix never matches.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

// Returns what follows the first name_length bytes (the header name with its colon), minus leading
// spaces and tabs and trailing CR, LF and spaces; e.g. "Server:  x1\r\n" with 7 gives "x1".
std::string HeaderValue(std::string_view line, size_t name_length) {
  std::string_view value = line.substr(name_length);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) {
    value.remove_suffix(1);
  }
  return std::string(value);
}

// The header lines of `text` (each ended by CR LF), blank lines left out.
curl_slist* HeaderList(const std::string& text) {
  curl_slist* list = nullptr;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // Empty pieces, as between two CR LF pairs, are left out; curl_slist_append copies the string,
    // so the temporary line may go.
    if (!line.empty()) list = curl_slist_append(list, line.c_str());
    // Skips the CR LF; for a last piece without one, end is text.size(), so start passes the end
    // and the loop stops.
    start = end + 2;
  }
  // Null when no line was found; Transfer frees the list with curl_slist_free_all.
  return list;
}

}  // namespace

// Widens byte by byte, which is exact for ASCII text.
std::u16string FCHttpDownload::DefaultUserAgent() {
  const std::string agent = std::string("Sheetmill/") + SHEETMILL_VERSION;
  return std::u16string(agent.begin(), agent.end());
}

// The first interval starts at construction and the measuring timer ticks every second.
FCHttpDownload::CCalculateSpeed::CCalculateSpeed() : interval_start_ms_(NowMilliseconds()) {
  SetTimer(1000);
}

// Called with lock_ held. Speed is the interval's bytes per elapsed second, capped at INT32_MAX;
// e.g. 5000 bytes over 1250 ms gives 4000. A non-positive elapsed time is taken as 100 ms so the
// division never divides by zero. A new interval starts afterwards.
void FCHttpDownload::CCalculateSpeed::MeasureLocked(std::int64_t now_ms) {
  std::int64_t elapsed = now_ms - interval_start_ms_;
  if (elapsed <= 0) elapsed = 100;
  speed_ = static_cast<int>(std::min<std::int64_t>(interval_bytes_ * 1000 / elapsed, INT32_MAX));
  interval_start_ms_ = now_ms;
  interval_bytes_ = 0;
}

// Reads finished_ under the lock but kills the timer outside it; after MarkFinished the next tick
// stops the timer without measuring, so the last figure stays.
void FCHttpDownload::CCalculateSpeed::OnTimer() {
  bool finished = false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    finished = finished_;
    if (!finished) MeasureLocked(NowMilliseconds());
  }
  if (finished) KillTimer();
}

// Called from the transfer thread; interval_bytes_ is cleared by every measurement, total_bytes_
// never.
void FCHttpDownload::CCalculateSpeed::AddBytes(std::int64_t count) {
  std::lock_guard<std::mutex> hold(lock_);
  interval_bytes_ += count;
  total_bytes_ += count;
}

// When no tick has measured yet, as in a download shorter than a second, one measurement is taken
// now so speed() does not stay 0; otherwise the last tick's figure stands.
void FCHttpDownload::CCalculateSpeed::MarkFinished() {
  std::lock_guard<std::mutex> hold(lock_);
  finished_ = true;
  if (speed_ == 0) MeasureLocked(NowMilliseconds());
}

int FCHttpDownload::CCalculateSpeed::speed() const {
  std::lock_guard<std::mutex> hold(lock_);
  return speed_;
}

std::int64_t FCHttpDownload::CCalculateSpeed::total() const {
  std::lock_guard<std::mutex> hold(lock_);
  return total_bytes_;
}

// thread_ is assigned in the body, after every member has been built, so Run never sees a
// half-made object.
FCHttpDownload::FCHttpDownload(const CRequestParam& request, int task_id,
                               FCHttpDownloadManager* owner, const update::TransportPolicy& policy)
    : task_id_(task_id), request_(request), policy_(policy), owner_(owner) {
  InitialiseCurlOnce();
  connected_poll_.SetTimer(200);
  thread_ = std::thread([this] { Run(); });
}

// abort_ makes OnBody return 0, OnProgress return 1 and the hop loop exit; both polls are stopped
// before the join so no poll step runs on an object being destroyed.
FCHttpDownload::~FCHttpDownload() {
  abort_ = true;
  connected_poll_.KillTimer();
  finish_poll_.KillTimer();
  if (thread_.joinable()) thread_.join();
}

// Swapping hands over the bytes without copying and leaves buffer_ empty for the transfer thread.
std::string FCHttpDownload::TakeReceivedData() {
  std::lock_guard<std::mutex> hold(buffer_lock_);
  std::string taken;
  taken.swap(buffer_);
  return taken;
}

int FCHttpDownload::CurrentSpeed() const { return speed_.speed(); }

std::int64_t FCHttpDownload::TotalBytes() const { return speed_.total(); }

// The info is stored under state_lock_ before connected_ is set, so PollConnected, which tests
// connected_ first, always reads a complete response.
void FCHttpDownload::SignalConnected(const CResponseInfo& info) {
  {
    std::lock_guard<std::mutex> hold(state_lock_);
    thread_response_ = info;
  }
  connected_ = true;
}

// Transfer-thread body. connected_ is always set before done_, so the GUI side always sees
// connected before finished.
void FCHttpDownload::Run() {
  CURL* curl = curl_easy_init();
  // Stored so that OnHeader can query the handle for the status code and length.
  curl_ = curl;
  bool ok = false;
  if (curl != nullptr) {
    std::string url = platform::Utf16ToUtf8Lenient(request_.url);
    int hops = 0;
    ok = Transfer(url, hops);
    curl_easy_cleanup(curl);
  }
  curl_ = nullptr;
  // No header block ended: the empty response, status 0, tells the owner the address could not be
  // reached.
  if (!connected_) SignalConnected({});
  speed_.MarkFinished();
  {
    std::lock_guard<std::mutex> hold(state_lock_);
    // Becomes reader_result_ once PollFinished copies it.
    thread_result_ = ok ? 1 : 0;
  }
  // Set last: PollFinished joins the thread only after seeing it.
  done_ = true;
}

// Requests `url`, following the redirects the policy allows; true when the
// final body was read whole and within the byte cap.
bool FCHttpDownload::Transfer(const std::string& first_url, int& hops) {
  CURL* curl = static_cast<CURL*>(curl_);
  const std::string agent = platform::Utf16ToUtf8Lenient(request_.user_agent);
  // Built once for all hops and freed at the end; null when there are no extra headers.
  curl_slist* headers = HeaderList(platform::Utf16ToUtf8Lenient(request_.extra_headers));
  // libcurl itself also refuses any other scheme, besides the IsAllowedAddress checks below.
  const char* protocols = policy_.allow_loopback_http ? "http,https" : "https";
  std::string url = first_url;
  bool ok = false;
  // Each pass is one request; a followed redirect continues with the new url, and every other
  // outcome leaves the loop.
  while (!abort_) {
    // Checks the first address as well, so a refused one ends with ok false and no request at all.
    if (!update::IsAllowedAddress(url, policy_)) break;
    redirect_ = false;
    location_.clear();
    // The reset clears every option between hops, so each one is set again below.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // each hop is checked here
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to name the host being requested.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which matters on a thread other than the
    // main one.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, policy_.connect_timeout_ms);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, policy_.stall_timeout_s);
    if (!agent.empty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
    if (headers != nullptr) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Set on every hop, so a redirect target is asked for the same range.
    if (request_.resume_offset != 0) {
      curl_easy_setopt(curl, CURLOPT_RESUME_FROM_LARGE,
                       static_cast<curl_off_t>(request_.resume_offset));
    }
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &FCHttpDownload::OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &FCHttpDownload::OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &FCHttpDownload::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    // Turns the progress callback on; it is the only place abort_ is noticed while no data flows.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode result = curl_easy_perform(curl);
    // OnHeader sets redirect_ only for a 3xx answer with a Location header; OnBody dropped that
    // answer's body.
    if (redirect_ && !abort_) {
      long code = 0;
      char* next = nullptr;
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
      // libcurl gives the Location resolved against the current url, or null when it could not
      // make one.
      curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next);
      // hops counts followed redirects; with max_redirects 5 the sixth is refused. A null target
      // leaves hops unchanged.
      if (next != nullptr && ++hops <= policy_.max_redirects &&
          update::IsAllowedAddress(next, policy_)) {
        url = next;
        continue;
      }
      // A redirect refused: the redirect's status stands, the read failed.
      CResponseInfo info;
      info.status_code = static_cast<int>(code);
      SignalConnected(info);
      break;
    }
    // too_large_ is set when OnHeader or OnBody ended the transfer for the byte cap; abort_ covers
    // a stop from the destructor.
    ok = result == CURLE_OK && !too_large_ && !abort_;
    break;
  }
  curl_slist_free_all(headers);
  return ok;
}

// Called once per header line, the status line and the blank line that ends each block included;
// with interim answers and hand-followed redirects, one request may show several blocks.
size_t FCHttpDownload::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto& download = *static_cast<FCHttpDownload*>(self);
  const size_t length = size * count;
  const std::string_view line(data, length);
  // A status line starts a new block, so values left by an interim or earlier block are cleared.
  if (StartsWithNoCase(line, "HTTP/")) {
    download.location_.clear();
    download.header_last_modified_.clear();
    download.header_server_.clear();
  } else if (StartsWithNoCase(line, "Location:")) {
    // 9, 14 and 7 are the lengths of the header names with their colons.
    download.location_ = HeaderValue(line, 9);
  } else if (StartsWithNoCase(line, "Last-Modified:")) {
    download.header_last_modified_ = HeaderValue(line, 14);
  } else if (StartsWithNoCase(line, "Server:")) {
    download.header_server_ = HeaderValue(line, 7);
  } else if (line == "\r\n" || line == "\n") {
    CURL* curl = static_cast<CURL*>(download.curl_);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    if (code >= 100 && code < 200) return length;  // an interim answer
    // A 3xx without a Location header is treated as the final response.
    if (code >= 300 && code < 400 && !download.location_.empty()) {
      download.redirect_ = true;
      return length;
    }
    curl_off_t declared = -1;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
    CResponseInfo info;
    info.status_code = static_cast<int>(code);
    // An unknown length (-1) and a declared 0 both become 0.
    info.content_length = declared > 0 ? static_cast<std::int64_t>(declared) : 0;
    info.last_modified = platform::Utf8ToUtf16Lenient(download.header_last_modified_);
    info.server = platform::Utf8ToUtf16Lenient(download.header_server_);
    download.SignalConnected(info);
    // A declared length over the cap ends the transfer at once: a return other than length makes
    // libcurl fail. The connected event still carries the real status.
    if (info.content_length > download.request_.max_bytes) {
      download.too_large_ = true;
      return 0;
    }
  }
  return length;
}

// Returning 0 makes libcurl stop with a write error; abort and the byte cap end the body this way.
size_t FCHttpDownload::OnBody(char* data, size_t size, size_t count, void* self) {
  auto& download = *static_cast<FCHttpDownload*>(self);
  const size_t length = size * count;
  if (download.abort_) return 0;
  if (download.redirect_) return length;  // the body of a redirect is dropped
  // Tested before counting, so received_ never passes max_bytes; e.g. with a cap of 65536 and
  // 65000 received, a 1000-byte piece fails.
  if (download.received_ + static_cast<std::int64_t>(length) > download.request_.max_bytes) {
    download.too_large_ = true;
    return 0;
  }
  download.received_ += static_cast<std::int64_t>(length);
  {
    std::lock_guard<std::mutex> hold(download.buffer_lock_);
    download.buffer_.append(data, length);
  }
  // The speed counter is fed only after the bytes are in buffer_.
  download.speed_.AddBytes(static_cast<std::int64_t>(length));
  return length;
}

// A nonzero return aborts the transfer; libcurl calls this regularly even while no data arrives.
int FCHttpDownload::OnProgress(void* self, std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
  return static_cast<FCHttpDownload*>(self)->abort_ ? 1 : 0;
}

// GUI side, every 200 ms: once connected_ is seen, the response is copied before the connected
// event is queued, so the owner's handler can read it; then the finish poll takes over.
void FCHttpDownload::PollConnected() {
  if (!connected_) return;
  connected_poll_.KillTimer();
  {
    std::lock_guard<std::mutex> hold(state_lock_);
    response_ = thread_response_;
  }
  if (owner_ != nullptr) owner_->PostDownloadMessage(kDownloadConnected, task_id_);
  // Started only after the connected event, which keeps the two events in order.
  finish_poll_.SetTimer(200);
}

void FCHttpDownload::PollFinished() {
  if (!done_) return;
  // done_ is the thread's last step, so the join returns almost at once; the joinable test covers
  // the destructor joining as well.
  if (thread_.joinable()) thread_.join();
  {
    std::lock_guard<std::mutex> hold(state_lock_);
    reader_result_ = thread_result_;
  }
  finish_poll_.KillTimer();
  if (owner_ != nullptr) owner_->PostDownloadMessage(kDownloadFinished, task_id_);
}
