/*
 * Tests the HTTP download class through a recording manager that logs each download's connect and
 * finish events, response head, body, result and speed, against a loopback server configured per
 * path. Each test sets routes and starts fetches with Fetch. It then pumps the event loop with
 * PumpUntil until the manager reports each started task as finished, and only then inspects the
 * recorded maps. The cases cover body and length delivery, the resume Range header, refused
 * schemes, addresses and redirect chains, size caps, stalls and removal. They also cover a
 * download destroyed while connecting and one run with no manager at all.
 */
#include "update/http_download.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "loopback_server.h"
#include "platform/unicode.h"
#include "recording_manager.h"
#include "update/download_manager.h"
#include "update_test_support.h"

namespace {

using namespace std::chrono_literals;
using testsupport::LoopbackServer;
using testsupport::PumpUntil;
using testsupport::RecordingManager;
using testsupport::Route;

// Three routes cover a declared length, a body that ends only when the connection closes, and an
// error status that still has a body; all three are fetched at the same time.
TEST(HttpDownloadTest, BodyStatusAndLengthArriveInOrder) {
  LoopbackServer server;
  server.Set("/with", Route{.body = std::string(5000, 'a')});
  server.Set("/without", Route{.body = "plain", .declare_length = false});
  server.Set("/missing", Route{.status = 404, .body = "gone"});
  RecordingManager manager;
  const int with = manager.Fetch(server.Url("/with"));
  const int without = manager.Fetch(server.Url("/without"));
  const int missing = manager.Fetch(server.Url("/missing"));
  // The lambda checks all three tasks because their finish events can arrive in any order.
  ASSERT_TRUE(PumpUntil([&] {
    return manager.Finished(with) && manager.Finished(without) && manager.Finished(missing);
  }));
  EXPECT_EQ(manager.bodies[with], std::string(5000, 'a'));
  EXPECT_EQ(manager.responses[with].content_length, 5000);
  EXPECT_EQ(manager.responses[with].status_code, 200);
  EXPECT_GT(manager.speeds[with], 0);  // a transfer under a second still has a speed
  EXPECT_EQ(manager.bodies[without], "plain");
  // Without a Content-Length the recorded length is 0, yet the result is still 1, so a missing
  // length does not fail the download.
  EXPECT_EQ(manager.responses[without].content_length, 0);
  EXPECT_EQ(manager.results[without], 1);
  // A 404 still finishes with its body recorded: the status is reported, and the body is not
  // dropped.
  EXPECT_EQ(manager.responses[missing].status_code, 404);
  EXPECT_EQ(manager.bodies[missing], "gone");
  // For each task, the shared event log is filtered down to that task's event types; exactly one
  // connected event followed by one finished event is expected, with no repeats.
  for (const int id : {with, without, missing}) {
    std::vector<int> order;
    for (const auto& [type, task] : manager.events) {
      if (task == id) order.push_back(type);
    }
    EXPECT_EQ(order, (std::vector<int>{kDownloadConnected, kDownloadFinished})) << id;
  }
  EXPECT_EQ(manager.DownloadCount(), 0);  // finished downloads are deleted
}

// The same path is fetched twice, first with the default resume offset of 0 and then with 5000, so
// only the second request should carry a Range header.
TEST(HttpDownloadTest, RangeLineOnlyForAResumeOffset) {
  LoopbackServer server;
  server.Set("/part", Route{.status = 206, .body = "tail"});
  RecordingManager manager;
  const int whole = manager.Fetch(server.Url("/part"));
  ASSERT_TRUE(PumpUntil([&] { return manager.Finished(whole); }));
  // The arguments are the URL, the size cap (1 << 20, which is 1048576 bytes, the same as the
  // default) and the resume offset.
  const int resumed = manager.Fetch(server.Url("/part"), 1 << 20, 5000);
  ASSERT_TRUE(PumpUntil([&] { return manager.Finished(resumed); }));
  const auto requests = server.Requests();
  // The server logs request heads in arrival order, and the second fetch starts only after the
  // first has finished, so index 1 is the resumed request.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].find("Range:"), std::string::npos);
  // The range is open-ended, from the resume offset to the end of the resource.
  EXPECT_NE(requests[1].find("Range: bytes=5000-\r\n"), std::string::npos);
  EXPECT_NE(requests[1].find("User-Agent: Sheetmill/"), std::string::npos);
}

TEST(HttpDownloadTest, RefusedAddressesAndRedirects) {
  LoopbackServer server;
  server.Set("/data", Route{.body = "followed"});
  // The Location targets are an absolute loopback URL that is followed, a file URL, a non-loopback
  // http host, and a relative path pointing back at itself.
  server.Set("/to-data", Route{.status = 302, .headers = {"Location: " + server.Url("/data")}});
  server.Set("/to-file", Route{.status = 302, .headers = {"Location: file:///etc/passwd"}});
  server.Set("/to-remote",
             Route{.status = 302, .headers = {"Location: http://192.0.2.1/installer"}});
  server.Set("/loop", Route{.status = 302, .headers = {"Location: /loop"}});
  struct Case {
    std::string url;
    bool ok;
    int status;
  };
  // For a refused redirect the recorded status stays 302, because the hop is refused after the
  // response head arrived; addresses refused before any request record status 0.
  const Case cases[] = {
      {server.Url("/to-data"), true, 200},
      {server.Url("/to-file"), false, 302},
      {server.Url("/to-remote"), false, 302},
      {server.Url("/loop"), false, 302},  // more than five hops
      {"file:///etc/passwd", false, 0},
      {"ftp://127.0.0.1/x", false, 0},
      {"http://192.0.2.1/x", false, 0},
  };
  // Each case gets a fresh manager, so task ids and recorded maps cannot carry over from one case
  // to the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    RecordingManager manager;
    const int id = manager.Fetch(c.url);
    ASSERT_TRUE(PumpUntil([&] { return manager.Finished(id); }));
    // The reader result is 1 for a followed chain and 0 for a refused one; refused cases also
    // record an empty body.
    EXPECT_EQ(manager.results[id], c.ok ? 1 : 0);
    EXPECT_EQ(manager.responses[id].status_code, c.status);
    EXPECT_EQ(manager.bodies[id], c.ok ? "followed" : "");
  }
  // Only the "/loop" case requests that path, so the server's count reflects that case alone.
  EXPECT_EQ(server.RequestsFor("/loop"), 6);  // the first request and five redirects

