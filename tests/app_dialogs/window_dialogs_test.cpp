// The launcher the main window runs the dialogs through: values reach the
// file item, or every file, only after OK; settings are stored where the
// program keeps them; and a changed option changes the next conversion.
#include "app/dialogs/window_dialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include <algorithm>

#include "app/dialogs/about_dialog.h"
#include "app/dialogs/excel_option_dialog.h"
#include "app/dialogs/faq_dialog.h"
#include "app/dialogs/notice_dialogs.h"
#include "app/dialogs/option_dialogs.h"
#include "dialog_test_support.h"
#include "jobs/file_list.h"
#include "model/output_types.h"
#include "support/app/fake_prompter.h"
#include "support/app/fake_shell.h"

namespace {

using dialogs::CExcelOptionDlg;
using dialogs::CImageOptionDlg;
using dialogs::CTextOptionDlg;
using dialogs::OCROptionDlg;
using dialogs_test::Click;
using dialogs_test::Control;
using dialogs_test::PressEscape;
using dialogs_test::PressOk;

// Each test starts with three file items numbered 1 to 3 and an empty settings folder.
class WindowDialogsTest : public dialogs_test::SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    for (int i = 0; i < 3; ++i) {
      PdfFileItem* item = files_.AppendItem(std::make_unique<PdfFileItem>());
      item->number = i + 1;
    }
  }
  // Item hands its number straight to FindItemByIndex and dereferences the result unchecked, so
  // only numbers that the list resolves may be used.
  PdfFileItem& Item(int number) { return *files_.FindItemByIndex(number); }

  // The prompter and shell are declared before launcher_, so they are built before the launcher
  // that is given them.
  testsupport::FakePrompter prompter_;
  testsupport::FakeShell shell_;
  dialogs::WindowDialogs launcher_{prompter_, shell_};
  PdfFileList files_;
};

// Each step pushed on the fake prompter drives the next modal dialog the launcher opens, standing
// in for the user.
TEST_F(WindowDialogsTest, SpreadsheetOptionsGoToTheFileOrToEveryFileByTheApplyBox) {
  for (bool toAll : {false, true}) {
    SCOPED_TRACE(toAll);
    // All three items are reset each round, so the second round does not see what the first one
    // wrote.
    for (int n = 1; n <= 3; ++n) Item(n).xlsxOptions = ExcelOptions{};
    prompter_.modalSteps.push_back([toAll](QDialog& dialog) {
      Click(dialog, CExcelOptionDlg::kOneSheet);
      Click(dialog, CExcelOptionDlg::kByBorders);
      // The apply box starts ticked, so clicking it limits the change to item 2; leaving it ticked
      // spreads the change to all three items.
      if (!toAll) Click(dialog, CExcelOptionDlg::kApplyToAll);
      return PressOk(dialog);
    });
    EXPECT_TRUE(launcher_.EditFormatOptions(files_, Item(2)));
    for (int n = 1; n <= 3; ++n) {
      const bool changed = toAll || n == 2;
      EXPECT_EQ(Item(n).xlsxOptions.oneSheet, changed) << n;
      EXPECT_EQ(Item(n).xlsxOptions.detectionMethod, changed ? kDetectByBorders : kDetectByDataStructure) << n;
      // The edit goes to the spreadsheet options only; the CSV options stay untouched.
      EXPECT_FALSE(Item(n).csvOptions.oneSheet) << n;
    }
  }
  // The method chosen with OK is stored for new files.
  EXPECT_EQ(Setting(u"Table Detect Method"), u"1");
}

// Each step ticks every visible box, turns the slider to its maximum and then presses Escape;
// nothing of that may reach any item.
TEST_F(WindowDialogsTest, EachFormatOpensItsOwnDialogAndEscapeChangesNothing) {
  struct Case {
    int outputType;
    QString title;
  };
  for (const Case& c : {Case{kOutputXlsx, "Excel Option"}, Case{kOutputCsv, "CSV Option"}, Case{kOutputTxt, "Dialog"},
                        Case{kOutputPageImages, "Image Option"}}) {
    SCOPED_TRACE(c.outputType);
    Item(1).outputType = c.outputType;
    QString shown;
    prompter_.modalSteps.push_back([&shown](QDialog& dialog) {
      shown = dialog.windowTitle();
      for (auto* box : dialog.findChildren<QAbstractButton*>()) {
        // The isVisible filter skips controls a dialog hides, such as the formatting radios of the
        // CSV form.
        if (box->isCheckable() && box->isVisible()) box->click();
      }
      if (auto* slider = dialog.findChild<QSlider*>()) slider->setValue(400);
      return PressEscape(dialog);
    });
    // Escape makes EditFormatOptions return false.
    EXPECT_FALSE(launcher_.EditFormatOptions(files_, Item(1)));
    EXPECT_EQ(shown, c.title);
    for (int n = 1; n <= 3; ++n) {
      const PdfFileItem& item = Item(n);
      EXPECT_EQ(item.xlsxOptions.detectionMethod, kDetectByDataStructure);
      EXPECT_FALSE(item.xlsxOptions.oneSheet || item.csvOptions.oneSheet || item.showPageNumbers);
      EXPECT_EQ(item.imageResolution, 96);
    }
  }
  EXPECT_EQ(Setting(u"Table Detect Method"), u"");
  // A DOCX item opens no dialog and returns false, so the run count stays at one for each of the
  // four cases.
  Item(1).outputType = kOutputDocx;
  EXPECT_FALSE(launcher_.EditFormatOptions(files_, Item(1)));
  EXPECT_EQ(prompter_.modalRuns, 4);
}

