#pragma once
// CExcelOptionDlg: the spreadsheet options of one file, for XLSX and, in
// its CSV form, for CSV: how tables are detected, all content or table areas
// only, one sheet or one per page, formatting kept or not, and whether the
// choice goes to every file. OK also stores the detection method as the
// default of files imported later.
#include <QDialog>

#include "jobs/conversion_task.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace dialogs {

class CExcelOptionDlg : public QDialog {
  Q_OBJECT

 public:
  // Control ids of the dialog.
  enum ControlId : int {
    kByBorders = 1149,
    kByDataStructure = 1150,
    kAllContent = 1151,
    kTableAreasOnly = 1152,
    kOneSheet = 1052,
    kSheetPerPage = 1053,
    kKeepFormatting = 1056,
    kNoFormatting = 1057,
    kApplyToAll = 1058,
    kFormatLabel = 1096,
  };

  // Shows `options`; `csvMode` gives the CSV form, which has no formatting
  // choice. The apply-to-all box starts ticked.
  explicit CExcelOptionDlg(const ExcelOptions& options, bool csvMode = false, QWidget* parent = nullptr);

  // After OK: the options chosen (in the CSV form the formatting switch is
  // the one handed in) and the apply-to-all box.
  const ExcelOptions& Options() const { return m_options; }
  bool ApplyToAll() const { return m_bApplyToAll != 0; }
  bool CsvMode() const { return m_bCsvMode != 0; }

  // OK: reads the choices, stores "Table Detect Method", closes accepted.
  void accept() override;

 private:
  int m_bCsvMode = 0;
  int m_bApplyToAll = 1;
  ExcelOptions m_options;
  QRadioButton* byBorders_ = nullptr;
  QRadioButton* tableAreasOnly_ = nullptr;
  QRadioButton* oneSheet_ = nullptr;
  QRadioButton* keepFormatting_ = nullptr;
  QCheckBox* applyToAll_ = nullptr;
};

}  // namespace dialogs
