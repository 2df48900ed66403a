// Per-file options of the main window: the output format, the format's
// option dialog, the page range with its radios and its check as it is
// typed, and the output folder with Open and Browse.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include "app/file_list/file_list_ctrl.h"
#include "app/main_window.h"
#include "app/toolkit/check_box_button.h"
#include "app/toolkit/combo_face.h"
#include "app/toolkit/radio_group.h"
#include "app/wide_text.h"
#include "jobs/file_list.h"
#include "jobs/output_names.h"
#include "jobs/page_range.h"
#include "jobs/status_texts.h"
#include "platform/folders.h"
#include "platform/settings_store.h"

// Maps the format combo's index to an output type: 0 gives kOutputXlsx, 1 gives kOutputCsv, and
// every larger index gives kOutputTxt. A negative index returns 1 as it stands.
int CPagewrightDlg::FormatToOutputType(int index) {
  if (index < 0) return 1;
  if (index == 0) return kOutputXlsx;
  if (index == 1) return kOutputCsv;
  return kOutputTxt;
}

// Inverse of FormatToOutputType for the three named types. Any other value falls to index 0, so an
// unknown type shows as the first combo entry. Round trip: index 2 gives kOutputTxt, which gives 2
// again.
int CPagewrightDlg::OutputTypeToFormat(int outputType) {
  if (outputType == kOutputCsv) return 1;
  if (outputType == kOutputTxt) return 2;
  return 0;
}

// Ignored while converting. With Apply to all checked every row in the list takes the new type;
// otherwise only the selected rows do. UpdateControlStates runs afterwards in both cases.
void CPagewrightDlg::OnFormatChanged() {
  if (m_bConverting) return;
  const int type = FormatToOutputType(m_comboFormat->currentIndex());
  auto change = [&](int row) {
    PdfFileItem* item = ItemOfRow(row);
    // A row with no item behind it is skipped, not an error.
    if (item == nullptr) return;
    item->outputType = type;
    SetItemStatus(*item, kStatusImported - 1);
    // Column 4 is rewritten from the status text SetItemStatus leaves, so the list shows the reset
    // status at once.
    m_listFiles->SetItemText(row, 4, FromWide(item->statusText));
  };
  if (m_chkApplyToAll->GetCheck() == 1) {
    for (int row = 0; row < m_listFiles->GetItemCount(); ++row) change(row);
  } else {
    for (int row : m_listFiles->SelectedRows()) change(row);
  }
  UpdateControlStates();
}

// Acts only on the first selected row. Nothing happens while converting, with no selection, or on
// a locked file. Excel and CSV share one dialog and one options type; `csv` picks which member is
// read and written.
void CPagewrightDlg::OnFormatOption() {
  if (m_bConverting) return;
  const int row = m_listFiles->FirstSelectedRow();
  PdfFileItem* item = row >= 0 ? ItemOfRow(row) : nullptr;
  if (item == nullptr || item->IsLocked()) return;
  if (item->outputType == kOutputXlsx || item->outputType == kOutputCsv) {
    const bool csv = item->outputType == kOutputCsv;
    const auto choice = dialogs_.EditSpreadsheetOptions(this, csv ? item->csvOptions : item->xlsxOptions, csv);
    // Cancel returns an empty optional and leaves every option as it was.
    if (!choice) return;
    (csv ? item->csvOptions : item->xlsxOptions) = choice->value;
    // Apply to all hands the same values to the file list, by the method matching this file's
    // output type.
    if (choice->applyToAll) {
      if (csv) {
        m_pFileList->ApplyCsvOptionsToAll(choice->value);
      } else {
        m_pFileList->ApplyExcelOptionsToAll(choice->value);
      }
    }
    // The method chosen is the default of files imported later.
    WriteTableDetectMethod(choice->value.detectionMethod);
  } else if (item->outputType == kOutputTxt) {
    const auto choice = dialogs_.EditTextOptions(this, item->showPageNumbers);
    if (!choice) return;
    item->showPageNumbers = choice->value;
    if (choice->applyToAll) {
      // The lambda sets the flag on each item it is given, without checking that item's output
      // type.
      m_pFileList->ForEachItem([&](PdfFileItem& each) { each.showPageNumbers = choice->value; });
    }
  }
}

// Value 0 is the all-pages radio: the ranges are reset and the invalid label is hidden. Any other
// value only moves focus to the range edit so the user can type.
void CPagewrightDlg::OnPageRangeRadio(int value) {
  if (value == 0) {
    ResetPageRanges();
    m_labelInvalid->hide();
  } else {
    m_editRange->setFocus();
  }
}

