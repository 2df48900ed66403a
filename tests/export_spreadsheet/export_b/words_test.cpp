// Every word reaches the CSV whole. On every page of the real-world corpus
// and of the generated fixtures, converted to CSV with a file per page:
// - each word of the page model appears whole, between blanks, in the CSV
//   of its page, so that no two words of the page run together and none is
//   cut;
// - every word the engine's own text extraction reads on the page (its
//   runs of letters and digits, order aside, a right-to-left word in either
//   direction, Arabic presentation forms as their base letters) is found
//   whole in that CSV, except where the table below
//   says why the conversion rightly reads the page otherwise.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "export_spreadsheet/export_b/checks.h"
#include "export_spreadsheet/export_b/word_checks.h"
#include "export_spreadsheet/workbook/package_checks.h"
#include "model/line_joins.h"
#include "platform/unicode.h"
#include "support/conversion/file_conversion.h"
#include "support/page_words.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using testsupport::ConvertFile;
using testsupport::FileConversionEvents;
using testsupport::FileConversionRequest;
using namespace sheetmill_test;

namespace {

// Hebrew letters and digits only.
bool IsHebrewOrDigits(const std::u32string& run) {
  for (char32_t c : run) {
    if (!((c >= U'0' && c <= U'9') || (c >= 0x05D0 && c <= 0x05EA))) return false;
  }
  return true;
}

// Words the engine reads that a conversion leaves out or reads otherwise,
// with the reason: listed, or of a kind. Page 0 stands for every page.
struct EngineReadsOtherwise {
  const char* document;
  int page;
  const char* reason;
  std::vector<std::string> words;
  bool (*ofKind)(const std::u32string&) = nullptr;
};

const EngineReadsOtherwise kExceptions[] = {
    // Text the page does not show.
    {"capture_text.pdf", 1, "invisible text on a bare page", {"Hidden"}},
    {"capture_text_extras.pdf", 1, "invisible text on a bare page", {"Inv"}},
    {"extract_hidden.pdf", 1, "text under a later fill or image", {"Covered", "Pictured"}},
    {"extract_translucent.pdf", 1, "text under a later opaque fill", {"Blacked"}},
    {"extract_clipped.pdf", 1, "a word the clip cuts short", {"Trimmed"}},
    {"capture_clips.pdf", 1, "a letter the clip cuts half away, which the engine joins to the last",
     {"AH"}},
    {"words_scanned.pdf", 3, "invisible text on a bare page", {"Nothing", "shown"}},
    {"tabula-twotables.pdf", 1, "a footer below the clip of the page",
     {"宝印刷", "2014年05月08日", "09時14分", "17ページ", "Tess", "40", "20131220", "01"}},
    {"camelot-anticlockwise_table_2.pdf", 1,
     "a copy of the page number outside the clip; the number shown has no character codes",
     {"54"}},
    {"camelot-clockwise_table_2.pdf", 1,
     "a copy of the page number outside the clip; the number shown has no character codes",
     {"54"}},
    // Text drawn twice for a fake bold is kept once.
    {"extract_fake_bold.pdf", 1, "a mark drawn twice for a fake bold", {"XX"}},
    {"extract_words.pdf", 1, "a mark drawn twice for a fake bold", {"XX"}},
    {"words_in_pieces.pdf", 1, "a capital drawn twice for a fake bold", {"BBold"}},
    // Characters the conversion reads from glyph names the engine does not.
    {"type3_decimal_names.pdf", 1, "g35 is the character 35, '#'", {"ABAQa"}},
    {"type3_hex_names.pdf", 1, "gA1 is U+00A1, which is not a letter", {"ABCAK"}},
    {"words_ligature_names.pdf", 1,
     "ligatures named by their letters (f_i), which the engine reads as their first letter",
     {"Confrmed", "bafe"}},
    // Words the engine runs together or cuts where the page shows them
    // apart.
    {"tabula-indictb1h_14.pdf", 1,
     "the engine runs the numbers of neighbouring cells together (no blank between them)",
     {},
     IsHebrewOrDigits},
    {"words_in_pieces.pdf", 1, "a word its clip cuts short, which the engine joins to the next",
     {"CutoffNext"}},
    {"words_in_pieces.pdf", 1,
     "a name its cell's clip cuts through its last letter, which the engine joins to the next "
     "cell",
     {"Elizab2165"}},
    {"words_in_pieces.pdf", 1, "raised, smaller marks after a number and a word",
     {"24.912", "period1"}},
    {"camelot-detect_vertical_false.pdf", 1,
     "a letter-spaced title drawn twice, whose wide letter gaps the engine reads as word "
     "breaks (the conversion reads \"Vins au Verre\")",
     {"Vi", "n", "s", "a", "u", "Ve", "r", "re"}},
    {"tabula-schools.pdf", 1,
     "words cut off by their cells' clips, which the engine joins to the next cell",
     {"Patricia812", "Elizab2165", "PresideSPPS", "Willeth405"}},
    {"tabula-schools.pdf", 2,
     "words cut off by their cells' clips, which the engine keeps (a last letter more than "
     "30% clipped away) and joins to the next cell",
     {"314Saint", "DesignUMN", "Earlyself", "EstatSeppanen", "Gretch588", "J1255", "Jeanine233",
      "Partne"}},
    {"tabula-schools.pdf", 2,
     "words cut off by their cells' clips, a last letter partly shown, which the engine joins "
     "to the next cell",
     {"300Saint", "G756", "SalleMinneapolis"}},
    {"tabula-schools.pdf", 3,
     "a word cut off by its cell's clip, which the engine joins to the next cell",
     {"dirRamsey"}},
    {"tabula-schools.pdf", 4,
     "words cut off by their cells' clips, which the engine keeps and joins to the next cell",
     {"ParksSPPS", "Partne", "Rebecc1032"}},
    {"tabula-schools.pdf", 5,
     "words cut off by their cells' clips, which the engine joins to the next cell",
     {"AvSt", "pediatRetired", "A546"}},
    // Raised, smaller marks after a word, which the engine joins to it.
    {"camelot-superscript.pdf", 1,
     "an exponent after a number (the conversion reads \"24.91 2\", not the number 24.912)",
     {"24.912"}},
    {"camelot-edge_tol.pdf", 1, "footnote marks after their words", {"period1", "unit2"}},
};

std::string PasswordOf(const fs::path& pdf) {
  const std::map<std::string, std::string> passwords = {
      {"camelot-health_protected.pdf", "userpass"},
      {"tabula-encrypted.pdf", "userpassword"},
      {"encrypted_rc4.pdf", "userpass"},
      {"encrypted_aes.pdf", "userpass"},
  };
  const auto found = passwords.find(pdf.filename().string());
  return found == passwords.end() ? std::string() : found->second;
}

bool IsExcepted(const std::string& document, int page, const std::u32string& run) {
  for (const EngineReadsOtherwise& exception : kExceptions) {
    if (document != exception.document || (exception.page != 0 && exception.page != page))
      continue;
    if (exception.ofKind && exception.ofKind(run)) return true;
    for (const std::string& word : exception.words) {
      if (LetterDigitRuns(word).count(run) > 0) return true;
    }
  }
  return false;
}

class ExportBWordsTest : public testsupport::TempFolderTest {
 protected:
  // Converts the document to CSV and checks every page; the number of
  // pages checked.
  int CheckDocument(const fs::path& pdf) {
    SCOPED_TRACE(pdf.filename().string());
    const fs::path folder = dir() / pdf.stem();
    // Filled on the worker thread, read once the conversion has ended.
    std::map<int, std::map<std::u32string, int>> modelWords;
    FileConversionEvents events;
    events.onPageExtracted = [&modelWords](int page, const nsPDFData::CTextPage& model) {
      for (const nsPDFData::CTextWord* word : testsupport::PageWords(model))
        ++modelWords[page][platform::Utf16ToCodePoints(word->text)];
    };
    const auto outcome = ConvertFile(CsvRequest(pdf, folder), events);
    if (!outcome.Converted()) return 0;  // not a PDF, or damaged beyond opening
    EXPECT_EQ(outcome.kind, ConversionKind::Done);
    int checked = 0;
    for (int page = 1; page <= outcome.probeResult; ++page) {
      if (modelWords.count(page) == 0 && !fs::exists(folder / CsvName(page))) continue;
      SCOPED_TRACE("page " + std::to_string(page));
      const std::string csv = ReadText(folder / CsvName(page));
      const std::vector<std::string> fields = CsvFields(csv);
      const std::u32string text =
          platform::Utf16ToCodePoints(platform::Utf8ToUtf16Lenient(Joined(fields)));
      ExpectModelWordsWhole(modelWords[page], BlankSeparatedPieces(fields), text);
      ExpectEngineWordsFound(pdf, page, LetterDigitRuns(Joined(fields)), text);
      ++checked;
    }
    return checked;
  }

