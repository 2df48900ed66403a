// Table areas from the main window, end to end on the real worker: the
// ruled 3 x 3 page detected, a column line dragged and two cells merged in
// the preview convert to a workbook with the moved column and the merged
// cell; a deleted area with "table areas only" gives no table; an area
// drawn by hand over an unruled corpus table and analysed by data
// structure converts to exactly the columns the preview shows. Detection of
// every page ends with the window, and the table commands rest while a
// conversion runs.
#include <QAction>
#include <QMenu>
#include <QTest>

#include "app/dialogs/notice_dialogs.h"
#include "app/preview_window/detect_table_dialog.h"
#include "app/preview_window/preview_pane.h"
#include "app/toolkit/hover_button.h"
#include "jobs/file_list.h"
#include "support/app/preview_mouse.h"
#include "support/run_command.h"
#include "support/thread_count.h"
#include "window_fixture.h"

namespace {

using testsupport::FixturePath;
using testsupport::ThreadCount;
using testsupport::WindowTest;

class TablesWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    WriteSettingString(false, u"Show Modify Tips", u"0");
  }
  // Opens the window with one file, shown in the preview; its spreadsheet
  // takes the tables of its areas (detection by table borders) unless
  // `byBorders` is false.
  void OpenWith(const std::filesystem::path& pdf, bool byBorders = true) {
    Open();
    Add({Path(pdf)});
    ASSERT_EQ(window->PreviewFile(), 1);
    if (byBorders) Item().xlsxOptions.detectionMethod = kDetectByBorders;
    ASSERT_TRUE(RunUntil([&] { return !Pane().RenderPending(); }));
  }
  PreviewPane& Pane() { return window->Preview(); }
  PdfFileItem& Item() { return *window->FileList().FindItemByIndex(1); }
  void Drag(float x0, float y0, float x1, float y1) { testsupport::PreviewMouse(Pane()).Drag(x0, y0, x1, y1); }
  void Click(float x, float y) { testsupport::PreviewMouse(Pane()).Click(x, y); }
  bool ButtonEnabled(int id) { return Control<toolkit::CHoverButtonEx>(id)->isEnabled(); }

  // Converts the file and answers its workbook.
  std::filesystem::path Convert(const std::string& name) {
    window->OnConvert();
    EXPECT_TRUE(RunUntil([&] { return !window->IsConverting(); }));
    const auto xlsx = output / (name + ".xlsx");
    EXPECT_TRUE(std::filesystem::exists(xlsx)) << xlsx;
    return xlsx;
  }
  // A Python script's output over the workbook's first sheet `ws`.
  static std::string Workbook(const std::filesystem::path& xlsx, const std::string& lines) {
    const std::string script = "import sys, openpyxl\nws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n" + lines;
    return testsupport::RunCommand("/usr/bin/python3 -c " + testsupport::ShellQuote(script) + " " +
                                   testsupport::ShellQuote(xlsx))
        .output;
  }
};

TEST_F(TablesWindowTest, ADetectedGridWithAMovedColumnAndMergedCellsConvertsAsShown) {
  OpenWith(FixturePath("ruled_table.pdf"));
  window->OnRecognizeTable();
  ASSERT_EQ(Item().PageRegions(1).size(), 1u);
  EXPECT_FALSE(Item().PageUsesAutoDetection(1));

  // The line between Name and Quantity, 50 points to the left.
  Drag(222, 137, 172, 137);
  // Name and Quantity selected together, then merged.
  Drag(100, 107, 300, 107);
  EXPECT_TRUE(ButtonEnabled(CPagewrightDlg::kMergeCellsId));
  EXPECT_FALSE(ButtonEnabled(CPagewrightDlg::kSplitCellsId));
  window->OnMergeCells();
  EXPECT_TRUE(ButtonEnabled(CPagewrightDlg::kSplitCellsId));
  EXPECT_FALSE(ButtonEnabled(CPagewrightDlg::kMergeCellsId));

  const auto xlsx = Convert("ruled_table");
  EXPECT_EQ(Workbook(xlsx,
                     "for r in ws.merged_cells.ranges:\n"
                     "    print(r, repr(ws.cell(r.min_row, r.min_col).value))\n"
                     "w = [ws.column_dimensions[c].width for c in 'ABC']\n"
                     "print(round(w[1] / w[0], 1), round(w[2] / w[0], 1))\n"
                     "print([ws.cell(2, c).value for c in (1, 2, 3)])\n"),
            "A1:B1 'Name   Quantity'\n2.0 1.5\n['Apples', 12, 3.5]\n");
}

