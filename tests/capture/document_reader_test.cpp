/*
 * Tests the PDF reader's probing and opening: page counts or result codes for plain, encrypted,
 * damaged and oddly named files, passwords tried in other code pages, page sizes under rotation,
 * page-tree counting, and what a close deletes. ProbePdfFile and OpenDocument are held to the same
 * expectations, so a result of zero or more is a page count and a negative one is a kOpen code.
 * Each TEST_F works in its own temporary folder from TempFolderTest, where ChangedCopy and
 * SaveEncryptedCopy write their files. Fixtures come from FixturePath, and the corpus test runs
 * only where the corpus exists.
 */
#include "capture/reader/document_reader.h"
#include "capture/reader/engine_context.h"

#include <gtest/gtest.h>
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <functional>
#include <map>
#include <random>

#include "capture/reader/password_forms.h"
#include "platform/files.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using testsupport::FixturePath;

namespace {

// Counts the entries under /proc/self/fd. The iterator's own open directory adds one on every
// call, so two counts can still be compared.
int OpenFileDescriptorCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// Saves an encrypted copy of `source` whose passwords are the given strings,
// as the engine's own writer takes them: text for RC4, bytes for AES-256.
bool SaveEncryptedCopy(const fs::path& source, const fs::path& target, int method,
                       const std::string& userPassword, const std::string& ownerPassword) {
  // Each call uses its own context and drops it before returning on every path past its creation.
  fz_context* ctx = NewEngineContext();
  if (ctx == nullptr) return false;
  pdf_write_options options = pdf_default_write_options;
  options.do_encrypt = method;
  options.permissions = -4;
  // At most the buffer size minus one bytes are copied, so longer passwords are cut short.
  userPassword.copy(options.upwd_utf8, sizeof options.upwd_utf8 - 1);
  ownerPassword.copy(options.opwd_utf8, sizeof options.opwd_utf8 - 1);
  const char* sourceName = source.c_str();
  const char* targetName = target.c_str();
  pdf_document* doc = nullptr;
  int saved = 0;
  // fz_var keeps `doc` and `saved` reliable after the jump out of fz_try when the engine throws.
  fz_var(doc);
  fz_var(saved);
  fz_try(ctx) {
    doc = pdf_open_document(ctx, sourceName);
    pdf_save_document(ctx, doc, targetName, &options);
    saved = 1;
  }
  // Runs after success and after failure alike, before fz_catch.
  fz_always(ctx) { pdf_drop_document(ctx, doc); }
  // Errors are swallowed: `saved` stays 0, so the function gives false.
  fz_catch(ctx) {}
  fz_drop_context(ctx);
  return saved != 0;
}

// Fixture giving each test a temporary folder, `dir()`.
class DocumentReaderTest : public testsupport::TempFolderTest {
 protected:

