// The main window's controls: where each goes, its artwork, tooltip, font
// and colours, and the keyboard and click rules that keep the focus where
// the window wants it.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QWindow>

#include "app/artwork/artwork.h"
#include "app/artwork/resource_ids.h"
#include "app/file_list/file_list_ctrl.h"
#include "app/main_window.h"
#include "app/preview_window/preview_pane.h"
#include "app/toolkit/bitmap_progress.h"
#include "app/toolkit/cell_height_font.h"
#include "app/toolkit/check_box_button.h"
#include "app/toolkit/combo_face.h"
#include "app/toolkit/control_id.h"
#include "app/toolkit/hover_button.h"
#include "app/toolkit/radio_group.h"

namespace {

// Arial of a cell height, as the window's design names its fonts.
QFont ArialFont(int cellHeight, bool bold) {
  // The font is matched to a cell height in pixels, not a point size, and is made bold only when
  // asked.
  QFont font = toolkit::CellHeightFont(QStringLiteral("Arial"), cellHeight);
  font.setBold(bold);
  return font;
}

// A label of the window in `colour` on a transparent background.
QLabel* MakeLabel(QWidget* parent, int id, const QString& text, const QColor& colour, const QFont& font) {
  // The label gets an id so the window can find it by control id. WindowText is set through the
  // palette so the caption keeps its colour in any style, and the translucent background lets the
  // painted frame show behind the text.
  auto* label = new QLabel(text, parent);
  toolkit::SetControlId(*label, id);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setFont(font);
  label->setAttribute(Qt::WA_TranslucentBackground);
  return label;
}

}  // namespace

