// Converting from the main window, end to end on the real worker: two
// corpus files (one unlocked by its password) with their own options reach
// the output folder with the pages asked for; a cancelled run and a window
// closed during a run leave nothing behind.
#include <QRegularExpression>
#include <QTest>

#include "app/toolkit/bitmap_progress.h"
#include "app/toolkit/combo_face.h"
#include "app/toolkit/hover_button.h"
#include "jobs/file_list.h"
#include "support/document_text.h"
#include "support/package_checks.h"
#include "support/run_command.h"
#include "support/thread_count.h"
#include "window_fixture.h"

namespace {

using testsupport::FixturePath;
using testsupport::ThreadCount;
using testsupport::WindowTest;

std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  if (!std::filesystem::exists(folder)) return names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    names.push_back(entry.path().lexically_relative(folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The last words of a PDF page's text (words of letters only, four or
// more), which differ from page to page, as the page's output must hold them.
std::vector<std::u16string> LastWords(const std::filesystem::path& pdf, int page, size_t count) {
  const QString text = QString::fromStdString(testsupport::PdfPageText(pdf, page));
  const QRegularExpression letters("^[A-Za-z]{4,}$");
  std::vector<std::u16string> words;
  const QStringList all = text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
  for (auto word = all.rbegin(); word != all.rend() && words.size() < count; ++word) {
    if (letters.match(*word).hasMatch() && *word != "warning") words.push_back(word->toStdU16String());
  }
  return words;
}

class ConversionWindowTest : public WindowTest {
 protected:
  toolkit::CBmpProgCtrl* Progress() { return Control<toolkit::CBmpProgCtrl>(CPagewrightDlg::kProgressId); }
  bool WaitForRunEnd() {
    return RunUntil([&] { return !window->IsConverting(); });
  }
};

TEST_F(ConversionWindowTest, TwoFilesWithTheirOwnOptionsConvertToTheirPages) {
  Open();
  const auto schools = testsupport::CorpusFolder() / "tabula-schools.pdf";
  const auto locked = testsupport::CorpusFolder() / "camelot-health_protected.pdf";
  Add({Path(schools), Path(locked)});
  AnswerPassword(QString::fromStdString(testsupport::CorpusUserPassword(locked)));
  window->OnFileRowClicked(1, 0);
  ASSERT_FALSE(window->FileList().FindItemByIndex(2)->IsLocked());

  // The first file: CSV, pages 2 and 3.
  Control<QAbstractButton>(CPagewrightDlg::kApplyToAllId)->click();
  window->SelectFileRow(0);
  Control<toolkit::ComboBoxEx>(CPagewrightDlg::kFormatComboId)->setCurrentIndex(1);
  window->OnFormatChanged();
  QTest::keyClicks(Control<QLineEdit>(CPagewrightDlg::kPageRangeEditId), "2-3");
  window->OnPageRangeKillFocus();
  // The second: the whole document in one sheet.
  window->SelectFileRow(1);
  prompter.modalSteps.push_back([](QDialog& options) {
    for (QCheckBox* box : options.findChildren<QCheckBox*>()) {
      if (box->text() == "Whole document in one sheet") box->setChecked(true);
    }
    return int(toolkit::kDialogOk);
  });
  window->OnFormatOption();
  EXPECT_TRUE(window->FileList().FindItemByIndex(2)->xlsxOptions.oneSheet);

  window->OnConvert();
  EXPECT_TRUE(Control<toolkit::CHoverButtonEx>(CPagewrightDlg::kCancelButtonId)->isVisible());
  EXPECT_FALSE(Control<toolkit::CHoverButtonEx>(CPagewrightDlg::kAddButtonId)->isEnabled());
  ASSERT_TRUE(WaitForRunEnd());

  EXPECT_EQ(Cell(0, 4), "tabula-schools");
  EXPECT_EQ(Cell(1, 4), "camelot-...ected.xlsx");  // the shortened name
  EXPECT_EQ(Entries(output),
            (std::vector<std::string>{"camelot-health_protected.xlsx", "tabula-schools", "tabula-schools/Page1.csv",
                                      "tabula-schools/Page2.csv"}));
  // Page1.csv holds page 2, Page2.csv page 3; page 1 is in neither.
  const auto firstPageWords = LastWords(schools, 1, 6);
  for (int sheet : {1, 2}) {
    const std::string csv = testsupport::ReadText(output / "tabula-schools" / ("Page" + std::to_string(sheet) + ".csv"));
    EXPECT_EQ(testsupport::WordsMissing(csv, LastWords(schools, sheet + 1, 6)), std::vector<std::string>{}) << sheet;
    EXPECT_FALSE(testsupport::WordsMissing(csv, firstPageWords).empty()) << sheet;
  }
  const auto listing = testsupport::RunCommand("unzip -Z1 " + testsupport::ShellQuote(output / "camelot-health_protected.xlsx"));
  EXPECT_NE(listing.output.find("xl/worksheets/sheet1.xml"), std::string::npos);
  EXPECT_EQ(listing.output.find("xl/worksheets/sheet2.xml"), std::string::npos);
  EXPECT_TRUE(Control<toolkit::CHoverButtonEx>(CPagewrightDlg::kConvertButtonId)->isVisible());

  // A click on a converted file's output opens it.
  CListCtrlEx& rows = window->FileRows();
  QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, rows.visualRect(rows.model()->index(1, 4)).center());
  EXPECT_EQ(shell.openedFiles, QStringList{Path(output / "camelot-health_protected.xlsx")});
}

TEST_F(ConversionWindowTest, CancelHalfwayLeavesNoOutputAndTheStatusesAsBefore) {
  Open();
  Add({Path(FixturePath("price_list_long.pdf")), Path(FixturePath("text_four_pages.pdf"))});
  window->OnConvert();
  ASSERT_TRUE(RunUntil([&] { return Progress()->GetPos() >= 30; }));
  EXPECT_EQ(Cell(0, 4), "Waiting...");

  // Nothing leaves the list while the worker reads it, from the buttons or
  // from the list's menu.
  window->OnRemoveFiles();
  Q_EMIT window->FileRows().ClearItemsRequested();
  EXPECT_EQ(window->FileRows().GetItemCount(), 2);

  Control<QAbstractButton>(CPagewrightDlg::kCancelButtonId)->click();
  ASSERT_TRUE(WaitForRunEnd());
  EXPECT_EQ(Entries(output), std::vector<std::string>{});
  EXPECT_EQ(Cell(0, 4), "xlsx");
  EXPECT_EQ(Cell(1, 4), "xlsx");
  EXPECT_FALSE(Control<toolkit::CHoverButtonEx>(CPagewrightDlg::kCancelButtonId)->isVisible());
}

TEST_F(ConversionWindowTest, AFailedFileSaysWhyAndTheRunGoesOn) {
  Open();
  const auto vanishing = dir() / "vanishing.pdf";
  std::filesystem::copy_file(FixturePath("two_sizes.pdf"), vanishing);
  Add({Path(vanishing), Path(FixturePath("text_four_pages.pdf"))});
  std::filesystem::remove(vanishing);
  window->OnConvert();
  ASSERT_TRUE(WaitForRunEnd());
  EXPECT_EQ(Cell(0, 4), "Failed");
  EXPECT_TRUE(window->FileRows().GetItemToolTip(0, 4).startsWith("Failed: "))
      << window->FileRows().GetItemToolTip(0, 4).toStdString();
  EXPECT_EQ(Cell(1, 4), "text_fou...pages.xlsx");
}

TEST_F(ConversionWindowTest, SameFolderPutsTheOutputBesideItsSource) {
  const auto source = dir() / "source";
  std::filesystem::create_directories(source);
  std::filesystem::copy_file(FixturePath("text_four_pages.pdf"), source / "report.pdf");
  Open();
  Add({Path(source / "report.pdf")});
  Control<QAbstractButton>(CPagewrightDlg::kSameFolderId)->click();
  EXPECT_FALSE(Control<QLineEdit>(CPagewrightDlg::kOutputFolderEditId)->isEnabled());
  EXPECT_EQ(ReadSettingString(u"OutputBesideSource", false), u"1");
  window->OnConvert();
  ASSERT_TRUE(WaitForRunEnd());
  EXPECT_EQ(Entries(source), (std::vector<std::string>{"report.pdf", "report.xlsx"}));
  EXPECT_EQ(Entries(output), std::vector<std::string>{});
}

TEST_F(ConversionWindowTest, ClosingDuringAConversionStopsTheWorkerAndLeavesNothing) {
  const auto temporary = dir() / "tmp";
  std::filesystem::create_directories(temporary);
  const QByteArray savedTemp = qgetenv("TMPDIR");
  qputenv("TMPDIR", QByteArray::fromStdString(temporary.string()));
  // A first window and run start what the process keeps for good (Qt's
  // own threads); what a window leaves behind comes on top of that.
  Open();
  Add({Path(FixturePath("text_four_pages.pdf"))});
  window->OnConvert();
  ASSERT_TRUE(WaitForRunEnd());
  window.reset();
  std::filesystem::remove_all(output);
  std::filesystem::create_directories(output);
  const int threadsBefore = ThreadCount();

  Open();
  Add({Path(FixturePath("price_list_long.pdf"))});
  window->OnConvert();
  ASSERT_TRUE(RunUntil([&] { return Progress()->GetPos() >= 10; }));
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->IsConverting());
  window.reset();

  EXPECT_EQ(ThreadCount(), threadsBefore);
  EXPECT_EQ(Entries(output), std::vector<std::string>{});
  EXPECT_EQ(Entries(temporary), std::vector<std::string>{});
  if (savedTemp.isEmpty()) {
    qunsetenv("TMPDIR");
  } else {
    qputenv("TMPDIR", savedTemp);
  }
}

}  // namespace