  // A copy of a fixture with its bytes changed by `change`.
  fs::path ChangedCopy(const std::string& fixture, const std::string& name,
                       const std::function<void(std::string&)>& change) {
    std::string bytes;
    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that
    // gives a value. A failed read leaves `bytes` empty, and the copy is still written.
    EXPECT_TRUE(platform::ReadWholeFile(FixturePath(fixture), bytes));
    change(bytes);
    const fs::path path = dir() / name;
    EXPECT_TRUE(platform::WriteWholeFile(path, bytes));
    return path;
  }
};

// `expected` is the page count, or the negative kOpen code that both probing and opening must
// give.
struct OpenCase {
  std::string file;
  std::string password1;
  std::string password2;
  int expected;
};

std::vector<OpenCase> FixtureOpenCases() {
  std::vector<OpenCase> cases = {
      {"plain_text.pdf", "", "", 1},
      {"ruled_table.pdf", "", "", 1},
      {"two_sizes.pdf", "", "", 2},
      {"rotated90.pdf", "", "", 1},
      // A password given to a document that needs none is ignored.
      {"plain_text.pdf", "secret", "", 1},
      {"not_a_pdf.pdf", "", "", kOpenEngineError},
      {"missing.pdf", "", "", kOpenCannotReadFile},
  };
  // Each encrypted fixture is protected with "userpass" and "ownerpass", and either one opens it.
  for (const std::string file : {"encrypted_rc4.pdf", "encrypted_aes.pdf"}) {
    cases.push_back({file, "", "", kOpenPasswordRejected});
    cases.push_back({file, "wrong", "", kOpenPasswordRejected});
    cases.push_back({file, "userpass", "", 1});
    cases.push_back({file, "ownerpass", "", 1});
    // The second password counts only when the first is empty.
    cases.push_back({file, "", "ownerpass", 1});
    // A wrong first password is not rescued by a right second one.
    cases.push_back({file, "wrong", "userpass", kOpenPasswordRejected});
  }
  return cases;
}

TEST_F(DocumentReaderTest, OpenAndProbeGiveThePageCountOrTheResultCode) {
  for (const OpenCase& c : FixtureOpenCases()) {
    SCOPED_TRACE(c.file + " [" + c.password1 + "] [" + c.password2 + "]");
    const fs::path path = FixturePath(c.file);
    EXPECT_EQ(ProbePdfFile(path, c.password1, c.password2), c.expected);
    PdfDocumentReader reader;
    EXPECT_EQ(reader.OpenDocument(path, c.password1, c.password2), c.expected);
    // The reader is open exactly when the result is a page count.
    EXPECT_EQ(reader.IsOpen(), c.expected >= 0);
    // A failed open leaves no pages: a kOpen code below zero becomes 0 here.
    EXPECT_EQ(reader.PageCount(), std::max(c.expected, 0));
  }
}

TEST_F(DocumentReaderTest, PathsThatAreNoReadableFileOrNoUtf8) {
  // A folder and an empty path both count as files that cannot be read.
  EXPECT_EQ(ProbePdfFile(dir(), "", ""), kOpenCannotReadFile);
  EXPECT_EQ(ProbePdfFile(fs::path(), "", ""), kOpenCannotReadFile);

  // A name that is not valid UTF-8 is a bad path, even though the file exists and can be read.
  const fs::path latin1Name = dir() / "caf\xe9.pdf";
  ASSERT_TRUE(platform::CopyFileReplacing(FixturePath("plain_text.pdf"), latin1Name));
  EXPECT_EQ(ProbePdfFile(latin1Name, "", ""), kOpenBadPath);

  // 1023 bytes of path are accepted, 1024 are not.
  fs::path deep = dir();
  while (deep.native().size() < 900) deep /= std::string(100, 'd');
  ASSERT_TRUE(fs::create_directories(deep));
  // The file name takes what is left of 1023 bytes after the folder and one separator. With a
  // 930-byte folder this is 92, so `longest` is 88 'f's plus ".pdf", 1023 bytes in all, and
  // `tooLong` is one byte more.
  const std::size_t fileNameBytes = 1023 - deep.native().size() - 1;
  const fs::path longest = deep / (std::string(fileNameBytes - 4, 'f') + ".pdf");
  const fs::path tooLong = deep / (std::string(fileNameBytes - 3, 'f') + ".pdf");
  ASSERT_EQ(longest.native().size(), 1023u);
  ASSERT_TRUE(platform::CopyFileReplacing(FixturePath("plain_text.pdf"), longest));
  ASSERT_TRUE(platform::CopyFileReplacing(FixturePath("plain_text.pdf"), tooLong));
  EXPECT_EQ(ProbePdfFile(longest, "", ""), 1);
  EXPECT_EQ(ProbePdfFile(tooLong, "", ""), kOpenBadPath);
}

// A password typed in UTF-8 opens a document protected with its Latin-1 or code page 936 form. The
// reader keeps the typed text and forgets it on close.
TEST_F(DocumentReaderTest, PasswordsOfOtherCodePagesAreTried) {
  struct Case {
    const char* name;
    std::string protectedWith;  // the bytes the document was protected with
    std::string typed;  // UTF-8
  };
  const std::vector<Case> cases = {
      {"latin1", "p\xe4ss", "p\xc3\xa4ss"},
      {"cp936", "\xc3\xdc\xc2\xeb", "\xe5\xaf\x86\xe7\xa0\x81"},
      {"utf8", "p\xc3\xa4ss", "p\xc3\xa4ss"},
  };
  for (const Case& c : cases) {
    for (const int method : {PDF_ENCRYPT_RC4_128, PDF_ENCRYPT_AES_256}) {
      const bool rc4 = method == PDF_ENCRYPT_RC4_128;
      SCOPED_TRACE(std::string(c.name) + (rc4 ? " rc4" : " aes"));
      const fs::path path = dir() / (std::string(c.name) + (rc4 ? "_rc4.pdf" : "_aes.pdf"));
      // RC4 is protected with text, so the bytes are read as PDFDocEncoding and given to the
      // writer as UTF-8. AES-256 takes the bytes as they are.
      const std::optional<std::string> password =
          rc4 ? DocEncodingText(c.protectedWith) : c.protectedWith;
      // Fails when a byte has no meaning in PDFDocEncoding.
      ASSERT_TRUE(password);
      ASSERT_TRUE(SaveEncryptedCopy(FixturePath("plain_text.pdf"), path, method, *password, "owner"));
      // Neither an empty nor a wrong password opens the copy, while the owner password does.
      EXPECT_EQ(ProbePdfFile(path, "", ""), kOpenPasswordRejected);
      EXPECT_EQ(ProbePdfFile(path, "pass", ""), kOpenPasswordRejected);
      EXPECT_EQ(ProbePdfFile(path, "owner", ""), 1);
      PdfDocumentReader reader;
      EXPECT_EQ(reader.OpenDocument(path, c.typed, ""), 1);
      EXPECT_EQ(reader.Password(), c.typed);
      reader.CloseDocument();
      EXPECT_TRUE(reader.Password().empty());
    }
  }
}

// The forms come in the order UTF-8, Latin-1, code page 936. A form equal to the one before is
// dropped, as "abc" shows, and so is one a code page cannot hold.
TEST(PasswordForms, Utf8ThenLatin1ThenCodePage936) {
  EXPECT_EQ(PasswordForms(""), std::vector<std::string>{""});
  EXPECT_EQ(PasswordForms("abc"), std::vector<std::string>{"abc"});
  EXPECT_EQ(PasswordForms("p\xc3\xa9ss"),
            (std::vector<std::string>{"p\xc3\xa9ss", "p\xe9ss", "p\xa8\xa6ss"}));
  // Only what each code page can hold.
  EXPECT_EQ(PasswordForms("p\xc3\xa4ss"), (std::vector<std::string>{"p\xc3\xa4ss", "p\xe4ss"}));
  EXPECT_EQ(PasswordForms("\xe5\xaf\x86"), (std::vector<std::string>{"\xe5\xaf\x86", "\xc3\xdc"}));
  EXPECT_EQ(PasswordForms("\xe2\x82\xac\xd7\x90"), std::vector<std::string>{"\xe2\x82\xac\xd7\x90"});
  // Not UTF-8: offered only as it is.
  EXPECT_EQ(PasswordForms("p\xe4ss"), std::vector<std::string>{"p\xe4ss"});
}

// DocEncodingText gives nullopt for any undefined byte, even after valid ones, and an empty string
// for an empty input.
TEST(PasswordForms, DocEncodingTextGivesBackTheBytes) {
  // PDFDocEncoding: 0xE4 is a-umlaut, 0x80 the bullet, 0xA0 the euro sign,
  // 0x18 the breve; 0x7F, 0x9F and 0xAD are undefined.
  EXPECT_EQ(DocEncodingText("p\xe4ss"), "p\xc3\xa4ss");
  EXPECT_EQ(DocEncodingText("\x80\xa0\x18"), "\xe2\x80\xa2\xe2\x82\xac\xcb\x98");
  EXPECT_EQ(DocEncodingText(""), "");
  EXPECT_EQ(DocEncodingText("a\x7f"), std::nullopt);
  EXPECT_EQ(DocEncodingText("\x9f"), std::nullopt);
  EXPECT_EQ(DocEncodingText("\xad"), std::nullopt);
}

TEST_F(DocumentReaderTest, PageSizesApplyRotationAndMissingPagesAreZero) {
  // Without a font table, FontNames gives null.
  PdfDocumentReader reader(PdfDocumentReader::ConstructWithoutFontTable);
  EXPECT_EQ(reader.FontNames(), nullptr);
  // Starting at -1 shows that QueryPageSize writes zeros rather than leaving the values alone.
  float width = -1, height = -1;
  reader.QueryPageSize(1, width, height);  // nothing open
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);

