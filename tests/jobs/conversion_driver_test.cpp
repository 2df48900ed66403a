// The per-file conversion on the task manager's worker, with a fake
// document and a recording writer: progress, cancel at every test, failures,
// and what the reader is told page by page.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "conversion_fakes.h"
#include "jobs/file_list.h"
#include "jobs/output_names.h"
#include "jobs/task_manager.h"
#include "jobs/unavailable_output.h"
#include "model/text_routines.h"
#include "platform/files.h"
#include "platform/text_measure.h"
#include "support/temp_folder_test.h"

namespace fs = std::filesystem;
using jobs_test::FakeDocument;
using jobs_test::RecordingHost;
using jobs_test::RecordingWriter;

namespace {

using Calls = std::vector<std::string>;

// Runs real ConversionTaskManager workers over a FakeDocument and RecordingWriters, which write
// their calls and state into shared logs. The test thread reads these logs under their mutexes
// while the worker writes them.
class ConversionDriverTest : public testsupport::TempFolderTest {
 protected:
  // A manager over a fake document of `pageCount` pages whose spreadsheet
  // writers (and DOCX-with-OCR writer) record their calls.
  void Start(int pageCount) {
    // The manager takes ownership of the document and the writers. The raw pointers kept here let
    // a test set failures, passwords or empty pages after Start. Every writer records into the
    // same writerLog, but only the StructureExport one is kept in `writer`.
    auto document = std::make_unique<FakeDocument>(pageCount, documentLog);
    this->document = document.get();
    auto writers = std::make_unique<ConversionWriters>();
    for (WriterRecord record :
         {WriterRecord::StructureExport, WriterRecord::BorderExport, WriterRecord::DocxOcr}) {
      auto recording = std::make_unique<RecordingWriter>(writerLog);
      if (record == WriterRecord::StructureExport) writer = recording.get();
      writers->Install(record, std::move(recording));
    }
    manager = std::make_unique<ConversionTaskManager>(std::move(document), std::move(writers));
    // The test folder is also handed to the worker, and the reader settings show it as
    // ocrDataPath.
    ASSERT_TRUE(manager->StartWorker(host, dir()));
  }

  // Every task claims file number 1 and the input report.pdf. The name report is what an output
  // falls back to when its own name is taken.
  ConversionTask Task(std::vector<int> pages, int outputType = kOutputXlsx,
                      const std::string& name = "out.xlsx") {
    ConversionTask task;
    task.inputPath = "/in/report.pdf";
    task.outputPath = dir() / name;
    task.pages = std::move(pages);
    task.outputType = outputType;
    task.fileNumber = 1;
    return task;
  }

  // Queues the task and waits for its final report.
  ConversionKind Run(const ConversionTask& task) {
    // The finals are counted before queuing, so waiting for one more returns this task's final
    // report and not an earlier one.
    const size_t before = host.Finals().size();
    manager->EnqueueTasks({task});
    EXPECT_TRUE(host.WaitForFinals(before + 1));
    return host.Finals().back();
  }

  Calls WriterCalls() {
    // The log is copied under its mutex because the worker appends to it.
    const std::lock_guard<std::mutex> guard(writerLog->mutex);
    return writerLog->calls;
  }