TEST_F(TablesWindowTest, ADeletedAreaWithTableAreasOnlyGivesNoTable) {
  OpenWith(FixturePath("ruled_table.pdf"));
  window->OnRecognizeTable();
  ASSERT_EQ(Item().PageRegions(1).size(), 1u);
  Click(300, 107);
  EXPECT_TRUE(ButtonEnabled(CPagewrightDlg::kDeleteAreaId));
  window->OnDeleteArea();
  EXPECT_TRUE(Item().PageRegions(1).empty());
  EXPECT_EQ(Pane().Tool().SelectedRegion(), nullptr);
  EXPECT_FALSE(ButtonEnabled(CPagewrightDlg::kDeleteAreaId));

  Item().xlsxOptions.tableAreasOnly = true;
  const auto xlsx = Convert("ruled_table");
  EXPECT_EQ(Workbook(xlsx, "print(sum(1 for row in ws.iter_rows() for c in row if c.value is not None))\n"),
            "0\n");
}

TEST_F(TablesWindowTest, AHandDrawnAreaAnalysedByDataStructureConvertsToTheColumnsShown) {
  // Six columns of codes and names aligned by their text alone, no rules.
  OpenWith(testsupport::CorpusFolder() / "camelot-mexican_towns.pdf");
  Drag(30, 74, 750, 204);
  ASSERT_EQ(Item().PageRegions(1).size(), 1u);
  TableRegion& area = *Item().PageRegions(1).front();
  EXPECT_EQ(Pane().Tool().SelectedRegion(), &area);
  window->AnalyzeSelectedArea(true, false);
  ASSERT_NE(area.table, nullptr);
  const size_t columns = area.table->columnBoundaries.size() - 1;
  const size_t rows = area.table->rowBoundaries.size() - 1;
  EXPECT_EQ(columns, 6u);

  Item().xlsxOptions.tableAreasOnly = true;
  const auto xlsx = Convert("camelot-mexican_towns");
  EXPECT_EQ(Workbook(xlsx, "print(ws.max_column, ws.max_row)\nprint(ws['B1'].value, ws['D1'].value)\n"),
            std::to_string(columns) + " " + std::to_string(rows) + "\nAguascalientes Aguascalientes\n");
}

TEST_F(TablesWindowTest, TheNoticesAfterAnEditLeadToDetectionByBorders) {
  WriteSettingString(false, u"Show Modify Tips", u"1");
  OpenWith(FixturePath("ruled_table.pdf"), false);
  window->OnRecognizeTable();
  // The first edit of the grid: the notice, not to be shown again.
  prompter.modalSteps.push_back([](QDialog& notice) {
    auto* box = toolkit::FindControl<QCheckBox>(notice, dialogs::CModifyTipsDlg::kDontShowAgain);
    if (box == nullptr) return int(toolkit::kDialogCancel);
    box->setChecked(true);
    notice.accept();
    return int(toolkit::kDialogOk);
  });
  Drag(222, 137, 200, 137);
  EXPECT_EQ(prompter.modalRuns, 1);
  EXPECT_EQ(ReadSettingString(u"Show Modify Tips", false), u"0");
  EXPECT_TRUE(prompter.messages.empty());
  // The next: the offer of detection by table borders, accepted.
  prompter.messageAnswers.push_back(toolkit::MessageAnswer::Ok);
  Drag(372, 137, 390, 137);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].caption, "Notice:");
  EXPECT_EQ(Item().xlsxOptions.detectionMethod, kDetectByBorders);
  EXPECT_EQ(ReadSettingString(u"Table Detect Method", false), u"1");
  // From then on the edits ask nothing.
  Drag(200, 137, 210, 137);
  EXPECT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.modalRuns, 1);
}

