/*
 * Runs each option and notice dialog modally through the prompter, one dialog on the stack per
 * call, and writes its results back only on kDialogOk. Per-file values go to the item, or to every
 * file when the dialog's box was ticked, through the list's apply-to-all methods or ForEachItem.
 * The show-once notices read and write string settings by name. The About box is the exception:
 * ShowAbout keeps one modeless box in a QPointer and reuses it until it is destroyed; this object
 * deletes it when it goes.
 */
#include "app/dialogs/window_dialogs.h"

#include <functional>

#include "app/dialogs/about_dialog.h"
#include "app/dialogs/excel_option_dialog.h"
#include "app/dialogs/faq_dialog.h"
#include "app/dialogs/notice_dialogs.h"
#include "app/dialogs/option_dialogs.h"
#include "jobs/file_list.h"
#include "model/output_types.h"
#include "platform/settings_store.h"

namespace dialogs {

namespace {

bool OffersOcr(int outputType) {
  // The first test relies on the numeric order of the output-type constants: every type from
  // kOutputDocx through kOutputTxt counts.
  return (outputType >= kOutputDocx && outputType <= kOutputTxt) || outputType == kOutputRtf ||
         outputType == kOutputDoc;
}

// The spreadsheet options of `item` for its type, XLSX or CSV.
bool EditSpreadsheetOptions(toolkit::Prompter& prompter, QWidget* owner, PdfFileList& files, PdfFileItem& item) {
  const bool csv = item.outputType == kOutputCsv;
  // One dialog serves both spreadsheet types. The csv flag picks which option set is shown and
  // which one is written back.
  CExcelOptionDlg dialog(csv ? item.csvOptions : item.xlsxOptions, csv, owner);
  if (prompter.RunModal(dialog) != toolkit::kDialogOk) return false;
  if (!dialog.ApplyToAll()) {
    (csv ? item.csvOptions : item.xlsxOptions) = dialog.Options();
  } else if (csv) {
    // The ticked box hands the options to the list, which spreads them itself; the item is not
    // written here separately.
    files.ApplyCsvOptionsToAll(dialog.Options());
  } else {
    files.ApplyExcelOptionsToAll(dialog.Options());
  }
  return true;
}

// Gives `item`, or every file when `toAll`, the change.
void ApplyToItemOrAll(PdfFileList& files, PdfFileItem& item, bool toAll,
                      const std::function<void(PdfFileItem&)>& change) {
  if (toAll) {
    files.ForEachItem(change);
  } else {
    change(item);
  }
}

}  // namespace

WindowDialogs::WindowDialogs(toolkit::Prompter& prompter, toolkit::Shell& shell, QWidget* owner)
    : prompter_(prompter), shell_(shell), owner_(owner) {}

// The QPointer is null once the box has been destroyed elsewhere, and deleting null does nothing.
WindowDialogs::~WindowDialogs() { delete aboutBox_.data(); }

bool WindowDialogs::EditFormatOptions(PdfFileList& files, PdfFileItem& item) {
  switch (item.outputType) {
    case kOutputXlsx:
    case kOutputCsv: return EditSpreadsheetOptions(prompter_, owner_, files, item);
    case kOutputTxt: {
      // The text dialog always opens with its apply-to-all box ticked, whatever was chosen last
      // time.
      CTextOptionDlg dialog(item.showPageNumbers, true, owner_);
      if (prompter_.RunModal(dialog) != toolkit::kDialogOk) return false;
      const bool show = dialog.ShowPageNumber();
      // The value is copied into the lambda so ForEachItem can run it on each file after the
      // dialog is gone.
      ApplyToItemOrAll(files, item, dialog.ApplyToAll(), [show](PdfFileItem& each) { each.showPageNumbers = show; });
      return true;
    }
    case kOutputPageImages: {
      CImageOptionDlg dialog(item.imageResolution, owner_);
      if (prompter_.RunModal(dialog) != toolkit::kDialogOk) return false;
      const int dpi = dialog.Dpi();
      ApplyToItemOrAll(files, item, dialog.ApplyToAll(), [dpi](PdfFileItem& each) { each.imageResolution = dpi; });
      return true;
    }
    default: return false;
  }
}

bool WindowDialogs::EditOcrOptions(PdfFileList& files, PdfFileItem& item, bool& applyToAll) {
  if (!OffersOcr(item.outputType)) return false;
  OCROptionDlg dialog(shell_, item.ocr, applyToAll, item.ocrLanguage, owner_);
  if (prompter_.RunModal(dialog) != toolkit::kDialogOk) return false;
  // Written back only after OK, so Cancel leaves the caller's remembered choice as it was.
  applyToAll = dialog.ApplyToAll();
  if (applyToAll) {
    files.ApplyOcrOptionsToAll(dialog.Language(), dialog.PerformOcr());
  } else {
    item.ocr = dialog.PerformOcr();
    item.ocrLanguage = dialog.Language();
  }
  return true;
}

bool WindowDialogs::ChooseFont(PdfFileItem& item, const QStringList& fontNames) {
  CFontSettingDlg dialog(fontNames, owner_);
  if (prompter_.RunModal(dialog) != toolkit::kDialogOk) return false;
  // The locked check comes after the dialog has run. The index check covers an empty list, where
  // FontIndex stays 0 and there is no name 0.
  if (item.IsLocked() || dialog.FontIndex() >= fontNames.size()) return false;
  item.fontName = fontNames[dialog.FontIndex()].toStdU16String();
  return true;
}

std::optional<std::u16string> WindowDialogs::AskPassword() {
  CInputPasswordDlg dialog(prompter_, owner_);
  if (prompter_.RunModal(dialog) != toolkit::kDialogOk) return std::nullopt;
  // TakePassword empties the dialog's copy, so only the returned value holds the text.
  return dialog.TakePassword();
}

void WindowDialogs::ShowEncryptedFileNotice() {
  const std::u16string shown = ReadSettingString(u"ShowEncryptedTip", IsWow64());
  // An unset value or "YES" shows the notice; any other stored text, such as "NO", skips it.
  if (!shown.empty() && shown != u"YES") return;
  CEncryptTipDlg dialog(owner_);
  if (prompter_.RunModal(dialog) == toolkit::kDialogOk && !dialog.ShowAgain()) {
    WriteSettingString(IsWow64(), u"ShowEncryptedTip", u"NO");
  }
}

bool WindowDialogs::ConfirmTableStructureEdit() {
  CModifyTipsDlg dialog(owner_);
  if (prompter_.RunModal(dialog) == toolkit::kDialogOk && dialog.DontShowAgain()) {
    WriteSettingString(IsWow64(), u"Show Modify Tips", u"0");
    // OK with the box ticked stores the choice and returns false; Cancel returns true, like OK
    // without the box.
    return false;
  }
  return true;
}

void WindowDialogs::ShowGridTips() {
  CGridTipsDlg dialog(shell_, owner_);
  prompter_.RunModal(dialog);
}

void WindowDialogs::ShowFaq(bool fromHelpMenu) {
  CDlgShowFAQ dialog(shell_, fromHelpMenu, owner_);
  prompter_.RunModal(dialog);
}

bool WindowDialogs::OfferFaqOnce() {
  // Any stored value at all skips the questions; the value is written before they show, so they
  // show at most once.
  if (!ReadSettingString(u"Show FAQ", IsWow64()).empty()) return false;
  WriteSettingString(IsWow64(), u"Show FAQ", u"NO");
  ShowFaq(false);
  return true;
}

void WindowDialogs::RunAbout() {
  CAboutDlg dialog(owner_);
  prompter_.RunModal(dialog);
}

CAboutDlg* WindowDialogs::OpenAboutBox() const { return aboutBox_.data(); }

void WindowDialogs::ShowAbout() {
  if (!aboutBox_) {
    aboutBox_ = new CAboutDlg(owner_);
    // Closing only hides the box, so the next ShowAbout shows the same one again.
    aboutBox_->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  aboutBox_->show();
  if (owner_) {
    aboutBox_->adjustSize();
    // Centred over the owner after adjustSize, so the box's own size is known when the offset is
    // taken.
    aboutBox_->move(owner_->geometry().center() - aboutBox_->rect().center());
  }
  aboutBox_->raise();
  aboutBox_->activateWindow();
}

}  // namespace dialogs