// Runs as the range is typed. It only shows or hides the invalid label; the item's range is stored
// later, on focus loss. Empty text changes nothing, the label included.
void CPagewrightDlg::OnPageRangeChanged() {
  const QString text = m_editRange->text();
  if (text.isEmpty()) return;
  // Typing into the edit switches the radios from all pages (0) to a custom range (1).
  if (m_pRangeRadios->GetSelectedValue() == 0) m_pRangeRadios->SetSelectedValue(1);
  const int row = m_listFiles->FirstSelectedRow();
  const PdfFileItem* item = row >= 0 ? ItemOfRow(row) : nullptr;
  if (item == nullptr) return;
  // Checks against the first selected row's page count, not against m_pSelectedItem.
  m_labelInvalid->setVisible(!ValidatePageRange(text.toStdU16String(), item->PageCount()));
}

// Writes to m_pSelectedItem. Its list row is number - 1, so item numbers are 1-based row
// positions. Empty text restores kAllPagesText and puts the page count in column 3. Any other text
// is stored as typed, and column 3 shows "Part".
void CPagewrightDlg::SetPageRangeText(const QString& text) {
  PdfFileItem* item = m_pSelectedItem;
  if (item == nullptr) return;
  const int row = item->number - 1;
  if (text.isEmpty()) {
    item->pageRange = std::u16string(kAllPagesText);
    m_listFiles->SetItemText(row, 3, QString::number(item->PageCount()));
    return;
  }
  item->pageRange = text.toStdU16String();
  m_listFiles->SetItemText(row, 3, QStringLiteral("Part"));
}

void CPagewrightDlg::OnPageRangeKillFocus() {
  // rangeErrorShowing_ is set while this handler's own error box is open, so a focus loss fired
  // during that box does not open a second one.
  if (m_bConverting || rangeErrorShowing_ || m_pSelectedItem == nullptr) return;
  const QString text = m_editRange->text();
  if (!text.isEmpty() && ValidatePageRange(text.toStdU16String(), m_pSelectedItem->PageCount())) {
    SetPageRangeText(text);
    m_labelInvalid->hide();
    return;
  }
  if (!text.isEmpty()) {
    rangeErrorShowing_ = true;
    const toolkit::MessageAnswer answer = prompter_.ShowMessage(
        this,
        QStringLiteral("Page range is invalid, please try again (e.g. 1,3-5,\r\n19 comma between numbers, no "
                       "space),\r\nor click cancel to set for all pages"),
        QStringLiteral("Error"), toolkit::MessageButtons::OkCancel, toolkit::MessageIcon::Error);
    rangeErrorShowing_ = false;
    // OK sends focus back to the edit. The invalid text stays there and the item keeps its
    // previous range.
    if (answer == toolkit::MessageAnswer::Ok) {
      m_editRange->setFocus();
      return;
    }
  }
  // Empty, or the error box cancelled: the file goes back to all pages.
  SetPageRangeText(QString());
  m_editRange->clear();
  m_pRangeRadios->SetSelectedValue(0);
  m_labelInvalid->hide();
}

bool CPagewrightDlg::OutputFolderExists(const QString& text) {
  // Only an absolute path of a folder that is there; a trailing "/" is
  // allowed, so the root folder is one too.
  if (text.isEmpty() || !QDir::isAbsolutePath(text)) return false;
  return QFileInfo(text).isDir();
}

// An existing absolute folder is opened through the shell. Otherwise an error box shows, and the
// edit text is left as it is.
void CPagewrightDlg::OnOpenOutputFolder() {
  const QString folder = m_editFolder->text();
  if (OutputFolderExists(folder)) {
    shell_.OpenFolder(folder);
    return;
  }
  prompter_.ShowMessage(this, QStringLiteral("Output folder does not exist, please select a valid output folder."),
                        QStringLiteral("Error"), toolkit::MessageButtons::Ok, toolkit::MessageIcon::Error);
}

void CPagewrightDlg::OnSameFolderClicked() {
  // Only the setting is written here ("1" checked, "0" not); reading it back happens elsewhere.
  WriteSettingString(false, u"OutputBesideSource", m_chkSameFolder->GetCheck() == 1 ? u"1" : u"0");
  UpdateControlStates();
}

// With the same-folder box checked, the output goes beside the source file, its parent folder.
// Otherwise the edit text is used as typed, with no check that it exists.
std::filesystem::path CPagewrightDlg::OutputFolderFor(const PdfFileItem& item) const {
  if (m_chkSameFolder->GetCheck() == 1) return item.SourcePath().parent_path();
  return std::filesystem::path(m_editFolder->text().toStdString());
}

void CPagewrightDlg::OnBrowseOutputFolder() {
  if (m_bConverting) return;
  const QString chosen =
      prompter_.ChooseFolder(this, QStringLiteral("Select Output Directory"), m_editFolder->text());
  // An empty answer means the chooser was cancelled, so the folder and the setting both stay
  // unchanged.
  if (chosen.isEmpty()) return;
  m_editFolder->setText(chosen);
  WriteSettingString(false, u"OutputDir", chosen.toStdU16String());
}
