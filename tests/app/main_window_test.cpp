// The main window without converting: settings at start, importing by the
// Add dialog and by drops, unlocking, page ranges, formats, the output
// folder test, control states, layout, keys, the Help menu and closing.
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <fstream>

#include "app/preview_window/preview_pane.h"
#include "app/toolkit/combo_face.h"
#include "app/toolkit/hover_button.h"
#include "app/toolkit/radio_group.h"
#include "jobs/file_list.h"
#include "support/run_command.h"
#include "window_fixture.h"

namespace {

using testsupport::FixturePath;
using testsupport::WindowTest;

// A PDF whose page tree holds no page.
std::filesystem::path WriteZeroPagePdf(const std::filesystem::path& path) {
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the path is returned and read by the window.
  std::ofstream(path) << "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                         "2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
  return path;
}

// A hover button counts as enabled here only when both the widget's enabled state and the button's
// own flag are set.
bool Enabled(toolkit::CHoverButtonEx* button) { return button->isEnabled() && button->IsEnabledFlag(); }

// Removing the settings file makes this a first start: the window must create the documents
// subfolder, show it in the output edit and store it under OutputDir, while Show FAQ stays empty.
TEST_F(WindowTest, FirstStartMakesTheDocumentsFolderAndStoresIt) {
  std::filesystem::remove(platform::ConfigFolder() / "Quillmoor Software" / "Sheetmill.conf");
  Open();
  const std::filesystem::path expected = platform::DocumentsFolder() / "Quillmoor Sheetmill";
  EXPECT_EQ(Control<QLineEdit>(CPagewrightDlg::kOutputFolderEditId)->text(), Path(expected));
  EXPECT_TRUE(std::filesystem::is_directory(expected));
  EXPECT_EQ(ReadSettingString(u"OutputDir", false), expected.u16string());
  EXPECT_EQ(ReadSettingString(u"Show FAQ", false), u"");
}

// Four files go in, two readable; the non-PDF and the zero-page file must share a single error
// message, which takes the one queued Ok.
TEST_F(WindowTest, AddListsTheReadableFilesAndNamesTheOthersOnce) {
  Open();
  const auto zero = WriteZeroPagePdf(dir() / "zero.pdf");
  prompter.messageAnswers.push_back(toolkit::MessageAnswer::Ok);
  Add({Path(FixturePath("text_four_pages.pdf")), Path(FixturePath("not_a_pdf.pdf")), Path(zero),
       Path(FixturePath("two_sizes.pdf"))});

  ASSERT_EQ(window->FileRows().GetItemCount(), 2);
  // Expected cells per row are number, name, size, pages and format; the size column is skipped in
  // the loop because its text depends on the file and is checked only for its unit.
  const QString rows[2][5] = {{"1", "text_four_pages.pdf", "", "4", "xlsx"}, {"2", "two_sizes.pdf", "", "2", "xlsx"}};
  for (int row = 0; row < 2; ++row) {
    for (int column : {0, 1, 3, 4}) EXPECT_EQ(Cell(row, column), rows[row][column]) << row << "," << column;
    EXPECT_TRUE(Cell(row, 2).endsWith("KB") || Cell(row, 2).endsWith("BYTE")) << Cell(row, 2).toStdString();
  }
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].caption, "Error");
  // Each rejected path appears once, quoted on its own indented line, in the order the files were
  // added.
  EXPECT_EQ(prompter.messages[0].text,
            "Cannot import following files because they are not normal PDF files:\n    \"" +
                Path(FixturePath("not_a_pdf.pdf")) + "\"\n    \"" + Path(zero) + "\"");
  // The Add dialog must have been offered only the PDF filter.
  EXPECT_EQ(prompter.fileFilters, QStringList{"PDF Files (*.pdf)"});
  // The first file added is selected.
  EXPECT_EQ(window->FileRows().SelectedRows(), std::vector<int>{0});
  EXPECT_EQ(window->PreviewFile(), 1);
}

