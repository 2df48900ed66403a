// The main window's table commands: detection on the page in view or on
// every page (behind the progress dialog), analysis of one area or of all
// by a method, one page's layout copied to the others, deleting areas, the
// table-edit tool's modes, merging and splitting cells, the tool buttons
// that follow the tool's state and the preview's context menu.
//
// Every command works on the file the preview shows and does nothing while
// it is locked or a conversion runs; every command that frees or replaces
// areas drops the tool's references to them first.
#include <QAction>
#include <QMenu>

#include "app/dialogs/window_dialogs.h"
#include "app/main_window.h"
#include "app/preview_window/detect_table_dialog.h"
#include "app/preview_window/preview_pane.h"
#include "app/toolkit/control_id.h"
#include "app/toolkit/hover_button.h"
#include "jobs/file_item.h"
#include "jobs/item_tables.h"
#include "platform/settings_store.h"
#include "platform/text_measure.h"

namespace {

// The tool buttons of the five modes, in mode order.
constexpr int kModeButtons[] = {CPagewrightDlg::kDrawTableId, CPagewrightDlg::kDrawImageId,
                                CPagewrightDlg::kAddRowLineId, CPagewrightDlg::kAddColumnLineId,
                                CPagewrightDlg::kDeleteLineId};
// The mode entries of the context menu, in mode order.
constexpr int kModeCommands[] = {CPagewrightDlg::kCmdEditTableArea, CPagewrightDlg::kCmdMarkImageArea,
                                 CPagewrightDlg::kCmdAddHorizontalLine, CPagewrightDlg::kCmdAddVerticalLine,
                                 CPagewrightDlg::kCmdRemoveTableLine};

}  // namespace

// Connects each tool button found by id to its command; an id with no button is skipped silently.
// It also installs the tool's two callbacks and the preview's signals, so it must run after
// m_previewPane exists.
void CPagewrightDlg::InitTableTools() {
  const auto onClick = [this](int id, auto handler) {
    if (auto* button = toolkit::FindControl<toolkit::CHoverButtonEx>(*this, id)) {
      connect(button, &QAbstractButton::clicked, this, handler);
    }
  };
  // The notice before a table's structure is edited, unless the user asked
  // not to see it again.
  m_bEditNotice = ReadSettingString(u"Show Modify Tips", false) != u"0";
  TableEditTool& tool = m_previewPane->Tool();
  // While the notice is on, its answer decides whether it shows next time, and no detection offer
  // follows. Once it is off, each structure edit offers border detection if the file does not
  // already use it.
  tool.onStructureEdit = [this] {
    if (m_bEditNotice) {
      m_bEditNotice = dialogs::WindowDialogs(prompter_, shell_, this).ConfirmTableStructureEdit();
    } else if (!FileDetectsByBorders()) {
      OfferBorderDetection();
    }
  };
  tool.onTableShaped = [this] {
    if (!FileDetectsByBorders()) OfferBorderDetection();
  };
  onClick(kRecognizeId, [this] { OnRecognizeTable(); });
  onClick(kDeleteAreaId, [this] { OnDeleteArea(); });
  onClick(kMergeCellsId, [this] { OnMergeCells(); });
  onClick(kSplitCellsId, [this] { OnSplitCells(); });
  onClick(kToolHelpId, [this] { OnGridHelp(); });
  // Modes run from 1 to 5 and map to kModeButtons[mode - 1]. `mode` is captured by value, so each
  // button keeps its own mode.
  for (int mode = 1; mode <= 5; ++mode) {
    onClick(kModeButtons[mode - 1], [this, mode] { SelectToolMode(mode); });
  }
  CPDFPreview& preview = m_previewPane->Preview();
  // Every change of tool state re-evaluates the Delete, Merge and Split buttons.
  connect(&preview, &CPDFPreview::ToolStateChanged, this, &CPagewrightDlg::UpdateToolButtons);
  connect(&preview, &CPDFPreview::ContextMenuRequested, this, [this](QPoint at) {
    // A menu only when there is something to convert.
    if (m_bListEmpty || m_bNothingConvertible) return;
    // The menu is parented to the window; deleting it through the unique_ptr also removes it from
    // the window's children, so menus do not pile up with each right click.
    std::unique_ptr<QMenu> menu(MakePreviewMenu());
    // exec returns null when the menu is dismissed, and then no command runs.
    if (QAction* chosen = menu->exec(at)) RunPreviewCommand(chosen->data().toInt());
  });
}

// Answers true when no file is shown or the output is text, since text has no detection method, so
// no offer follows in those cases. For Excel or CSV it compares that type's own detectionMethod.
bool CPagewrightDlg::FileDetectsByBorders() {
  const PdfFileItem* item = m_previewPane->Areas().File();
  if (item == nullptr) return true;
  if (item->outputType == kOutputXlsx) return item->xlsxOptions.detectionMethod == kDetectByBorders;
  if (item->outputType == kOutputCsv) return item->csvOptions.detectionMethod == kDetectByBorders;
  return true;
}

