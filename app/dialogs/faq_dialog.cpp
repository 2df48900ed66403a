/*
 * Lays out the FAQ as pairs of a bold question and a regular answer, each pair followed by a link
 * to a page on the maker's site. After them come a link to the site's home page, an optional
 * show-once line and a Close button. Two lambdas capture the layout and the shell by reference and
 * are called only inside the constructor. The fonts are members, so every label and link shares
 * them and callers can read them back.
 */
#include "app/dialogs/faq_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/dialogs/dialog_look.h"
#include "app/toolkit/control_id.h"
#include "app/toolkit/hyper_link.h"

namespace dialogs {

namespace {

// Every text label is fixed to this width, so word wrap breaks lines there and the column keeps
// one width whatever the text.
constexpr int kTextWidth = 520;

}  // namespace

CDlgShowFAQ::CDlgShowFAQ(toolkit::Shell& shell, bool hideShowOnceLine, QWidget* parent)
    : QDialog(parent), m_bHideShowOnceLine(hideShowOnceLine ? 1 : 0) {
  // The size is given in pixels rather than points; the bold font is a copy of this one with only
  // its weight changed.
  m_fontRegular = QFont(QStringLiteral("Arial"));
  m_fontRegular.setPixelSize(16);
  m_fontBold = m_fontRegular;
  m_fontBold.setBold(true);

  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(3);
  layout->setContentsMargins(20, 16, 20, 14);
  // The label is returned so the caller can keep it, as the show-once line does.
  const auto text = [&](int id, const QString& words, bool bold) {
    QLabel* label = AddLabel(*layout, words, id, true);
    label->setFont(bold ? m_fontBold : m_fontRegular);
    label->setFixedWidth(kTextWidth);
    return label;
  };
  // Each link gets the shell passed to the constructor and the bold font, and the lambda returns
  // the link so the caller can change it further.
  const auto link = [&](int id, const QString& caption, const QString& target) {
    auto* learnMore = new toolkit::HyperLink(shell);
    toolkit::SetControlId(*learnMore, id);
    learnMore->SetLinkFont(m_fontBold);
    learnMore->SetText(caption);
    learnMore->SetTarget(target);
    layout->addWidget(learnMore);
    return learnMore;
  };
  const QString learnMore = QStringLiteral("Learn More");

  text(1155, QStringLiteral("What can you do if the app doesn’t convert your PDF correctly?"), true);
  text(1156,
       QStringLiteral("Quillmoor Software offers a full money-back guarantee. If the app cannot convert your PDF, "
                      "write to our support team by e-mail at support@quillmoor.example and we will convert it "
                      "for you by hand."),
       false);
  link(kMailLink, learnMore, QString::fromLatin1(kSupportMail))->hide();
  layout->addSpacing(8);
  text(1157, QStringLiteral("Why the output Word document is not exactly the same as original PDF? "), true);
  text(1165,
       QStringLiteral("PDF and Microsoft Office are totally different document formats. We rebuild Word document as "
                      "accurate as possible, but some unsupported elements won’t be preserved."),
       false);
  link(kAccuracyLink, learnMore, MakerPage(QStringLiteral("/faq/pdf-converter-accuracy.html")));
  layout->addSpacing(8);
  text(1158, QStringLiteral("Why you can’t edit the output document, it’s image-only? "), true);
  text(1166,
       QStringLiteral("If you get the output Word with uneditable image only, your PDF may be a scanned document. In "
                      "this case, OCR function is needed for text recognition and extraction."),
       false);
  link(kScannedLink, learnMore, MakerPage(QStringLiteral("/faq/convert-scanned-pdf.html")));
  layout->addSpacing(8);
  text(1159, QStringLiteral("Why the font changed after conversion? "), true);
  text(1167,
       QStringLiteral("Fonts will vary at times after conversion. The app will match the font in PDF with the font in "
                      "your system Font Book. It chooses the closest match if it can’t find the same font."),
       false);
  link(kFontLink, learnMore, MakerPage(QStringLiteral("/faq/pdf-converter-font-issue.html")));
  layout->addSpacing(8);
  text(1160, QStringLiteral("Why does the text become gibberish characters in output Word document? "), true);
  text(1161,
       QStringLiteral("If the encoding information within PDF is not correct or missing, the system and Word won’t "
                      "display the text content correctly."),
       false);
  link(kEncodingLink, learnMore, MakerPage(QStringLiteral("/faq/pdf-converter-encoding.html")));
  layout->addSpacing(8);
  text(1162, QStringLiteral("Have difficulty editing the output Office document? "), true);
  text(1163,
       QStringLiteral("Many tricks that help you easily edit the output office document, learn more here."), false);
  link(kFormatLink, learnMore, MakerPage(QStringLiteral("/faq/format-output-word-document.html")));
  layout->addSpacing(12);
  text(1164, QStringLiteral("More FAQ and tutorials, please visit our official website: "), false);
  // The home link shows the site's own address as its caption.
  const QString home = QString::fromLatin1(kMakerSite);
  link(kHomeLink, home, home);
  layout->addSpacing(8);
  QLabel* once = text(kShowOnceLine, QStringLiteral("This window shows only once, you can show this FAQ in Help menu."),
                      false);
  // The flag only hides the line: the label is built in both cases, so a control with its id
  // always exists.
  if (m_bHideShowOnceLine) once->hide();
  AddClosingButtons(*this, *layout, false, QStringLiteral("Close"));
  SetDialogLook(*this, QStringLiteral("Frequently asked questions (FAQ)"), Qt::white);
}

}  // namespace dialogs