TEST_F(TablesWindowTest, DetectionOfAllPagesEndsWithTheWindow) {
  OpenWith(testsupport::CorpusFolder() / "tabula-schools.pdf");
  int threadsWhileDetecting = 0;
  bool finished = false;
  prompter.modalSteps.push_back([&](QDialog& shown) {
    auto& dialog = static_cast<CDlgDetectTable&>(shown);
    EXPECT_EQ(window->DetectionDialog(), &dialog);
    EXPECT_TRUE(RunUntil([&] { return dialog.LabelText() == "Detecting... Page 1 of 5"; }));
    threadsWhileDetecting = ThreadCount();
    window->close();
    finished = dialog.Finished();
    return int(toolkit::kDialogCancel);
  });
  window->ShowTablesAllPages();
  EXPECT_TRUE(finished);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->DetectionDialog(), nullptr);
  // The detection thread (and the conversion worker, idle) are gone.
  EXPECT_LE(ThreadCount(), threadsWhileDetecting - 1);
  EXPECT_TRUE(Item().PageUsesAutoDetection(5));
}

TEST_F(TablesWindowTest, TheTableCommandsRestWhileAConversionRuns) {
  OpenWith(FixturePath("price_list_long.pdf"));
  window->OnConvert();
  ASSERT_TRUE(window->IsConverting());
  for (int id : {CPagewrightDlg::kRecognizeId, CPagewrightDlg::kDrawTableId, CPagewrightDlg::kAddRowLineId}) {
    EXPECT_FALSE(ButtonEnabled(id)) << id;
  }
  std::unique_ptr<QMenu> menu(window->MakePreviewMenu());
  for (QAction* action : menu->findChildren<QAction*>()) {
    const int command = action->data().toInt();
    if (command == 0) continue;
    const bool zoom = command == CPagewrightDlg::kCmdZoomIn || command == CPagewrightDlg::kCmdZoomOut;
    EXPECT_EQ(action->isEnabled(), zoom) << action->text().toStdString();
  }
  window->RunPreviewCommand(CPagewrightDlg::kCmdDetectCurrentPage);
  EXPECT_TRUE(Item().PageRegions(1).empty());
  Control<QAbstractButton>(CPagewrightDlg::kCancelButtonId)->click();
  ASSERT_TRUE(RunUntil([&] { return !window->IsConverting(); }));
  EXPECT_TRUE(ButtonEnabled(CPagewrightDlg::kRecognizeId));
}

TEST_F(TablesWindowTest, TheContextMenuFollowsTheTool) {
  OpenWith(FixturePath("ruled_table.pdf"));
  window->SelectToolMode(4);
  std::unique_ptr<QMenu> menu(window->MakePreviewMenu());
  const auto action = [&](int command) { return menu->findChild<QAction*>(toolkit::ControlName(command)); };
  for (int command : {CPagewrightDlg::kCmdEditTableArea, CPagewrightDlg::kCmdMarkImageArea,
                      CPagewrightDlg::kCmdAddHorizontalLine, CPagewrightDlg::kCmdAddVerticalLine,
                      CPagewrightDlg::kCmdRemoveTableLine}) {
    ASSERT_NE(action(command), nullptr) << command;
    EXPECT_EQ(action(command)->isChecked(), command == CPagewrightDlg::kCmdAddVerticalLine) << command;
  }
  // Nothing selected: the entries of the selected area and the cells rest.
  for (int command : {CPagewrightDlg::kCmdBorderSelected, CPagewrightDlg::kCmdStructureSelected,
                      CPagewrightDlg::kCmdIndividualSelected, CPagewrightDlg::kCmdRemoveSelectedArea,
                      CPagewrightDlg::kCmdSplitCell, CPagewrightDlg::kCmdMergeCells}) {
    EXPECT_FALSE(action(command)->isEnabled()) << command;
  }
  EXPECT_TRUE(action(CPagewrightDlg::kCmdDetectAllPages)->isEnabled());
  EXPECT_TRUE(action(CPagewrightDlg::kCmdEnableAutoDetection)->isChecked());
  EXPECT_TRUE(Control<toolkit::CHoverButtonEx>(CPagewrightDlg::kAddColumnLineId)->IsHighlighted());
  EXPECT_FALSE(Control<toolkit::CHoverButtonEx>(CPagewrightDlg::kDrawTableId)->IsHighlighted());
}

}  // namespace
