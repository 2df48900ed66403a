// The task manager's queue, wake-up, cancel flag and shut-down, with a fake
// document and recording writers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "conversion_fakes.h"
#include "jobs/file_list.h"
#include "jobs/sync_call_channel.h"
#include "jobs/task_manager.h"
#include "support/temp_folder_test.h"

using jobs_test::FakeDocument;
using jobs_test::RecordingHost;
using jobs_test::RecordingWriter;

namespace {

class TaskManagerTest : public testsupport::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    auto writers = std::make_unique<ConversionWriters>();
    writers->Install(WriterRecord::StructureExport, std::make_unique<RecordingWriter>(writerLog));
    manager = std::make_unique<ConversionTaskManager>(
        std::make_unique<FakeDocument>(pageCount, documentLog), std::move(writers));
  }

  ConversionTask Task(int fileNumber) {
    ConversionTask task;
    task.outputPath = dir() / ("out" + std::to_string(fileNumber) + ".xlsx");
    task.outputType = kOutputXlsx;
    task.pages = {1};
    task.fileNumber = fileNumber;
    return task;
  }

  int Opens() {
    const std::lock_guard<std::mutex> guard(documentLog->mutex);
    return documentLog->opens;
  }

  const int pageCount = 3;
  std::shared_ptr<FakeDocument::Log> documentLog = std::make_shared<FakeDocument::Log>();
  std::shared_ptr<RecordingWriter::Log> writerLog = std::make_shared<RecordingWriter::Log>();
  PdfFileList files;
  RecordingHost host{files};
  std::unique_ptr<ConversionTaskManager> manager;
};

TEST_F(TaskManagerTest, AThousandFilesQueuedFromTheEndReportsAllRun) {
  constexpr int kFiles = 1000;
  ASSERT_TRUE(manager->StartWorker(host, dir()));
  host.onProgress = [&](const ConversionProgress& progress) {
    // As the main window does: the next file is queued from the handler of
    // the previous one's end, while the worker waits for the handler.
    if (progress.kind == ConversionKind::Done && progress.fileNumber < kFiles) {
      manager->EnqueueTasks({Task(progress.fileNumber + 1)}, ConversionTaskManager::QueueMode::SameRun);
    }
  };
  manager->EnqueueTasks({Task(1)});
  ASSERT_TRUE(host.WaitForFinals(kFiles));
  EXPECT_EQ(Opens(), kFiles);
}

TEST_F(TaskManagerTest, AThousandFilesQueuedWhileTheWorkerGoesIdleAllRun) {
  constexpr size_t kFiles = 1000;
  ASSERT_TRUE(manager->StartWorker(host, dir()));
  for (size_t file = 1; file <= kFiles; ++file) {
    manager->EnqueueTasks({Task(static_cast<int>(file))});
    ASSERT_TRUE(host.WaitForFinals(file)) << "wake-up lost at file " << file;
  }
  EXPECT_EQ(host.Finals(), std::vector<ConversionKind>(kFiles, ConversionKind::Done));
}

TEST_F(TaskManagerTest, ACancelAsAFileEndsStopsTheNextFileOfTheRun) {
  ASSERT_TRUE(manager->StartWorker(host, dir()));
  host.onProgress = [&](const ConversionProgress& progress) {
    if (progress.kind != ConversionKind::Done || progress.fileNumber != 1) return;
    manager->RequestCancel();  // clicked while the file ended
    manager->EnqueueTasks({Task(2)}, ConversionTaskManager::QueueMode::SameRun);
  };
  manager->EnqueueTasks({Task(1)});
  ASSERT_TRUE(host.WaitForFinals(2));
  EXPECT_EQ(host.Finals(), (std::vector<ConversionKind>{ConversionKind::Done, ConversionKind::Stopped}));
  EXPECT_EQ(Opens(), 1);  // the second file was not even opened
  EXPECT_FALSE(std::filesystem::exists(dir() / "out2.xlsx"));

  // Convert again: a new run clears the cancel.
  host.onProgress = nullptr;
  manager->EnqueueTasks({Task(3)});
  ASSERT_TRUE(host.WaitForFinals(3));
  EXPECT_EQ(host.Finals().back(), ConversionKind::Done);
}

