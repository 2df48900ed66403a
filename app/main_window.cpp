// The main window's construction, settings, start and shut-down.
#include "app/main_window.h"

#include "app/preview_window/detect_table_dialog.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMetaObject>

#include "app/artwork/artwork.h"
#include "app/artwork/resource_ids.h"
#include "app/file_list/file_list_ctrl.h"
#include "app/preview_window/preview_pane.h"
#include "app/toolkit/check_box_button.h"
#include "app/toolkit/hover_button.h"
#include "app/wide_text.h"
#include "jobs/file_list.h"
#include "jobs/task_manager.h"
#include "model/text_routines.h"
#include "platform/folders.h"
#include "platform/settings_store.h"

CPagewrightDlg::CPagewrightDlg(toolkit::Shell& shell, toolkit::Prompter& prompter, DialogLauncher* dialogs,
                               QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint),
      shell_(shell),
      prompter_(prompter),
      ownDialogs_(dialogs ? nullptr : MakePlainDialogLauncher(prompter, shell)),
      dialogs_(dialogs ? *dialogs : *ownDialogs_),
      m_pFileList(std::make_unique<PdfFileList>()),
      channel_([this] {
        // On the worker's thread: have this thread answer the waiting call.
        QMetaObject::invokeMethod(this, [this] { channel_.Answer(); }, Qt::QueuedConnection);
      }) {
  setWindowTitle(QStringLiteral("Sheetmill"));
  setWindowIcon(artwork::ApplicationIcon());
  setAutoFillBackground(false);
  setAcceptDrops(true);
  // The window opens at the top-left corner of the screen, at its layout's
  // size, which is also its smallest.
  setGeometry(0, 0, kStartWidth, kStartHeight);
  setMinimumSize(kStartWidth, kStartHeight);
  m_hCornerBitmap = artwork::LoadBitmap(artwork::kWindowCorners);
  SetWindowShape(kStartWidth, kStartHeight);

  CreateControls();
  InitToolButtons();
  InitTableTools();
  InitFileListColumns();
  InitFormatCombo();
  LoadMainWindowSettings();
  UpdateControlStates();
  SaveWindowGeometry();
  m_chkApplyToAll->SetCheck(1);
  m_btnAdd->setFocus();

  // The update check runs on this window's event loop and never blocks it;
  // with no update server set it does nothing. Its advertisement goes to
  // the welcome page.
  updateDesktop_.SetAdvertShow(
      [this](const QImage& picture, const QString& link) { m_previewPane->SetAdvertPicture(picture, link); });
  update_ = update::MakeUpdateService(this, updateDesktop_);
  update_->StartupCheck();
}

CPagewrightDlg::~CPagewrightDlg() {
  StopConversionWorker();
  // No event of the controls being destroyed reaches the window's handlers,
  // and the list, which reads the file list, goes before it.
  qApp->removeEventFilter(this);
  m_pSelectedItem = nullptr;
  delete m_listFiles;
  m_listFiles = nullptr;
  m_pFileList->ClearItems();
}

void CPagewrightDlg::LoadMainWindowSettings() {
  // The worker runs from here until the window ends; it reports through the
  // channel, answered on this thread.
  host_ = std::make_unique<WindowHost>(*this, *m_pFileList);
  marshalledHost_ = std::make_unique<MarshalledConversionHost>(*host_, channel_);
  m_pTaskManager = std::make_unique<ConversionTaskManager>();
  if (!m_pTaskManager->StartWorker(*marshalledHost_, platform::ProgramFolder())) {
    prompter_.ShowMessage(this, QStringLiteral("The conversion cannot start on this system: no worker thread."),
                          QStringLiteral("ERROR"), toolkit::MessageButtons::Ok, toolkit::MessageIcon::Error);
  }

  // The output folder: the stored one as it is, else the documents folder
  // with the program's own folder in it, made now.
  QString folder = FromWide(ReadSettingString(u"OutputDir", false));
  if (folder.isEmpty()) {
    folder = DefaultOutputFolder();
    QDir().mkpath(folder);
    WriteSettingString(false, u"OutputDir", folder.toStdU16String());
  }
  m_editFolder->setText(folder);
  m_bShowFaq = ReadSettingString(u"Show FAQ", false).empty();
  m_chkSameFolder->SetCheck(ReadSettingString(u"OutputBesideSource", false) == u"1" ? 1 : 0);
}

QString CPagewrightDlg::DefaultOutputFolder() {
  return QString::fromStdString((platform::DocumentsFolder() / "Quillmoor Sheetmill").string());
}

void CPagewrightDlg::SaveWindowGeometry() {
  m_rcWindow = m_rcMinWindow = QRect(0, 0, width(), height());
  m_rcPreview = QRect(QPoint(468, 127), QPoint(width() - 6 - 1, height() - 22 - 1));
  m_preview->setGeometry(m_rcPreview);
}

void CPagewrightDlg::StopConversionWorker() {
  if (!m_pTaskManager) return;
  // Closing the channel releases a worker waiting for this thread, so that
  // neither waits for the other; the worker then finds the stop requested.
  m_pTaskManager->StopWorker([this] { channel_.Close(); });
  m_pTaskManager.reset();
  m_bConverting = false;
}

void CPagewrightDlg::done(int result) {
  // A detection under way ends at its page boundary and its thread is
  // joined before the window goes; its dialog closes with it.
  if (detectDialog_ != nullptr) {
    detectDialog_->Stop();
    detectDialog_->done(QDialog::Rejected);
  }
  // The window ends: no conversion outlives it.
  StopConversionWorker();
  QDialog::done(result);
}

int CPagewrightDlg::ReadTableDetectMethod() {
  const std::u16string text = ReadSettingString(u"Table Detect Method", false);
  if (text.empty()) {
    WriteSettingString(false, u"Table Detect Method", u"2");
    return kDetectByDataStructure;
  }
  int method = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9' || method > 1000) break;
    method = method * 10 + (c - u'0');
  }
  return method;
}

void CPagewrightDlg::WriteTableDetectMethod(int method) {
  WriteSettingString(false, u"Table Detect Method", QString::number(method).toStdU16String());
}
