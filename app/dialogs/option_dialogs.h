#pragma once
// The option dialogs of the other formats and of the whole file: text
// (page numbers), page images (resolution), OCR (on or off and the
// language) and the font every word is written in. Each takes its values
// in, follows the user's clicks in its fields, and gives them back; the
// caller reads them only after OK.
#include <QDialog>
#include <QFont>
#include <QStringList>

#include <optional>

#include "app/toolkit/shell.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;

namespace dialogs {

// CTextOptionDlg: whether the text file gets a page-number banner before
// each page, and whether the choice goes to every file.
class CTextOptionDlg : public QDialog {
  Q_OBJECT

 public:
  enum ControlId : int { kShowPageNumber = 1115, kApplyToAll = 1116 };

  explicit CTextOptionDlg(bool showPageNumber, bool applyToAll = true, QWidget* parent = nullptr);

  bool ShowPageNumber() const { return m_bShowPageNumber != 0; }
  bool ApplyToAll() const { return m_bApplyToAll != 0; }

  void OnShowPageNumberClicked();
  void OnApplyToAllClicked();

 private:
  int m_bShowPageNumber = 0;
  int m_bApplyToAll = 1;
  QCheckBox* showPageNumber_ = nullptr;
  QCheckBox* applyToAll_ = nullptr;
};

// CImageOptionDlg: the resolution of page images as a percentage of 96
// dots per inch, from 50 % to 400 %, on a slider.
class CImageOptionDlg : public QDialog {
  Q_OBJECT

 public:
  enum ControlId : int { kSlider = 1097, kApplyToAll = 1098, kPercentLabel = 1100 };
  static constexpr int kMinPercent = 50;
  static constexpr int kMaxPercent = 400;

  // The slider position that shows `dpi`: dpi / 48 x 0.5 x 100, truncated
  // (96 gives 100; 100 gives 104).
  static int PercentForDpi(int dpi);
  // The resolution a slider position gives: percent x 96 / 100, truncated.
  static int DpiForPercent(int percent);

  explicit CImageOptionDlg(int dpi, QWidget* parent = nullptr);

  // After OK: the resolution chosen (whole dots per inch) and the box.
  int Dpi() const { return m_nDpi; }
  bool ApplyToAll() const { return m_bApplyToAll != 0; }

  // The slider moved: the label shows its position with "%".
  void OnSliderChanged();
  void accept() override;

 private:
  int m_nDpi = 96;
  int m_bApplyToAll = 1;
  QSlider* slider_ = nullptr;
  QLabel* percent_ = nullptr;
  QCheckBox* applyToAll_ = nullptr;
};

// OCROptionDlg: recognition on or off, its language (an index of
// OcrLanguageNames), and whether the choice goes to every file.
class OCROptionDlg : public QDialog {
  Q_OBJECT

 public:
  enum ControlId : int { kPerformOcr = 1101, kApplyToAll = 1102, kLanguage = 1103, kLearnMore = 1110 };

  // The languages in index order: "Dutch", "English", ... "Swedish".
  static const QStringList& OcrLanguageNames();

  // A language index out of range shows English (index 1).
  OCROptionDlg(toolkit::Shell& shell, bool performOcr, bool applyToAll, int language, QWidget* parent = nullptr);

  bool PerformOcr() const { return m_bPerformOcr != 0; }
  bool ApplyToAll() const { return m_bApplyToAll != 0; }
  int Language() const { return m_nLanguage; }

  void OnPerformOcrClicked();
  void OnApplyToAllClicked();
  void OnLanguageChanged();

 private:
  int m_bPerformOcr = 0;
  int m_bApplyToAll = 0;
  int m_nLanguage = 1;
  QCheckBox* performOcr_ = nullptr;
  QCheckBox* applyToAll_ = nullptr;
  QComboBox* language_ = nullptr;
};

// CFontSettingDlg: one of the font names offered, previewed in its own face.
class CFontSettingDlg : public QDialog {
  Q_OBJECT

 public:
  enum ControlId : int { kFontCombo = 1158, kPreview = 1159 };

  // Offers `fontNames` in order, the first one chosen. With no names the
  // combo and the preview stay empty and the index stays 0.
  explicit CFontSettingDlg(const QStringList& fontNames, QWidget* parent = nullptr);

  int FontIndex() const { return m_nFontIndex; }
  // The font the preview shows its name in: the face itself, bold, 16
  // pixels high; none while nothing is shown.
  const std::optional<QFont>& PreviewFont() const { return previewFont_; }

  void OnFontChanged();

 private:
  void ShowPreview(int index);

  int m_nFontIndex = 0;
  QComboBox* fonts_ = nullptr;
  QLabel* preview_ = nullptr;
  std::optional<QFont> previewFont_;
};

}  // namespace dialogs
