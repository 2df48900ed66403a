// Hostile input end to end: documents that once broke a conversion (strokes
// under matrices at the ends of the int range, page trees that declare more
// pages than they hold, the reproducers kept under tests/fixtures/hostile,
// and content streams that inflate to hundreds of megabytes, made here)
// go through the probe and a whole conversion in every output type and
// come out with a clear result: the output when the file is done, nothing
// otherwise, and nothing else beside it. Under the sanitizers any report
// fails the suite.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "capture/devices/page_budget.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "support/child_process.h"
#include "support/conversion/file_conversion.h"
#include "support/conversion/hostile_conversion.h"
#include "support/disk_full.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using testsupport::FixturePath;

namespace {

// The page budget the conversions here run under: far below the program's
// and far above what any page of the suite's fixtures paints. A page that
// paints without end is cut by the same checks as under the program's
// budget, after a thirtieth of the work.
constexpr capture::PageBudget kTestBudget{5'000, 1'000'000};
const char kTestBudgetCut[] =
    "the page draws without end (over 5000 drawing operations or 1000000 content operators)";

const std::vector<std::string> kGeneratedReproducers = {
    "huge_matrix.pdf", "declared_count.pdf", "page_tree_cycle.pdf", "page_tree_hole.pdf"};

fs::path Kept(const std::string& name) { return testsupport::FixtureSourcePath("hostile") / name; }

// A one-page PDF whose content stream is `head`, then `repeated` written
// again and again to `megabytes` MB, compressed: a file of a few hundred
// kilobytes that inflates to hundreds of megabytes. A megabyte of it is
// compressed once, flushed so that its compressed block stands alone, and
// that block is repeated; the stream's checksum is combined to match.
bool WriteFlateBomb(const fs::path& path, const std::string& head, const std::string& repeated,
                    int megabytes) {
  std::string chunk;
  while (chunk.size() < (1u << 20)) chunk += repeated;
  z_stream z{};
  if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK) return false;
  std::vector<unsigned char> out(1 << 20);
  const auto compress = [&](const std::string& bytes) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    std::string block;
    do {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      deflate(&z, Z_FULL_FLUSH);
      block.append(reinterpret_cast<char*>(out.data()), out.size() - z.avail_out);
    } while (z.avail_out == 0);
    return block;
  };
  std::string stream = compress(head);
  const std::string block = compress(chunk);
  deflateEnd(&z);
  uLong check = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(head.data()),
                        static_cast<uInt>(head.size()));
  const uLong chunkCheck =
      adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(chunk.data()),
              static_cast<uInt>(chunk.size()));
  for (int i = 0; i < megabytes; ++i) {
    stream += block;
    check = adler32_combine(check, chunkCheck, static_cast<z_off_t>(chunk.size()));
  }
  stream += std::string("\x03\x00", 2);  // the last block, empty
  for (const int shift : {24, 16, 8, 0}) stream += static_cast<char>((check >> shift) & 0xFF);
  const std::string pdf =
      "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792]\n"
      "  /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >> endobj\n"
      "4 0 obj << /Length " + std::to_string(stream.size()) +
      " /Filter /FlateDecode >> stream\n" + stream + "\nendstream endobj\n"
      "5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
      "trailer << /Root 1 0 R >>\n%%EOF\n";
  return platform::WriteWholeFile(path, pdf);
}

const std::string kBombHead = "BT /F1 12 Tf 72 700 Td (Before the bomb) Tj ET\n";

// The two bombs of 280 MB: one of paintings (a rectangle filled over and
// over, beside the page so that what the page keeps costs little), one of
// operators that paint nothing (a state saved and restored).
void WriteBombs(const fs::path& folder) {
  ASSERT_TRUE(WriteFlateBomb(folder / "bomb_of_paintings.pdf", kBombHead, "-2 -2 1 1 re f\n", 280));
  ASSERT_TRUE(WriteFlateBomb(folder / "bomb_of_operators.pdf", kBombHead, "q Q\n", 280));
}

std::vector<fs::path> Reproducers(const fs::path& bombs) {
  std::vector<fs::path> files;
  for (const std::string& name : kGeneratedReproducers) files.push_back(FixturePath(name));
  std::vector<fs::path> kept;
  std::error_code ec;
  for (fs::directory_iterator it(testsupport::FixtureSourcePath("hostile"), ec), end;
       !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file()) kept.push_back(it->path());
  }
  std::sort(kept.begin(), kept.end());
  files.insert(files.end(), kept.begin(), kept.end());
  files.push_back(bombs / "bomb_of_paintings.pdf");
  files.push_back(bombs / "bomb_of_operators.pdf");
  return files;
}

struct Mode {
  const char* name;
  int outputType;
  bool oneSheet;
};

const Mode kModes[] = {{"XlsxOneSheet", kOutputXlsx, true},   {"XlsxSheetPerPage", kOutputXlsx, false},
                       {"CsvOneSheet", kOutputCsv, true},     {"CsvFilePerPage", kOutputCsv, false},
                       {"Txt", kOutputTxt, false},            {"Docx", kOutputDocx, false},
                       {"Pptx", kOutputPptx, false},          {"Rtf", kOutputRtf, false},
                       {"Doc", kOutputDoc, false},            {"PageImages", kOutputPageImages, false}};

