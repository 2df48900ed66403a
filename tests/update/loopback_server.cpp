#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace testsupport {

namespace {

// Upper bound on the listener's run, so a hung test cannot keep the server accepting connections
// indefinitely.
constexpr auto kLifetime = std::chrono::seconds(60);

// send can write fewer bytes than asked, so this loops until all are sent. MSG_NOSIGNAL makes a
// write to a closed peer return an error instead of raising SIGPIPE. Any error or zero return
// gives false.
bool SendAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

// Reason phrases for the statuses the tests use; any other status gets a generic word.
std::string ReasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
  }
}

}  // namespace

LoopbackServer::LoopbackServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, and getsockname then reads back the one it chose.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  // port_ is set only when socket, bind, listen and getsockname all succeed; otherwise it stays 0.
  if (listener_ >= 0 && ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::listen(listener_, 16) == 0 &&
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port_ = ntohs(address.sin_port);
  }
  // The thread starts after the port is known, so Url returns a usable address as soon as the
  // constructor returns.
  listener_thread_ = std::thread([this] { Listen(); });
}

LoopbackServer::~LoopbackServer() {
  // Setting the flag first lets the listener and connection loops see it within one poll period.
  // The listener is joined before the connection threads, so connections_ no longer grows while it
  // is being iterated.
  stop_ = true;
  if (listener_thread_.joinable()) listener_thread_.join();
  for (auto& connection : connections_) {
    if (connection.joinable()) connection.join();
  }
  // The socket is closed only after the thread that polls it has been joined.
  if (listener_ >= 0) ::close(listener_);
}

// Replaces any route already set for the path; this is fine while serving, because Serve copies
// the route under the same lock.
void LoopbackServer::Set(const std::string& path, Route route) {
  std::lock_guard<std::mutex> hold(lock_);
  routes_[path] = std::move(route);
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackServer::Requests() const {
  std::lock_guard<std::mutex> hold(lock_);
  return requests_;
}

int LoopbackServer::RequestsFor(const std::string& path) const {
  std::lock_guard<std::mutex> hold(lock_);
  int count = 0;
  for (const auto& request : requests_) {
    // A request counts only if it starts with "GET", the exact path and a space, so "/loop" does
    // not match a target such as "/loop2".
    if (request.rfind("GET " + path + " ", 0) == 0) ++count;
  }
  return count;
}

void LoopbackServer::Listen() {
  const auto until = std::chrono::steady_clock::now() + kLifetime;
  while (!stop_ && std::chrono::steady_clock::now() < until && listener_ >= 0) {
    pollfd waiting{listener_, POLLIN, 0};
    // The 50 ms timeout makes the loop check stop_ and the deadline at least that often, even when
    // no connections arrive.
    if (::poll(&waiting, 1, 50) <= 0) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    // The thread is created while the lock is held, so a new Serve cannot reach the shared log or
    // routes until the append has finished.
    std::lock_guard<std::mutex> hold(lock_);
    connections_.emplace_back([this, connection] { Serve(connection); });
  }
  // Also marks the server stopped when the lifetime runs out, so connection threads still running
  // wind down too.
  stop_ = true;
}

void LoopbackServer::Serve(int connection) {
  // Reads the request head, with every wait bounded by the stop flag.
  std::string request;
  // Reading stops at the blank line that ends the head, at 16384 bytes, on stop, or when the peer
  // closes or errors; request bodies are not read.
  while (!stop_ && request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
    pollfd waiting{connection, POLLIN, 0};
    if (::poll(&waiting, 1, 50) <= 0) continue;
    char buffer[4096];
    const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  Route route;
  bool found = false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    // The head is logged even when it is empty or matches no route, so Requests includes every
    // connection that gets this far.
    requests_.push_back(request);
    // The target lies between the first two spaces of the request line; for example, "GET /with
    // HTTP/1.1" gives "/with".
    const std::size_t space = request.find(' ');
    const std::size_t end = request.find(' ', space + 1);
    if (space != std::string::npos && end != std::string::npos) {
      const auto known = routes_.find(request.substr(space + 1, end - space - 1));
      if (known != routes_.end()) {
        // The route is copied so that the body can be sent after the lock is released.
        route = known->second;
        found = true;
      }
    }
  }
  // An unknown path gets a 404 with an empty body and a declared length of 0.
  if (!found) route.status = 404;
  if (route.stall) {
    // Keeps the connection open and silent until the client gives up.
    while (!stop_) {
      pollfd waiting{connection, POLLIN, 0};
      if (::poll(&waiting, 1, 50) > 0) {
        char buffer[256];
        if (::recv(connection, buffer, sizeof buffer, 0) <= 0) break;
      }
    }
    ::close(connection);
    return;
  }
  std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + ReasonOf(route.status) + "\r\n";
  if (route.declare_length) head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
  for (const auto& header : route.headers) head += header + "\r\n";
  // Connection: close lets a client find the end of a body that has no declared length.
  head += "Connection: close\r\n\r\n";
  bool open = SendAll(connection, head.data(), head.size());
  // A chunk size of 0 sends the whole body in one piece; a 200000-byte body with chunks of 100
  // takes 2000 sends.
  const std::size_t chunk = route.drip_chunk == 0 ? route.body.size() : route.drip_chunk;
  for (std::size_t at = 0; open && at < route.body.size() && !stop_; at += chunk) {
    // The delay is slept in 10 ms steps so that stop_ can cut it short; a 100 ms delay is ten
    // steps.
    for (int waited = 0; waited < route.drip_delay_ms && !stop_; waited += 10) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    open = SendAll(connection, route.body.data() + at, std::min(chunk, route.body.size() - at));
  }
  ::shutdown(connection, SHUT_WR);
  ::close(connection);
}

}  // namespace testsupport