  // A CSV file per page, as the window converts the document.
  static FileConversionRequest CsvRequest(const fs::path& pdf, const fs::path& folder) {
    FileConversionRequest request;
    request.pdf = pdf;
    request.outputPath = folder;
    request.outputType = kOutputCsv;
    request.spreadsheet.oneSheet = false;
    request.password = PasswordOf(pdf);
    return request;
  }

  static std::string CsvName(int page) { return "Page" + std::to_string(page) + ".csv"; }

  static std::string Joined(const std::vector<std::string>& fields) {
    std::string text;
    for (const std::string& field : fields) text += field + '\n';
    return text;
  }

  // A word that starts or ends in a script written without blanks joins
  // the next or previous line of its cell directly: it is whole where the
  // text holds it at all.
  static bool EdgedWithoutBlanks(const std::u32string& word) {
    return !word.empty() &&
           (IsWrittenWithoutBlanks(word.front()) || IsWrittenWithoutBlanks(word.back()));
  }

  static void ExpectModelWordsWhole(const std::map<std::u32string, int>& words,
                                    const std::map<std::u32string, int>& pieces,
                                    const std::u32string& text) {
    for (const auto& [word, count] : words) {
      const auto found = pieces.find(word);
      int written = found == pieces.end() ? 0 : found->second;
      if (EdgedWithoutBlanks(word)) {
        written = 0;
        for (size_t at = text.find(word); at != std::u32string::npos; at = text.find(word, at + 1))
          ++written;
      }
      EXPECT_GE(written, count) << "the page model's word \"" << Utf8Of(word) << "\" (" << count
                                << " times) is whole " << written << " times in the CSV";
    }
  }