TEST_F(WindowTest, DropTakesPdfFilesAndFoldersAndRejectsAnEmptyDocument) {
  Open();
  const auto folder = dir() / "dropped";
  std::filesystem::create_directories(folder / "inner");
  std::filesystem::copy_file(FixturePath("two_sizes.pdf"), folder / "b.pdf");
  std::filesystem::copy_file(FixturePath("text_four_pages.pdf"), folder / "inner" / "a.pdf");
  std::filesystem::copy_file(FixturePath("two_sizes.pdf"), folder / "upper.PDF");
  std::ofstream(folder / "note.txt") << "not a pdf";
  const auto upper = dir() / "REPORT.PDF";
  std::filesystem::copy_file(FixturePath("two_sizes.pdf"), upper);
  const auto zero = WriteZeroPagePdf(dir() / "zero.pdf");

  prompter.messageAnswers.push_back(toolkit::MessageAnswer::Ok);
  window->OnDropFiles({Path(upper), Path(folder), Path(zero)});

  ASSERT_EQ(window->FileRows().GetItemCount(), 2);
  EXPECT_EQ(Cell(0, 1), "b.pdf");
  EXPECT_EQ(Cell(1, 1), "a.pdf");
  ASSERT_EQ(prompter.messages.size(), 1u);
  // The message ends with the zero-page path in quotes.
  EXPECT_TRUE(prompter.messages[0].text.endsWith("\"" + Path(zero) + "\""));
  // The file list and the rows must agree on the count.
  EXPECT_EQ(window->FileList().Count(), 2u);
}

// Until unlocked, the row shows the lock image and "Unknown" pages.
TEST_F(WindowTest, LockedFileOpensOnlyWithItsPasswordAsTyped) {
  Open();
  Add({Path(FixturePath("encrypted_aes.pdf"))});
  CListCtrlEx& rows = window->FileRows();
  ASSERT_EQ(rows.GetItemCount(), 1);
  EXPECT_EQ(rows.GetItemImage(0), CListCtrlEx::kLockImage);
  EXPECT_EQ(Cell(0, 3), "Unknown");

  struct Attempt {
    QString password;
    bool unlocks;
    bool message;
  };
  // The attempts run in order on the same file, so "userpass" comes last; the 300-character
  // attempt must fail with a message, the wrong one silently.
  const Attempt attempts[] = {
      {"wrong", false, false},
      {QString(300, QChar('u')), false, true},  // longer than the reader takes: refused with a message
      {"userpass", true, false},
  };
  for (const Attempt& attempt : attempts) {
    // Counting messages from before each attempt ties any message to that attempt alone.
    const size_t messagesBefore = prompter.messages.size();
    if (attempt.message) prompter.messageAnswers.push_back(toolkit::MessageAnswer::Ok);
    AnswerPassword(attempt.password);
    window->OnFileRowClicked(0, 0);
    // The password's size is streamed rather than its text, so the 300-character attempt stays
    // readable in a failure.
    EXPECT_EQ(!window->FileList().FindItemByIndex(1)->IsLocked(), attempt.unlocks) << attempt.password.size();
    EXPECT_EQ(prompter.messages.size() - messagesBefore, attempt.message ? 1u : 0u);
  }
  // Once unlocked, the image changes and the page count of 1 shows the document was read.
  EXPECT_EQ(rows.GetItemImage(0), CListCtrlEx::kUnlockedImage);
  EXPECT_EQ(Cell(0, 3), "1");
  EXPECT_EQ(window->FileList().FindItemByIndex(1)->userPassword, u"userpass");
}

// Builds its own locked file so the user password holds letters outside ASCII.
TEST_F(WindowTest, PasswordOutsideAsciiUnlocksAsTyped) {
  const QString password = QString::fromUtf8("pässwörd-пароль");
  const auto locked = dir() / "utf8.pdf";
  // mutool encrypts the two-page fixture with AES-256, the given user password and "owner" as
  // owner password; its output is printed if it fails.
  const auto made = testsupport::RunCommand("mutool clean -E aes-256 -U " + testsupport::ShellQuote(password.toStdString()) +
                                            " -O owner " + testsupport::ShellQuote(FixturePath("two_sizes.pdf")) + " " +
                                            testsupport::ShellQuote(locked));
  ASSERT_EQ(made.exitCode, 0) << made.output;
  Open();
  Add({Path(locked)});
  AnswerPassword(password);
  window->OnFileRowClicked(0, 0);
  EXPECT_FALSE(window->FileList().FindItemByIndex(1)->IsLocked());
  // The stored password must be the UTF-16 text as typed, and the page count of 2 shows the
  // document opened with it.
  EXPECT_EQ(window->FileList().FindItemByIndex(1)->userPassword, password.toStdU16String());
  EXPECT_EQ(Cell(0, 3), "2");
}