  // A default-constructed policy does not allow plain http to loopback, unlike LoopbackPolicy, so
  // the server's own URL is refused. An https URL with a host passes, while a script URL and an
  // https URL with no host fail.
  update::TransportPolicy production;
  EXPECT_TRUE(update::IsAllowedAddress("https://updates.example/xml/m.xml", production));
  EXPECT_FALSE(update::IsAllowedAddress(server.Url("/data"), production));
  EXPECT_FALSE(update::IsAllowedAddress("javascript:alert(1)", production));
  EXPECT_FALSE(update::IsAllowedAddress("https://", production));
}

TEST(HttpDownloadTest, CapStallAndCancelEndTheTransfer) {
  LoopbackServer server;
  server.Set("/big", Route{.body = std::string(3000, 'b')});
  server.Set("/big-undeclared", Route{.body = std::string(3000, 'b'), .declare_length = false});
  server.Set("/stall", Route{.stall = true});
  // 200000 bytes sent 100 at a time with 100 ms before each chunk would take about 200 seconds, so
  // the test can only end quickly if removal aborts the transfer.
  server.Set("/slow", Route{.body = std::string(200000, 's'), .drip_delay_ms = 100, .drip_chunk = 100});
  RecordingManager manager;
  // A 1000-byte cap is set against 3000-byte bodies: with a declared length the size is known from
  // the head; without one, the body must be cut at or below the cap while it is being read.
  const int big = manager.Fetch(server.Url("/big"), 1000);
  const int undeclared = manager.Fetch(server.Url("/big-undeclared"), 1000);
  // The stall route never answers, so the download has to end through the one-second stall limit
  // of LoopbackPolicy, with result 0.
  const int stall = manager.Fetch(server.Url("/stall"));
  ASSERT_TRUE(PumpUntil([&] {
    return manager.Finished(big) && manager.Finished(undeclared) && manager.Finished(stall);
  }));
  EXPECT_EQ(manager.results[big], 0);
  EXPECT_EQ(manager.results[undeclared], 0);
  EXPECT_LE(manager.bodies[undeclared].size(), 1000u);
  EXPECT_EQ(manager.results[stall], 0);

  const int slow = manager.Fetch(server.Url("/slow"));
  // Waits until the slow download exists and has received some bytes, so that RemoveAll hits a
  // transfer in progress rather than one still connecting.
  ASSERT_TRUE(PumpUntil([&] { return manager.FindDownload(slow) >= 0 &&
                                     manager.DownloadAt(manager.FindDownload(slow))->TotalBytes() > 0; }));
  const auto before = std::chrono::steady_clock::now();
  manager.RemoveAll();
  EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
  // Pumping after removal gives any late event a chance to arrive; none may reach the manager.
  testsupport::PumpFor(500ms);
  EXPECT_FALSE(manager.Finished(slow));  // no event of a removed download
}

TEST(HttpDownloadTest, DestroyedWhileConnectingAndWithoutOwner) {
  LoopbackServer server;
  server.Set("/stall", Route{.stall = true});
  server.Set("/body", Route{.body = "quiet"});
  {
    RecordingManager manager;
    const int id = manager.Fetch(server.Url("/stall"));
    // The download is removed right after Fetch, while the stalled connection is still open; the
    // 500 ms pump then confirms that no connect or finish event arrives.
    manager.RemoveDownloadAt(manager.FindDownload(id));
    testsupport::PumpFor(500ms);
    EXPECT_TRUE(manager.events.empty());
  }
  FCHttpDownload::CRequestParam request;
  request.url = platform::Utf8ToUtf16Lenient(server.Url("/body"));
  // A download built directly, with task id 1 and a null manager, must still run to completion;
  // its result and data are read from the object itself.
  FCHttpDownload orphan(request, 1, nullptr, testsupport::LoopbackPolicy());
  ASSERT_TRUE(PumpUntil([&] { return orphan.reader_result() == 1; }));
  EXPECT_EQ(orphan.TakeReceivedData(), "quiet");
}

}  // namespace