  // Everything in the test's folder, hidden entries included.
  std::vector<std::string> Entries() {
    // The listing is sorted so that comparisons do not depend on directory order. A staging file
    // or folder left behind would show up here.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The document must be closed at the end, after having been opened and closed at least once.
  void ExpectClosed() {
    const std::lock_guard<std::mutex> guard(documentLog->mutex);
    EXPECT_FALSE(documentLog->open);
    EXPECT_GE(documentLog->closes, 1);
  }

  std::vector<jobs_test::ExtractionRecord> Extractions() {
    const std::lock_guard<std::mutex> guard(documentLog->mutex);
    return documentLog->extractions;
  }

  std::shared_ptr<FakeDocument::Log> documentLog = std::make_shared<FakeDocument::Log>();
  std::shared_ptr<RecordingWriter::Log> writerLog = std::make_shared<RecordingWriter::Log>();
  FakeDocument* document = nullptr;
  RecordingWriter* writer = nullptr;
  PdfFileList files;
  RecordingHost host{files};
  std::unique_ptr<ConversionTaskManager> manager;  // last: stopped first
};

// Each page gives two progress steps: one after its extraction and one after it is written. Two
// pages therefore report 0.25, 0.5, 0.75 and 1.0. In "page N (M)", N is the position in the page
// list and M is the page number.
TEST_F(ConversionDriverTest, TwoPagesReportFourStepsThenDone) {
  Start(2);
  EXPECT_EQ(Run(Task({1, 2})), ConversionKind::Done);
  EXPECT_EQ(host.Fractions(), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(WriterCalls(), (Calls{"begin 2", "page 1 (1)", "page 2 (2)", "finish"}));
  ExpectClosed();
  std::string written;
  ASSERT_TRUE(platform::ReadWholeFile(dir() / "out.xlsx", written));
  EXPECT_EQ(written, "1\n2\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"out.xlsx"});  // no staging left
}

// The check runs inside the writer's finish, so it shows the document was closed before finishing
// began.
TEST_F(ConversionDriverTest, TheDocumentIsClosedBeforeTheWriterFinishes) {
  Start(2);
  bool openDuringFinish = true;
  writer->duringFinish = [&] {
    const std::lock_guard<std::mutex> guard(documentLog->mutex);
    openDuringFinish = documentLog->open;
  };
  EXPECT_EQ(Run(Task({1, 2})), ConversionKind::Done);
  EXPECT_EQ(WriterCalls(), (Calls{"begin 2", "page 1 (1)", "page 2 (2)", "finish"}));
  EXPECT_FALSE(openDuringFinish);
}

struct CancelCase {
  // Compared exactly against the reported fraction, which the quarter values allow.
  float cancelAt;  // the progress report during which the user cancels
  Calls calls;
  size_t extractions;
};

TEST_F(ConversionDriverTest, ACancelStopsAtTheNextTestAndLeavesNothing) {
  // These rows trace where the cancel checks lie. A cancel at 0.25 comes after page 1 is extracted
  // and before it is written. At 0.5 page 1 has been written. At 0.75 page 2 has been extracted,
  // and at 1.0 page 2 has been written.
  const std::vector<CancelCase> cases = {
      {0.25f, {"begin 2", "abandon"}, 1},
      {0.5f, {"begin 2", "page 1 (1)", "abandon"}, 1},
      {0.75f, {"begin 2", "page 1 (1)", "abandon"}, 2},
      {1.0f, {"begin 2", "page 1 (1)", "page 2 (2)", "abandon"}, 2},
  };
  Start(2);
  for (const CancelCase& c : cases) {
    writerLog->calls.clear();
    documentLog->extractions.clear();
    ConversionTask queuedMeanwhile = Task({1}, kOutputXlsx, "later.xlsx");
    host.onProgress = [&](const ConversionProgress& progress) {
      if (progress.kind != ConversionKind::Progress || progress.fraction != c.cancelAt) return;
      // A task queued into the same run just before the cancel must be dropped too, which the
      // queue count of 0 checks.
      manager->EnqueueTasks({queuedMeanwhile}, ConversionTaskManager::QueueMode::SameRun);
      manager->RequestCancel();
    };
    EXPECT_EQ(Run(Task({1, 2})), ConversionKind::Stopped) << c.cancelAt;
    EXPECT_EQ(WriterCalls(), c.calls) << c.cancelAt;
    EXPECT_EQ(Extractions().size(), c.extractions) << c.cancelAt;
    EXPECT_EQ(manager->QueuedTaskCount(), 0u) << c.cancelAt;
    ExpectClosed();
    EXPECT_TRUE(Entries().empty()) << c.cancelAt;
  }
}

// The writer finishes without error, yet the cancel raised during finish makes the file Stopped
// and removes what it wrote.
TEST_F(ConversionDriverTest, ACancelWhileTheWriterFinishesDropsTheFinishedOutput) {
  Start(1);
  writer->duringFinish = [this] { manager->RequestCancel(); };
  EXPECT_EQ(Run(Task({1})), ConversionKind::Stopped);
  EXPECT_EQ(WriterCalls(), (Calls{"begin 1", "page 1 (1)", "finish"}));
  ExpectClosed();
  EXPECT_TRUE(Entries().empty());

  writer->duringFinish = [this] { manager->RequestCancel(); };
  // A CSV output is a folder named by the output path, and it is removed as a whole.
  EXPECT_EQ(Run(Task({1}, kOutputCsv, "out")), ConversionKind::Stopped);
  EXPECT_TRUE(Entries().empty());  // the CSV folder goes too
}

// A wrong password fails before any writer call or progress report. It leaves one problem carrying
// the open result -4.
TEST_F(ConversionDriverTest, AWrongPasswordFailsAndCreatesNothing) {
  Start(2);
  document->password = "secret";
  ConversionTask task = Task({1, 2});
  task.userPassword = task.ownerPassword = "wrong";
  EXPECT_EQ(Run(task), ConversionKind::Failed);
  EXPECT_TRUE(WriterCalls().empty());
  EXPECT_TRUE(host.Fractions().empty());
  ExpectClosed();
  EXPECT_TRUE(Entries().empty());
  ASSERT_EQ(host.Problems().size(), 1u);
  EXPECT_EQ(host.Problems()[0].openResult, -4);

  // The same manager converts the file once the right user password is given.
  task.userPassword = "secret";
  EXPECT_EQ(Run(task), ConversionKind::Done);
}

// An empty page list still begins and finishes the writer. It reports no progress and counts as
// Done.
TEST_F(ConversionDriverTest, AnEmptyPageListWritesAnEmptyOutput) {
  Start(3);
  EXPECT_EQ(Run(Task({})), ConversionKind::Done);
  EXPECT_EQ(WriterCalls(), (Calls{"begin 0", "finish"}));
  EXPECT_TRUE(host.Fractions().empty());
  ExpectClosed();
  EXPECT_EQ(Entries(), std::vector<std::string>{"out.xlsx"});
}

// Page 2 gives nothing, so it is skipped and reported once. It still counts in "begin 4" and in
// the 8 progress steps. The repeated page 3 is written twice, at positions 3 and 4.
TEST_F(ConversionDriverTest, PagesThatGiveNothingAreLeftOutAndReported) {
  Start(3);
  document->emptyPages = {2};
  EXPECT_EQ(Run(Task({1, 2, 3, 3})), ConversionKind::Done);
  EXPECT_EQ(WriterCalls(), (Calls{"begin 4", "page 1 (1)", "page 3 (3)", "page 4 (3)", "finish"}));
  EXPECT_EQ(host.Fractions().size(), 8u);
  ASSERT_EQ(host.Problems().size(), 1u);
  EXPECT_EQ(host.Problems()[0].page, 2);

  // A file of which no page gave anything is no success.
  document->emptyPages = {1, 2};
  // When every page gives nothing, the writer is told to abandon, the file fails, and empty.xlsx
  // is never created.
  EXPECT_EQ(Run(Task({1, 2}, kOutputXlsx, "empty.xlsx")), ConversionKind::Failed);
  EXPECT_EQ(WriterCalls().back(), "abandon");
  EXPECT_EQ(Entries(), std::vector<std::string>{"out.xlsx"});
}

TEST_F(ConversionDriverTest, AWriterFailureFailsTheFileAndLeavesNothing) {
  Start(3);
  // The failure is set at ordinal 2, so the second page call is recorded, fails, and is followed
  // by abandon.
  writer->failAtOrdinal = 2;
  EXPECT_EQ(Run(Task({1, 2, 3})), ConversionKind::Failed);
  EXPECT_EQ(WriterCalls(), (Calls{"begin 3", "page 1 (1)", "page 2 (2)", "abandon"}));
  ExpectClosed();
  EXPECT_TRUE(Entries().empty());
}

TEST_F(ConversionDriverTest, OutputsWithoutAWriterFailWithTheReason) {
  Start(1);
  auto writers = std::make_unique<ConversionWriters>();
  for (WriterRecord record : {WriterRecord::DocxA, WriterRecord::Pptx, WriterRecord::Rtf,
                              WriterRecord::RtfOcr, WriterRecord::None}) {
    writers->Install(record, std::make_unique<UnavailableOutput>());
  }
  // The old manager is destroyed first, so its worker stops before the new one starts with the
  // same logs and folder.
  manager.reset();
  manager = std::make_unique<ConversionTaskManager>(
      std::make_unique<FakeDocument>(1, documentLog), std::move(writers));
  ASSERT_TRUE(manager->StartWorker(host, dir()));
  // Each output type that maps to an UnavailableOutput writer fails with a message built from the
  // type's name, and no recording writer is called.
  for (int type : {kOutputDocx, kOutputPptx, kOutputRtf, kOutputDoc, kOutputEpub, kOutputHtml}) {
    EXPECT_EQ(Run(Task({1}, type, "out")), ConversionKind::Failed) << type;
    EXPECT_EQ(host.Problems().back().text,
              "this build has no writer for " + WideToUtf8(OutputTypeName(type)) + " output");
  }
  EXPECT_TRUE(WriterCalls().empty());
  ExpectClosed();
  EXPECT_TRUE(Entries().empty());
}

TEST_F(ConversionDriverTest, NothingOfTheOutputsNameIsEverReplaced) {
  Start(1);
  ASSERT_TRUE(platform::WriteWholeFile(dir() / "out.xlsx", "the user's own"));
  ASSERT_TRUE(platform::CreateFolder(dir() / "out"));
  ASSERT_TRUE(platform::WriteWholeFile(dir() / "out" / "keep.txt", "mine"));
  // Names taken by the time the outputs are done: each output takes the
  // first free name of its source (report.pdf) instead.
  EXPECT_EQ(Run(Task({1})), ConversionKind::Done);
  // The CSV run finds "out" taken and writes a "report" folder holding pages.txt. The user's
  // folder and keep.txt are left untouched.
  EXPECT_EQ(Run(Task({1}, kOutputCsv, "out")), ConversionKind::Done);
  std::string kept;
  ASSERT_TRUE(platform::ReadWholeFile(dir() / "out.xlsx", kept));
  EXPECT_EQ(kept, "the user's own");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"out", "out.xlsx", "report", "report.xlsx"}));
  EXPECT_TRUE(platform::PathExists(dir() / "out" / "keep.txt"));
  EXPECT_FALSE(platform::PathExists(dir() / "out" / "pages.txt"));
  EXPECT_TRUE(platform::PathExists(dir() / "report" / "pages.txt"));