TEST_F(WindowDialogsTest, TextAndImageOptionsReachTheFileOrEveryFile) {
  Item(3).outputType = kOutputTxt;
  prompter_.modalSteps.push_back([](QDialog& dialog) {
    Click(dialog, CTextOptionDlg::kShowPageNumber);
    // The apply box starts ticked, so this click keeps the page numbers to item 3 alone.
    Click(dialog, CTextOptionDlg::kApplyToAll);
    return PressOk(dialog);
  });
  EXPECT_TRUE(launcher_.EditFormatOptions(files_, Item(3)));
  EXPECT_TRUE(Item(3).showPageNumbers);
  EXPECT_FALSE(Item(1).showPageNumbers);

  Item(1).outputType = kOutputPageImages;
  prompter_.modalSteps.push_back([](QDialog& dialog) {
    Control<QSlider>(dialog, CImageOptionDlg::kSlider).setValue(150);
    return PressOk(dialog);
  });
  EXPECT_TRUE(launcher_.EditFormatOptions(files_, Item(1)));
  // The apply box is left ticked, so all three items get 150% x 96 / 100 = 144 dpi.
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(Item(n).imageResolution, 144) << n;
}

TEST_F(WindowDialogsTest, OcrOptionsRememberTheApplyChoiceAndSkipImageFiles) {
  Item(3).outputType = kOutputPageImages;
  // applyToAll is both read and written: false going in opens the dialog with its apply box
  // unticked, and the choice made comes back in it.
  bool applyToAll = false;
  prompter_.modalSteps.push_back([](QDialog& dialog) {
    EXPECT_FALSE(dialogs_test::Checked(dialog, OCROptionDlg::kApplyToAll));
    Click(dialog, OCROptionDlg::kPerformOcr);
    Control<QComboBox>(dialog, OCROptionDlg::kLanguage).setCurrentIndex(3);
    Click(dialog, OCROptionDlg::kApplyToAll);
    return PressOk(dialog);
  });
  EXPECT_TRUE(launcher_.EditOcrOptions(files_, Item(1), applyToAll));
  EXPECT_TRUE(applyToAll);
  for (int n = 1; n <= 2; ++n) {
    EXPECT_TRUE(Item(n).ocr) << n;
    EXPECT_EQ(Item(n).ocrLanguage, 3) << n;
  }
  // Item 3 outputs page images, so the OCR choice spread to every file passes it over.
  EXPECT_FALSE(Item(3).ocr);
  // For an image item the launcher returns false without opening the dialog, so only one dialog
  // has run.
  EXPECT_FALSE(launcher_.EditOcrOptions(files_, Item(3), applyToAll));
  EXPECT_EQ(prompter_.modalRuns, 1);
}

TEST_F(WindowDialogsTest, FontChoiceGoesToAnUnlockedFileOnly) {
  const QStringList names{"Liberation Sans", "Liberation Mono"};
  const auto chooseSecond = [](QDialog& dialog) {
    Control<QComboBox>(dialog, dialogs::CFontSettingDlg::kFontCombo).setCurrentIndex(1);
    return PressOk(dialog);
  };
  prompter_.modalSteps.push_back(chooseSecond);
  EXPECT_TRUE(launcher_.ChooseFont(Item(1), names));
  EXPECT_EQ(Item(1).fontName, u"Liberation Mono");
  // An item that needs a password gets no font: ChooseFont returns false and fontName stays empty.
  Item(2).needsPassword = true;
  prompter_.modalSteps.push_back(chooseSecond);
  EXPECT_FALSE(launcher_.ChooseFont(Item(2), names));
  EXPECT_TRUE(Item(2).fontName.empty());
}