  ASSERT_EQ(reader.OpenDocument(FixturePath("two_sizes.pdf"), "", ""), 2);
  struct Size {
    int page;
    float width, height;
  };
  // Pages are numbered from 1. Page 0, a negative number and a number past the last page all give
  // 0 by 0.
  for (const Size& s : {Size{1, 612, 792}, Size{2, 595, 420}, Size{3, 0, 0}, Size{0, 0, 0},
                        Size{-1, 0, 0}}) {
    SCOPED_TRACE(s.page);
    reader.QueryPageSize(s.page, width, height);
    EXPECT_EQ(width, s.width);
    EXPECT_EQ(height, s.height);
  }
  // Opening again on the same reader replaces the document. The rotation swaps the reported width
  // and height.
  ASSERT_EQ(reader.OpenDocument(FixturePath("rotated90.pdf"), "", ""), 1);
  reader.QueryPageSize(1, width, height);
  EXPECT_EQ(width, 792);
  EXPECT_EQ(height, 612);
}

// PageCount is the number of pages the tree holds, while DeclaredPageCount is the count the tree
// states. A close resets the latter to 0.
TEST_F(DocumentReaderTest, ThePageCountIsWhatThePageTreeHolds) {
  struct TreeCase {
    std::string file;
    int declared;
    std::vector<float> widths;  // one per counted page; 0 where a number finds no page
  };
  const std::vector<TreeCase> cases = {
      {"two_sizes.pdf", 2, {612, 595}},
      // The largest int declared over one page: probing and opening take
      // time for the one page, not for the declared ones.
      {"declared_count.pdf", 2147483647, {612}},
      // A root that lists itself: the loop is no page.
      {"page_tree_cycle.pdf", 5, {612}},
      // An inner node one page short: the number it misses counts, so that
      // the last page keeps its number, and finds no page.
      {"page_tree_hole.pdf", 3, {612, 0, 300}},
  };
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.file);
    // The expected count is the number of widths, so the hole case expects 3 pages with a zero
    // width for the second.
    const int pages = static_cast<int>(c.widths.size());
    EXPECT_EQ(ProbePdfFile(FixturePath(c.file), "", ""), pages);
    PdfDocumentReader reader(PdfDocumentReader::ConstructWithoutFontTable);
    ASSERT_EQ(reader.OpenDocument(FixturePath(c.file), "", ""), pages);
    EXPECT_EQ(reader.PageCount(), pages);
    EXPECT_EQ(reader.DeclaredPageCount(), c.declared);
    for (int page = 1; page <= pages; ++page) {
      float width = -1, height = -1;
      reader.QueryPageSize(page, width, height);
      EXPECT_EQ(width, c.widths[page - 1]) << "page " << page;
    }
    reader.CloseDocument();
    EXPECT_EQ(reader.DeclaredPageCount(), 0);
  }
}

