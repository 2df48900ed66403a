// Importing files into the main window's list (the Add dialog and drops of
// files and folders), unlocking a file by its password, removing files and
// the clicks on the rows.
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>

#include <algorithm>

#include "app/file_list/file_list_ctrl.h"
#include "app/main_window.h"
#include "app/preview/page_view_model.h"
#include "app/preview_window/preview_pane.h"
#include "app/toolkit/combo_face.h"
#include "app/toolkit/radio_group.h"
#include "app/wide_text.h"
#include "capture/reader/document_reader.h"
#include "jobs/file_list.h"
#include "jobs/page_range.h"
#include "jobs/status_texts.h"
#include "platform/settings_store.h"
#include "platform/text_measure.h"

namespace {


std::filesystem::path PathOf(const QString& path) { return std::filesystem::path(path.toStdString()); }

// The dropped names to import: files whose names end exactly in ".pdf", and
// the PDF files anywhere inside dropped folders, in name order.
QStringList PdfFilesIn(const QStringList& dropped) {
  QStringList files;
  for (const QString& path : dropped) {
    if (QFileInfo(path).isDir()) {
      QStringList inside;
      QDirIterator walk(path, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
      while (walk.hasNext()) {
        const QString found = walk.next();
        if (found.endsWith(QStringLiteral(".pdf"), Qt::CaseSensitive)) inside << found;
      }
      inside.sort();
      files << inside;
    } else if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseSensitive)) {
      files << path;
    }
  }
  return files;
}

// The local files and folders a drag carries.
QStringList DroppedPaths(const QMimeData* data) {
  QStringList paths;
  if (data == nullptr) return paths;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) paths << url.toLocalFile();
  }
  return paths;
}

// The preview's model of a file's pages, opened with its passwords.
void CreatePageView(PdfFileItem& item, const std::string& password) {
  item.SetPageView(
      std::make_unique<PageViewModel>(item.SourcePath(), password, password, &item, MeasureTextWithReset));
}

}  // namespace

void CPagewrightDlg::OnAddFiles() {
  if (m_bConverting) return;  // Add is disabled while converting
  const QStringList paths =
      prompter_.ChooseFilesToOpen(this, QStringLiteral("Open"), QStringLiteral("PDF Files (*.pdf)"));
  if (paths.isEmpty()) return;
  QStringList rejected;
  bool encrypted = false;
  int firstRow = -1;
  for (const QString& path : paths) encrypted = ImportFile(path, rejected, firstRow) || encrypted;
  AfterImport(rejected, encrypted, firstRow);
}

void CPagewrightDlg::OnDropFiles(const QStringList& paths) {
  // A drop is taken while converting too: the run reaches the new rows.
  QStringList rejected;
  bool encrypted = false;
  int firstRow = -1;
  for (const QString& path : PdfFilesIn(paths)) encrypted = ImportFile(path, rejected, firstRow) || encrypted;
  AfterImport(rejected, encrypted, firstRow);
}