TEST_F(WindowDialogsTest, PasswordComesBackOnlyAfterOk) {
  const auto typeAnd = [](bool ok) {
    return [ok](QDialog& dialog) {
      QTest::keyClicks(&Control<QLineEdit>(dialog, dialogs::CInputPasswordDlg::kPasswordEdit), "userpass");
      return ok ? PressOk(dialog) : PressEscape(dialog);
    };
  };
  prompter_.modalSteps.push_back(typeAnd(true));
  // Only OK yields the typed password; Escape below yields no value at all.
  EXPECT_EQ(launcher_.AskPassword(), std::optional<std::u16string>(u"userpass"));
  prompter_.modalSteps.push_back(typeAnd(false));
  EXPECT_EQ(launcher_.AskPassword(), std::nullopt);
}

TEST_F(WindowDialogsTest, EncryptedNoticeShowsUntilTheUserAsksNotTo) {
  const auto close = [](bool tick, bool escape) {
    return [tick, escape](QDialog& dialog) {
      if (tick) Click(dialog, dialogs::CEncryptTipDlg::kDontShowAgain);
      return escape ? PressEscape(dialog) : PressOk(dialog);
    };
  };
  ASSERT_TRUE(WriteSettingString(false, u"ShowEncryptedTip", u"YES"));
  prompter_.modalSteps.push_back(close(false, false));
  launcher_.ShowEncryptedFileNotice();
  // OK without the tick leaves the notice on.
  EXPECT_EQ(Setting(u"ShowEncryptedTip"), u"YES");
  prompter_.modalSteps.push_back(close(true, true));
  launcher_.ShowEncryptedFileNotice();
  // A tick followed by Escape is dropped, so the setting stays "YES".
  EXPECT_EQ(Setting(u"ShowEncryptedTip"), u"YES");
  prompter_.modalSteps.push_back(close(true, false));
  launcher_.ShowEncryptedFileNotice();
  // Only a tick confirmed with OK stores "NO".
  EXPECT_EQ(Setting(u"ShowEncryptedTip"), u"NO");
  launcher_.ShowEncryptedFileNotice();
  // After "NO" the fourth call opens no dialog, so three ran for four calls.
  EXPECT_EQ(prompter_.modalRuns, 3);
}

TEST_F(WindowDialogsTest, TableEditNoticeStoresTheChoiceNotToShowItAgain) {
  prompter_.modalSteps.push_back([](QDialog& dialog) { return PressOk(dialog); });
  EXPECT_TRUE(launcher_.ConfirmTableStructureEdit());
  // Plain OK confirms the edit and stores nothing.
  EXPECT_EQ(Setting(u"Show Modify Tips"), u"");
  prompter_.modalSteps.push_back([](QDialog& dialog) {
    Click(dialog, dialogs::CModifyTipsDlg::kDontShowAgain);
    return PressOk(dialog);
  });
  EXPECT_FALSE(launcher_.ConfirmTableStructureEdit());
  // Ticking the box before OK stores "0", and this call returns false.
  EXPECT_EQ(Setting(u"Show Modify Tips"), u"0");
}

TEST_F(WindowDialogsTest, QuestionsAreOfferedOnceWithTheShowOnceLine) {
  bool lineShown = false;
  prompter_.modalSteps.push_back([&lineShown](QDialog& dialog) {
    lineShown = Control(dialog, dialogs::CDlgShowFAQ::kShowOnceLine).isVisible();
    return PressOk(dialog);
  });
  // The first offer shows the show-once line and stores "NO", so the second offer returns false
  // without a dialog.
  EXPECT_TRUE(launcher_.OfferFaqOnce());
  EXPECT_TRUE(lineShown);
  EXPECT_EQ(Setting(u"Show FAQ"), u"NO");
  EXPECT_FALSE(launcher_.OfferFaqOnce());
  EXPECT_EQ(prompter_.modalRuns, 1);
}

// ShowAbout returns without waiting, and OpenAboutBox gives the box it has open.
TEST_F(WindowDialogsTest, AboutBoxShownWithoutWaitingIsOneBox) {
  QWidget owner;
  owner.setGeometry(100, 100, 800, 600);
  dialogs::WindowDialogs launcher(prompter_, shell_, &owner);
  launcher.ShowAbout();
  dialogs::CAboutDlg* box = launcher.OpenAboutBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  // Closing hides the box, so the next ShowAbout shows the same object again rather than a second
  // box.
  box->close();
  launcher.ShowAbout();
  EXPECT_EQ(launcher.OpenAboutBox(), box);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(owner.findChildren<dialogs::CAboutDlg*>().size(), 1);
}

}  // namespace