class HostileInputModeTest : public testsupport::TempFolderTest,
                             public ::testing::WithParamInterface<Mode> {};

TEST_P(HostileInputModeTest, EveryReproducerConvertsWithAClearResult) {
  const Mode& mode = GetParam();
  WriteBombs(dir());
  int run = 0;
  for (const fs::path& pdf : Reproducers(dir())) {
    SCOPED_TRACE(pdf.filename().string());
    const fs::path folder = dir() / std::to_string(++run);
    ASSERT_TRUE(platform::CreateFolder(folder));
    testsupport::HostileConversionOptions options;
    options.outputType = mode.outputType;
    options.oneSheet = mode.oneSheet;
    options.pageBudget = kTestBudget;
    EXPECT_EQ(testsupport::ConvertHostileInput(pdf, folder, options), "");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryOutput, HostileInputModeTest, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<Mode>& info) { return info.param.name; });

using HostileInputTest = testsupport::TempFolderTest;

TEST_F(HostileInputTest, HostileGeometryAndPageTreesKeepTheirText) {
  const struct {
    const char* fixture;
    const char* csv;  // the one sheet's CSV file, after its byte-order mark
  } cases[] = {
      {"huge_matrix.pdf", "\"Beside the stroke\",\n"},
      {"declared_count.pdf", "\"The only page\",\n"},
      {"page_tree_cycle.pdf", "\"The only page\",\n"},
      // The page number that finds no page is left out.
      {"page_tree_hole.pdf", "\"A page\",\n,\n\"A page\",\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    testsupport::FileConversionRequest request;
    request.pdf = FixturePath(c.fixture);
    request.outputFolder = dir();
    request.outputType = kOutputCsv;
    request.spreadsheet.oneSheet = true;
    const auto outcome = testsupport::ConvertFile(request);
    ASSERT_EQ(outcome.kind, ConversionKind::Done);
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(outcome.output / "sheet.csv", bytes));
    EXPECT_EQ(bytes, std::string("\xEF\xBB\xBF") + c.csv);
  }
}

// Fonts whose widths or encodings are hostile, and pages past their budget
// of drawing operations or memory: the text is kept, and a page converted
// only in part says so in the file's report.
TEST_F(HostileInputTest, HostilePagesKeepTheirTextAndReportWhatTheyLeftOut) {
  WriteBombs(dir());
  const struct {
    fs::path pdf;
    std::vector<std::string> texts;  // in the text output
    const char* leftOut;             // in page 1's report; null for a page converted whole
  } cases[] = {
      // Widths of -500: every glyph moves the pen back.
      {Kept("negative_widths.pdf"), {"Backwards", "Second", "line"}, nullptr},
      // A glyph-name count starting at the largest int.
      {Kept("differences_past_int_max.pdf"), {"Plain line"}, nullptr},
      // Characters named only by a ToUnicode map, drawn on one spot.
      {Kept("type0_identity_to_unicode.pdf"), {"Identity text", "Second 42"}, nullptr},
      {Kept("forms_drawn_twice_30_deep.pdf"), {"Before the forms"}, kTestBudgetCut},
      {Kept("image_60000_pixels_square.pdf"), {"Above the image"}, "more memory than a page may take"},
      {dir() / "bomb_of_paintings.pdf", {"Before the bomb"}, kTestBudgetCut},
      {dir() / "bomb_of_operators.pdf", {"Before the bomb"}, kTestBudgetCut},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pdf.filename().string());
    testsupport::FileConversionRequest request;
    request.pdf = c.pdf;
    request.outputFolder = dir() / std::to_string(++run);
    ASSERT_TRUE(platform::CreateFolder(request.outputFolder));
    request.outputType = kOutputTxt;
    request.pageBudget = kTestBudget;
    const auto outcome = testsupport::ConvertFile(request);
    ASSERT_EQ(outcome.kind, ConversionKind::Done);
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(outcome.output, text));
    for (const std::string& expected : c.texts) EXPECT_NE(text.find(expected), std::string::npos) << text;
    std::string reported;
    for (const ConversionProblem& problem : outcome.problems) {
      EXPECT_EQ(problem.page, 1) << problem.text;
      EXPECT_TRUE(problem.partial) << problem.text;
      reported += problem.text;
    }
    if (c.leftOut == nullptr) {
      EXPECT_EQ(reported, "");
    } else {
      EXPECT_NE(reported.find(c.leftOut), std::string::npos) << reported;
    }
  }
}