  static void ExpectEngineWordsFound(const fs::path& pdf, int page,
                                     const std::set<std::u32string>& csvRuns,
                                     const std::u32string& text) {
    const std::string engineText = EngineTextOfPage(pdf, page, PasswordOf(pdf));
    for (const std::u32string& run : LetterDigitRuns(engineText)) {
      if (csvRuns.count(run) > 0 || IsExcepted(pdf.filename().string(), page, run)) continue;
      if (EdgedWithoutBlanks(run) && text.find(run) != std::u32string::npos) continue;
      ADD_FAILURE() << "the engine reads \"" << Utf8Of(run) << "\", which the CSV does not hold whole";
    }
  }
};

// The words of a text split at white space, in order.
std::vector<std::string> WordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text + ' ') {
    if (c != ' ' && c != '\n' && c != '\t' && c != '\f') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

TEST_F(ExportBWordsTest, AFontThatIsNotEmbeddedReadsWordForWordAsTheEngineReadsIt) {
  const fs::path pdf = testsupport::FixturePath("words_declared_widths.pdf");
  ASSERT_EQ(ConvertFile(CsvRequest(pdf, dir() / "csv")).kind, ConversionKind::Done);
  std::string fields;
  for (const std::string& field : CsvFields(ReadText(dir() / "csv" / "Page1.csv")))
    fields += field + '\n';
  const std::vector<std::string> expected = {"minimum", "Total", "amount", "1234"};
  EXPECT_EQ(WordsOf(EngineTextOfPage(pdf, 1, "")), expected);
  EXPECT_EQ(WordsOf(fields), expected);
}

TEST_F(ExportBWordsTest, AScannedPageConvertsToASheetOfItsTextLayer) {
  FileConversionRequest request;
  request.pdf = testsupport::FixturePath("words_scanned.pdf");
  request.outputPath = dir() / "scanned.xlsx";
  ASSERT_EQ(ConvertFile(request).kind, ConversionKind::Done);
  const fs::path& xlsx = request.outputPath;
  // Page 3 holds only invisible text on white: an empty sheet.
  EXPECT_EQ(WorkbookValues(xlsx),
            "[Page1]\nScanned invoice\nTotal 42\n[Page2]\nUnderlaid receipt\n[Page3]\n");
}

TEST_F(ExportBWordsTest, AnExponentAfterANumberIsNeverReadAsAnotherNumber) {
  // "24.91" with a raised, smaller "2" at its pen: two words in the CSV
  // and in the workbooks of both table methods, never the number 24.912.
  const fs::path fixture = testsupport::FixturePath("words_in_pieces.pdf");
  const fs::path corpus = testsupport::CorpusFolder() / "camelot-superscript.pdf";
  for (const fs::path& pdf : {fixture, corpus}) {
    if (!fs::exists(pdf)) continue;  // the corpus is not available
    SCOPED_TRACE(pdf.filename().string());
    const std::string stem = pdf.stem().string();
    ASSERT_EQ(ConvertFile(CsvRequest(pdf, dir() / stem)).kind, ConversionKind::Done);
    const std::string csv = Joined(CsvFields(ReadText(dir() / stem / "Page1.csv")));
    EXPECT_NE(csv.find("24.91 2"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("24.912"), std::string::npos) << csv;
    for (const int detection : {kDetectByDataStructure, kDetectByBorders}) {
      SCOPED_TRACE("table detection " + std::to_string(detection));
      FileConversionRequest request;
      request.pdf = pdf;
      request.outputPath = dir() / (stem + std::to_string(detection) + ".xlsx");
      request.spreadsheet.detectionMethod = detection;
      ASSERT_EQ(ConvertFile(request).kind, ConversionKind::Done);
      const std::string values = WorkbookValues(request.outputPath);
      EXPECT_NE(values.find("24.91 2"), std::string::npos) << values;
      EXPECT_EQ(values.find("24.912"), std::string::npos) << values;
    }
  }
}

TEST_F(ExportBWordsTest, OnEveryPageOfTheCorpus) {
  const auto pdfs = testsupport::CorpusPdfs();
  if (pdfs.empty()) GTEST_SKIP() << "the corpus is not available";
  int pages = 0;
  for (const fs::path& pdf : pdfs) pages += CheckDocument(pdf);
  EXPECT_GE(pages, 41);
}

TEST_F(ExportBWordsTest, OnEveryPageOfTheGeneratedFixtures) {
  int pages = 0;
  for (const auto& entry : fs::directory_iterator(testsupport::FixturePath(""))) {
    if (entry.path().extension() == ".pdf") pages += CheckDocument(entry.path());
  }
  EXPECT_GE(pages, 25);
}

}  // namespace