void CPagewrightDlg::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedPaths(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CPagewrightDlg::dragMoveEvent(QDragMoveEvent* event) {
  if (!DroppedPaths(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CPagewrightDlg::dropEvent(QDropEvent* event) {
  const QStringList paths = DroppedPaths(event->mimeData());
  if (paths.isEmpty()) return;
  event->acceptProposedAction();
  OnDropFiles(paths);
}

bool CPagewrightDlg::ImportFile(const QString& path, QStringList& rejected, int& firstRow) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;  // unreadable: skipped silently
  const qint64 size = file.size();
  file.close();

  const int method = ReadTableDetectMethod() == kDetectByBorders ? kDetectByBorders : kDetectByDataStructure;
  auto item = std::make_unique<PdfFileItem>(method);
  item->SetSourcePath(PathOf(path));
  FormatFileSize(*item, static_cast<std::uint64_t>(std::max<qint64>(size, 0)));
  const int probe = ProbePdfFile(item->SourcePath(), "", "");
  if (probe >= 1) {
    item->SetPageCount(probe);
    CreatePageView(*item, "");
  } else if (probe == kOpenPasswordRejected) {
    item->needsPassword = true;
  } else {
    // Not a PDF, damaged, or without a page: nothing to convert, whether
    // chosen in the dialog or dropped.
    rejected << path;
    return false;
  }
  item->number = static_cast<int>(m_pFileList->Count()) + 1;
  item->outputType = kOutputXlsx;
  item->status = kStatusImported;
  SetItemStatus(*item, kStatusImported - 1);
  PdfFileItem* added = m_pFileList->AppendItem(std::move(item));
  const int row = AddFileRow(*added, probe);
  if (firstRow < 0) firstRow = row;
  return added->needsPassword;
}

int CPagewrightDlg::AddFileRow(const PdfFileItem& item, int pageCount) {
  const int row = m_listFiles->GetItemCount();
  m_listFiles->InsertItem(row, QString::number(row + 1),
                          item.needsPassword ? CListCtrlEx::kLockImage : CListCtrlEx::kNoImage);
  m_listFiles->SetItemText(row, 1, FromWide(item.SourceName()));
  m_listFiles->SetItemText(row, 2, FromWide(item.sizeText));
  m_listFiles->SetItemText(row, 3, pageCount < 0 ? QStringLiteral("Unknown") : QString::number(pageCount));
  m_listFiles->SetItemText(row, 4, FromWide(item.statusText));
  m_bListEmpty = false;
  if (!item.needsPassword) m_bNothingConvertible = false;
  UpdateControlStates();
  return row;
}

void CPagewrightDlg::AfterImport(const QStringList& rejected, bool encrypted, int firstRow) {
  if (!rejected.isEmpty()) {
    QString text = QStringLiteral("Cannot import following files because they are not normal PDF files:");
    for (const QString& path : rejected) text += QStringLiteral("\n    \"") + path + QStringLiteral("\"");
    prompter_.ShowMessage(this, text, QStringLiteral("Error"), toolkit::MessageButtons::Ok,
                          toolkit::MessageIcon::Error);
  }
  if (encrypted) ShowEncryptedNoticeOnce();
  if (m_listFiles->GetItemCount() > 0 && firstRow >= 0) SelectFileRow(firstRow);
  m_listFiles->setFocus();
}

void CPagewrightDlg::ShowEncryptedNoticeOnce() {
  const std::u16string shown = ReadSettingString(u"ShowEncryptedTip", false);
  if (!shown.empty() && shown != u"YES") return;
  if (dialogs_.ShowEncryptedNotice(this)) WriteSettingString(false, u"ShowEncryptedTip", u"NO");
}

bool CPagewrightDlg::PromptForPassword(int number) {
  PdfFileItem* item = m_pFileList->FindItemByIndex(number);
  if (item == nullptr) return false;
  const std::optional<QString> typed = dialogs_.AskPassword(this);
  if (!typed) return false;
  // Passed as typed, in UTF-8 (the reader also tries its other forms); a
  // password longer than the reader takes is refused, not cut.
  std::string password = typed->toStdString();
  if (password.size() > static_cast<size_t>(kPasswordByteLimit)) {
    prompter_.ShowMessage(this,
                          QStringLiteral("The password is too long: a password may have at most %1 bytes.")
                              .arg(kPasswordByteLimit),
                          QStringLiteral("Error"), toolkit::MessageButtons::Ok, toolkit::MessageIcon::Error);
    return false;
  }
  const int pages = ProbePdfFile(item->SourcePath(), password, password);
  if (pages <= 0) return false;  // a wrong password: the file stays locked
  const std::u16string wide = typed->toStdU16String();
  m_pFileList->SetItemPasswords(number, wide, wide, pages);
  CreatePageView(*item, password);
  std::fill(password.begin(), password.end(), '\0');
  const int row = number - 1;
  m_listFiles->SetItemText(row, 0, QString::number(number));
  m_listFiles->SetItemImage(row, CListCtrlEx::kUnlockedImage);
  m_listFiles->SetItemText(row, 3, QString::number(pages));
  LoadPreview(number);
  m_listFiles->setFocus();
  return true;
}

PdfFileItem* CPagewrightDlg::ItemOfRow(int row) const { return m_pFileList->FindItemByIndex(row + 1); }

void CPagewrightDlg::OnFileRowClicked(int row, int code) {
  if (row < 0) {
    m_bHasSelection = false;
    UpdateControlStates();
    return;
  }
  PdfFileItem* item = ItemOfRow(row);
  if (item == nullptr) return;
  m_bHasSelection = true;
  m_pSelectedItem = item;
  LoadPreview(row + 1);
  m_bSelectionLocked = item->IsLocked() || m_bConverting;
  // The list opened a converted file's output itself; the questions follow
  // the first one opened.
  if (code == 4 && item->status == kStatusConverted) {
    if (m_bShowFaq) {
      WriteSettingString(false, u"Show FAQ", u"NO");
      m_bShowFaq = false;
      dialogs_.ShowFaq(this, true);
    }
  }
  if (code == 0 && m_listFiles->SelectionMark() >= 0 && m_listFiles->GetItemImage(row) == CListCtrlEx::kLockImage) {
    if (PromptForPassword(row + 1)) {
      m_bNothingConvertible = false;
      m_bSelectionLocked = m_bConverting;
    }
  }
  UpdateControlStates();
}

void CPagewrightDlg::SelectFileRow(int row) {
  m_listFiles->SelectOnly(row);
  OnFileRowClicked(row, 3);
  m_listFiles->setFocus();
}

void CPagewrightDlg::LoadPreview(int number) {
  // The preview shows the file's pages once it has its own control; here
  // the file's settings come into the left panel. Setting the radios only
  // shows the file's range: no other file's range changes.
  previewFile_ = number;
  const PdfFileItem* item = m_pFileList->FindItemByIndex(number);
  if (item == nullptr) return;
  m_comboFormat->setCurrentIndex(OutputTypeToFormat(item->outputType));
  m_labelInvalid->hide();
  if (IsAllPagesText(item->pageRange)) {
    m_editRange->clear();
    m_pRangeRadios->SetSelectedValue(0);
  } else {
    m_pRangeRadios->SetSelectedValue(1);
    m_editRange->setText(FromWide(item->pageRange));
  }
  m_editPageNumber->setText(item->IsLocked() ? QString() : QStringLiteral("1"));
  m_labelPageCount->setText(QStringLiteral("/ ") + QString::number(item->PageCount()));
  m_previewPane->LoadPreview(m_pFileList->FindItemByIndex(number));
}

void CPagewrightDlg::RenumberRows() {
  for (int row = 0; row < m_listFiles->GetItemCount(); ++row) m_listFiles->SetItemText(row, 0, QString::number(row + 1));
  m_pFileList->RenumberItems();
}

void CPagewrightDlg::OnRemoveFiles() {
  // The worker reads the items of the run: none goes while it runs.
  if (m_bConverting) return;
  std::vector<int> rows = m_listFiles->SelectedRows();
  if (rows.empty()) return;
  m_pSelectedItem = nullptr;
  m_previewPane->HidePreview();  // the shown file may be one of those going
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    m_listFiles->DeleteItem(*row);
    m_pFileList->RemoveItemAt(static_cast<unsigned>(*row + 1));
  }
  RenumberRows();
  m_bHasSelection = false;
  bool anyUnlocked = false;
  for (int number = 1; number <= static_cast<int>(m_pFileList->Count()); ++number) {
    if (!m_pFileList->FindItemByIndex(number)->IsLocked()) anyUnlocked = true;
  }
  m_bNothingConvertible = !anyUnlocked;
  if (m_listFiles->GetItemCount() == 0) {
    AfterRowsRemoved();
  } else {
    SelectFileRow(0);
  }
}

void CPagewrightDlg::OnClearFiles() {
  if (m_bConverting) return;
  m_pSelectedItem = nullptr;
  m_previewPane->HidePreview();
  m_listFiles->DeleteAllItems();
  m_pFileList->ClearItems();
  AfterRowsRemoved();
}

void CPagewrightDlg::AfterRowsRemoved() {
  m_bListEmpty = true;
  m_bHasSelection = m_bNothingConvertible = m_bSelectionLocked = false;
  m_editRange->clear();
  m_pRangeRadios->SetSelectedValue(0);
  m_labelInvalid->hide();
  previewFile_ = 0;
  m_editPageNumber->clear();
  m_labelPageCount->setText(QStringLiteral("/ 0"));
  UpdateControlStates();
}

void CPagewrightDlg::ResetPageRanges() {
  m_editRange->clear();
  for (int row : m_listFiles->SelectedRows()) {
    PdfFileItem* item = ItemOfRow(row);
    if (item == nullptr || item->IsLocked()) continue;
    item->pageRange = std::u16string(kAllPagesText);
    m_listFiles->SetItemText(row, 3, QString::number(item->PageCount()));
  }
}
