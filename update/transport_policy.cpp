/*
 * Decides whether a URL may be requested by parsing it with libcurl's URL API and testing the
 * lower-cased scheme and host. SplitUrl is the one parser behind both public checks, so a first
 * address and a redirect target are judged by the same rules.
 */
#include "update/transport_policy.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <string>

namespace update {

namespace {

struct UrlParts {
  std::string scheme;
  std::string host;
};

bool SplitUrl(std::string_view url, UrlParts& parts) {
  if (url.empty() || url.size() > 4096) return false;
  for (const char c : url) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  }
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
  if (!handle) return false;
  const std::string text(url);
  if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return false;
  char* scheme = nullptr;
  char* host = nullptr;
  const bool ok = curl_url_get(handle.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                  curl_url_get(handle.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK;
  if (ok) {
    parts.scheme = scheme;
    parts.host = host;
  }
  // curl_free accepts null, so both strings are freed whether or not the gets worked.
  curl_free(scheme);
  curl_free(host);
  // An empty host is refused for every scheme.
  if (!ok || parts.host.empty()) return false;
  std::transform(parts.scheme.begin(), parts.scheme.end(), parts.scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::transform(parts.host.begin(), parts.host.end(), parts.host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return true;
}

bool IsLoopbackHost(const std::string& host) {
  // Exact matches only; libcurl gives IPv6 hosts in brackets, and the unbracketed form is listed
  // as well.
  return host == "127.0.0.1" || host == "[::1]" || host == "::1" || host == "localhost";
}

}  // namespace

bool IsAllowedAddress(std::string_view url, const TransportPolicy& policy) {
  UrlParts parts;
  if (!SplitUrl(url, parts)) return false;
  // Any https host is allowed; the policy only widens what http may reach.
  if (parts.scheme == "https") return true;
  return parts.scheme == "http" && policy.allow_loopback_http && IsLoopbackHost(parts.host);
}

bool IsHttpsAddress(std::string_view url) {
  UrlParts parts;
  return SplitUrl(url, parts) && parts.scheme == "https";
}

}  // namespace update