TEST_F(WindowTest, EncryptedNoticeShowsUntilTheUserTicksItsBox) {
  // An empty ShowEncryptedTip lets the notice show on the first add.
  WriteSettingString(false, u"ShowEncryptedTip", u"");
  Open();
  // The first add leaves the box unticked, so the setting stays empty; the second ticks it and
  // stores "NO".
  for (bool tick : {false, true}) {
    prompter.modalSteps.push_back([tick](QDialog& notice) {
      notice.findChild<QCheckBox*>()->setChecked(tick);
      return int(toolkit::kDialogOk);
    });
    Add({Path(FixturePath("encrypted_rc4.pdf"))});
    EXPECT_EQ(ReadSettingString(u"ShowEncryptedTip", false), tick ? u"NO" : u"");
  }
  Add({Path(FixturePath("encrypted_rc4.pdf"))});
  // Only two modal runs means the third add showed no notice.
  EXPECT_EQ(prompter.modalRuns, 2);
}

TEST_F(WindowTest, PageRangeIsCheckedAsTypedAndKeptPerFile) {
  Open();
  Add({Path(FixturePath("text_four_pages.pdf")), Path(FixturePath("two_sizes.pdf"))});
  auto* edit = Control<QLineEdit>(CPagewrightDlg::kPageRangeEditId);
  auto* invalid = Control<QLabel>(CPagewrightDlg::kInvalidLabelId);
  PdfFileItem* first = window->FileList().FindItemByIndex(1);
  window->SelectFileRow(0);

  // An invalid range shows "Invalid" at once; leaving it asks, and Cancel
  // returns the file to all pages.
  QTest::keyClicks(edit, "1-3-5");
  // "1-3-5" is rejected while typing, before the edit loses focus.
  EXPECT_TRUE(invalid->isVisible());
  // Cancel on the error message must reset the file to "All Pages", empty the edit and hide the
  // label.
  prompter.messageAnswers.push_back(toolkit::MessageAnswer::Cancel);
  window->OnPageRangeKillFocus();
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].caption, "Error");
  EXPECT_EQ(first->pageRange, u"All Pages");
  EXPECT_TRUE(edit->text().isEmpty());
  EXPECT_FALSE(invalid->isVisible());

  QTest::keyClicks(edit, "2-3");
  EXPECT_FALSE(invalid->isVisible());
  window->OnPageRangeKillFocus();
  EXPECT_EQ(first->pageRange, u"2-3");
  // A range short of the whole document shows "Part" in the pages column.
  EXPECT_EQ(Cell(0, 3), "Part");

  // Selecting other rows, one or all, never resets this file's range.
  window->SelectFileRow(1);
  // Ctrl+A selects both rows, a state in which the range edit is disabled, yet the first file's
  // range must survive it.
  QTest::keyClick(&window->FileRows(), Qt::Key_A, Qt::ControlModifier);
  window->SelectFileRow(0);
  EXPECT_EQ(first->pageRange, u"2-3");
  EXPECT_EQ(edit->text(), "2-3");
  EXPECT_EQ(Cell(0, 3), "Part");
}

