// The option dialogs on their own: what they show for the values handed in,
// what they give back after OK, and what they store.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QSlider>

#include "app/dialogs/excel_option_dialog.h"
#include "app/dialogs/option_dialogs.h"
#include "dialog_test_support.h"
#include "support/app/fake_shell.h"

namespace {

using dialogs::CExcelOptionDlg;
using dialogs::CFontSettingDlg;
using dialogs::CImageOptionDlg;
using dialogs::CTextOptionDlg;
using dialogs::OCROptionDlg;
using dialogs_test::Checked;
using dialogs_test::Click;
using dialogs_test::Control;
using dialogs_test::PressEscape;
using dialogs_test::PressOk;

// The fixture gives every test an empty settings folder, so Setting reads only what the dialog
// under test stored.
class ExcelOptionDialogTest : public dialogs_test::SettingsTest {};

TEST_F(ExcelOptionDialogTest, ShowsEachOptionOnItsRadioAndTheApplyBoxTicked) {
  struct Case {
    ExcelOptions options;
    // The four radio ids expected to be checked, one for each group of the dialog.
    int checked[4];
  };
  // With every field false the dialog lands on the first radio of each group; with every field
  // true each group switches to its other radio.
  const Case cases[] = {
      {{kDetectByDataStructure, false, false, false},
       {CExcelOptionDlg::kByDataStructure, CExcelOptionDlg::kAllContent, CExcelOptionDlg::kSheetPerPage,
        CExcelOptionDlg::kNoFormatting}},
      {{kDetectByBorders, true, true, true},
       {CExcelOptionDlg::kByBorders, CExcelOptionDlg::kTableAreasOnly, CExcelOptionDlg::kOneSheet,
        CExcelOptionDlg::kKeepFormatting}},
  };
  for (const Case& c : cases) {
    CExcelOptionDlg dialog(c.options);
    for (int id : c.checked) EXPECT_TRUE(Checked(dialog, id)) << id;
    // The apply-to-all box starts ticked whatever options are handed in.
    EXPECT_TRUE(Checked(dialog, CExcelOptionDlg::kApplyToAll));
    EXPECT_EQ(dialog.windowTitle(), "Excel Option");
  }
}

TEST_F(ExcelOptionDialogTest, OkGivesTheChoicesBackAndStoresTheMethodForNewFiles) {
  CExcelOptionDlg dialog(ExcelOptions{});
  dialog.show();
  Click(dialog, CExcelOptionDlg::kByBorders);
  Click(dialog, CExcelOptionDlg::kTableAreasOnly);
  Click(dialog, CExcelOptionDlg::kOneSheet);
  Click(dialog, CExcelOptionDlg::kKeepFormatting);
  // The apply box starts ticked, so this click unticks it and ApplyToAll reports false.
  Click(dialog, CExcelOptionDlg::kApplyToAll);
  EXPECT_EQ(PressOk(dialog), toolkit::kDialogOk);
  EXPECT_EQ(dialog.Options().detectionMethod, kDetectByBorders);
  EXPECT_TRUE(dialog.Options().tableAreasOnly);
  EXPECT_TRUE(dialog.Options().oneSheet);
  EXPECT_TRUE(dialog.Options().keepFormatting);
  EXPECT_FALSE(dialog.ApplyToAll());
  // OK stores the detection method for new files: kDetectByBorders is stored as "1".
  EXPECT_EQ(Setting(u"Table Detect Method"), u"1");
}

// The second constructor argument gives the CSV form, which has its own title and apply-box
// caption.
TEST_F(ExcelOptionDialogTest, CsvFormHidesFormattingKeepsItsValueAndStoresTheMethodToo) {
  ExcelOptions options;
  options.detectionMethod = kDetectByBorders;
  options.keepFormatting = true;
  CExcelOptionDlg dialog(options, true);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "CSV Option");
  EXPECT_EQ(Control<QAbstractButton>(dialog, CExcelOptionDlg::kApplyToAll).text(),
            "Apply to all files(Convert to CSV Only)");
  // The formatting group is hidden in the CSV form, while the one-sheet choice stays visible.
  for (int id : {CExcelOptionDlg::kFormatLabel, CExcelOptionDlg::kKeepFormatting, CExcelOptionDlg::kNoFormatting}) {
    EXPECT_FALSE(Control(dialog, id).isVisible()) << id;
  }
  EXPECT_TRUE(Control(dialog, CExcelOptionDlg::kOneSheet).isVisible());
  Click(dialog, CExcelOptionDlg::kByDataStructure);
  EXPECT_EQ(PressOk(dialog), toolkit::kDialogOk);
  EXPECT_EQ(dialog.Options().detectionMethod, kDetectByDataStructure);
  // keepFormatting was true going in and cannot be changed here, so it comes back true untouched.
  EXPECT_TRUE(dialog.Options().keepFormatting);
  // kDetectByDataStructure is stored as "2".
  EXPECT_EQ(Setting(u"Table Detect Method"), u"2");
}

