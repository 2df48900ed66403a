#pragma once
// WindowDialogs: how the window runs the option and notice dialogs.
// Each call fills a dialog from the file item (or the settings), runs it
// through the prompter, and only after OK hands the values back: into the
// item, into every file of the list when the dialog's apply-to-all box was
// ticked, and into the settings where the program keeps them. Cancel and
// Escape change nothing and store nothing.
#include <QPointer>
#include <QStringList>

#include <optional>
#include <string>

#include "app/toolkit/prompter.h"
#include "app/toolkit/shell.h"

class PdfFileItem;
class PdfFileList;
class QWidget;

namespace dialogs {

class CAboutDlg;

class WindowDialogs {
 public:
  // Dialogs open over `owner` (may be null).
  WindowDialogs(toolkit::Prompter& prompter, toolkit::Shell& shell, QWidget* owner = nullptr);
  ~WindowDialogs();

  // The Option button: the options of `item`'s output type (XLSX or CSV
  // spreadsheet options, text page numbers, page-image resolution). True
  // after OK; false after Cancel and for other types, which open nothing.
  bool EditFormatOptions(PdfFileList& files, PdfFileItem& item);

  // The OCR options of `item` (types DOCX to TXT, RTF and DOC only).
  // `applyToAll` is the choice last made here, shown again and updated
  // after OK; with it ticked every file but page-image outputs gets the
  // choice. True after OK.
  bool EditOcrOptions(PdfFileList& files, PdfFileItem& item, bool& applyToAll);

  // The font every word of `item` is written in, one of `fontNames`;
  // nothing for a locked item. True when the item's font changed.
  bool ChooseFont(PdfFileItem& item, const QStringList& fontNames);

  // Asks for a password; nothing after Cancel. The caller wipes the text
  // once it is used.
  std::optional<std::u16string> AskPassword();

  // After files that need a password were imported: the notice, unless the
  // user asked not to see it again ("ShowEncryptedTip" = "NO").
  void ShowEncryptedFileNotice();

  // Before a table's structure is edited: the notice. False when the user
  // asked not to see it again, which is stored ("Show Modify Tips" = "0").
  bool ConfirmTableStructureEdit();

  void ShowGridTips();

  // The questions; `fromHelpMenu` hides the line saying they show only once.
  void ShowFaq(bool fromHelpMenu);

  // After a converted file is opened: the questions with the line saying
  // they show only once, the first time only ("Show FAQ" = "NO" is stored
  // before they show). True when they were shown.
  bool OfferFaqOnce();

  // The About box, modal.
  void RunAbout();
  // The About box without waiting: one box, raised again when open.
  void ShowAbout();
  // The box ShowAbout opened, while it exists.
  CAboutDlg* OpenAboutBox() const;

 private:
  toolkit::Prompter& prompter_;
  toolkit::Shell& shell_;
  QWidget* owner_;
  QPointer<CAboutDlg> aboutBox_;
};

}  // namespace dialogs
