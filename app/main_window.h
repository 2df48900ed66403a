#pragma once
// CPagewrightDlg: the program's one main window, a borderless dialog with a
// frame painted from the artwork (title bar, borders, panel separators,
// rounded top corners cut by a mask), dragged by its top 29 rows, resized by
// the grip in its bottom-right corner, closed by its Close button (accepted)
// or by a close request (rejected).
//
// The left panel holds the file list with Add, Convert/Cancel, Clear and
// Remove above it and the output settings below it (format, options, page
// range, output folder, progress); the right side is the preview with its
// navigation bar and tool row. The window owns the file list and the
// conversion task manager, whose worker reports through a synchronous call
// channel answered on this thread.
//
// Files (by concern): main_window.cpp (construction, settings, start and
// shut-down), main_window_frame.cpp (painting, shape, layout, window
// buttons, grip), main_window_controls.cpp (control set-up, colours, keys),
// main_window_import.cpp (adding, unlocking, removing files, row clicks),
// main_window_convert.cpp (conversion control, control states),
// main_window_options.cpp (format, options, page range, output folder),
// main_window_menus.cpp (Help menu, language, closing).
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <filesystem>

#include <memory>
#include <optional>
#include <string>

#include "app/dialog_launcher.h"
#include "app/preview_window/detect_table_dialog.h"
#include "app/toolkit/prompter.h"
#include "app/toolkit/shell.h"
#include "app/update_desktop.h"
#include "jobs/conversion_host.h"
#include "jobs/sync_call_channel.h"
#include "update/update_service.h"

class PreviewPane;
class QMenu;

class ConversionTaskManager;
class CListCtrlEx;
class PdfFileItem;
class PdfFileList;
class QLabel;
class QLineEdit;
class QWidget;

namespace toolkit {
class BtnEx;
class CBmpProgCtrl;
class CButtonST;
class CHoverButtonEx;
class ComboBoxEx;
}  // namespace toolkit

class CPagewrightDlg : public QDialog {
  Q_OBJECT

 public:
  // Control ids of the window.
  enum ControlId : int {
    kFileListId = 999,
    kAddButtonId = 1000,
    kRemoveButtonId = 1001,
    kClearButtonId = 1002,
    kConvertButtonId = 1003,
    kCancelButtonId = 1004,
    kProgressId = 1005,
    kProcessLabelId = 1006,
    kHelpButtonId = 1007,
    kMinButtonId = 1008,
    kMaxButtonId = 1009,
    kCloseButtonId = 1010,
    kFormatComboId = 1011,
    kApplyToAllId = 1015,
    kOptionButtonId = 1016,
    kAllPagesRadioId = 1017,
    kPageRangeRadioId = 1018,
    kPageRangeEditId = 1019,
    kOutputFolderEditId = 1020,
    kOpenFolderId = 1021,
    kBrowseFolderId = 1022,
    kExampleLabelId = 1023,
    kRestoreButtonId = 1024,
    kPrevPageId = 1025,
    kNextPageId = 1026,
    kPageNumberEditId = 1027,
    kZoomInId = 1028,
    kZoomOutId = 1029,
    kInvalidLabelId = 1032,
    kPageCountLabelId = 1038,
    kPreviewId = 1039,
    kDrawTableId = 1043,
    kPageLabelId = 1061,
    kOcrOptionId = 1063,
    kRotateLeftId = 1113,
    kRotateRightId = 1114,
    kRecognizeId = 1128,
    kDeleteAreaId = 1132,
    kDrawImageId = 1133,
    kClearGridId = 1136,
    kToolHelpId = 1137,
    kAddRowLineId = 1144,
    kAddColumnLineId = 1145,
    kDeleteLineId = 1146,
    kMergeCellsId = 1147,
    kSplitCellsId = 1148,
    // "Same folder as the PDF": outputs go beside their source files.
    kSameFolderId = 1200,
  };

  // Commands of the Help menu and the language commands.
  enum Command : int {
    kTechnicalSupport = 32777,
    kVisitProductPage = 32778,
    kCheckForUpdate = 32780,
    kShowFaq = 32870,
    kAbout = 32781,
    kLanguageEnglish = 32855,
    kLanguageChineseSimplified = 32856,
    kLanguageChineseTraditional = 32857,
  };