void CPagewrightDlg::OfferBorderDetection() {
  const QString text = QStringLiteral(
      "    When you choose \u2018Detect table base on data structures\u2019, manually mark table area will not "
      "affect output results. Please mark or add table area when you select \u2018Detect table base on table "
      "borders\u2019.\n    Would you select 'Detect table base on table borders now?'");
  const auto answer = prompter_.ShowMessage(this, text, QStringLiteral("Notice:"), toolkit::MessageButtons::OkCancel,
                                            toolkit::MessageIcon::Question);
  // The file is looked up after the box closes, and it must still be Excel or CSV for the change
  // to apply. The chosen method also becomes the stored default.
  PdfFileItem* item = m_previewPane->Areas().File();
  if (answer != toolkit::MessageAnswer::Ok || item == nullptr) return;
  if (item->outputType != kOutputXlsx && item->outputType != kOutputCsv) return;
  (item->outputType == kOutputXlsx ? item->xlsxOptions : item->csvOptions).detectionMethod = kDetectByBorders;
  WriteTableDetectMethod(kDetectByBorders);
}

PdfFileItem* CPagewrightDlg::EditableFile() {
  // Null while converting or when the preview shows no file. Every command that edits areas checks
  // this first.
  if (m_bConverting) return nullptr;
  return m_previewPane->Areas().File();
}

void CPagewrightDlg::AfterAreaChange() {
  // repaint draws at once, so the areas are current before the buttons are re-evaluated.
  m_previewPane->Preview().repaint();
  UpdateToolButtons();
}

// ---- Detection and analysis ----

void CPagewrightDlg::OnRecognizeTable() {
  PdfFileItem* item = EditableFile();
  // A file with no page view cannot name a page, so nothing is detected.
  if (item == nullptr || item->PageView() == nullptr) return;
  const int page = item->PageView()->PageAtY(static_cast<float>(m_previewPane->ViewArea().height()));
  m_previewPane->Tool().Reset();
  DetectPageTables(*item, page, MeasureText);
  AfterAreaChange();
}

// Shared by detection on every page (detect true) and by analysis of all areas (detect false,
// using the two method flags). The tool is reset and the preview repainted before the modal dialog
// opens, so no stale selection shows behind it.
void CPagewrightDlg::RunDetectionDialog(bool detect, bool byDataStructure, bool byIndividualData) {
  PdfFileItem* item = EditableFile();
  if (item == nullptr) return;
  m_previewPane->Tool().Reset();
  m_previewPane->Preview().repaint();
  CDlgDetectTable dialog(*item, detect, byDataStructure, byIndividualData, this);
  // detectDialog_ points at this stack object only while it runs modally.
  detectDialog_ = &dialog;
  prompter_.RunModal(dialog);
  // Cleared before Stop and before the dialog is destroyed at the end of scope, so the pointer
  // never outlives the dialog.
  detectDialog_ = nullptr;
  dialog.Stop();
  AfterAreaChange();
}

void CPagewrightDlg::ShowTablesAllPages() { RunDetectionDialog(true, false, false); }

// Only a selected region of type kTableArea is analysed; other region types are ignored.
// AfterAreaChange still runs, so the buttons refresh either way. Flags from the menu: border
// (false, false), structure (true, false), individual data (true, true).
void CPagewrightDlg::AnalyzeSelectedArea(bool byDataStructure, bool byIndividualData) {
  TableEditTool& tool = m_previewPane->Tool();
  TableRegion* region = tool.SelectedRegion();
  if (EditableFile() != nullptr && region != nullptr && region->type == kTableArea) {
    // The table is replaced: cells selected in the old one go.
    tool.ClearCellSelection();
    m_previewPane->Areas().AnalyzeRegion(*region, byDataStructure, byIndividualData);
  }
  AfterAreaChange();
}

void CPagewrightDlg::AnalyzeAllAreas(bool byDataStructure, bool byIndividualData) {
  RunDetectionDialog(false, byDataStructure, byIndividualData);
}

void CPagewrightDlg::ApplyCurrentLayoutToAllPages() {
  PdfFileItem* item = EditableFile();
  if (item == nullptr) return;
  m_previewPane->Tool().Reset();
  // The source page is chosen from the view height, as in OnRecognizeTable.
  ApplyLayoutToAllPages(*item, static_cast<float>(m_previewPane->ViewArea().height()));
  AfterAreaChange();
}

// ---- Deleting areas ----