// Makes every child control of the window and wires its signals; positions, artwork and tooltips
// come later in InitToolButtons and InitFileListColumns, which use these pointers. The file list
// model and the shell must already exist, because the list control is built over *m_pFileList.
void CPagewrightDlg::CreateControls() {
  auto button = [this](int id) {
    auto* made = new toolkit::CHoverButtonEx(this);
    toolkit::SetControlId(*made, id);
    return made;
  };
  m_btnAdd = button(kAddButtonId);
  m_btnConvert = button(kConvertButtonId);
  m_btnCancel = button(kCancelButtonId);
  m_btnClear = button(kClearButtonId);
  m_btnRemove = button(kRemoveButtonId);
  m_btnPrev = button(kPrevPageId);
  m_btnNext = button(kNextPageId);
  m_btnZoomOut = button(kZoomOutId);
  m_btnZoomIn = button(kZoomInId);
  m_btnHelp = button(kHelpButtonId);
  m_btnMin = button(kMinButtonId);
  m_btnMax = button(kMaxButtonId);
  m_btnRestore = button(kRestoreButtonId);
  m_btnClose = button(kCloseButtonId);
  m_btnOcrOption = button(kOcrOptionId);
  m_btnOption = button(kOptionButtonId);
  m_btnOpen = button(kOpenFolderId);
  m_btnBrowse = button(kBrowseFolderId);
  // The order of these ids is the order of toolButtons_, and InitToolButtons reads its tool table
  // by the same index, so both lists must change together: index 1 is the draw-table tool it
  // highlights.
  for (int id : {kRecognizeId, kDrawTableId, kDrawImageId, kDeleteAreaId, kAddRowLineId, kAddColumnLineId,
                 kDeleteLineId, kMergeCellsId, kSplitCellsId, kRotateLeftId, kRotateRightId, kToolHelpId}) {
    toolButtons_.push_back(button(id));
  }
  // The window's commands are buttons a keyboard can reach with Tab.
  for (toolkit::CHoverButtonEx* each : {m_btnAdd, m_btnConvert, m_btnCancel, m_btnClear, m_btnRemove, m_btnOption,
                                        m_btnOpen, m_btnBrowse, m_btnHelp}) {
    // Only these commands take the focus from Tab or a click; the window buttons, paging buttons
    // and preview tools keep the button's own focus policy.
    each->setFocusPolicy(Qt::StrongFocus);
  }

  m_listFiles = new CListCtrlEx(*m_pFileList, shell_, this);
  m_progress = new toolkit::CBmpProgCtrl(this);
  toolkit::SetControlId(*m_progress, kProgressId);
  m_comboFormat = new toolkit::ComboBoxEx(this);
  toolkit::SetControlId(*m_comboFormat, kFormatComboId);
  m_chkApplyToAll = new toolkit::CButtonST(this);
  toolkit::SetControlId(*m_chkApplyToAll, kApplyToAllId);
  m_chkSameFolder = new toolkit::CButtonST(this);
  toolkit::SetControlId(*m_chkSameFolder, kSameFolderId);
  m_previewPane = new PreviewPane(shell_, this);
  // m_preview is the same object as m_previewPane, held as a plain widget for the layout code.
  m_preview = m_previewPane;
  toolkit::SetControlId(*m_preview, kPreviewId);

  auto edit = [this](int id) {
    auto* made = new QLineEdit(this);
    toolkit::SetControlId(*made, id);
    // Every edit starts with a 15-pixel Arial; the page-number edit is given a bold 16-pixel font
    // below, which replaces this one.
    made->setFont(ArialFont(15, false));
    return made;
  };
  m_editRange = edit(kPageRangeEditId);
  m_editFolder = edit(kOutputFolderEditId);
  m_editPageNumber = edit(kPageNumberEditId);
  m_editPageNumber->setAlignment(Qt::AlignCenter);

  // Label colours and fonts of the window's colour table.
  const QColor grey(128, 128, 128);
  // Each label gets its own colour and font, with a shared grey for the hint, the page count and
  // the page caption.
  m_labelProcess = MakeLabel(this, kProcessLabelId, QStringLiteral("Process:"), QColor(103, 92, 92), ArialFont(14, true));
  m_labelExample = MakeLabel(this, kExampleLabelId, QStringLiteral("(For example, 1,2-3,4-5-6)"), grey, ArialFont(14, false));
  m_labelInvalid = MakeLabel(this, kInvalidLabelId, QStringLiteral("Invalid"), QColor(255, 0, 0), ArialFont(15, true));
  m_labelPageCount = MakeLabel(this, kPageCountLabelId, QStringLiteral("/ 0"), grey, ArialFont(16, true));
  m_labelPage = MakeLabel(this, kPageLabelId, QStringLiteral("Page"), grey, ArialFont(16, true));
  QPalette pageEdit = m_editPageNumber->palette();
  pageEdit.setColor(QPalette::Text, QColor(100, 100, 100));
  m_editPageNumber->setPalette(pageEdit);
  m_editPageNumber->setFont(ArialFont(16, true));
  // The Invalid mark stays hidden until the page range fails validation; eventFilter treats its
  // visibility as "the range is currently invalid".
  m_labelInvalid->hide();

  connect(m_btnAdd, &QAbstractButton::clicked, this, &CPagewrightDlg::OnAddFiles);
  connect(m_btnRemove, &QAbstractButton::clicked, this, &CPagewrightDlg::OnRemoveFiles);
  connect(m_btnClear, &QAbstractButton::clicked, this, &CPagewrightDlg::OnClearFiles);
  connect(m_btnConvert, &QAbstractButton::clicked, this, &CPagewrightDlg::OnConvert);
  connect(m_btnCancel, &QAbstractButton::clicked, this, &CPagewrightDlg::OnCancelConversion);
  connect(m_btnOption, &QAbstractButton::clicked, this, &CPagewrightDlg::OnFormatOption);
  connect(m_btnOpen, &QAbstractButton::clicked, this, &CPagewrightDlg::OnOpenOutputFolder);
  connect(m_btnBrowse, &QAbstractButton::clicked, this, &CPagewrightDlg::OnBrowseOutputFolder);
  connect(m_btnHelp, &QAbstractButton::clicked, this, &CPagewrightDlg::OnHelpMenu);
  connect(m_btnMin, &QAbstractButton::clicked, this, &CPagewrightDlg::OnMinimize);
  connect(m_btnMax, &QAbstractButton::clicked, this, &CPagewrightDlg::OnMaximize);
  connect(m_btnRestore, &QAbstractButton::clicked, this, &CPagewrightDlg::OnRestore);
  connect(m_btnClose, &QAbstractButton::clicked, this, &CPagewrightDlg::OnCloseButton);
  // activated, unlike currentIndexChanged, is emitted only for a choice the user makes, so setting
  // the index from code (as InitFormatCombo does) never runs OnFormatChanged.
  connect(m_comboFormat, &QComboBox::activated, this, [this](int) { OnFormatChanged(); });
  // textEdited fires only for typing, not for setText, so text the window writes itself does not
  // come back through OnPageRangeChanged.
  connect(m_editRange, &QLineEdit::textEdited, this, [this](const QString&) { OnPageRangeChanged(); });
  connect(m_listFiles, &CListCtrlEx::FileRowClicked, this, &CPagewrightDlg::OnFileRowClicked);
  connect(m_listFiles, &CListCtrlEx::FilesDropped, this, &CPagewrightDlg::OnDropFiles);
  connect(m_listFiles, &CListCtrlEx::RemoveItemRequested, this, &CPagewrightDlg::OnRemoveFiles);
  connect(m_listFiles, &CListCtrlEx::ClearItemsRequested, this, &CPagewrightDlg::OnClearFiles);
  // The preview's paging and zoom, and the wheel and arrow keys the list
  // passes on while the pointer is outside it.
  connect(m_btnPrev, &QAbstractButton::clicked, m_previewPane, [this] { m_previewPane->GoToPage(-2); });
  // The previous button passes -2 and the next button -1 to GoToPage, while the page edit below
  // passes the typed page number. Using the pane as the context object drops these connections if
  // the pane is destroyed first.
  connect(m_btnNext, &QAbstractButton::clicked, m_previewPane, [this] { m_previewPane->GoToPage(-1); });
  connect(m_btnZoomOut, &QAbstractButton::clicked, m_previewPane, [this] { m_previewPane->ZoomBy(-PreviewPane::kZoomStep); });
  connect(m_btnZoomIn, &QAbstractButton::clicked, m_previewPane, [this] { m_previewPane->ZoomBy(PreviewPane::kZoomStep); });
  connect(m_listFiles, &CListCtrlEx::PreviewWheel, m_previewPane, &PreviewPane::OnPreviewWheel);
  connect(m_listFiles, &CListCtrlEx::PreviewScrollStep, m_previewPane,
          [this](int down) { if (m_bHasSelection) m_previewPane->OnPreviewScrollStep(down != 0); });
  connect(m_previewPane, &PreviewPane::PageShown, m_editPageNumber,
          [this](int page) { m_editPageNumber->setText(QString::number(page)); });
  connect(m_editPageNumber, &QLineEdit::editingFinished, m_previewPane, [this] {
    bool number = false;
    // Text that is not an integer, such as "abc", is ignored and the preview stays on its page; a
    // number is passed on unchecked.
    const int page = m_editPageNumber->text().toInt(&number);
    if (number) m_previewPane->GoToPage(page);
  });
  // Keys and clicks anywhere in the window pass the filter first (the
  // keyboard and page-range rules of eventFilter).
  qApp->installEventFilter(this);

  // Keys for the commands that have no key of their own in the list.
  const std::pair<QKeySequence, void (CPagewrightDlg::*)()> keys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_O), &CPagewrightDlg::OnAddFiles},
      {QKeySequence(Qt::Key_F5), &CPagewrightDlg::OnConvert},
      {QKeySequence(Qt::SHIFT | Qt::Key_F5), &CPagewrightDlg::OnCancelConversion},
      {QKeySequence(Qt::Key_Delete), &CPagewrightDlg::OnRemoveFiles},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete), &CPagewrightDlg::OnClearFiles},
      {QKeySequence(Qt::Key_F1), &CPagewrightDlg::OnHelpMenu},
      {QKeySequence(Qt::CTRL | Qt::Key_B), &CPagewrightDlg::OnBrowseOutputFolder},
  };
  for (const auto& [sequence, handler] : keys) {
    // Each QShortcut is parented to the window, so its keys act only while this window is active.
    auto* shortcut = new QShortcut(sequence, this);
    connect(shortcut, &QShortcut::activated, this, handler);
  }
}

