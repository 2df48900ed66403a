/*
 * Builds the spreadsheet options dialog from the options handed in and keeps one radio of each
 * choice as a member. On OK it reads those radios back into its copy of the options, which the
 * caller then takes through Options() and ApplyToAll(). Each two-way choice is its own exclusive
 * button group. In the CSV form the formatting pair is hidden but still read, so its value passes
 * through unchanged. OK also writes the detection method to the settings store.
 */
#include "app/dialogs/excel_option_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/artwork/style.h"
#include "app/dialogs/dialog_look.h"
#include "platform/settings_store.h"

namespace dialogs {

namespace {

// The widgets of one two-way choice, so the caller can keep whichever radio it reads later or hide
// the whole choice.
struct RadioPair {
  QLabel* heading;
  QRadioButton* first;
  QRadioButton* second;
};

// The two radios of one choice, in a group of their own, under a heading;
// the first is checked when `first` holds, else the second.
RadioPair AddPair(QVBoxLayout& layout, QDialog& dialog, const QString& heading,
                                                int headingId, int firstId, const QString& firstText,
                                                int secondId, const QString& secondText, bool first) {
  layout.addSpacing(4);
  QLabel* title = AddHeading(layout, heading, headingId);
  // Radios that share a parent are exclusive across the whole dialog by default. A group per pair
  // limits that to these two radios, and parenting the group to the dialog ties its life to the
  // dialog's.
  auto* group = new QButtonGroup(&dialog);
  QRadioButton* a = AddRadio(layout, firstId, firstText);
  QRadioButton* b = AddRadio(layout, secondId, secondText);
  group->addButton(a);
  group->addButton(b);
  (first ? a : b)->setChecked(true);
  return {title, a, b};
}

// A grey note under a radio, indented to its text.
void AddNote(QVBoxLayout& layout, const QString& text) {
  QLabel* note = AddLabel(layout, text, -1, true);
  note->setIndent(22);
  note->setFont(artwork::StyleFont(12));
  QPalette colours = note->palette();
  colours.setColor(QPalette::WindowText, artwork::colour::kMutedText);
  note->setPalette(colours);
}

}  // namespace

CExcelOptionDlg::CExcelOptionDlg(const ExcelOptions& options, bool csvMode, QWidget* parent)
    : QDialog(parent), m_bCsvMode(csvMode ? 1 : 0), m_options(options) {
  QVBoxLayout* layout = NewDialogLayout(*this);
  layout->setSpacing(4);

  AddHeading(*layout, QStringLiteral("Table Auto-detection:"));
  // The detection pair is built by hand rather than with AddPair, because each of its radios is
  // followed by its own note.
  auto* methods = new QButtonGroup(this);
  byBorders_ = AddRadio(*layout, kByBorders, QStringLiteral("Detect table base on table borders"));
  AddNote(*layout, QStringLiteral("Recommeded for table with enough borders for detecting tables"));
  QRadioButton* byStructure =
      AddRadio(*layout, kByDataStructure, QStringLiteral("Detect table base on data structures"));
  AddNote(*layout, QStringLiteral("Recommended for table with no borders, or table was not detected by option above"));
  methods->addButton(byBorders_);
  methods->addButton(byStructure);
  (m_options.detectionMethod == kDetectByBorders ? byBorders_ : byStructure)->setChecked(true);
  AddNote(*layout,
          QStringLiteral("* If auto detection is not correct, you can also select table areas and edit as you wish "
                         "manually, tools are available in built-in PDF Reader."));

  // The member kept is the second radio, so the value goes in inverted: with tableAreasOnly true
  // the argument is false, and "Convert table areas only" starts checked.
  tableAreasOnly_ =
      AddPair(*layout, *this, QStringLiteral("Output:"), -1, kAllContent,
              QStringLiteral("Convert all content, including table data and text data"), kTableAreasOnly,
              QStringLiteral("Convert table areas only"), !m_options.tableAreasOnly)
          .second;
  // Here the member kept is the first radio and the value goes in as it is, so oneSheet true
  // checks the one-sheet radio.
  oneSheet_ = AddPair(*layout, *this, QStringLiteral("Sheet:"), -1, kOneSheet,
                      QStringLiteral("Convert the whole document in one sheet"), kSheetPerPage,
                      QStringLiteral("Convert multiple pages into different sheets"), m_options.oneSheet)
                  .first;
  // The whole pair is kept, because the CSV form hides its heading and both of its radios.
  const RadioPair formatting = AddPair(*layout, *this, QStringLiteral("Format:"), kFormatLabel, kKeepFormatting,
                               QStringLiteral("Keep original formatting"), kNoFormatting,
                               QStringLiteral("Keep data without formatting (default)"), m_options.keepFormatting);
  keepFormatting_ = formatting.first;

  layout->addSpacing(8);
  applyToAll_ = AddCheck(*layout, kApplyToAll, QStringLiteral("Apply to all files(Convert to Excel Only)"));
  // Ticked at every start, whatever the caller held before.
  applyToAll_->setChecked(true);
  AddClosingButtons(*this, *layout, true);

  QString title = QStringLiteral("Excel Option");
  if (m_bCsvMode) {
    // CSV keeps no formatting: that choice is hidden and keeps its state.
    title = QStringLiteral("CSV Option");
    applyToAll_->setText(QStringLiteral("Apply to all files(Convert to CSV Only)"));
    formatting.heading->hide();
    formatting.first->hide();
    formatting.second->hide();
  }
  SetDialogLook(*this, title, PanelGround());
}

void CExcelOptionDlg::accept() {
  // Each choice is read from the one radio kept for its pair; the unchecked partner carries
  // nothing more.
  m_options.detectionMethod = byBorders_->isChecked() ? kDetectByBorders : kDetectByDataStructure;
  m_options.tableAreasOnly = tableAreasOnly_->isChecked();
  m_options.oneSheet = oneSheet_->isChecked();
  // In the CSV form these radios are hidden but keep their initial state, so this reads back the
  // value that was handed in.
  m_options.keepFormatting = keepFormatting_->isChecked();
  // Only accept updates this flag; after Cancel it keeps the default of 1 it has in the header.
  m_bApplyToAll = applyToAll_->isChecked() ? 1 : 0;
  // Files imported from now on start with this method.
  WriteSettingString(IsWow64(), u"Table Detect Method", m_options.detectionMethod == kDetectByBorders ? u"1" : u"2");
  QDialog::accept();
}

}  // namespace dialogs
