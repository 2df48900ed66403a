#pragma once
// A small HTTP server for the tests of downloads: it listens on 127.0.0.1
// at a port of its own, answers each path from a route table (status, extra
// headers, body, with or without a declared length, dripped slowly, or never
// answered at all), and logs every request. It stops by itself after a
// minute and whenever it is destroyed.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct Route {
  int status = 200;
  std::string body{};
  std::vector<std::string> headers{};  // "Name: value"
  bool declare_length = true;
  int drip_delay_ms = 0;      // pause before each chunk
  std::size_t drip_chunk = 0;  // 0: the body in one piece
  bool stall = false;          // read the request, never answer
};

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  void Set(const std::string& path, Route route);
  // "http://127.0.0.1:<port><path>"
  std::string Url(const std::string& path) const;
  // The request lines and headers received so far, one text per request.
  std::vector<std::string> Requests() const;
  // How many requests asked for `path`.
  int RequestsFor(const std::string& path) const;

 private:
  void Listen();
  void Serve(int connection);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex lock_;
  std::map<std::string, Route> routes_;
  std::vector<std::string> requests_;
  std::vector<std::thread> connections_;
  std::thread listener_thread_;
};

}  // namespace testsupport