TEST_F(WindowTest, WhileTheRangeIsInvalidAClickOnlyTakesTheFocusFromIt) {
  Open();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  Add({Path(FixturePath("text_four_pages.pdf"))});
  auto* edit = Control<QLineEdit>(CPagewrightDlg::kPageRangeEditId);
  edit->setFocus();
  // Page 9 lies past the file's four pages, so the label shows at once.
  QTest::keyClicks(edit, "9");
  ASSERT_TRUE(Control(CPagewrightDlg::kInvalidLabelId)->isVisible());

  // The click on Convert (sent to the window as the window system sends it)
  // is swallowed; the edit, left, asks about its text.
  const QPoint convert = Control(CPagewrightDlg::kConvertButtonId)->geometry().center();
  prompter.messageAnswers.push_back(toolkit::MessageAnswer::Cancel);
  // The click goes to the window handle, as a real click would arrive; it must only take the focus
  // from the edit, raise its error and start no conversion.
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, convert);
  EXPECT_FALSE(window->IsConverting());
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].caption, "Error");
  EXPECT_FALSE(Control(CPagewrightDlg::kInvalidLabelId)->isVisible());

  // Once the label is gone, a click converts.
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, convert);
  // After Cancel reset the range, the same click starts converting.
  EXPECT_TRUE(window->IsConverting());
}

TEST_F(WindowTest, FormatGoesToEveryFileOrToTheSelectedOnes) {
  Open();
  Add({Path(FixturePath("text_four_pages.pdf")), Path(FixturePath("two_sizes.pdf"))});
  auto* combo = Control<toolkit::ComboBoxEx>(CPagewrightDlg::kFormatComboId);
  auto* applyToAll = Control<QAbstractButton>(CPagewrightDlg::kApplyToAllId);
  // Apply-to-all starts checked, so index 1 changes every row to csv.
  ASSERT_TRUE(applyToAll->isChecked());
  combo->setCurrentIndex(1);
  window->OnFormatChanged();
  EXPECT_EQ(Cell(0, 4), "csv");
  EXPECT_EQ(Cell(1, 4), "csv");

  // The click unchecks apply-to-all, so index 2 changes only the selected second row to txt.
  applyToAll->click();
  window->SelectFileRow(1);
  combo->setCurrentIndex(2);
  window->OnFormatChanged();
  EXPECT_EQ(Cell(0, 4), "csv");
  EXPECT_EQ(Cell(1, 4), "txt");
  // The item's output type must follow, not just the cell's text.
  EXPECT_EQ(window->FileList().FindItemByIndex(2)->outputType, kOutputTxt);
}

TEST_F(WindowTest, OutputFolderMustBeAnAbsoluteFolderThatExists) {
  std::ofstream(dir() / "file.txt") << "x";
  // Accepted: existing absolute folders with or without a trailing slash, and the root; refused: a
  // missing folder, a file, a relative name, a wildcard and empty text.
  const struct {
    QString text;
    bool accepted;
  } cases[] = {
      {Path(dir()), true},          {Path(dir()) + "/", true}, {"/", true},
      {Path(dir() / "missing"), false}, {Path(dir() / "file.txt"), false}, {"out", false},
      {Path(dir()) + "/o*", false}, {"", false},
  };
  for (const auto& each : cases) {
    // OutputFolderExists is called on the class, without a window.
    EXPECT_EQ(CPagewrightDlg::OutputFolderExists(each.text), each.accepted) << each.text.toStdString();
  }
}

TEST_F(WindowTest, BrowseStoresTheFolderAndOpenShowsIt) {
  Open();
  const auto picked = dir() / "picked";
  std::filesystem::create_directories(picked);
  // The fake prompter answers the folder dialog with this path, which must then be stored under
  // OutputDir and handed to the shell on Open.
  prompter.folderAnswers.push_back(Path(picked));
  window->OnBrowseOutputFolder();
  EXPECT_EQ(ReadSettingString(u"OutputDir", false), picked.u16string());
  window->OnOpenOutputFolder();
  EXPECT_EQ(shell.openedFolders, QStringList{Path(picked)});

  // A folder that does not exist must raise the message and leave the shell's list at the one
  // folder opened before.
  Control<QLineEdit>(CPagewrightDlg::kOutputFolderEditId)->setText(Path(dir() / "gone"));
  prompter.messageAnswers.push_back(toolkit::MessageAnswer::Ok);
  window->OnOpenOutputFolder();
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].text, "Output folder does not exist, please select a valid output folder.");
  EXPECT_EQ(shell.openedFolders.size(), 1);
}

