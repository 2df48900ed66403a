// Conversion control: Convert queues the listed files one at a time on the
// task manager, the worker's reports move the progress bar and the status
// column and queue the next file, Cancel stops the run; the controls'
// states follow the window's state.
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include "app/file_list/file_list_ctrl.h"
#include "app/main_window.h"
#include "app/preview_window/preview_pane.h"
#include "app/toolkit/bitmap_progress.h"
#include "app/toolkit/check_box_button.h"
#include "app/toolkit/combo_face.h"
#include "app/toolkit/control_id.h"
#include "app/toolkit/hover_button.h"
#include "app/toolkit/radio_group.h"
#include "app/wide_text.h"
#include "jobs/conversion_task_builder.h"
#include "jobs/file_list.h"
#include "jobs/output_names.h"
#include "jobs/status_texts.h"
#include "jobs/task_manager.h"

void CPagewrightDlg::OnConvert() {
  if (m_bConverting || m_bListEmpty) return;
  const QString folder = m_editFolder->text();
  // The program's own default folder is made again when it went missing;
  // any other folder must be there.
  if (folder == DefaultOutputFolder()) QDir().mkpath(folder);
  // Beside their sources, each file's own folder is checked by its
  // conversion: a file whose folder cannot be written fails and says why.
  if (m_chkSameFolder->GetCheck() != 1 && !OutputFolderExists(folder)) {
    prompter_.ShowMessage(this, QStringLiteral("Output folder does not exist, please select a valid output folder."),
                          QStringLiteral("ERROR"), toolkit::MessageButtons::Ok, toolkit::MessageIcon::Error);
    return;
  }
  m_bConverting = true;
  for (int row = 0; row < m_listFiles->GetItemCount(); ++row) {
    PdfFileItem* item = ItemOfRow(row);
    if (item == nullptr) continue;
    item->status = kStatusWaiting;
    SetItemStatus(*item, kStatusWaiting - 1);
    SetRowStatus(row, *item);
  }
  QueueNextFile(1, true);
  UpdateControlStates();
}

void CPagewrightDlg::OnCancelConversion() {
  if (m_bConverting && m_pTaskManager) m_pTaskManager->RequestCancel();
}

void CPagewrightDlg::SetRowStatus(int row, const PdfFileItem& item) {
  m_listFiles->SetItemText(row, 4, FromWide(item.statusText));
  m_listFiles->SetItemToolTip(row, 4, QString());
}

void CPagewrightDlg::QueueNextFile(int number, bool newRun) {
  if (m_progress->Lower() <= 0 && m_progress->Upper() >= 0) m_progress->SetPos(0);
  m_progress->update();
  for (;; ++number) {
    PdfFileItem* item = m_pFileList->FindItemByIndex(number);
    if (item == nullptr) {
      EndRun();
      return;
    }
    SelectFileRow(number - 1);
    if (!item->IsLocked()) break;
    item->status = kStatusSkipped;
    SetItemStatus(*item, kStatusSkipped - 1);
    SetRowStatus(number - 1, *item);
  }
  m_nCurrentFile = number;
  currentFailure_.clear();
  PdfFileItem& item = *m_pFileList->FindItemByIndex(number);
  const ConversionTask task = BuildConversionTask(item, OutputFolderFor(item));
  if (!m_pTaskManager) {
    EndRun();
    return;
  }
  m_pTaskManager->EnqueueTasks({task}, newRun ? ConversionTaskManager::QueueMode::NewRun
                                              : ConversionTaskManager::QueueMode::SameRun);
}

void CPagewrightDlg::EndRun() {
  m_bConverting = false;
  UpdateControlStates();
}

void CPagewrightDlg::OnConversionProblem(const ConversionProblem& problem) {
  if (problem.fileNumber == m_nCurrentFile && problem.page == 0) {
    currentFailure_ = QString::fromStdString(problem.text);
  }
}

void CPagewrightDlg::OnConversionProgress(const ConversionProgress& progress) {
  if (!m_bConverting) return;
  switch (progress.kind) {
    case ConversionKind::Done:
    case ConversionKind::Failed: {
      m_progress->SetPos(100);
      m_progress->update();
      if (progress.fileNumber != m_nCurrentFile) return;
      PdfFileItem* item = m_pFileList->FindItemByIndex(m_nCurrentFile);
      if (item != nullptr) {
        const bool done = progress.kind == ConversionKind::Done;
        // The output went to the next free name when another conversion
        // took the chosen one meanwhile: the row links where it is.
        if (done && !progress.output.empty()) item->SetOutputPath(progress.output);
        item->status = done ? kStatusConverted : kStatusFailed;
        SetItemStatus(*item, item->status - 1);
        SetRowStatus(m_nCurrentFile - 1, *item);
        // A failed file tells why in its row.
        if (!done && !currentFailure_.isEmpty()) {
          m_listFiles->SetItemToolTip(m_nCurrentFile - 1, 4, QStringLiteral("Failed: ") + currentFailure_);
        }
      }
      QueueNextFile(m_nCurrentFile + 1, false);
      return;
    }
    case ConversionKind::Stopped: {
      // The stopped file and those the run did not reach show their output
      // type again, as before Convert.
      for (int row = m_nCurrentFile - 1; row < m_listFiles->GetItemCount(); ++row) {
        PdfFileItem* item = ItemOfRow(row);
        if (item == nullptr || item->status != kStatusWaiting) continue;
        item->status = kStatusImported;
        SetItemStatus(*item, kStatusImported - 1);
        SetRowStatus(row, *item);
      }
      EndRun();
      return;
    }
    case ConversionKind::Progress:
      if (progress.fileNumber != m_nCurrentFile) return;
      m_progress->SetPos(static_cast<int>(progress.fraction * 100.0f));
      m_progress->update();
      return;
  }
}