// Four conversions of one file to one output path at once all end as done,
// each under a name of its own: the final move takes the next free name at
// the moment it is made. They run as four processes, as four instances of
// the program would: a process converts one file at a time.
TEST_F(HostileInputTest, ConversionsOfOneFileAtOnceAllKeepTheirOutput) {
  constexpr int kConversions = 4;
  const fs::path target = dir() / "plain_text.xlsx";
  std::vector<testsupport::ChildProcess> children;
  children.reserve(kConversions);
  for (int i = 0; i < kConversions; ++i) {
    auto child = testsupport::ChildProcess::Start(
        platform::ProgramFolder() / "pagedump",
        {"xlsx", FixturePath("plain_text.pdf").string(), target.string()});
    ASSERT_TRUE(child);
    children.push_back(std::move(*child));
  }
  std::set<std::string> names;
  for (testsupport::ChildProcess& child : children) {
    std::string done;
    while (const auto line = child.ReadLine()) {
      if (line->rfind("done: ", 0) == 0) done = line->substr(6);
    }
    const int status = child.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(platform::PathExists(done)) << done;
    names.insert(fs::path(done).filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"plain_text.xlsx", "plain_text(1).xlsx",
                                          "plain_text(2).xlsx", "plain_text(3).xlsx"}));
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir())) ++entries;
  EXPECT_EQ(entries, 4u);  // no staging place left
}

// Source names up to the file system's limit convert, whatever the hidden
// staging names add; an output name the folder cannot hold fails saying so.
TEST_F(HostileInputTest, LongSourceNamesConvertUpToTheLongestOutputName) {
  const struct {
    size_t stem;  // bytes before ".pdf"
    bool done;
  } cases[] = {{234, true}, {241, true}, {250, true}, {251, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stem);
    const fs::path folder = dir() / std::to_string(c.stem);
    ASSERT_TRUE(platform::CreateFolder(folder));
    const fs::path pdf = folder / (std::string(c.stem, 'n') + ".pdf");
    ASSERT_TRUE(platform::CopyFileReplacing(FixturePath("plain_text.pdf"), pdf));
    testsupport::FileConversionRequest request;
    request.pdf = pdf;
    request.outputFolder = folder;
    const auto outcome = testsupport::ConvertFile(request);
    if (c.done) {
      EXPECT_EQ(outcome.kind, ConversionKind::Done);
      EXPECT_TRUE(platform::PathExists(outcome.output));
      continue;
    }
    EXPECT_EQ(outcome.kind, ConversionKind::Failed);
    ASSERT_FALSE(outcome.problems.empty());
    EXPECT_NE(outcome.problems.back().text.find("name is too long"), std::string::npos)
        << outcome.problems.back().text;
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, 1u);  // the source alone
  }
}

// A full disk fails the package outputs cleanly: nothing is left behind,
// nothing leaks (the sanitizers would end the test), and pagedump prints
// its "failed:" line before it ends.
TEST_F(HostileInputTest, AFullDiskFailsEveryPackageCleanly) {
  for (const int type : {kOutputXlsx, kOutputDocx, kOutputPptx}) {
    SCOPED_TRACE(type);
    const fs::path folder = dir() / std::to_string(type);
    ASSERT_TRUE(platform::CreateFolder(folder));
    testsupport::FileConversionOutcome outcome;
    {
      const testsupport::FileSizeLimit full(2048);
      testsupport::FileConversionRequest request;
      request.pdf = FixturePath("price_list.pdf");
      request.outputFolder = folder;
      request.outputType = type;
      outcome = testsupport::ConvertFile(request);
    }
    EXPECT_EQ(outcome.kind, ConversionKind::Failed);
    EXPECT_TRUE(fs::is_empty(folder));
  }
  auto child = [&] {
    const testsupport::FileSizeLimit full(2048);  // the child inherits it
    return testsupport::ChildProcess::Start(
        platform::ProgramFolder() / "pagedump",
        {"convert", FixturePath("price_list.pdf").string(), dir().string()}, {});
  }();
  ASSERT_TRUE(child);
  std::string failed;
  while (const auto line = child->ReadLine()) {
    if (line->rfind("failed: ", 0) == 0) failed = *line;
  }
  const int status = child->Wait();
  EXPECT_NE(failed, "");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
}

// SIGTERM ends a conversion in the middle of a page that would take long
// to reach the program's own budget: the file stops before the page is done (no report
// of the page comes), leaving nothing, and the process ends by the signal.
TEST_F(HostileInputTest, SigtermEndsAConversionInTheMiddleOfAPage) {
  auto child = testsupport::ChildProcess::Start(
      platform::ProgramFolder() / "pagedump",
      {"convert", Kept("forms_drawn_twice_30_deep.pdf").string(), dir().string()},
      {"TMPDIR=" + dir().string()});
  ASSERT_TRUE(child);
  // The conversion is under way once its staging place is beside the output.
  const auto started = [&] {
    for (const auto& entry : fs::directory_iterator(dir()))
      if (entry.path().filename().string().rfind(".sheetmill-", 0) == 0) return true;
    return false;
  };
  for (int wait = 0; wait < 600 && !started(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(started());
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(child->Signal(SIGTERM));
  std::vector<std::string> lines;
  while (const auto line = child->ReadLine()) lines.push_back(*line);
  const int status = child->Wait();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "stopped");
  for (const std::string& line : lines) EXPECT_EQ(line.find("draws without end"), std::string::npos);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_TRUE(fs::is_empty(dir()));
}

}  // namespace
