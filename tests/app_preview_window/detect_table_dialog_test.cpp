// The detection dialog on the offscreen platform: its thread runs once over
// the pages, each report shown before the thread goes on, so that a Cancel
// at page 2 of a five-page corpus document leaves pages 3 to 5 as they
// were; destroying the dialog mid-run joins the thread; the analysis mode
// passes over image areas.
#include <gtest/gtest.h>

#include <QTest>

#include <memory>

#include "app/preview_window/detect_table_dialog.h"
#include "jobs/file_item.h"
#include "support/test_paths.h"
#include "support/thread_count.h"

using testsupport::ThreadCount;

namespace {

// An area no detection would make, to tell a page the run left alone.
TableRegion* AddMarker(PdfFileItem& item, int page, int type) {
  auto marker = std::make_unique<TableRegion>();
  marker->rect = {1, 1, 20, 20};
  marker->pageNumber = page;
  marker->type = type;
  return item.AddRegion(std::move(marker));
}

class DetectTableDialogTest : public ::testing::Test {
 protected:
  void Open(const std::filesystem::path& pdf, int pages) {
    item.SetSourcePath(pdf);
    item.SetPageCount(pages);
  }
  // Runs the dialog until its thread is done; true when it closed with OK.
  bool RunToEnd(CDlgDetectTable& dialog) {
    dialog.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.Finished() && !dialog.isVisible(); }, 120000));
    return dialog.result() == QDialog::Accepted;
  }
  PdfFileItem item;
};

TEST_F(DetectTableDialogTest, CancelAtPageTwoLeavesTheLaterPagesAsTheyWere) {
  Open(testsupport::CorpusFolder() / "tabula-schools.pdf", 5);
  for (int page = 1; page <= 5; ++page) AddMarker(item, page, kTableArea);
  // The markers are table areas: the pages have left automatic detection.
  for (int page = 1; page <= 5; ++page) item.SetPageUsesAutoDetection(page, true);

  CDlgDetectTable dialog(item, true);
  std::vector<int> reported;
  QObject::connect(&dialog, &CDlgDetectTable::PageReported, [&](int page) {
    reported.push_back(page);
    if (page == 2) {
      dialog.OnCancelDetection();
      EXPECT_EQ(dialog.LabelText(), "Canceling...");
    }
  });
  EXPECT_TRUE(RunToEnd(dialog));
  EXPECT_EQ(reported, (std::vector<int>{1, 2}));
  for (int page = 1; page <= 5; ++page) {
    SCOPED_TRACE(page);
    const RegionList& areas = item.PageRegions(page);
    const bool marked = !areas.empty() && areas.front()->rect.width == 20 && areas.front()->rect.x == 1;
    // Pages 1 and 2 were detected again; 3 to 5 keep their marker and their
    // automatic detection.
    EXPECT_EQ(marked, page > 2);
    EXPECT_EQ(item.PageUsesAutoDetection(page), page > 2);
  }
}

TEST_F(DetectTableDialogTest, AOnePageFileClosesWithOkAndNamesItsPage) {
  Open(testsupport::FixturePath("ruled_table.pdf"), 1);
  CDlgDetectTable dialog(item, true);
  QString shown;
  QObject::connect(&dialog, &CDlgDetectTable::PageReported, [&](int) { shown = dialog.LabelText(); });
  EXPECT_TRUE(RunToEnd(dialog));
  EXPECT_EQ(shown, "Detecting... Page 1 of 1");
  EXPECT_EQ(item.PageRegions(1).size(), 1u);
}

TEST_F(DetectTableDialogTest, AnalysisPassesOverImageAreas) {
  Open(testsupport::FixturePath("ruled_table.pdf"), 1);
  TableRegion* image = AddMarker(item, 1, kImageArea);
  auto table = std::make_unique<TableRegion>();
  table->rect = {70, 90, 454, 94};  // just inside the rules' frame
  table->pageNumber = 1;
  TableRegion* area = item.AddRegion(std::move(table));
  CDlgDetectTable dialog(item, false);
  EXPECT_TRUE(RunToEnd(dialog));
  ASSERT_NE(area->table, nullptr);
  EXPECT_EQ(area->table->columnBoundaries.size(), 4u);
  EXPECT_EQ(image->table, nullptr);
  EXPECT_TRUE(image->horizontalGridLines.empty());
}

TEST_F(DetectTableDialogTest, StoppingOrDestroyingTheDialogMidRunJoinsItsThread) {
  Open(testsupport::CorpusFolder() / "tabula-schools.pdf", 5);
  const int threadsBefore = ThreadCount();
  {
    // Stopped while page 1 is shown: the thread ends before page 2.
    CDlgDetectTable dialog(item, true);
    QObject::connect(&dialog, &CDlgDetectTable::PageReported, [&](int) {
      dialog.Stop();
      EXPECT_TRUE(dialog.Finished());
    });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Finished(); }, 120000));
    for (int page = 2; page <= 5; ++page) EXPECT_TRUE(item.PageUsesAutoDetection(page)) << page;
  }
  {
    // Destroyed while its thread works on the first page.
    auto dialog = std::make_unique<CDlgDetectTable>(item, true);
    dialog->show();
    dialog.reset();
  }
  EXPECT_EQ(ThreadCount(), threadsBefore);
}

}  // namespace