  // Commands of the preview's context menu (and of the tool buttons).
  enum PreviewCommand : int {
    kCmdEnableAutoDetection = 32864,
    kCmdDisableAutoDetection = 32865,
    kCmdDetectCurrentPage = 32839,
    kCmdDetectAllPages = 32840,
    kCmdBorderSelected = 32841,
    kCmdStructureSelected = 32842,
    kCmdIndividualSelected = 32830,
    kCmdBorderAll = 32843,
    kCmdStructureAll = 32844,
    kCmdIndividualAll = 32846,
    kCmdApplyLayout = 32848,
    kCmdEditTableArea = 32802,
    kCmdMarkImageArea = 32803,
    kCmdAddHorizontalLine = 32798,
    kCmdAddVerticalLine = 32799,
    kCmdRemoveTableLine = 32804,
    kCmdSplitCell = 32783,
    kCmdMergeCells = 32784,
    kCmdRemoveSelectedArea = 32868,
    kCmdRemoveAllAreas = 32869,
    kCmdZoomIn = 32788,
    kCmdZoomOut = 32789,
  };

  // The window's size at start-up: its layout of 684 x 377 dialog units.
  // It is also the smallest size the grip gives it.
  static constexpr int kStartWidth = 1026;
  static constexpr int kStartHeight = 613;
  // Client rows 0..28 drag the window.
  static constexpr int kCaptionRows = 29;
  // The bottom-right square that resizes the window.
  static constexpr int kGripSide = 15;
  // The longest password the reader accepts, in bytes of UTF-8.
  static constexpr int kPasswordByteLimit = 255;

  // `dialogs` may be null: plain dialogs over `prompter` are used.
  CPagewrightDlg(toolkit::Shell& shell, toolkit::Prompter& prompter, DialogLauncher* dialogs = nullptr,
                 QWidget* parent = nullptr);
  ~CPagewrightDlg() override;

  // ---- Frame (main_window_frame.cpp) ----

  // Paints the frame for a window of `size`; `withPanelPicture` adds the
  // picture of the lower left panel.
  static void PaintSkinFrame(QPainter& painter, const QSize& size, bool withPanelPicture);
  // Gives the window its shape for `width` x `height`: the rectangle without
  // the cyan pixels of the corner bitmap at its two top corners.
  void SetWindowShape(int width, int height);
  // The region of every pixel of `bitmap` that is not cyan, RGB(0, 255, 255),
  // one rectangle per run of such pixels in a row.
  static QRegion CreateRegionFromBitmap(const QImage& bitmap);
  // The window's shape for a size, as SetWindowShape applies it.
  static QRegion WindowShape(int width, int height, const QImage& corners);
  // Window buttons.
  void OnMinimize();
  void OnMaximize();
  void OnRestore();
  // Close button: ends the window as accepted.
  void OnCloseButton();

  // ---- Importing (main_window_import.cpp) ----

  void OnAddFiles();
  // Files and folders dropped on the window or the list.
  void OnDropFiles(const QStringList& paths);
  void OnRemoveFiles();
  void OnClearFiles();
  // A click on row `row` (-1: none) with `code`: the clicked column, or 2
  // for a menu on several rows, -1 for a menu on one.
  void OnFileRowClicked(int row, int code);
  void SelectFileRow(int row);
  // Asks for the password of the file numbered `number`; true when it
  // unlocked the file.
  bool PromptForPassword(int number);
  void ResetPageRanges();

  // ---- Conversion (main_window_convert.cpp) ----

  void OnConvert();
  void OnCancelConversion();
  // A report of the worker, on this thread.
  void OnConversionProgress(const ConversionProgress& progress);
  void OnConversionProblem(const ConversionProblem& problem);
  void UpdateControlStates();
  bool IsConverting() const { return m_bConverting; }

  // ---- Per-file options (main_window_options.cpp) ----

  void OnFormatChanged();
  void OnFormatOption();
  // The user chose radio value 0 (all pages) or 1 (a range of their own).
  void OnPageRangeRadio(int value);
  void OnPageRangeChanged();
  void OnPageRangeKillFocus();
  void OnOpenOutputFolder();
  void OnBrowseOutputFolder();
  // The "Same folder as the PDF" box was ticked or cleared.
  void OnSameFolderClicked();
  // The folder the output of `item` goes to.
  std::filesystem::path OutputFolderFor(const PdfFileItem& item) const;
  // True when `text` names a folder that exists (or one this program may
  // create: it exists once this answers true).
  static bool OutputFolderExists(const QString& text);
  // The documents folder with the program's own folder in it: the output
  // folder until the user picks one, made when it is missing.
  static QString DefaultOutputFolder();
  int ReadTableDetectMethod();
  void WriteTableDetectMethod(int method);