void CPagewrightDlg::OnDeleteArea() {
  TableEditTool& tool = m_previewPane->Tool();
  // The region is fetched before Reset drops the tool's references, and is freed by DeleteRegion
  // only after that.
  TableRegion* region = tool.SelectedRegion();
  if (EditableFile() != nullptr && region != nullptr) {
    tool.Reset();
    m_previewPane->Areas().DeleteRegion(region);
  }
  AfterAreaChange();
}

void CPagewrightDlg::OnClearAreas() {
  if (EditableFile() == nullptr) return;
  m_previewPane->Tool().Reset();
  m_previewPane->Areas().ClearRegions();
  AfterAreaChange();
}

// ---- The tool ----

void CPagewrightDlg::SelectToolMode(int mode) {
  // Modes outside 1 to 5 are ignored. Each found button is re-highlighted only when its state
  // differs from whether it is the chosen mode, which leaves exactly the chosen one lit.
  if (mode < 1 || mode > 5) return;
  for (int each = 1; each <= 5; ++each) {
    auto* button = toolkit::FindControl<toolkit::CHoverButtonEx>(*this, kModeButtons[each - 1]);
    if (button != nullptr && button->IsHighlighted() != (each == mode)) button->SetHighlighted(each == mode);
  }
  m_previewPane->Tool().SetMode(mode);
  // The cursor goes back to the arrow whatever the mode last set.
  m_previewPane->Preview().setCursor(Qt::ArrowCursor);
}

void CPagewrightDlg::OnMergeCells() {
  // AfterAreaChange runs even when nothing was merged, so the buttons always follow the current
  // selection.
  if (EditableFile() != nullptr) m_previewPane->Tool().MergeSelectedCells();
  AfterAreaChange();
}

void CPagewrightDlg::OnSplitCells() {
  if (EditableFile() != nullptr) m_previewPane->Tool().SplitSelectedCells();
  AfterAreaChange();
}

void CPagewrightDlg::OnGridHelp() { dialogs::WindowDialogs(prompter_, shell_, this).ShowGridTips(); }

void CPagewrightDlg::UpdateToolButtons() {
  const TableEditTool& tool = m_previewPane->Tool();
  // A disabled tool turns off all three buttons. Otherwise Delete needs a selected region, Merge
  // needs a selection that can merge, and Split needs a merged cell in the selection.
  const bool idle = !tool.Disabled();
  const std::pair<int, bool> follow[] = {{kDeleteAreaId, idle && tool.SelectedRegion() != nullptr},
                                         {kMergeCellsId, idle && tool.SelectionCanMerge()},
                                         {kSplitCellsId, idle && tool.SelectionHasMergedCell()}};
  for (const auto& [id, enabled] : follow) {
    if (auto* button = toolkit::FindControl<toolkit::CHoverButtonEx>(*this, id)) {
      toolkit::EnableHoverButton(*button, enabled);
    }
  }
}

void CPagewrightDlg::SetTableToolsEnabled(bool enabled) {
  // SetDisabled comes first so that UpdateToolButtons, at the end, sees the new state for the
  // three selection-dependent buttons. The six buttons in the list follow `enabled` directly.
  m_previewPane->Tool().SetDisabled(!enabled);
  for (int id : {kRecognizeId, kDrawTableId, kDrawImageId, kAddRowLineId, kAddColumnLineId, kDeleteLineId}) {
    if (auto* button = toolkit::FindControl<toolkit::CHoverButtonEx>(*this, id)) {
      toolkit::EnableHoverButton(*button, enabled);
    }
  }
  UpdateToolButtons();
}

// ---- Context menu ----

