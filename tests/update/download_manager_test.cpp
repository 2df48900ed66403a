/*
 * Tests of the update downloader. A table of cases checks JudgeDownload, which turns status,
 * content length, read result, resume offset and bytes received into success and an error text.
 * Against a loopback server, task ids and the removal of downloads from a finish handler are
 * checked. Further tests cover the message queue's handling of nested dispatch and unknown ids,
 * then the download file's permissions, SHA-256 and removal when it is not kept.
 */
#include "update/download_manager.h"

#include <gtest/gtest.h>

#include "loopback_server.h"
#include "platform/files.h"
#include "recording_manager.h"
#include "support/temp_folder_test.h"
#include "update_test_support.h"

#include <sys/stat.h>

namespace {

using namespace std::chrono_literals;
using testsupport::PumpUntil;
using testsupport::RecordingManager;
using testsupport::Route;

TEST(DownloadManagerTest, JudgementTable) {
  struct Case {
    int status;
    std::int64_t length;
    int reader;
    std::int64_t offset;
    std::int64_t received;
    bool success;
    const char16_t* error;
  };
  // Length 0 accepts any byte count after a good read. With an offset, 206 succeeds plainly, while
  // 200 means the range was ignored and adds " ( not support range )" to the text, even on
  // success.
  const Case cases[] = {
      {200, 10, 1, 0, 10, true, u""},
      {200, 10, 1, 0, 9, false, u"Read Error"},
      {200, 10, 0, 0, 10, false, u"Read Error"},  // a read that failed is no success
      {200, 0, 1, 0, 4, true, u""},
      {200, 0, 0, 0, 4, false, u"Read Error"},
      {206, 10, 1, 5000, 10, true, u""},
      {200, 10, 1, 5000, 9, false, u"Read Error ( not support range )"},
      {200, 10, 1, 5000, 10, true, u" ( not support range )"},
      {403, 0, 1, 0, 0, false, u"403 error : Forbidden"},
      {404, 10, 1, 0, 10, false, u"404 error : Not Found"},
      {407, 0, 1, 0, 0, false, u"407 error : Proxy Authentication Required"},
      {500, 0, 1, 0, 0, false, u"Download Error, status code : 500"},
      {0, 0, 0, 0, 0, false, u"Download Error, status code : 0"},
  };
  for (const auto& c : cases) {
    const DownloadJudgement judged = JudgeDownload(c.status, c.length, c.reader, c.offset, c.received);
    EXPECT_EQ(judged.success, c.success) << c.status << " " << c.received;
    EXPECT_EQ(judged.error, c.error) << c.status << " " << c.received;
  }
}

TEST(DownloadManagerTest, TaskIdsCountUpAndHandlersMayRemoveDownloads) {
  testsupport::LoopbackServer server;
  server.Set("/a", Route{.body = "a"});
  // The slow route's body is sent in delayed chunks, so it is still listed when the fast one
  // finishes unless a handler removes it.
  server.Set("/slow", Route{.body = std::string(5000, 's'), .drip_delay_ms = 200, .drip_chunk = 100});
  RecordingManager manager;
  struct Case {
    const char* name;
    std::function<void(RecordingManager&, FCHttpDownload&)> handler;
    int listed_after;  // downloads left once the fast one finished
  };
  const Case cases[] = {
      {"the manager deletes the finished one", nullptr, 1},
      {"a handler removes its own download",
       [](RecordingManager& m, FCHttpDownload& d) { m.RemoveDownloadAt(m.FindDownload(d.task_id())); }, 1},
      {"a handler removes every download", [](RecordingManager& m, FCHttpDownload&) { m.RemoveAll(); }, 0},
  };
  // Not reset between cases: ids keep counting across RemoveAll, giving 1 and 2 in the first case,
  // then 3 and 4, then 5 and 6.
  int expected_id = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the slow download left over from the previous case.
    manager.RemoveAll();
    manager.on_finished = nullptr;
    if (c.handler) manager.on_finished = [&](FCHttpDownload& d) { c.handler(manager, d); };
    const int slow = manager.Fetch(server.Url("/slow"));
    const int fast = manager.Fetch(server.Url("/a"));
    EXPECT_EQ(slow, ++expected_id);
    EXPECT_EQ(fast, ++expected_id);
    ASSERT_TRUE(PumpUntil([&] { return manager.Finished(fast); }));
    EXPECT_EQ(manager.DownloadCount(), c.listed_after);
    EXPECT_EQ(manager.FindDownload(fast), -1);
    EXPECT_EQ(manager.FindDownload(slow) >= 0, c.listed_after == 1);
  }
}

TEST(DownloadManagerTest, QueueDropsUnknownIdsAndNeverNests) {
  // Task 1's handler posts a message and dispatches again from inside; the posted message must
  // arrive in the same outer pass while the nested DispatchMessages does nothing.
  struct Queue : FIDownloadMessageQueue {
    std::vector<DownloadMessage> seen;
    void OnDownloadMessage(int type, int task_id) override {
      seen.push_back({type, task_id});
      if (task_id == 1) {
        PostDownloadMessage(1, 2);  // handed out in the same pass
        DispatchMessages();         // a nested call does nothing
      }
    }
  } queue;
  queue.PostDownloadMessage(0, 1);
  ASSERT_TRUE(PumpUntil([&] { return queue.seen.size() == 2; }));
  EXPECT_EQ(queue.seen[1].type, 1);
  EXPECT_EQ(queue.seen[1].task_id, 2);
  EXPECT_EQ(queue.QueuedMessages(), 0u);

  RecordingManager manager;
  // No download has id 42, so the message is dropped and no event is recorded.
  manager.PostDownloadMessage(kDownloadFinished, 42);
  manager.DispatchMessages();
  EXPECT_TRUE(manager.events.empty());
}

using DownloadFileTest = testsupport::TempFolderTest;

TEST_F(DownloadFileTest, PrivateFileHashedAndGoneUnlessKept) {
  const std::filesystem::path folder = dir() / "update";
  std::filesystem::path made;
  {
    auto file = DownloadFile::Create(folder);
    ASSERT_TRUE(file);
    made = file->path();
    struct stat st;
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // The folder is owner-only (0700) and the file is owner read-write (0600).
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    ASSERT_EQ(::stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_TRUE(file->Append("ab"));
    EXPECT_TRUE(file->Append("c"));
    EXPECT_EQ(file->size(), 3);
    EXPECT_EQ(file->FinishSha256(), update::Sha256Hex("abc"));
  }
  // Leaving the scope without KeepAs deletes the file.
  EXPECT_FALSE(platform::PathExists(made));
  auto kept = DownloadFile::Create(folder);
  ASSERT_TRUE(kept);
  kept->Append("x");
  ASSERT_TRUE(platform::WriteWholeFile(folder / "kept", "older"));
  // KeepAs replaces the existing "older" file, and dropping the object afterwards leaves the kept
  // file in place.
  ASSERT_TRUE(kept->KeepAs(folder / "kept"));
  kept.reset();
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(folder / "kept", bytes));
  EXPECT_EQ(bytes, "x");
}

}  // namespace