  // ---- Menus and closing (main_window_menus.cpp) ----

  void OnHelpMenu();
  // Runs a Help-menu or language command.
  void OnCommand(int command);

  // ---- Table areas of the preview (main_window_tables.cpp) ----

  // Detects the tables of the page at the middle of the view.
  void OnRecognizeTable();
  // Detects the tables of every page behind the progress dialog.
  void ShowTablesAllPages();
  // The selected area analysed again by a method (neither switch: by its
  // borders; the first: by data structure; both: by individual data).
  void AnalyzeSelectedArea(bool byDataStructure, bool byIndividualData);
  // Every table area of the file analysed again behind the progress dialog.
  void AnalyzeAllAreas(bool byDataStructure, bool byIndividualData);
  // The page in the middle of the view gives its table areas to every page.
  void ApplyCurrentLayoutToAllPages();
  void OnDeleteArea();
  void OnClearAreas();
  // The tool's mode (TableEditTool::Mode); its button alone is pressed.
  void SelectToolMode(int mode);
  void OnMergeCells();
  void OnSplitCells();
  void OnGridHelp();
  // Runs a command of the preview's context menu.
  void RunPreviewCommand(int command);
  // The preview's context menu, its entries greyed and checked for the
  // present state; the caller owns it.
  QMenu* MakePreviewMenu();
  // Delete, Merge and Split follow the tool's selection.
  void UpdateToolButtons();
  PreviewPane& Preview() { return *m_previewPane; }
  // The detection dialog while it runs, else null.
  CDlgDetectTable* DetectionDialog() const { return detectDialog_; }

  // ---- For tests and the hooks of the preview ----