// Closing before any open does nothing harmful. Failed opens leave no document and no temporary
// folder, and the font table lasts through every close.
TEST_F(DocumentReaderTest, CloseIsHarmlessTwiceAndAFailedOpenLeavesNothing) {
  PdfDocumentReader reader;
  reader.CloseDocument();
  EXPECT_NE(reader.FontNames(), nullptr);
  EXPECT_EQ(reader.OpenDocument(FixturePath("not_a_pdf.pdf"), "", ""), kOpenEngineError);
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_FALSE(reader.TemporaryFolder());
  EXPECT_EQ(reader.OpenDocument(FixturePath("encrypted_aes.pdf"), "", ""), kOpenPasswordRejected);
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_EQ(reader.OpenDocument(FixturePath("plain_text.pdf"), "", ""), 1);
  EXPECT_EQ(reader.InputPath(), FixturePath("plain_text.pdf"));
  reader.CloseDocument();
  reader.CloseDocument();
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_NE(reader.FontNames(), nullptr);  // the table survives a close
  // Opening an open reader closes the first document.
  EXPECT_EQ(reader.OpenDocument(FixturePath("plain_text.pdf"), "", ""), 1);
  EXPECT_EQ(reader.OpenDocument(FixturePath("two_sizes.pdf"), "", ""), 2);
}