TEST_F(ExcelOptionDialogTest, EscapeStoresNothing) {
  CExcelOptionDlg dialog(ExcelOptions{});
  dialog.show();
  Click(dialog, CExcelOptionDlg::kByBorders);
  EXPECT_EQ(PressEscape(dialog), toolkit::kDialogCancel);
  // The method was clicked, but Escape keeps the setting unwritten.
  EXPECT_EQ(Setting(u"Table Detect Method"), u"");
}

// Each direction truncates on its own, so a resolution does not always survive the round trip: 100
// dpi shows as 104%, and 104% gives back 99 dpi.
TEST(ImageOptionDialog, PercentAndResolutionConvertAsTheSliderShowsThem) {
  struct Case {
    int dpi;
    int percent;
  };
  // From a resolution to the slider: dpi / 48 x 0.5 x 100, truncated.
  for (const Case& c : {Case{96, 100}, Case{144, 150}, Case{384, 400}, Case{48, 50}, Case{100, 104},
                        Case{72, 75}, Case{150, 156}, Case{0, 0}}) {
    // For example 150 dpi is 150 / 48 x 50 = 156.25, which truncates to 156.
    EXPECT_EQ(CImageOptionDlg::PercentForDpi(c.dpi), c.percent) << c.dpi;
  }
  // From the slider to a resolution: percent x 96 / 100, truncated.
  for (const Case& c : {Case{96, 100}, Case{144, 150}, Case{384, 400}, Case{48, 50}, Case{99, 104},
                        Case{72, 75}, Case{120, 125}, Case{96, 101}}) {
    // For example 101% is 101 x 96 / 100 = 96.96, which truncates to 96.
    EXPECT_EQ(CImageOptionDlg::DpiForPercent(c.percent), c.dpi) << c.percent;
  }
}

TEST(ImageOptionDialog, OpensAtTheResolutionAndGivesTheSlidersBackAfterOk) {
  struct Case {
    int dpiIn;
    const char* shown;
    int percentChosen;  // 0: leave the slider
    int dpiOut;
  };
  // The slider keeps to 50 through 400: 2000 dpi would be 2083% and is shown as 400%, which gives
  // back 384 dpi; 10 dpi would be 10% and is shown as 50%, which gives back 48 dpi.
  const Case cases[] = {{96, "100%", 150, 144}, {96, "100%", 400, 384}, {96, "100%", 50, 48},
                        {100, "104%", 0, 99},   {2000, "400%", 0, 384}, {10, "50%", 0, 48}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpiIn);
    CImageOptionDlg dialog(c.dpiIn);
    dialog.show();
    EXPECT_EQ(Control<QLabel>(dialog, CImageOptionDlg::kPercentLabel).text(), c.shown);
    // The apply-to-all box starts ticked.
    EXPECT_TRUE(Checked(dialog, CImageOptionDlg::kApplyToAll));
    auto& slider = Control<QSlider>(dialog, CImageOptionDlg::kSlider);
    EXPECT_EQ(slider.minimum(), 50);
    EXPECT_EQ(slider.maximum(), 400);
    if (c.percentChosen != 0) {
      // Moving the slider updates the percent label at once, before OK.
      slider.setValue(c.percentChosen);
      EXPECT_EQ(Control<QLabel>(dialog, CImageOptionDlg::kPercentLabel).text(),
                QString::number(c.percentChosen) + "%");
    }
    EXPECT_EQ(PressOk(dialog), toolkit::kDialogOk);
    EXPECT_EQ(dialog.Dpi(), c.dpiOut);
  }
}

// The slider is moved to 300%, but Escape keeps the 96 dpi handed in.
TEST(ImageOptionDialog, EscapeKeepsTheResolutionHandedIn) {
  CImageOptionDlg dialog(96);
  dialog.show();
  Control<QSlider>(dialog, CImageOptionDlg::kSlider).setValue(300);
  EXPECT_EQ(PressEscape(dialog), toolkit::kDialogCancel);
  EXPECT_EQ(dialog.Dpi(), 96);
}

// The first constructor argument is the page-number box and the second the apply box; the getters
// follow the clicks at once, before OK.
TEST(TextOptionDialog, ShowsItsValuesAndFollowsTheClicks) {
  CTextOptionDlg dialog(false, true);
  EXPECT_EQ(dialog.windowTitle(), "Dialog");
  EXPECT_FALSE(Checked(dialog, CTextOptionDlg::kShowPageNumber));
  EXPECT_TRUE(Checked(dialog, CTextOptionDlg::kApplyToAll));
  Click(dialog, CTextOptionDlg::kShowPageNumber);
  Click(dialog, CTextOptionDlg::kApplyToAll);
  EXPECT_TRUE(dialog.ShowPageNumber());
  EXPECT_FALSE(dialog.ApplyToAll());
  EXPECT_EQ(PressOk(dialog), toolkit::kDialogOk);
}