TEST_F(WindowTest, ControlsFollowTheListAndTheSelection) {
  Open();
  auto button = [&](int id) { return Control<toolkit::CHoverButtonEx>(id); };
  struct State {
    const char* name;
    bool add, remove, clear, convert, range;
  };
  // Each state also requires the Cancel and OCR option buttons to stay hidden.
  auto check = [&](const State& expected) {
    EXPECT_EQ(Enabled(button(CPagewrightDlg::kAddButtonId)), expected.add) << expected.name;
    EXPECT_EQ(Enabled(button(CPagewrightDlg::kRemoveButtonId)), expected.remove) << expected.name;
    EXPECT_EQ(Enabled(button(CPagewrightDlg::kClearButtonId)), expected.clear) << expected.name;
    EXPECT_EQ(Enabled(button(CPagewrightDlg::kConvertButtonId)), expected.convert) << expected.name;
    EXPECT_EQ(Control<QLineEdit>(CPagewrightDlg::kPageRangeEditId)->isEnabled(), expected.range) << expected.name;
    EXPECT_FALSE(button(CPagewrightDlg::kCancelButtonId)->isVisible()) << expected.name;
    EXPECT_FALSE(button(CPagewrightDlg::kOcrOptionId)->isVisible()) << expected.name;
  };
  check({"empty", true, false, false, false, false});
  Add({Path(FixturePath("text_four_pages.pdf")), Path(FixturePath("two_sizes.pdf"))});
  // Adding selects the first row, so with one row selected the range edit is enabled.
  check({"one selected", true, true, true, true, true});
  QTest::keyClick(&window->FileRows(), Qt::Key_A, Qt::ControlModifier);
  // With both rows selected the range edit is disabled, while the other buttons stay as before.
  check({"two selected", true, true, true, true, false});
  window->OnClearFiles();
  check({"cleared", true, false, false, false, false});
}

TEST_F(WindowTest, RemoveRenumbersTheRowsLeftAndSelectsTheFirst) {
  Open();
  const QString four = Path(FixturePath("text_four_pages.pdf")), two = Path(FixturePath("two_sizes.pdf"));
  // Rows 0 and 2 hold the four-page file; removing them must leave both two_sizes rows, renumbered
  // 1 and 2 in the cell and in the item's number.
  Add({four, two, four, two});
  CListCtrlEx& rows = window->FileRows();
  rows.SelectOnly(0);
  rows.SetRowSelected(2, true);
  window->OnRemoveFiles();
  ASSERT_EQ(rows.GetItemCount(), 2);
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(Cell(row, 0), QString::number(row + 1));
    EXPECT_EQ(Cell(row, 1), "two_sizes.pdf");
    // FindItemByIndex counts from 1, matching the number column.
    EXPECT_EQ(window->FileList().FindItemByIndex(row + 1)->number, row + 1);
  }
  EXPECT_EQ(rows.SelectedRows(), std::vector<int>{0});
}

TEST_F(WindowTest, LayoutFollowsTheWidthAndTheGripStopsAtTheStartSize) {
  Open();
  window->resize(1200, 700);
  // The previous-page button moves with the width: x 693 here, 606 at the start size, a shift of
  // 87.
  EXPECT_EQ(Control(CPagewrightDlg::kPrevPageId)->pos(), QPoint(693, 48));
  EXPECT_EQ(Control(CPagewrightDlg::kCloseButtonId)->geometry(), QRect(1175, 6, 20, 20));
  // The preview reaches 7 pixels short of the right edge and 23 short of the bottom.
  EXPECT_EQ(Control(CPagewrightDlg::kPreviewId)->geometry(), QRect(QPoint(468, 127), QPoint(1200 - 7, 700 - 23)));
  EXPECT_EQ(Control(CPagewrightDlg::kFileListId)->geometry(), QRect(7, 95, 456, 194));

  // The grip drags inward only down to the start size.
  const QPoint grip(window->width() - 5, window->height() - 5);
  QTest::mousePress(window.get(), Qt::LeftButton, {}, grip);
  // The move carries the left button in its buttons state, so the window sees a drag 400 by 300
  // pixels inward.
  QMouseEvent move(QEvent::MouseMove, QPointF(grip - QPoint(400, 300)),
                   QPointF(window->mapToGlobal(grip - QPoint(400, 300))), Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(window.get(), &move);
  QTest::mouseRelease(window.get(), Qt::LeftButton, {}, grip - QPoint(400, 300));
  // Although dragged 400 by 300 inward, the window stops at the start size.
  EXPECT_EQ(window->size(), QSize(CPagewrightDlg::kStartWidth, CPagewrightDlg::kStartHeight));
  EXPECT_EQ(Control(CPagewrightDlg::kPrevPageId)->pos(), QPoint(606, 48));
}

TEST_F(WindowTest, EscapeAndEnterNeverCloseTheWindow) {
  Open();
  // Each key goes to the output folder edit; the window must stay open and the focus move to the
  // file list.
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    QTest::keyClick(Control<QLineEdit>(CPagewrightDlg::kOutputFolderEditId), key);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->focusWidget(), &window->FileRows());
  }
}

