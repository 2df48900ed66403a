// The notices, the password prompt, the tips, the questions and the About
// box: their texts, what they give back, and the password never kept.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "app/artwork/resource_ids.h"
#include "app/dialogs/about_dialog.h"
#include "app/dialogs/faq_dialog.h"
#include "app/dialogs/notice_dialogs.h"
#include "app/toolkit/hyper_link.h"
#include "dialog_test_support.h"
#include "support/app/fake_prompter.h"
#include "support/app/fake_shell.h"

namespace {

using dialogs_test::Checked;
using dialogs_test::Click;
using dialogs_test::Control;
using dialogs_test::PressEscape;
using dialogs_test::PressOk;

QStringList LabelTexts(const QWidget& dialog) {
  QStringList texts;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
  return texts;
}

// Each round builds a fresh dialog, so the unticked round sees the box in its initial state and
// the ticked round sees exactly one click.
TEST(EncryptTipDialog, TickedBoxAsksNotToShowAgain) {
  for (bool tick : {false, true}) {
    dialogs::CEncryptTipDlg dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Notice");
    EXPECT_EQ(LabelTexts(dialog), (QStringList{"You have imported open-password restricted PDF files,",
                                               "please click the lock icon and enter the correct password ",
                                               "to continue."}));
    // Control aborts the whole test run if the dialog has no control with this id, rather than
    // failing only this check.
    EXPECT_EQ(Control<QAbstractButton>(dialog, dialogs::CEncryptTipDlg::kDontShowAgain).text(),
              "Do not show this message next time.");
    // Ticking the box means "do not show again", so ShowAgain below reports the opposite: tick
    // false gives true, tick true gives false.
    if (tick) Click(dialog, dialogs::CEncryptTipDlg::kDontShowAgain);
    EXPECT_EQ(PressOk(dialog), toolkit::kDialogOk);
    EXPECT_EQ(dialog.ShowAgain(), !tick);
  }
}

// The password is typed key by key, so it goes through the edit's echo mode and length limit as a
// user's typing would.
TEST(InputPasswordDialog, TypedHiddenAndHandedOverOnceAfterOk) {
  testsupport::FakePrompter prompter;
  dialogs::CInputPasswordDlg dialog(prompter);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Input Password");
  auto& edit = Control<QLineEdit>(dialog, dialogs::CInputPasswordDlg::kPasswordEdit);
  EXPECT_EQ(edit.echoMode(), QLineEdit::Password);
  EXPECT_EQ(edit.maxLength(), 258);
  QTest::keyClicks(&edit, QStringLiteral("s"));
  // The accented letter is sent as one key event that carries its text, so the edit inserts "é" as
  // typed input between "s" and "cret".
  QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
  QTest::keyClicks(&edit, QStringLiteral("cret"));
  EXPECT_EQ(PressOk(dialog), toolkit::kDialogOk);
  // After OK the edit is already cleared, so the password lives only inside the dialog until
  // TakePassword hands it over.
  EXPECT_TRUE(edit.text().isEmpty());
  EXPECT_EQ(dialog.TakePassword(), u"sécret");
  // TakePassword empties what it returns, so a second call gets nothing.
  EXPECT_EQ(dialog.TakePassword(), u"");
  EXPECT_TRUE(prompter.messages.empty());
}

// Escape clears the edit the same way OK does, and leaves nothing for TakePassword to hand over.
TEST(InputPasswordDialog, EscapeForgetsWhatWasTyped) {
  testsupport::FakePrompter prompter;
  dialogs::CInputPasswordDlg dialog(prompter);
  dialog.show();
  auto& edit = Control<QLineEdit>(dialog, dialogs::CInputPasswordDlg::kPasswordEdit);
  QTest::keyClicks(&edit, QStringLiteral("userpass"));
  EXPECT_EQ(PressEscape(dialog), toolkit::kDialogCancel);
  EXPECT_TRUE(edit.text().isEmpty());
  EXPECT_EQ(dialog.TakePassword(), u"");
}

// The limit counts UTF-8 bytes: 127 "é" are 254 bytes and pass, and 128 "é" are 256 bytes and are
// refused, although 128 letters is well under the 255 "a" that pass.
TEST(InputPasswordDialog, APasswordLongerThanTheReaderTakesIsRefusedWithAMessage) {
  // 255 bytes pass; one byte more, or 128 two-byte letters, are refused.
  struct Case {
    QString typed;
    bool accepted;
  };
  const Case cases[] = {{QString(255, u'a'), true}, {QString(256, u'a'), false}, {QString(128, u'é'), false},
                        {QString(127, u'é'), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.size());
    testsupport::FakePrompter prompter;
    // One Ok answer is queued for the error message box that a refused password raises; the
    // accepted cases leave it unused.
    prompter.messageAnswers.push_back(toolkit::MessageAnswer::Ok);
    dialogs::CInputPasswordDlg dialog(prompter);
    dialog.show();
    auto& edit = Control<QLineEdit>(dialog, dialogs::CInputPasswordDlg::kPasswordEdit);
    // setText puts the long strings in at once, since typing hundreds of keys would add nothing to
    // the length check.
    edit.setText(c.typed);
    // The OK button is clicked directly rather than through PressOk, because a refused password
    // does not end the dialog.
    Click(dialog, 1);
    // A refused password keeps the dialog open for another try, while an accepted one closes it.
    EXPECT_EQ(dialog.isVisible(), !c.accepted);
    // The edit is emptied in both outcomes, so a refused password does not stay in the field
    // either.
    EXPECT_TRUE(edit.text().isEmpty());
    if (c.accepted) {
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      EXPECT_EQ(dialog.TakePassword(), c.typed.toStdU16String());
      EXPECT_TRUE(prompter.messages.empty());
    } else {
      EXPECT_EQ(dialog.TakePassword(), u"");
      ASSERT_EQ(prompter.messages.size(), 1u);
      EXPECT_EQ(prompter.messages[0].caption, "Error");
      EXPECT_TRUE(prompter.messages[0].text.contains("too long")) << prompter.messages[0].text.toStdString();
      // The error text must not repeat the refused password.
      EXPECT_FALSE(prompter.messages[0].text.contains(c.typed));
    }
  }
}

// Unlike the encrypted-file notice, this dialog reports the tick directly through DontShowAgain,
// so the expected value equals tick.
TEST(ModifyTipsDialog, TickedBoxIsGivenBackAfterOk) {
  for (bool tick : {false, true}) {
    dialogs::CModifyTipsDlg dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Notice");
    // Only this one label is checked, with contains, so other labels may change freely; its four
    // leading spaces are part of the expected text.
    EXPECT_TRUE(LabelTexts(dialog).contains(
        "    Please make sure that table area is correct before you edit the table structures. Once you adjust the "
        "table area again, the rows and columns you add will be removed."));
    EXPECT_EQ(Control<QAbstractButton>(dialog, dialogs::CModifyTipsDlg::kDontShowAgain).text(),
              "Do not show this again.");
    if (tick) Click(dialog, dialogs::CModifyTipsDlg::kDontShowAgain);
    EXPECT_EQ(PressOk(dialog), toolkit::kDialogOk);
    EXPECT_EQ(dialog.DontShowAgain(), tick);
  }
}

// The caption and target of each link of `dialog` by id.
void ExpectLinks(const QWidget& dialog, const std::vector<std::tuple<int, QString, QString>>& links) {
  // Each tuple is an id, an expected caption and an expected target; streaming the id tags a
  // failure with the link it belongs to.
  for (const auto& [id, caption, target] : links) {
    const auto& link = Control<toolkit::HyperLink>(dialog, id);
    EXPECT_EQ(link.Text(), caption) << id;
    EXPECT_EQ(link.Target(), target) << id;
  }
}

// The dialog is never shown here; captions and link targets are read straight from the controls.
TEST(GridTipsDialog, NamesBothAreasWithLinksToTheirTutorials) {
  testsupport::FakeShell shell;
  dialogs::CGridTipsDlg dialog(shell);
  EXPECT_EQ(dialog.windowTitle(), "Tips");
  EXPECT_EQ(Control<QLabel>(dialog, dialogs::CGridTipsDlg::kIntro).text(),
            "In the built-in PDF reader, you can draw table or image areas.");
  EXPECT_EQ(Control<QLabel>(dialog, dialogs::CGridTipsDlg::kImageHeading).text(), "Image Areas");
  EXPECT_EQ(Control<QLabel>(dialog, dialogs::CGridTipsDlg::kImageText).text(),
            "    You can mark image areas, selected areas will be captured and preserved as image in output file.");
  ExpectLinks(dialog,
              {{dialogs::CGridTipsDlg::kTableLink, "Learn More...",
                "https://www.quillmoor.example/product-tutorials/table-conversion-win.html"},
               {dialogs::CGridTipsDlg::kImageLink, "Learn More...",
                "https://www.quillmoor.example/knowledge-base/mark-image-areas-for-pdf-conversion-win.html"}});
}

// The constructor's second argument decides the show-once line: true, as from the menu, hides it,
// and false shows it.
TEST(FaqDialog, QuestionsInBoldAnswersRegularAndTheShowOnceLineOnlyWhenAsked) {
  testsupport::FakeShell shell;
  dialogs::CDlgShowFAQ fromMenu(shell, true);
  fromMenu.show();
  EXPECT_EQ(fromMenu.windowTitle(), "Frequently asked questions (FAQ)");
  EXPECT_EQ(fromMenu.palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_FALSE(Control(fromMenu, dialogs::CDlgShowFAQ::kShowOnceLine).isVisible());
  EXPECT_FALSE(Control(fromMenu, dialogs::CDlgShowFAQ::kMailLink).isVisible());
  // These label ids have no named constants, so the questions and answers are reached by plain
  // numbers.
  EXPECT_EQ(Control<QLabel>(fromMenu, 1155).text(), "What can you do if the app doesn’t convert your PDF correctly?");
  EXPECT_EQ(Control<QLabel>(fromMenu, 1167).text(),
            "Fonts will vary at times after conversion. The app will match the font in PDF with the font in your "
            "system Font Book. It chooses the closest match if it can’t find the same font.");
  // Questions are bold and answers regular, so swapping a question's font and an answer's font
  // breaks one of these two loops.
  for (int question : {1155, 1157, 1158, 1159, 1160, 1162}) {
    EXPECT_TRUE(Control<QLabel>(fromMenu, question).font().bold()) << question;
  }
  for (int answer : {1156, 1161, 1163, 1164, 1165, 1166, 1167}) {
    EXPECT_FALSE(Control<QLabel>(fromMenu, answer).font().bold()) << answer;
  }
  // Button 1, the id PressOk clicks in the other tests, is captioned Close in this dialog.
  EXPECT_EQ(Control<QAbstractButton>(fromMenu, 1).text(), "Close");
  const QString site = "https://www.quillmoor.example";
  // The home link is the one link whose caption is the site address itself.
  ExpectLinks(fromMenu, {{dialogs::CDlgShowFAQ::kAccuracyLink, "Learn More", site + "/faq/pdf-converter-accuracy.html"},
                         {dialogs::CDlgShowFAQ::kScannedLink, "Learn More", site + "/faq/convert-scanned-pdf.html"},
                         {dialogs::CDlgShowFAQ::kFontLink, "Learn More", site + "/faq/pdf-converter-font-issue.html"},
                         {dialogs::CDlgShowFAQ::kEncodingLink, "Learn More", site + "/faq/pdf-converter-encoding.html"},
                         {dialogs::CDlgShowFAQ::kFormatLink, "Learn More",
                          site + "/faq/format-output-word-document.html"},
                         {dialogs::CDlgShowFAQ::kHomeLink, site, site}});

  dialogs::CDlgShowFAQ once(shell, false);
  once.show();
  EXPECT_TRUE(Control(once, dialogs::CDlgShowFAQ::kShowOnceLine).isVisible());
  EXPECT_EQ(Control<QLabel>(once, dialogs::CDlgShowFAQ::kShowOnceLine).text(),
            "This window shows only once, you can show this FAQ in Help menu.");
}

TEST(AboutDialog, ShowsThePictureTheBuiltVersionAndTheLibrariesWithTheirSources) {
  dialogs::CAboutDlg dialog;
  EXPECT_EQ(dialog.windowTitle(), "About Quillmoor Sheetmill");
  // deviceIndependentSize divides the pixmap's size by its device pixel ratio, so the check holds
  // on high-density screens too.
  EXPECT_EQ(Control<QLabel>(dialog, dialogs::CAboutDlg::kPicture).pixmap().deviceIndependentSize(), QSizeF(393, 273));
  // The version label is built from SHEETMILL_VERSION by string-literal joining, so it always
  // matches the build.
  EXPECT_EQ(Control<QLabel>(dialog, dialogs::CAboutDlg::kVersion).text(), "Sheetmill " SHEETMILL_VERSION);
  const QString credits = Control<QLabel>(dialog, dialogs::CAboutDlg::kCredits).text();
  // Every entry of LibraryCredits must appear in the label as its name, an em dash (U+2014), and
  // its licence.
  for (const dialogs::LibraryCredit& credit : dialogs::LibraryCredits()) {
    EXPECT_TRUE(credits.contains(credit.name + " \u2014 " + credit.licence)) << credit.name.toStdString();
  }
  // MuPDF is checked by a literal so that its line is required whatever LibraryCredits returns.
  EXPECT_TRUE(credits.contains("MuPDF \u2014 GNU Affero General Public License"));
  const QString sources = Control<QLabel>(dialog, dialogs::CAboutDlg::kSources).text();
  // The sources label must mention both a source package and a source repository.
  EXPECT_TRUE(sources.contains("source package")) << sources.toStdString();
  EXPECT_TRUE(sources.contains("source repository")) << sources.toStdString();
}

}  // namespace