// Perform OCR starts unticked here, so the language combo starts disabled and is enabled only
// while that box is ticked.
TEST(OcrOptionDialog, LanguageComboFollowsPerformOcrAndOffersTheTenLanguages) {
  testsupport::FakeShell shell;
  OCROptionDlg dialog(shell, false, false, 1);
  EXPECT_EQ(dialog.windowTitle(), "OCR Option");
  auto& languages = Control<QComboBox>(dialog, OCROptionDlg::kLanguage);
  QStringList names;
  for (int i = 0; i < languages.count(); ++i) names << languages.itemText(i);
  EXPECT_EQ(names, (QStringList{"Dutch", "English", "French", "German", "Italian", "Polish", "Portuguese", "Russian",
                                "Spanish", "Swedish"}));
  // The language index handed in, 1, selects "English" in the list above.
  EXPECT_EQ(languages.currentIndex(), 1);
  EXPECT_FALSE(languages.isEnabled());
  Click(dialog, OCROptionDlg::kPerformOcr);
  EXPECT_TRUE(languages.isEnabled());
  EXPECT_TRUE(dialog.PerformOcr());
  // Index 7 is "Russian" in the order checked above; Language reads the combo as it stands.
  languages.setCurrentIndex(7);
  EXPECT_EQ(dialog.Language(), 7);
  // The apply box starts unticked in this dialog, so one click makes ApplyToAll true.
  Click(dialog, OCROptionDlg::kApplyToAll);
  EXPECT_TRUE(dialog.ApplyToAll());
  Click(dialog, OCROptionDlg::kPerformOcr);
  EXPECT_FALSE(languages.isEnabled());
}

TEST(OcrOptionDialog, OpensOnTheLanguageHandedInAndItsLinkOpensTheMakersPage) {
  testsupport::FakeShell shell;
  // An index outside 0 through 9, such as 12 or -1, falls back to 1.
  for (int language : {0, 9, 12, -1}) {
    OCROptionDlg dialog(shell, true, true, language);
    const int expected = language >= 0 && language <= 9 ? language : 1;
    EXPECT_EQ(Control<QComboBox>(dialog, OCROptionDlg::kLanguage).currentIndex(), expected);
    EXPECT_EQ(dialog.Language(), expected);
    EXPECT_TRUE(Checked(dialog, OCROptionDlg::kApplyToAll));
  }
  OCROptionDlg dialog(shell, true, true, 1);
  dialog.show();
  auto& link = Control(dialog, OCROptionDlg::kLearnMore);
  // The click lands a few pixels inside the link; the fake shell records the page it is asked to
  // open.
  QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(shell.openedWebPages,
            QStringList{"https://www.quillmoor.example/knowledge-base/improve-ocr-accuracy-for-windows.html"});
}

TEST(FontSettingDialog, PreviewsTheChosenNameInItsOwnFace) {
  CFontSettingDlg dialog({"Liberation Serif", "Liberation Mono"});
  EXPECT_EQ(dialog.windowTitle(), "Font Setting");
  auto& preview = Control<QLabel>(dialog, CFontSettingDlg::kPreview);
  EXPECT_EQ(preview.text(), "Liberation Serif");
  EXPECT_EQ(preview.font().family(), "Liberation Serif");
  // The preview is bold at 16 pixels, whichever font is chosen.
  EXPECT_EQ(preview.font().weight(), QFont::Bold);
  EXPECT_EQ(preview.font().pixelSize(), 16);
  // Changing the combo changes both the preview's text and its font family to the new name.
  Control<QComboBox>(dialog, CFontSettingDlg::kFontCombo).setCurrentIndex(1);
  EXPECT_EQ(dialog.FontIndex(), 1);
  EXPECT_EQ(preview.text(), "Liberation Mono");
  EXPECT_EQ(preview.font().family(), "Liberation Mono");
}

// With no names the combo is empty, the preview stays blank with no font, and FontIndex still
// reports 0.
TEST(FontSettingDialog, AnEmptyListShowsNothingAndKeepsIndexZero) {
  CFontSettingDlg dialog({});
  EXPECT_EQ(Control<QComboBox>(dialog, CFontSettingDlg::kFontCombo).count(), 0);
  EXPECT_TRUE(Control<QLabel>(dialog, CFontSettingDlg::kPreview).text().isEmpty());
  EXPECT_FALSE(dialog.PreviewFont().has_value());
  EXPECT_EQ(dialog.FontIndex(), 0);
}

}  // namespace