bool CPagewrightDlg::SelectedFormatsEqual() const {
  int shared = -1;
  for (int row : m_listFiles->SelectedRows()) {
    const PdfFileItem* item = ItemOfRow(row);
    if (item == nullptr) continue;
    if (shared >= 0 && item->outputType != shared) return false;
    shared = item->outputType;
  }
  return true;
}

int CPagewrightDlg::SelectedFormat() const {
  const int row = m_listFiles->FirstSelectedRow();
  const PdfFileItem* item = row >= 0 ? ItemOfRow(row) : nullptr;
  return item ? item->outputType : 1;
}

void CPagewrightDlg::UpdateControlStates() {
  using toolkit::EnableHoverButton;
  const bool hasRows = !m_bListEmpty;
  for (size_t i = 0; i < 9 && i < toolButtons_.size(); ++i) toolButtons_[i]->setVisible(hasRows);

  auto enableCombo = [this](bool enabled) {
    m_comboFormat->setEnabled(enabled);
    m_comboFormat->SetDisabledLook(!enabled);
  };
  auto enableRange = [this](bool enabled) {
    m_pRangeRadios->EnableAll(enabled);
    m_editRange->setEnabled(enabled);
  };
  auto enableNavigation = [this](bool enabled) {
    for (toolkit::CHoverButtonEx* button : {m_btnPrev, m_btnNext, m_btnZoomIn, m_btnZoomOut}) {
      EnableHoverButton(*button, enabled);
    }
    m_editPageNumber->setEnabled(enabled);
  };
  auto enableOptions = [this](bool enabled, int outputType) {
    const bool option = enabled && (outputType == 3 || outputType == 4 || outputType == 5 || outputType == 8);
    EnableHoverButton(*m_btnOption, option);
    const bool ocr = enabled && ((outputType >= 1 && outputType <= 5) || outputType == 9 || outputType == 10);
    EnableHoverButton(*m_btnOcrOption, ocr);
  };

  // The output folder is the user's to change unless a run goes on or the
  // outputs go beside their sources.
  m_listFiles->SetRemovalAllowed(!m_bConverting);
  m_preview->setProperty("filesListed", !m_bListEmpty);
  m_preview->update();
  const bool ownFolder = m_chkSameFolder->GetCheck() != 1;
  m_editFolder->setEnabled(!m_bConverting && ownFolder);
  EnableHoverButton(*m_btnBrowse, !m_bConverting && ownFolder);
  m_chkSameFolder->setEnabled(!m_bConverting);

  if (m_bListEmpty) {
    EnableHoverButton(*m_btnAdd, true);
    EnableHoverButton(*m_btnRemove, false);
    EnableHoverButton(*m_btnClear, false);
    m_btnConvert->show();
    EnableHoverButton(*m_btnConvert, false);
    m_btnCancel->hide();
    EnableHoverButton(*m_btnCancel, false);
    enableCombo(false);
    m_progress->hide();
    m_labelProcess->hide();
    enableOptions(false, 0);
    enableRange(false);
    enableNavigation(false);
    m_labelInvalid->hide();
  } else {
    const std::vector<int> selected = m_listFiles->SelectedRows();
    EnableHoverButton(*m_btnAdd, !m_bConverting);
    EnableHoverButton(*m_btnRemove, !m_bConverting && !selected.empty());
    EnableHoverButton(*m_btnClear, !m_bConverting);
    m_btnConvert->setVisible(!m_bConverting);
    EnableHoverButton(*m_btnConvert, !m_bConverting && !m_bNothingConvertible);
    m_btnCancel->setVisible(m_bConverting);
    EnableHoverButton(*m_btnCancel, m_bConverting);
    enableCombo(!m_bConverting && !selected.empty());
    m_progress->setVisible(m_bConverting);
    m_labelProcess->setVisible(m_bConverting);

    if (selected.empty()) {
      m_comboFormat->setCurrentIndex(-1);
      enableRange(false);
      enableNavigation(false);
      enableOptions(false, 0);
    } else {
      const bool idle = !m_bConverting;
      if (selected.size() == 1) {
        enableOptions(idle, SelectedFormat());
        enableRange(idle);
      } else {
        enableRange(false);
        enableOptions(idle && SelectedFormatsEqual(), SelectedFormat());
      }
      const PdfFileItem* first = ItemOfRow(selected.front());
      const bool locked = first == nullptr || first->IsLocked();
      enableNavigation(!locked);
      if (locked) {
        EnableHoverButton(*m_btnOption, false);
        enableRange(false);
      }
    }
  }
  // The OCR option and the page rotation stay hidden: the product offers
  // neither.
  m_btnOcrOption->hide();
  for (int id : {kRotateLeftId, kRotateRightId}) {
    if (QWidget* rotate = toolkit::FindControl(*this, id)) rotate->hide();
  }
  // The table tools: the tool's gesture and selection are dropped, and it
  // edits only one unlocked file while no conversion runs.
  m_previewPane->Tool().Reset();
  const std::vector<int> selectedRows = m_listFiles->SelectedRows();
  const PdfFileItem* shown = selectedRows.empty() ? nullptr : ItemOfRow(selectedRows.front());
  SetTableToolsEnabled(!m_bConverting && selectedRows.size() == 1 && shown != nullptr && !shown->IsLocked());
  m_previewPane->Preview().update();
  update();
}