// Every open case, including failed and missing files, is probed, then opened twice with a size
// query in between. The descriptor count must come back to where it began.
TEST_F(DocumentReaderTest, NoFileDescriptorIsLeftBehind) {
  const int before = OpenFileDescriptorCount();
  for (const OpenCase& c : FixtureOpenCases()) {
    ProbePdfFile(FixturePath(c.file), c.password1, c.password2);
    PdfDocumentReader reader;
    reader.OpenDocument(FixturePath(c.file), c.password1, c.password2);
    // The sizes stay unread, so they are left uninitialised.
    float width, height;
    reader.QueryPageSize(1, width, height);
    reader.OpenDocument(FixturePath(c.file), c.password1, c.password2);
  }
  EXPECT_EQ(OpenFileDescriptorCount(), before);
}

TEST_F(DocumentReaderTest, DamagedFilesGiveAnErrorNeverACrash) {
  // Overwrites every byte from `from` to the end and keeps the bytes before it. A fixed seed makes
  // each damaged file the same on every run.
  auto fillWithGarbage = [](std::string& b, std::size_t from, unsigned seed) {
    std::mt19937 random(seed);
    // Only the low byte of each 32-bit random value is kept.
    for (std::size_t i = from; i < b.size(); ++i) b[i] = char(random());
  };
  // Nothing of these can be read.
  const std::vector<fs::path> unreadable = {
      ChangedCopy("ruled_table.pdf", "header_only.pdf", [](std::string& b) { b.resize(9); }),
      ChangedCopy("ruled_table.pdf", "empty.pdf", [](std::string& b) { b.clear(); }),
      ChangedCopy("two_sizes.pdf", "garbage.pdf", [&](std::string& b) { fillWithGarbage(b, 9, 7); }),
  };
  for (const fs::path& path : unreadable) {
    SCOPED_TRACE(path.filename().string());
    EXPECT_EQ(ProbePdfFile(path, "", ""), kOpenEngineError);
    PdfDocumentReader reader;
    // Even with a password given, an unreadable file gives the engine error.
    EXPECT_EQ(reader.OpenDocument(path, "userpass", ""), kOpenEngineError);
  }
  // The engine may repair these from what is left: an error or a count, and
  // every page can be asked for its size.
  const std::vector<fs::path> repairable = {
      ChangedCopy("ruled_table.pdf", "half.pdf", [](std::string& b) { b.resize(b.size() / 2); }),
      ChangedCopy("two_sizes.pdf", "tail_garbage.pdf",
                  [&](std::string& b) { fillWithGarbage(b, b.size() / 3, 11); }),
      ChangedCopy("encrypted_aes.pdf", "encrypted_tail_garbage.pdf",
                  [&](std::string& b) { fillWithGarbage(b, b.size() / 2, 13); }),
  };
  for (const fs::path& path : repairable) {
    SCOPED_TRACE(path.filename().string());
    PdfDocumentReader reader;
    const int pages = reader.OpenDocument(path, "userpass", "");
    // No other negative code may appear.
    EXPECT_TRUE(pages == kOpenEngineError || pages >= 0) << pages;
    // A negative result skips the loop. Otherwise every counted page is asked for its size, which
    // must not crash.
    for (int page = 1; page <= pages; ++page) {
      float width, height;
      reader.QueryPageSize(page, width, height);
    }
  }
}