  // A missing output folder fails the file.
  EXPECT_EQ(Run(Task({1}, kOutputXlsx, "missing/out.xlsx")), ConversionKind::Failed);
}

TEST_F(ConversionDriverTest, WhatTheWriterHasToSayReachesTheHostWithItsPage) {
  // A notice key is the position in the page list, and key 0 is for the whole file. Key 2
  // therefore reports page 5, and the key 0 notices come with page 0.
  Start(5);
  writer->notices[2] = {"the rows that follow are on Sheet2"};
  writer->notices[0] = {"the columns beyond are on Sheet3", "and on Sheet4"};
  EXPECT_EQ(Run(Task({3, 5})), ConversionKind::Done);
  const std::vector<ConversionProblem> problems = host.Problems();
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0].page, 5);  // the second page of the list
  EXPECT_EQ(problems[0].text, "the rows that follow are on Sheet2");
  EXPECT_EQ(problems[1].page, 0);  // the whole file, once written
  EXPECT_EQ(problems[1].text, "the columns beyond are on Sheet3");
  EXPECT_EQ(problems[2].text, "and on Sheet4");
  for (const ConversionProblem& problem : problems) EXPECT_EQ(problem.fileNumber, 1);
}

TEST_F(ConversionDriverTest, EveryReaderSettingIsSetAnewForEachTask) {
  Start(3);
  // Each task sets what the next one's branch leaves alone.
  ConversionTask plain = Task({1}, kOutputXlsx, "plain.xlsx");
  // The first task switches automatic detection off, which the reader settings show as
  // useGivenTables. The later tasks check that this setting and the font, resolution and layout
  // return to their defaults.
  plain.fontName = u"Courier New";
  plain.autoDetection = false;
  plain.imageResolution = 300;
  plain.layoutMode = 2;
  ConversionTask ocrText = Task({2}, kOutputTxt, "ocr.txt");
  ocrText.ocr = true;
  ocrText.ocrLanguage = "fra";
  ConversionTask after = Task({3}, kOutputXlsx, "after.xlsx");
  for (const ConversionTask& task : {plain, ocrText, after}) {
    EXPECT_EQ(Run(task), ConversionKind::Done);
  }

  const auto extractions = Extractions();
  ASSERT_EQ(extractions.size(), 3u);
  const ReaderSettings& first = extractions[0].settings;
  EXPECT_EQ(first.fontOverride, u"Courier New");
  EXPECT_TRUE(first.useGivenTables);
  EXPECT_EQ(first.imageResolution, 300);
  EXPECT_EQ(first.layoutMode, 2);
  EXPECT_EQ(first.measureCallback, &MeasureText);
  EXPECT_TRUE(first.deletePreviousPage);  // writers keep what they need, never the page
  EXPECT_EQ(first.ocrDataPath, dir());

  const ReaderSettings& second = extractions[1].settings;
  EXPECT_EQ(second.outputType, kOutputTxt);
  EXPECT_TRUE(second.ocrOn);
  EXPECT_EQ(second.ocrLanguage, "fra");
  // An OCR task measures with MeasureTextWithReset, and the tasks without OCR use MeasureText.
  EXPECT_EQ(second.measureCallback, &MeasureTextWithReset);
  EXPECT_TRUE(second.fontOverride.empty());
  EXPECT_FALSE(second.useGivenTables);
  EXPECT_EQ(second.imageResolution, 0);
  EXPECT_EQ(second.layoutMode, 1);
  EXPECT_TRUE(second.deletePreviousPage);

  const ReaderSettings& third = extractions[2].settings;
  EXPECT_FALSE(third.ocrOn);
  // A task that gives no language gets "eng", not the "fra" of the task before it.
  EXPECT_EQ(third.ocrLanguage, "eng");
  EXPECT_EQ(third.measureCallback, &MeasureText);
  EXPECT_EQ(third.rotation, 0);
}