QMenu* CPagewrightDlg::MakePreviewMenu() {
  // The caller owns the returned menu; it is also parented to the window.
  auto* menu = new QMenu(QStringLiteral("Context Menu"), this);
  const auto add = [](QMenu& into, const char* text, int command) {
    QAction* action = into.addAction(QString::fromUtf8(text));
    action->setData(command);
    // Each entry is named after its command's control name, so it can be found by that name.
    action->setObjectName(toolkit::ControlName(command));
    return action;
  };
  const auto submenu = [menu](const char* title) { return menu->addMenu(QString::fromUtf8(title)); };

  const TableEditTool& tool = m_previewPane->Tool();
  PdfFileItem* item = EditableFile();
  const bool editable = item != nullptr;
  // Entries acting on "Selected area" need both an editable file and a selected region of any
  // type.
  const bool selected = editable && tool.SelectedRegion() != nullptr;

  QMenu* detection = submenu("Table detection");
  QAction* enableAuto = add(*detection, "Enable auto detection", kCmdEnableAutoDetection);
  QAction* disableAuto = add(*detection, "Disable auto detection", kCmdDisableAutoDetection);
  // Only the entry that holds carries a check mark.
  for (QAction* each : {enableAuto, disableAuto}) {
    // Only the entry matching the file's autoDetection is checkable and checked. For example, with
    // autoDetection true, Enable shows a check and Disable is a plain entry. With no editable
    // file, neither is checked and both are disabled.
    const bool holds = editable && item->autoDetection == (each == enableAuto);
    each->setCheckable(holds);
    each->setChecked(holds);
    each->setEnabled(editable);
  }
  menu->addSeparator();
  QMenu* show = submenu("Show table areas");
  add(*show, "Current page", kCmdDetectCurrentPage)->setEnabled(editable);
  add(*show, "All pages", kCmdDetectAllPages)->setEnabled(editable);
  menu->addSeparator();
  const struct {
    const char* title;
    int selectedCommand;
    int allCommand;
  } analyses[] = {{"Analyze by table border", kCmdBorderSelected, kCmdBorderAll},
                  {"Analyze by data structure", kCmdStructureSelected, kCmdStructureAll},
                  {"Analyze by individual data", kCmdIndividualSelected, kCmdIndividualAll}};
  for (const auto& analysis : analyses) {
    QMenu* sub = submenu(analysis.title);
    add(*sub, "Selected area", analysis.selectedCommand)->setEnabled(selected);
    add(*sub, "All areas", analysis.allCommand)->setEnabled(editable);
  }
  menu->addSeparator();
  add(*menu, "Apply layout to all pages", kCmdApplyLayout)->setEnabled(editable);
  menu->addSeparator();
  const char* modeTexts[] = {"Edit table area", "Mark image area", "Add horizontal line", "Add vertical line",
                             "Remove table line"};
  for (int mode = 1; mode <= 5; ++mode) {
    QAction* action = add(*menu, modeTexts[mode - 1], kModeCommands[mode - 1]);
    // The entry of the tool's current mode is the only checked one.
    action->setCheckable(tool.Mode() == mode);
    action->setChecked(tool.Mode() == mode);
    action->setEnabled(editable);
  }
  menu->addSeparator();
  add(*menu, "Split cell", kCmdSplitCell)->setEnabled(editable && tool.SelectionHasMergedCell());
  add(*menu, "Merge cells", kCmdMergeCells)->setEnabled(editable && tool.SelectionCanMerge());
  menu->addSeparator();
  QMenu* remove = submenu("Remove areas");
  add(*remove, "Selected area", kCmdRemoveSelectedArea)->setEnabled(selected);
  add(*remove, "All areas", kCmdRemoveAllAreas)->setEnabled(editable);
  menu->addSeparator();
  QMenu* zoom = submenu("Zoom");
  // Zoom entries are never disabled; RunPreviewCommand handles them before the editable check, so
  // they also work during a conversion.
  add(*zoom, "Zoom In", kCmdZoomIn);
  add(*zoom, "Zoom Out", kCmdZoomOut);
  return menu;
}

void CPagewrightDlg::RunPreviewCommand(int command) {
  if (command == kCmdZoomIn || command == kCmdZoomOut) {
    m_previewPane->ZoomBy(command == kCmdZoomIn ? PreviewPane::kZoomStep : -PreviewPane::kZoomStep);
    return;
  }
  PdfFileItem* item = EditableFile();
  if (item == nullptr) return;  // the menu greys these; a command arriving anyway changes nothing
  // Mode commands map to modes 1 to 5 through kModeCommands, in the same order as the buttons.
  for (int mode = 1; mode <= 5; ++mode) {
    if (command == kModeCommands[mode - 1]) return SelectToolMode(mode);
  }
  switch (command) {
    // Only the item's flag changes here; nothing is detected or repainted at this point.
    case kCmdEnableAutoDetection: item->autoDetection = true; return;
    case kCmdDisableAutoDetection: item->autoDetection = false; return;
    case kCmdDetectCurrentPage: return OnRecognizeTable();
    case kCmdDetectAllPages: return ShowTablesAllPages();
    case kCmdBorderSelected: return AnalyzeSelectedArea(false, false);
    case kCmdStructureSelected: return AnalyzeSelectedArea(true, false);
    // Analysis by individual data also passes byDataStructure as true.
    case kCmdIndividualSelected: return AnalyzeSelectedArea(true, true);
    case kCmdBorderAll: return AnalyzeAllAreas(false, false);
    case kCmdStructureAll: return AnalyzeAllAreas(true, false);
    case kCmdIndividualAll: return AnalyzeAllAreas(true, true);
    case kCmdApplyLayout: return ApplyCurrentLayoutToAllPages();
    case kCmdSplitCell: return OnSplitCells();
    case kCmdMergeCells: return OnMergeCells();
    case kCmdRemoveSelectedArea: return OnDeleteArea();
    case kCmdRemoveAllAreas: return OnClearAreas();
    default: return;
  }
}