// Keeping previous pages and asking for page images lets the close find kept pages, a page image
// and temporary files. A file listed outside the temporary folder is deleted by the close as well.
TEST_F(DocumentReaderTest, CloseDeletesPagesImagesAndTemporaryFiles) {
  PdfDocumentReader reader;
  reader.settings.deletePreviousPage = false;
  reader.settings.outputType = kOutputPageImages;
  ASSERT_EQ(reader.OpenDocument(FixturePath("two_sizes.pdf"), "", ""), 2);
  ASSERT_NE(reader.PageImage(), nullptr);

  const auto folder = reader.TemporaryFolder();
  ASSERT_TRUE(folder);
  // A second call gives the same folder rather than a new one.
  EXPECT_EQ(reader.TemporaryFolder(), folder);
  std::vector<fs::path> files;
  for (const char* name : {"page1.jpg", "page2.jpg", "listed.jpg"}) {
    files.push_back(*folder / name);
    ASSERT_TRUE(platform::WriteWholeFile(files.back(), "jpeg"));
  }
  const fs::path outside = dir() / "listed_elsewhere.jpg";
  ASSERT_TRUE(platform::WriteWholeFile(outside, "jpeg"));
  reader.AddTemporaryFile(files[2]);
  reader.AddTemporaryFile(outside);

  for (int i = 0; i < 2; ++i) {
    auto page = std::make_unique<nsPDFData::CTextPage>();
    page->imagePath = files[i];
    reader.SetCurrentPage(std::move(page));
  }
  reader.SetCurrentPage(nullptr);  // a failed extraction keeps no null page
  EXPECT_EQ(reader.CurrentPage(), nullptr);
  // The two earlier pages are kept because deletePreviousPage is off.
  EXPECT_EQ(reader.KeptPages().size(), 2u);

  reader.CloseDocument();
  EXPECT_TRUE(reader.KeptPages().empty());
  EXPECT_EQ(reader.PageImage(), nullptr);
  EXPECT_TRUE(reader.TemporaryFiles().empty());
  for (const fs::path& file : files) EXPECT_FALSE(platform::PathExists(file));
  EXPECT_FALSE(platform::PathExists(*folder));
  EXPECT_FALSE(platform::PathExists(outside));
}

// With the default settings, setting a new page deletes the previous page and its image file. No
// page is kept.
TEST_F(DocumentReaderTest, DeletingThePreviousPageDeletesItsImage) {
  PdfDocumentReader reader;
  ASSERT_EQ(reader.OpenDocument(FixturePath("plain_text.pdf"), "", ""), 1);
  EXPECT_EQ(reader.PageImage(), nullptr);
  const fs::path image = dir() / "first.jpg";
  ASSERT_TRUE(platform::WriteWholeFile(image, "jpeg"));
  auto first = std::make_unique<nsPDFData::CTextPage>();
  first->imagePath = image;
  reader.SetCurrentPage(std::move(first));
  reader.SetCurrentPage(std::make_unique<nsPDFData::CTextPage>());
  EXPECT_FALSE(platform::PathExists(image));
  EXPECT_TRUE(reader.KeptPages().empty());
  EXPECT_NE(reader.CurrentPage(), nullptr);
}

// Every corpus PDF has one page unless listed here. Protected files are rejected without a
// password and open with either their user or their owner password.
TEST(DocumentReaderCorpus, EveryPdfProbesToItsPageCount) {
  const auto pdfs = testsupport::CorpusPdfs();
  if (pdfs.empty()) GTEST_SKIP() << "the corpus is not available";
  const std::map<std::string, int> multiPage = {
      {"camelot-m27.pdf", 2},
      {"tabula-Publication_of_award_of_Bids_for_Transport_Sector__August_2016.pdf", 5},
      {"tabula-schools.pdf", 5},
  };
  const std::map<std::string, std::pair<std::string, std::string>> protectedFiles = {
      {"camelot-health_protected.pdf", {"userpass", "ownerpass"}},
      {"tabula-encrypted.pdf", {"userpassword", "ownerpassword"}},
  };
  for (const fs::path& pdf : pdfs) {
    const std::string name = pdf.filename().string();
    SCOPED_TRACE(name);
    const auto found = multiPage.find(name);
    // Files missing from the multi-page list count as one page.
    const int pages = found == multiPage.end() ? 1 : found->second;
    const auto passwords = protectedFiles.find(name);
    if (passwords == protectedFiles.end()) {
      EXPECT_EQ(ProbePdfFile(pdf, "", ""), pages);
      continue;
    }
    EXPECT_EQ(ProbePdfFile(pdf, "", ""), kOpenPasswordRejected);
    EXPECT_EQ(ProbePdfFile(pdf, passwords->second.first, ""), pages);
    EXPECT_EQ(ProbePdfFile(pdf, passwords->second.second, ""), pages);
  }
}

}  // namespace