class ConversionAreasTest : public ConversionDriverTest {
 protected:
  // One file item, numbered 1 like the tasks, with three pages. Page 1 has a table area at x=10
  // and an image area at x=20, page 2 only an image area at x=30, and page 3 is rotated 90
  // degrees. Lefts names each area by its x.
  void SetUp() override {
    ConversionDriverTest::SetUp();
    auto item = std::make_unique<PdfFileItem>();
    item->number = 1;
    item->SetPageCount(3);
    AddArea(*item, 1, kTableArea, 10);
    AddArea(*item, 1, kImageArea, 20);
    AddArea(*item, 2, kImageArea, 30);
    item->SetPageRotation(3, 90);
    this->item = files.AppendItem(std::move(item));
    Start(3);
  }

  static void AddArea(PdfFileItem& item, int page, int type, float x) {
    auto region = std::make_unique<TableRegion>();
    region->pageNumber = page;
    region->type = type;
    region->rect = {x, 0, 50, 50};
    item.AddRegion(std::move(region));
  }

  static std::vector<float> Lefts(const std::vector<FloatRect>& rects) {
    std::vector<float> lefts;
    for (const FloatRect& rect : rects) lefts.push_back(rect.x);
    return lefts;
  }

  PdfFileItem* item = nullptr;
};