  PdfFileList& FileList() { return *m_pFileList; }
  CListCtrlEx& FileRows() { return *m_listFiles; }
  // The file the preview shows (its number), 0 for none.
  int PreviewFile() const { return previewFile_; }
  toolkit::Shell& shell() { return shell_; }
  toolkit::Prompter& prompter() { return prompter_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  void done(int result) override;

 private:
  // Answers the worker's questions from the file list and hands its
  // reports to the window.
  class WindowHost : public FileListConversionHost {
   public:
    WindowHost(CPagewrightDlg& window, const PdfFileList& files) : FileListConversionHost(files), window_(window) {}
    void OnConversionProgress(const ConversionProgress& progress) override { window_.OnConversionProgress(progress); }
    void OnConversionProblem(const ConversionProblem& problem) override { window_.OnConversionProblem(problem); }

   private:
    CPagewrightDlg& window_;
  };

  // Set-up (main_window.cpp, main_window_controls.cpp).
  void CreateControls();
  void InitToolButtons();
  void InitFileListColumns();
  void InitFormatCombo();
  void LoadMainWindowSettings();
  void SaveWindowGeometry();
  void Relayout();
  // Stops the worker and waits for it, answering its calls meanwhile;
  // harmless when already stopped.
  void StopConversionWorker();

  // Importing.
  // Imports one file; appends it to `rejected` when it is not a PDF this
  // program can read. True when a locked file was added.
  bool ImportFile(const QString& path, QStringList& rejected, int& firstRow);
  int AddFileRow(const PdfFileItem& item, int pageCount);
  void AfterImport(const QStringList& rejected, bool encrypted, int firstRow);
  void ShowEncryptedNoticeOnce();
  void RenumberRows();
  void AfterRowsRemoved();
  void LoadPreview(int number);

  // Table areas.
  void InitTableTools();
  // Runs the detection dialog over the shown file.
  void RunDetectionDialog(bool detect, bool byDataStructure, bool byIndividualData);
  // The tool's state dropped, the preview drawn again, the buttons set.
  void AfterAreaChange();
  // The shown file when it may be edited (not locked, no conversion).
  PdfFileItem* EditableFile();
  void SetTableToolsEnabled(bool enabled);
  // Whether the shown file's tables come from its areas: its spreadsheet
  // detects tables by their borders (other outputs always take the areas).
  bool FileDetectsByBorders();
  // Offers to switch the shown file to detection by table borders, without
  // which the areas drawn do not change its spreadsheet.
  void OfferBorderDetection();

  // Conversion.
  void QueueNextFile(int number, bool newRun);
  void EndRun();
  void SetRowStatus(int row, const PdfFileItem& item);
  bool SelectedFormatsEqual() const;
  int SelectedFormat() const;
  PdfFileItem* ItemOfRow(int row) const;

  // Options.
  static int FormatToOutputType(int index);
  static int OutputTypeToFormat(int outputType);
  void SetPageRangeText(const QString& text);

  toolkit::Shell& shell_;
  toolkit::Prompter& prompter_;
  std::unique_ptr<DialogLauncher> ownDialogs_;
  DialogLauncher& dialogs_;

  // The update check: quiet at start, shown by "Check for Update...".
  ShellUpdateDesktop updateDesktop_{shell_};
  std::unique_ptr<update::UpdateService> update_;

  std::unique_ptr<PdfFileList> m_pFileList;
  std::unique_ptr<WindowHost> host_;
  SyncCallChannel channel_;
  std::unique_ptr<MarshalledConversionHost> marshalledHost_;
  std::unique_ptr<ConversionTaskManager> m_pTaskManager;

  bool m_bListEmpty = true;
  bool m_bHasSelection = false;
  bool m_bNothingConvertible = false;
  bool m_bSelectionLocked = false;
  bool m_bConverting = false;
  bool m_bShowFaq = false;
  bool m_bRelaunch = false;
  int m_nCurrentFile = 1;
  PdfFileItem* m_pSelectedItem = nullptr;
  int previewFile_ = 0;
  // Why the file being converted failed, for its row's tooltip.
  QString currentFailure_;
  bool rangeErrorShowing_ = false;

  QImage m_hCornerBitmap;
  QRect m_rcMinWindow;
  QRect m_rcWindow;
  QRect m_rcPreview;
  bool m_bResizing = false;
  QPoint m_ptLastMouse;
  // Where a drag of the caption grabbed the window, when the window system
  // does not move it itself.
  std::optional<QPoint> dragOffset_;

  toolkit::CHoverButtonEx* m_btnAdd = nullptr;
  toolkit::CHoverButtonEx* m_btnRemove = nullptr;
  toolkit::CHoverButtonEx* m_btnClear = nullptr;
  toolkit::CHoverButtonEx* m_btnConvert = nullptr;
  toolkit::CHoverButtonEx* m_btnCancel = nullptr;
  toolkit::CButtonST* m_chkApplyToAll = nullptr;
  toolkit::CButtonST* m_chkSameFolder = nullptr;
  toolkit::CHoverButtonEx* m_btnOcrOption = nullptr;
  toolkit::CHoverButtonEx* m_btnOption = nullptr;
  toolkit::CHoverButtonEx* m_btnOpen = nullptr;
  toolkit::CHoverButtonEx* m_btnBrowse = nullptr;
  toolkit::CHoverButtonEx* m_btnPrev = nullptr;
  toolkit::CHoverButtonEx* m_btnNext = nullptr;
  toolkit::CHoverButtonEx* m_btnZoomOut = nullptr;
  toolkit::CHoverButtonEx* m_btnZoomIn = nullptr;
  toolkit::CHoverButtonEx* m_btnHelp = nullptr;
  toolkit::CHoverButtonEx* m_btnMin = nullptr;
  toolkit::CHoverButtonEx* m_btnMax = nullptr;
  toolkit::CHoverButtonEx* m_btnClose = nullptr;
  toolkit::CHoverButtonEx* m_btnRestore = nullptr;
  std::vector<toolkit::CHoverButtonEx*> toolButtons_;  // the preview's tool row
  QPointer<CDlgDetectTable> detectDialog_;
  bool m_bEditNotice = true;  // the notice before a table's structure is edited
  CListCtrlEx* m_listFiles = nullptr;
  toolkit::CBmpProgCtrl* m_progress = nullptr;
  toolkit::ComboBoxEx* m_comboFormat = nullptr;
  QWidget* m_preview = nullptr;        // the preview pane below, as a plain widget for the layout
  PreviewPane* m_previewPane = nullptr;
  toolkit::BtnEx* m_pRangeRadios = nullptr;
  QLineEdit* m_editRange = nullptr;
  QLineEdit* m_editFolder = nullptr;
  QLineEdit* m_editPageNumber = nullptr;
  QLabel* m_labelProcess = nullptr;
  QLabel* m_labelExample = nullptr;
  QLabel* m_labelInvalid = nullptr;
  QLabel* m_labelPageCount = nullptr;
  QLabel* m_labelPage = nullptr;
};