// Uses the window's current width and height, so it must run once the window has its start size.
// The navigation bar is centred on the right side from `a`: at the start width of 1026, (1026 -
// 752) / 2 + 469 = 606, so Previous sits at 606, Next at 642 and Zoom In at 857.
void CPagewrightDlg::InitToolButtons() {
  const int a = (width() - 752) / 2 + 469;
  struct Place {
    toolkit::CHoverButtonEx* button;
    int x, y, bitmap;
    const char* tooltip;
  };
  const Place places[] = {
      {m_btnAdd, 7, 32, artwork::kAddButton, "Add PDF files (Ctrl+O)"},
      {m_btnConvert, 121, 32, artwork::kConvertButton, "Convert every listed file (F5)"},
      {m_btnCancel, 121, 32, artwork::kCancelButton, "Stop the conversion (Shift+F5)"},
      {m_btnClear, 235, 32, artwork::kClearButton, "Remove every file from the list (Ctrl+Shift+Del)"},
      {m_btnRemove, 349, 32, artwork::kRemoveButton, "Remove the selected files (Del)"},
      {m_btnPrev, a, 48, artwork::kPrevPageButton, "Previous page"},
      {m_btnNext, a + 36, 48, artwork::kNextPageButton, "Next page"},
      {m_btnZoomOut, a + 220, 48, artwork::kZoomOutButton, "Zoom out"},
      {m_btnZoomIn, a + 251, 48, artwork::kZoomInButton, "Zoom in"},
      {m_btnHelp, 941, 6, artwork::kHelpButton, "Help (F1)"},
      {m_btnMin, 961, 6, artwork::kMinimizeButton, "Minimize"},
      {m_btnMax, 981, 6, artwork::kMaximizeButton, "Maximize"},
      {m_btnRestore, 981, 6, artwork::kRestoreButton, "Restore"},
      {m_btnClose, 1001, 6, artwork::kCloseButton, "Close"},
      {m_btnOcrOption, 300, 320, artwork::kOcrOptionButton, "OCR Option"},
      {m_btnOption, 212, 320, artwork::kOptionButton, "Options of the selected file's format"},
      {m_btnOpen, 300, 524, artwork::kOpenFolderButton, "Open the output folder"},
      {m_btnBrowse, 376, 524, artwork::kBrowseFolderButton, "Choose the output folder (Ctrl+B)"},
  };
  for (const Place& place : places) {
    // The tables give only each button's top-left corner; the size set here is 1 x 1.
    place.button->setGeometry(place.x, place.y, 1, 1);
    place.button->LoadBitmap(place.bitmap);
    place.button->SetTooltipText(QString::fromUtf8(place.tooltip));
  }
  // Maximize and Restore share one place, and Restore starts hidden. Convert and Cancel also share
  // a place, and nothing here hides either of them.
  m_btnRestore->hide();

  struct Tool {
    int bitmap, x;
    const char* tooltip;
  };
  const Tool tools[] = {
      {artwork::kRecognizeTool, 476, "Detect and show table areas"},
      {artwork::kDrawTableTool, 516, "Draw table areas"},
      {artwork::kDrawImageTool, 556, "Draw image areas"},
      {artwork::kDeleteAreaTool, 596, "Delete selected area"},
      {artwork::kAddRowLineTool, 636, "Add horizontal line"},
      {artwork::kAddColumnLineTool, 676, "Add vertical line"},
      {artwork::kDeleteLineTool, 716, "Remove table line"},
      {artwork::kMergeCellsTool, 756, "Merge Cells"},
      {artwork::kSplitCellsTool, 796, "Split Cells"},
      {artwork::kRotateLeftTool, 836, "Rotate page left"},
      {artwork::kRotateRightTool, 876, "Rotate page right"},
      {artwork::kToolHelpButton, width() - 40, "Help"},
  };
  // Reads tools[i] for each button made in CreateControls. Both lists hold 12 entries in the same
  // order, so a button added to one list needs its entry in the other. The tools sit 40 pixels
  // apart from 476 on row 95, and Help sits 40 pixels from the right edge: 986 at a width of 1026.
  for (size_t i = 0; i < toolButtons_.size(); ++i) {
    toolButtons_[i]->setGeometry(tools[i].x, 95, 1, 1);
    toolButtons_[i]->LoadBitmap(tools[i].bitmap);
    toolButtons_[i]->SetTooltipText(QString::fromUtf8(tools[i].tooltip));
  }
  // The draw-table tool is the preview's current tool.
  toolButtons_[1]->SetHighlighted(true);

  // Laid out from the same origin as the paging buttons: the "Page" caption at a + 76, the edit
  // from a + 114 to a + 170, then "/ n" at a + 184, before Zoom Out at a + 220.
  m_editPageNumber->setGeometry(a + 114, 52, 56, 22);
  m_labelPageCount->setGeometry(a + 184, 54, 34, 18);
  m_labelPage->setGeometry(a + 76, 54, 38, 18);

  const struct {
    toolkit::CButtonST* box;
    const char* caption;
    QRect place;
  } boxes[] = {{m_chkApplyToAll, "Apply to all imported files", QRect(18, 356, 260, 20)},
               {m_chkSameFolder, "Same folder as the PDF", QRect(18, 549, 260, 17)}};
  for (const auto& each : boxes) {
    each.box->setText(QString::fromUtf8(each.caption));
    each.box->SetCheckIcons();
    each.box->SetTextFont(QStringLiteral("Arial"), 13);
    each.box->SetColour(toolkit::CButtonST::kTextActive, QColor(103, 92, 92));
    each.box->SetColour(toolkit::CButtonST::kBackgroundActive, QColor(244, 244, 244));
    // The width comes from the box's size hint, so the box covers its caption and no more; the
    // height comes from the table.
    each.box->setGeometry(QRect(each.place.topLeft(), QSize(each.box->sizeHint().width(), each.place.height())));
    each.box->setFocusPolicy(Qt::StrongFocus);
  }
  connect(m_chkSameFolder, &QAbstractButton::clicked, this, &CPagewrightDlg::OnSameFolderClicked);

  m_pRangeRadios = new toolkit::BtnEx(this);
  m_pRangeRadios->AddItem(kAllPagesRadioId, artwork::kAllPagesRadio, 231, 233, 232, 0, 18, 431, 84, 447);
  m_pRangeRadios->AddItem(kPageRangeRadioId, artwork::kPageRangeRadio, 235, 237, 236, 1, 18, 457, 150, 473);
  // Create is called only after both items are added, and the chosen value reaches
  // OnPageRangeRadio through ValueChosen.
  m_pRangeRadios->Create(*this);
  connect(m_pRangeRadios, &toolkit::BtnEx::ValueChosen, this, &CPagewrightDlg::OnPageRangeRadio);

  // The left panel's settings (the sections of its picture).
  m_comboFormat->setGeometry(18, 320, 180, 23);
  m_editRange->setGeometry(156, 454, 126, 22);
  m_labelInvalid->setGeometry(290, 456, 80, 18);
  m_labelExample->setGeometry(156, 430, 230, 18);
  m_editFolder->setGeometry(18, 524, 274, 23);
  m_editFolder->setToolTip(QStringLiteral("The folder the outputs are written to"));
  // The process label and progress bar are placed from the bottom edge: at a height of 613 the
  // label is at y 591 and the bar at y 596.
  m_labelProcess->setGeometry(14, height() - 22, 64, 18);
  m_progress->setGeometry(80, height() - 17, 292, 10);
  m_progress->LoadBitmaps(artwork::kProgressEmpty, artwork::kProgressFull);
  // Progress runs from 0 to 100 in steps of 1.
  m_progress->SetRange(0, 100);
  m_progress->SetStep(1);
}

