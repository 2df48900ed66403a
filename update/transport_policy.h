#pragma once
// Which addresses the downloads may reach and how long they may take.
// The program reaches its update server over HTTPS only, with the peer's
// certificate and host name checked; plain http is allowed for loopback
// hosts alone, and only when a test asks for it.
#include <string_view>

namespace update {

struct TransportPolicy {
  // Lets http reach 127.0.0.1, ::1 and localhost. Only tests set it, to talk
  // to a server of their own; the program never does.
  bool allow_loopback_http = false;
  long connect_timeout_ms = 15000;
  // A transfer that moves less than one byte per second for this long fails.
  long stall_timeout_s = 30;
  int max_redirects = 5;
};

// True for an address the policy lets a download (or a redirect) reach:
// https with a host, or http to a loopback host when the policy allows it.
bool IsAllowedAddress(std::string_view url, const TransportPolicy& policy);

// True for an absolute https address with a host: the only kind of link the
// update check stores or opens.
bool IsHttpsAddress(std::string_view url);

}  // namespace update