TEST_F(TaskManagerTest, EnqueueingNothingKeepsACancelAndEnqueueingReplacesTheQueue) {
  manager->RequestCancel();
  manager->EnqueueTasks({});
  EXPECT_TRUE(manager->IsCancelled());
  EXPECT_EQ(manager->QueuedTaskCount(), 0u);

  // Queued before the worker runs: the second list replaces the first.
  manager->EnqueueTasks({Task(1), Task(2)});
  EXPECT_FALSE(manager->IsCancelled());
  manager->EnqueueTasks({Task(3)});
  EXPECT_EQ(manager->QueuedTaskCount(), 1u);
  ASSERT_TRUE(manager->StartWorker(host, dir()));
  ASSERT_TRUE(host.WaitForFinals(1));
  EXPECT_TRUE(std::filesystem::exists(dir() / "out3.xlsx"));
  EXPECT_FALSE(std::filesystem::exists(dir() / "out1.xlsx"));
}

TEST_F(TaskManagerTest, AManagerWithoutAWorkerStopsAtOnce) {
  manager->EnqueueTasks({Task(1)});
  EXPECT_FALSE(manager->HasWorker());
  manager->StopWorker();
  manager.reset();
  EXPECT_TRUE(host.Finals().empty());
}

// A host on the test thread, reached through a channel as the window is.
class MarshalledManagerTest : public TaskManagerTest {
 protected:
  void SetUp() override {
    TaskManagerTest::SetUp();
    host.onProgress = [this](const ConversionProgress&) {
      answeredOn = std::this_thread::get_id();
    };
    ASSERT_TRUE(manager->StartWorker(marshalled, dir()));
  }

  // Waits until a call of the worker waits for an answer.
  bool WaitForCall() {
    std::unique_lock<std::mutex> lock(mutex);
    const bool came = waiting.wait_for(lock, std::chrono::minutes(1), [this] { return calls > 0; });
    calls = 0;
    return came;
  }

  std::mutex mutex;
  std::condition_variable waiting;
  int calls = 0;
  std::thread::id answeredOn;
  SyncCallChannel channel{[this] {
    const std::lock_guard<std::mutex> guard(mutex);
    ++calls;
    waiting.notify_all();
  }};
  MarshalledConversionHost marshalled{host, channel};
};

TEST_F(MarshalledManagerTest, ReportsAreHandledOnTheOwnersThread) {
  manager->EnqueueTasks({Task(1)});
  while (host.Finals().empty()) {
    ASSERT_TRUE(WaitForCall());
    channel.Answer();
  }
  EXPECT_EQ(host.Finals(), std::vector<ConversionKind>{ConversionKind::Done});
  EXPECT_EQ(host.Fractions(), (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

TEST_F(MarshalledManagerTest, StoppingWhileAReportWaitsForItsAnswerNeverHangs) {
  ConversionTask task = Task(1);
  task.pages = {1, 2, 3};
  manager->EnqueueTasks({task});
  ASSERT_TRUE(WaitForCall());  // the worker waits for its first answer
  // The window is going: it answers without acting while it waits.
  manager->StopWorker([this] { channel.Close(); });
  EXPECT_FALSE(manager->HasWorker());
  EXPECT_TRUE(host.Finals().empty());  // no final report reached the host
  EXPECT_TRUE(host.Fractions().empty());
  const std::lock_guard<std::mutex> guard(documentLog->mutex);
  EXPECT_FALSE(documentLog->open);
  EXPECT_FALSE(std::filesystem::exists(dir() / "out1.xlsx"));
}

}  // namespace