// Column widths are percentages of the list's 456-pixel width, cut down to whole pixels: 53, 150,
// 61, 48 and 127, a total of 439, which leaves 17 pixels unassigned.
void CPagewrightDlg::InitFileListColumns() {
  m_listFiles->setGeometry(7, 95, 456, 194);
  const std::pair<const char*, double> columns[] = {
      {"No.", 11.8}, {"Input File", 33}, {"File Size", 13.5}, {"Pages", 10.5756}, {"Output File", 28}};
  int column = 0;
  for (const auto& [title, percent] : columns) {
    m_listFiles->InsertColumn(column++, QString::fromUtf8(title), static_cast<int>(456 * percent / 100));
  }
  // The first two images are the same file-row icon and the third marks a locked file, all at 24
  // pixels.
  m_listFiles->SetImageList({artwork::kFileRowIcon, artwork::kFileRowIcon, artwork::kLockedRowIcon}, 24);
}

void CPagewrightDlg::InitFormatCombo() {
  // The item order is the format index the window works with: 0 Excel, 1 CSV, 2 text. Setting
  // index 0 below does not emit activated.
  m_comboFormat->addItems({QStringLiteral("Excel Workbook (.xlsx)"), QStringLiteral("Comma Separated Values (.csv)"),
                           QStringLiteral("Plain Text (.txt)")});
  m_comboFormat->SetFaceBitmaps(artwork::kComboFace, artwork::kComboFaceDisabled);
  m_comboFormat->SetFaceFont(QStringLiteral("Arial"), 13, false);
  m_comboFormat->SetTextColours(Qt::black, QColor(183, 183, 183));
  m_comboFormat->setCurrentIndex(0);
}

