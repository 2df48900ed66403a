#pragma once
// CDlgShowFAQ: the frequently asked questions, on white, the questions in
// bold and the answers in the regular font, each answer with a link to the
// maker's page about it. Offered once after the first converted file is
// opened, and from the Help menu, where the line saying it shows only once
// is hidden.
#include <QDialog>
#include <QFont>

#include "app/toolkit/shell.h"

namespace dialogs {

class CDlgShowFAQ : public QDialog {
  Q_OBJECT

 public:
  enum ControlId : int {
    kMailLink = 1168,
    kAccuracyLink = 1169,
    kScannedLink = 1171,
    kFontLink = 1172,
    kEncodingLink = 1173,
    kFormatLink = 1174,
    kHomeLink = 1175,
    kShowOnceLine = 1176,
  };

  // `hideShowOnceLine` hides the line "This window shows only once, ...".
  explicit CDlgShowFAQ(toolkit::Shell& shell, bool hideShowOnceLine = true, QWidget* parent = nullptr);

  const QFont& RegularFont() const { return m_fontRegular; }
  const QFont& BoldFont() const { return m_fontBold; }

 private:
  QFont m_fontRegular;
  QFont m_fontBold;
  int m_bHideShowOnceLine = 1;
};

}  // namespace dialogs