TEST_F(ConversionAreasTest, TheUsersTableAreasServeOnlyPagesThatLeftAutomaticDetection) {
  ConversionTask task = Task({1, 2, 3});
  task.spreadsheet.detectionMethod = kDetectByBorders;
  EXPECT_EQ(Run(task), ConversionKind::Done);
  const auto extractions = Extractions();
  ASSERT_EQ(extractions.size(), 3u);
  // Page 1: the user's table area, no automatic detection.
  EXPECT_EQ(Lefts(extractions[0].tableAreas), std::vector<float>{10});
  EXPECT_EQ(Lefts(extractions[0].imageAreas), std::vector<float>{20});
  EXPECT_TRUE(extractions[0].settings.useGivenTables);
  EXPECT_TRUE(extractions[0].buildTables);
  // Page 2: an image area leaves the page to automatic detection.
  EXPECT_TRUE(extractions[1].tableAreas.empty());
  // A page with only an image area still passes that area, but it is left to automatic table
  // detection.
  EXPECT_EQ(Lefts(extractions[1].imageAreas), std::vector<float>{30});
  EXPECT_FALSE(extractions[1].settings.useGivenTables);

  // The file's switch off: every page uses the user's areas, even none.
  task.autoDetection = false;
  // With detection off, page 2 uses given tables even though it has none. With data-structure
  // detection the reader builds no tables.
  task.spreadsheet.detectionMethod = kDetectByDataStructure;
  task.outputPath = dir() / "again.xlsx";
  documentLog->extractions.clear();
  EXPECT_EQ(Run(task), ConversionKind::Done);
  EXPECT_TRUE(Extractions()[1].settings.useGivenTables);
  EXPECT_FALSE(Extractions()[1].buildTables);  // export B rebuilds the tables itself
}