bool CPagewrightDlg::eventFilter(QObject* watched, QEvent* event) {
  // The range is not validated when the focus leaves because another window became active
  // (ActiveWindowFocusReason) or a popup or menu opened (PopupFocusReason). Returning false lets
  // the edit still get its focus-out.
  if (watched == m_editRange && event->type() == QEvent::FocusOut) {
    // Left for another control of this window (not for another window or
    // a menu): the range is validated and stored.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) OnPageRangeKillFocus();
    return false;
  }
  const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  // The press is caught on the dialog's QWindow, which receives it before any widget does, so
  // returning true stops the click before a control can take the focus or act. It is skipped while
  // the range error message is up, and a press inside the edit passes through.
  if (press && watched == windowHandle() && m_labelInvalid->isVisible() && !rangeErrorShowing_) {
    // While the page range is marked invalid, a click outside its edit only
    // moves the focus away, so that the edit validates first. Taken where
    // the press reaches the window, before the click would move the focus.
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QRect editOnScreen(m_editRange->mapToGlobal(QPoint(0, 0)), m_editRange->size());
    if (!editOnScreen.contains(mouse->globalPosition().toPoint())) {
      m_listFiles->setFocus();
      m_comboFormat->update();
      return true;
    }
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  // The two checks above run for any object; from here on, only widgets of this window are
  // handled, so events of other windows and dialogs pass untouched.
  if (!widget || widget->window() != this) return QDialog::eventFilter(watched, event);

  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Esc and Enter never close the window nor press a button: they move
    // the focus to the file list (an edit left by Enter validates its text).
    if (key->key() == Qt::Key_Escape ||
        ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && widget != m_listFiles)) {
      m_listFiles->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
