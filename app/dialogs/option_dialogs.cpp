/*
 * Builds the text, page-image, OCR and font option dialogs from shared layout helpers and keeps
 * each dialog's values in int and index members. The text, OCR and font dialogs copy a field into
 * its member on each user click or selection change, so the members follow the widgets while the
 * dialog is open. The image dialog instead reads its slider and box only in accept. Each
 * constructor first fixes an out-of-range start value (the OCR language, the resolution). It then
 * sets the widgets from the members, and only after that connects the signals.
 */
#include "app/dialogs/option_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

#include "app/dialogs/dialog_look.h"
#include "app/toolkit/control_id.h"
#include "app/toolkit/hyper_link.h"

namespace dialogs {

// ---- Text ------------------------------------------------------------------

CTextOptionDlg::CTextOptionDlg(bool showPageNumber, bool applyToAll, QWidget* parent)
    : QDialog(parent), m_bShowPageNumber(showPageNumber ? 1 : 0), m_bApplyToAll(applyToAll ? 1 : 0) {
  QVBoxLayout* layout = NewDialogLayout(*this);
  AddHeading(*layout, QStringLiteral("Text output:"));
  showPageNumber_ = AddCheck(*layout, kShowPageNumber, QStringLiteral("Show the page number before each page"));
  layout->addSpacing(6);
  applyToAll_ = AddCheck(*layout, kApplyToAll, QStringLiteral("Apply to all files(Convert to Text Only)"));
  // QCheckBox::clicked fires only on user clicks, not on setChecked, so these start values never
  // pass through the click handlers.
  applyToAll_->setChecked(m_bApplyToAll != 0);
  showPageNumber_->setChecked(m_bShowPageNumber != 0);
  connect(showPageNumber_, &QCheckBox::clicked, this, &CTextOptionDlg::OnShowPageNumberClicked);
  connect(applyToAll_, &QCheckBox::clicked, this, &CTextOptionDlg::OnApplyToAllClicked);
  AddClosingButtons(*this, *layout, true);
  SetDialogLook(*this, QStringLiteral("Dialog"), PanelGround());
}

// The member changes on every click, even if the dialog is later cancelled. The caller tells the
// two apart only by the modal result.
void CTextOptionDlg::OnShowPageNumberClicked() { m_bShowPageNumber = showPageNumber_->isChecked() ? 1 : 0; }

void CTextOptionDlg::OnApplyToAllClicked() { m_bApplyToAll = applyToAll_->isChecked() ? 1 : 0; }

// ---- Page images -----------------------------------------------------------

int CImageOptionDlg::PercentForDpi(int dpi) { return static_cast<int>(dpi / 48.0 * 0.5 * 100); }

// Worked numbers: 100 % gives 96, 50 % gives 48, 400 % gives 384. A start of 100 dpi shows as 104
// %, which gives back 104 x 96 / 100 = 99 after OK.
int CImageOptionDlg::DpiForPercent(int percent) { return percent * 96 / 100; }

CImageOptionDlg::CImageOptionDlg(int dpi, QWidget* parent) : QDialog(parent), m_nDpi(dpi) {
  QVBoxLayout* layout = NewDialogLayout(*this);
  AddHeading(*layout, QStringLiteral("Image resolution:"));
  auto* row = new QHBoxLayout;
  slider_ = new QSlider(Qt::Horizontal);
  toolkit::SetControlId(*slider_, kSlider);
  slider_->setRange(kMinPercent, kMaxPercent);
  slider_->setPageStep(25);
  slider_->setTickInterval(50);
  slider_->setTickPosition(QSlider::TicksBelow);
  slider_->setMinimumWidth(260);
  percent_ = new QLabel;
  toolkit::SetControlId(*percent_, kPercentLabel);
  percent_->setMinimumWidth(percent_->fontMetrics().horizontalAdvance(QStringLiteral("400%")) + 4);
  percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(slider_);
  row->addWidget(percent_);
  layout->addLayout(row);
  AddLabel(*layout, QStringLiteral("100% is 96 dots per inch."));
  layout->addSpacing(6);
  applyToAll_ = AddCheck(*layout, kApplyToAll, QStringLiteral("Apply to all files(Convert to Image Only)"));
  // Ticked on every open: unlike the other dialogs, this one takes no start value for the box.
  applyToAll_->setChecked(true);
  AddClosingButtons(*this, *layout, true);

  // A resolution outside the slider's range shows at the nearest end.
  slider_->setValue(std::clamp(PercentForDpi(std::clamp(dpi, 0, 100000)), kMinPercent, kMaxPercent));
  // Called once by hand so the label shows the start position; the signal is connected only
  // afterwards.
  OnSliderChanged();
  connect(slider_, &QSlider::valueChanged, this, &CImageOptionDlg::OnSliderChanged);
  SetDialogLook(*this, QStringLiteral("Image Option"), PanelGround());
}

void CImageOptionDlg::OnSliderChanged() { percent_->setText(QString::number(slider_->value()) + u'%'); }

// The resolution is recomputed from the slider on every OK, even when the slider was never moved.
void CImageOptionDlg::accept() {
  m_bApplyToAll = applyToAll_->isChecked() ? 1 : 0;
  m_nDpi = DpiForPercent(slider_->value());
  QDialog::accept();
}

// ---- OCR -------------------------------------------------------------------

const QStringList& OCROptionDlg::OcrLanguageNames() {
  // Built once on first use; the order is the index the caller stores as the OCR language.
  static const QStringList names = {
      QStringLiteral("Dutch"),   QStringLiteral("English"),    QStringLiteral("French"),
      QStringLiteral("German"),  QStringLiteral("Italian"),    QStringLiteral("Polish"),
      QStringLiteral("Portuguese"), QStringLiteral("Russian"), QStringLiteral("Spanish"),
      QStringLiteral("Swedish")};
  return names;
}

OCROptionDlg::OCROptionDlg(toolkit::Shell& shell, bool performOcr, bool applyToAll, int language, QWidget* parent)
    : QDialog(parent), m_bPerformOcr(performOcr ? 1 : 0), m_bApplyToAll(applyToAll ? 1 : 0), m_nLanguage(language) {
  // Any index outside 0 to 9 (ten names) falls back to 1, English, before the combo is filled.
  if (m_nLanguage < 0 || m_nLanguage >= OcrLanguageNames().size()) m_nLanguage = 1;
  QVBoxLayout* layout = NewDialogLayout(*this);
  performOcr_ = AddCheck(*layout, kPerformOcr, QStringLiteral("Perform OCR"));
  auto* row = new QHBoxLayout;
  row->addSpacing(22);
  row->addWidget(new QLabel(QStringLiteral("Language:")));
  language_ = new QComboBox;
  toolkit::SetControlId(*language_, kLanguage);
  language_->addItems(OcrLanguageNames());
  row->addWidget(language_, 1);
  layout->addLayout(row);
  auto* link = new toolkit::HyperLink(shell);
  toolkit::SetControlId(*link, kLearnMore);
  link->SetText(QStringLiteral("Learn More..."));
  link->SetTarget(MakerPage(QStringLiteral("/knowledge-base/improve-ocr-accuracy-for-windows.html")));
  layout->addWidget(link);
  layout->addSpacing(6);
  applyToAll_ = AddCheck(*layout, kApplyToAll, QStringLiteral("Apply to all files"));
  AddClosingButtons(*this, *layout, true);

  performOcr_->setChecked(m_bPerformOcr != 0);
  // The language combo is usable only while OCR is ticked; OnPerformOcrClicked keeps this in step.
  language_->setEnabled(m_bPerformOcr != 0);
  applyToAll_->setChecked(m_bApplyToAll != 0);
  // Set before the signal is connected, so the start index does not pass through
  // OnLanguageChanged.
  language_->setCurrentIndex(m_nLanguage);
  connect(performOcr_, &QCheckBox::clicked, this, &OCROptionDlg::OnPerformOcrClicked);
  connect(applyToAll_, &QCheckBox::clicked, this, &OCROptionDlg::OnApplyToAllClicked);
  connect(language_, &QComboBox::currentIndexChanged, this, &OCROptionDlg::OnLanguageChanged);
  SetDialogLook(*this, QStringLiteral("OCR Option"), PanelGround());
}

void OCROptionDlg::OnPerformOcrClicked() {
  m_bPerformOcr = performOcr_->isChecked() ? 1 : 0;
  language_->setEnabled(m_bPerformOcr != 0);
}

void OCROptionDlg::OnApplyToAllClicked() { m_bApplyToAll = applyToAll_->isChecked() ? 1 : 0; }

void OCROptionDlg::OnLanguageChanged() {
  // An index of -1 (no current item) keeps the last valid language.
  if (language_->currentIndex() >= 0) m_nLanguage = language_->currentIndex();
}

// ---- Font ------------------------------------------------------------------

CFontSettingDlg::CFontSettingDlg(const QStringList& fontNames, QWidget* parent) : QDialog(parent) {
  QVBoxLayout* layout = NewDialogLayout(*this);
  AddHeading(*layout, QStringLiteral("Font:"));
  fonts_ = new QComboBox;
  toolkit::SetControlId(*fonts_, kFontCombo);
  fonts_->addItems(fontNames);
  fonts_->setMinimumWidth(240);
  layout->addWidget(fonts_);
  preview_ = AddLabel(*layout, QString(), kPreview);
  preview_->setMinimumHeight(28);
  AddClosingButtons(*this, *layout, true);
  // With an empty list no preview is built, previewFont_ stays empty and m_nFontIndex keeps its
  // initial 0.
  if (!fontNames.isEmpty()) {
    fonts_->setCurrentIndex(0);
    ShowPreview(0);
  }
  connect(fonts_, &QComboBox::currentIndexChanged, this, &CFontSettingDlg::OnFontChanged);
  SetDialogLook(*this, QStringLiteral("Font Setting"), PanelGround());
}

void CFontSettingDlg::ShowPreview(int index) {
  // The preview writes the font's own name in that font, bold at 16 pixels.
  const QString name = fonts_->itemText(index);
  QFont face(name);
  face.setWeight(QFont::Bold);
  face.setPixelSize(16);
  // The label takes its own copy of the font before the previous one goes.
  preview_->setFont(face);
  preview_->setText(name);
  previewFont_ = face;
}

void CFontSettingDlg::OnFontChanged() {
  const int index = fonts_->currentIndex();
  // A combo with no current item (-1) leaves both the preview and the stored index unchanged.
  if (index < 0) return;
  ShowPreview(index);
  m_nFontIndex = index;
}

}  // namespace dialogs