TEST_F(ConversionAreasTest, WithOcrEveryAreaServesAndTheRotationIsUndone) {
  ConversionTask task = Task({1, 3}, kOutputTxt, "out.txt");
  task.ocr = true;
  // Even with automatic detection switched on for page 1, the OCR run passes page 1's table area.
  item->SetPageUsesAutoDetection(1, true);
  EXPECT_EQ(Run(task), ConversionKind::Done);
  const auto extractions = Extractions();
  ASSERT_EQ(extractions.size(), 2u);
  EXPECT_EQ(Lefts(extractions[0].tableAreas), std::vector<float>{10});
  EXPECT_EQ(extractions[0].settings.rotation, 0);
  // Page 3's stored rotation of 90 is handed to the reader as 270, which undoes it.
  EXPECT_EQ(extractions[1].settings.rotation, 270);
}

TEST_F(ConversionAreasTest, ALockedFileOffersNoAreas) {
  // A file that needs a password passes neither table nor image areas, though its pages still
  // convert.
  item->needsPassword = true;
  EXPECT_EQ(Run(Task({1})), ConversionKind::Done);
  EXPECT_TRUE(Extractions()[0].tableAreas.empty());
  EXPECT_TRUE(Extractions()[0].imageAreas.empty());
}

TEST(WriterDispatchTest, EveryOutputTypeHasItsWriter) {
  struct Case {
    int type;
    bool ocr;
    int method;
    WriterRecord record;
  };
  // Only method 1 selects BorderExport for XLSX and CSV; methods 0 and 2 select StructureExport.
  // TXT and page images use the DOCX-with-OCR writer. DOC with OCR uses RtfOcr. EPUB, HTML and an
  // unknown type such as 42 have no writer.
  const std::vector<Case> cases = {
      {kOutputDocx, false, 2, WriterRecord::DocxA},
      {kOutputDocx, true, 2, WriterRecord::DocxOcr},
      {kOutputPptx, true, 1, WriterRecord::Pptx},
      {kOutputXlsx, false, 1, WriterRecord::BorderExport},
      {kOutputXlsx, true, 2, WriterRecord::StructureExport},
      {kOutputCsv, false, 1, WriterRecord::BorderExport},
      {kOutputCsv, false, 2, WriterRecord::StructureExport},
      {kOutputCsv, false, 0, WriterRecord::StructureExport},
      {kOutputTxt, false, 1, WriterRecord::DocxOcr},
      {kOutputPageImages, false, 2, WriterRecord::DocxOcr},
      {kOutputRtf, false, 2, WriterRecord::Rtf},
      {kOutputDoc, true, 2, WriterRecord::RtfOcr},
      {kOutputEpub, false, 2, WriterRecord::None},
      {kOutputHtml, false, 2, WriterRecord::None},
      {42, false, 2, WriterRecord::None},
  };
  for (const Case& c : cases) {
    ConversionTask task;
    task.outputType = c.type;
    task.ocr = c.ocr;
    task.spreadsheet.detectionMethod = c.method;
    EXPECT_EQ(SelectWriterRecord(task), c.record) << c.type << " " << c.ocr << " " << c.method;
  }
}

}  // namespace