TEST_F(WindowTest, HelpCommandsOpenTheSitesPagesAndALanguageRestarts) {
  Open();
  window->OnCommand(CPagewrightDlg::kTechnicalSupport);
  window->OnCommand(CPagewrightDlg::kVisitProductPage);
  // Both help pages sit under the maker's site address.
  const QString site = QString::fromLatin1(kMakerSite);
  EXPECT_EQ(shell.openedWebPages,
            QStringList({site + "/product-tutorials/how-to-extract-data-from-sheetmill.html",
                         site + "/sheetmill-converter.html"}));
  prompter.messageAnswers.push_back(toolkit::MessageAnswer::Ok);
  window->OnCommand(CPagewrightDlg::kAbout);
  EXPECT_EQ(prompter.messages.back().caption, "About Quillmoor Sheetmill");

  // Choosing a language stores its code, 2052 for Chinese Simplified, hides the window and asks
  // the shell for exactly one restart.
  window->OnCommand(CPagewrightDlg::kLanguageChineseSimplified);
  EXPECT_EQ(ReadSettingString(u"Language", false), u"2052");
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(shell.restarts, 1);

  // The Close button ends the window without a restart.
  Open();
  // Closing by the button accepts the dialog and leaves the restart count at 1.
  Control<QAbstractButton>(CPagewrightDlg::kCloseButtonId)->click();
  EXPECT_EQ(window->result(), QDialog::Accepted);
  EXPECT_EQ(shell.restarts, 1);
}

}  // namespace

namespace {

TEST_F(WindowTest, TheSelectedFileShowsInThePreviewAndThePageButtonsMoveIt) {
  Open();
  auto* pane = Control<PreviewPane>(CPagewrightDlg::kPreviewId);
  ASSERT_NE(pane, nullptr);
  // With no file the preview shows the welcome page, not a page of a document.
  EXPECT_FALSE(pane->Preview().ShowsPage());  // the welcome page
  Add({Path(FixturePath("text_four_pages.pdf"))});
  EXPECT_EQ(pane->GetPageCount(), 4);
  EXPECT_TRUE(pane->Preview().ShowsPage());
  auto* pageNumber = Control<QLineEdit>(CPagewrightDlg::kPageNumberEditId);
  Control<QAbstractButton>(CPagewrightDlg::kNextPageId)->click();
  // Next page scrolls to the top of page 2, given in points and converted by the zoom over 72.
  EXPECT_FLOAT_EQ(pane->Model()->ScrollY(), pane->Model()->PageTopInPoints(2, pane->Model()->Zoom(), 0) *
                                                 pane->Model()->Zoom() / 72);
  EXPECT_EQ(pageNumber->text(), "2");
  const float zoom = pane->Model()->Zoom();
  Control<QAbstractButton>(CPagewrightDlg::kZoomInId)->click();
  // One zoom-in step adds 12 to the zoom.
  EXPECT_FLOAT_EQ(pane->Model()->Zoom(), zoom + 12);
  window->OnClearFiles();
  // Clearing the list returns the preview to the welcome page with no pages.
  EXPECT_FALSE(pane->Preview().ShowsPage());
  EXPECT_EQ(pane->GetPageCount(), 0);
}

}  // namespace
