// A changed option changes the next conversion: each dialog with options is
// run through the launcher on an imported file, and the file is then
// converted as the main window converts it, by the real reader and writers.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSlider>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "app/dialogs/window_dialogs.h"
#include "app/dialogs/excel_option_dialog.h"
#include "app/dialogs/option_dialogs.h"
#include "dialog_test_support.h"
#include "model/output_types.h"
#include "support/app/fake_prompter.h"
#include "support/app/fake_shell.h"
#include "support/conversion/file_conversion.h"
#include "support/conversion/test_jpeg.h"
#include "support/package_checks.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

using dialogs_test::Click;
using dialogs_test::Control;
using dialogs_test::PressOk;
using testsupport::FileConversionRequest;

class OptionsReachConversionTest : public dialogs_test::SettingsTest {
 protected:
  // Converts `pdf` into a folder of its own (`name`), the dialog of the
  // file's options run first through the launcher when `step` is given.
  testsupport::FileConversionOutcome Convert(FileConversionRequest request, const std::string& name,
                                             std::function<int(QDialog&)> step, bool ocrDialog = false) {
    const fs::path folder = dir() / name;
    fs::create_directories(folder);
    request.outputFolder = folder;
    if (step) {
      request.prepareItem = [this, step, ocrDialog](PdfFileList& files, PdfFileItem& item) {
        prompter_.modalSteps.push_back(step);
        bool applyToAll = false;
        EXPECT_TRUE(ocrDialog ? launcher_.EditOcrOptions(files, item, applyToAll)
                              : launcher_.EditFormatOptions(files, item));
      };
    }
    const auto outcome = testsupport::ConvertFile(request);
    EXPECT_EQ(outcome.kind, ConversionKind::Done) << name;
    return outcome;
  }

  testsupport::FakePrompter prompter_;
  testsupport::FakeShell shell_;
  dialogs::WindowDialogs launcher_{prompter_, shell_};
};

TEST_F(OptionsReachConversionTest, OneSheetAndTheTableMethodChangeTheCsvOutput) {
  FileConversionRequest request;
  request.pdf = testsupport::FixturePath("price_list.pdf");
  request.outputType = kOutputCsv;
  const auto perPage = Convert(request, "per_page", nullptr);
  EXPECT_EQ(testsupport::TreeOf(perPage.output), (std::vector<std::string>{"Page1.csv", "Page2.csv"}));

  const auto oneSheet = Convert(request, "one_sheet", [](QDialog& dialog) {
    Click(dialog, dialogs::CExcelOptionDlg::kOneSheet);
    return PressOk(dialog);
  });
  EXPECT_EQ(testsupport::TreeOf(oneSheet.output), std::vector<std::string>{"sheet.csv"});

  // Rebuilt from the text positions, a cell wrapped over two lines is one
  // cell; by table borders, of which this table has none, it is not.
  request.pdf = testsupport::FixturePath("wrapped_cells.pdf");
  const std::string joined = "\"Procurement of pickup trucks and trailers\"";
  const auto byStructure = Convert(request, "by_structure", nullptr);
  EXPECT_NE(testsupport::ReadText(byStructure.output / "Page1.csv").find(joined), std::string::npos);
  const auto byBorders = Convert(request, "by_borders", [](QDialog& dialog) {
    Click(dialog, dialogs::CExcelOptionDlg::kByBorders);
    return PressOk(dialog);
  });
  const std::string bordersText = testsupport::ReadText(byBorders.output / "Page1.csv");
  EXPECT_NE(bordersText.find("Procurement of pickup"), std::string::npos) << bordersText;
  EXPECT_EQ(bordersText.find(joined), std::string::npos) << bordersText;
}

TEST_F(OptionsReachConversionTest, PageNumbersChosenInTheTextDialogAppearInTheTextFile) {
  FileConversionRequest request;
  request.pdf = testsupport::FixturePath("text_four_pages.pdf");
  request.outputType = kOutputTxt;
  request.pageRange = u"1-2";
  const auto plain = Convert(request, "plain", nullptr);
  const auto numbered = Convert(request, "numbered", [](QDialog& dialog) {
    Click(dialog, dialogs::CTextOptionDlg::kShowPageNumber);
    return PressOk(dialog);
  });
  const std::string banner = std::string(28, '*') + " Page 2" + std::string(28, '*');
  EXPECT_EQ(testsupport::ReadText(plain.output).find("Page 1"), std::string::npos);
  EXPECT_NE(testsupport::ReadText(numbered.output).find(banner), std::string::npos);
}

TEST_F(OptionsReachConversionTest, TheImageResolutionSetsThePictureSize) {
  FileConversionRequest request;
  request.pdf = testsupport::FixturePath("image_five_pages.pdf");
  request.outputType = kOutputPageImages;
  request.pageRange = u"1";
  // A Letter page, 612 x 792 points.
  struct Case {
    int percent;
    std::pair<int, int> size;
  };
  for (const Case& c : {Case{100, {816, 1056}}, Case{150, {1224, 1584}}, Case{50, {408, 528}}}) {
    SCOPED_TRACE(c.percent);
    const auto outcome = Convert(request, "images" + std::to_string(c.percent), [&c](QDialog& dialog) {
      Control<QSlider>(dialog, dialogs::CImageOptionDlg::kSlider).setValue(c.percent);
      return PressOk(dialog);
    });
    EXPECT_EQ(testsupport::JpegSize(testsupport::ReadText(outcome.output / "1.jpeg")), c.size);
  }
}

TEST_F(OptionsReachConversionTest, TheOcrLanguageChosenIsTheOneTheTextIsReadIn) {
  // Read as Russian, the English words of the page come out in Cyrillic
  // letters, which the English model does not have.
  FileConversionRequest request;
  request.pdf = testsupport::FixturePath("text_four_pages.pdf");
  request.outputType = kOutputTxt;
  request.pageRange = u"1";
  struct Case {
    int language;
    bool englishWords;
    bool cyrillic;
  };
  for (const Case& c : {Case{1, true, false}, Case{7, false, true}}) {
    SCOPED_TRACE(c.language);
    const auto chooseLanguage = [&c](QDialog& dialog) {
      Click(dialog, dialogs::OCROptionDlg::kPerformOcr);
      Control<QComboBox>(dialog, dialogs::OCROptionDlg::kLanguage).setCurrentIndex(c.language);
      return PressOk(dialog);
    };
    const auto outcome = Convert(request, "ocr" + std::to_string(c.language), chooseLanguage, true);
    const QString read = QString::fromUtf8(testsupport::ReadText(outcome.output));
    const auto cyrillic =
        std::count_if(read.begin(), read.end(), [](QChar letter) { return letter >= u'\u0400' && letter <= u'\u04FF'; });
    EXPECT_EQ(read.contains("Chapter Alpha"), c.englishWords) << read.toStdString();
    EXPECT_EQ(cyrillic >= 5, c.cyrillic) << read.toStdString();
  }
}

}  // namespace
