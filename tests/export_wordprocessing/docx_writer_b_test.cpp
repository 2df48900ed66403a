// DOCX writer B as a whole: the text of a page model, the package folder
// every kind gets and loses again, the page images moved into the output
// folder, and DOCX documents packed from their pages.
#include "export/wordprocessing/docx_writer_b.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "docx_b_model.h"
#include "docx_model.h"
#include "docx_showcase.h"
#include "model/output_types.h"
#include "model/text_routines.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "support/package_checks.h"
#include "support/temp_folder_test.h"

namespace fs = std::filesystem;
using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using testsupport::TreeOf;

namespace {

// ---- Page models made in code ----------------------------------------------

using Item = std::unique_ptr<CTextBase>;

// Builds one line whose words carry the given UTF-8 texts converted to wide text; the line's word
// list takes raw pointers, so each word is made with new. An empty string gives a word without
// text, which the case at 154 relies on.
std::unique_ptr<CTextLine> Line(std::initializer_list<const char*> words) {
  auto line = std::make_unique<CTextLine>(nsPDFData::kKindLine);
  for (const char* text : words) {
    auto* word = new nsPDFData::CTextWord();
    word->text = Utf8ToWide(text);
    line->words.push_back(word);
  }
  return line;
}

// Makes paragraphs and blocks: both are CTextLine objects that differ only by kind, with their
// content moved into children instead of words.
std::unique_ptr<CTextLine> Container(int kind, nsPDFData::ObjectList children) {
  auto container = std::make_unique<CTextLine>(kind);
  container->children = std::move(children);
  return container;
}

// The fold pushes the arguments left to right, so Items(a, b) keeps a before b; every argument is
// a unique_ptr and is moved, not copied.
template <typename... Children>
nsPDFData::ObjectList Items(Children... children) {
  nsPDFData::ObjectList items;
  (items.push_back(std::move(children)), ...);
  return items;
}

// Each argument is a line or a table, and becomes one child of the paragraph in the order given.
template <typename... Lines>
Item Paragraph(Lines... lines) {
  return Container(nsPDFData::kKindParagraph, Items(std::move(lines)...));
}

template <typename... Paragraphs>
Item Block(Paragraphs... paragraphs) {
  return Container(nsPDFData::kKindBlock, Items(std::move(paragraphs)...));
}

// A table whose cells hold one line of one word each: {row, column, text}.
struct CellSpec {
  int row;
  int column;
  const char* text;
};

// Each cell spans exactly one row and one column, since start and end are equal. Its content is a
// paragraph copy set to own its words, holding one line. Cells keep the order they are given in,
// so the case at 164 can pass them shuffled and check that the writer orders them.
Item Table(std::initializer_list<CellSpec> cells) {
  auto table = std::make_unique<CLogicTable>();
  for (const CellSpec& spec : cells) {
    auto cell = std::make_unique<LogicTableCell>();
    cell->rowStart = cell->rowEnd = spec.row;
    cell->colStart = cell->colEnd = spec.column;
    auto content = std::make_unique<nsPDFData::CTextLineCopy>(nsPDFData::kKindParagraph);
    content->SetOwnsWords(true);
    content->children.push_back(Line({spec.text}));
    cell->content = std::move(content);
    table->cells.push_back(std::move(cell));
  }
  return table;
}

// Blocks become the page's text objects in order. Each floating item is released from its
// unique_ptr and handed to a new FloatingBlock, which becomes its only holder.
std::unique_ptr<CTextPage> Page(nsPDFData::ObjectList blocks, nsPDFData::ObjectList floating = {}) {
  auto page = std::make_unique<CTextPage>();
  page->textObjects = std::move(blocks);
  for (Item& item : floating) {
    auto entry = std::make_unique<FloatingBlock>();
    entry->block.reset(static_cast<CTextLine*>(item.release()));
    page->floatingBlocks.push_back(std::move(entry));
  }
  return page;
}

const std::string kBannerStars(28, '*');

// Builds 28 stars, " Page ", the ordinal, 28 more stars and CRLF; for example, Banner(2) is the
// stars, " Page 2", the stars, then "\r\n".
std::string Banner(int ordinal) {
  return kBannerStars + " Page " + std::to_string(ordinal) + kBannerStars + "\r\n";
}

// ---- The writer --------------------------------------------------------------

class DocxOcrWriterTest : public testsupport::TempFolderTest {
 protected:
  // Begins with the test's folder as the work folder and dir()/"out" as the output. A page list of
  // {1}, no banner and the real program folder are the defaults that most tests keep.
  bool Begin(int kind, std::vector<int> pages = {1}, bool banner = false,
             const fs::path& programFolder = platform::ProgramFolder()) {
    return writer.Begin(dir(), std::move(pages), kind, 1, dir() / "out", programFolder, banner);
  }

  // The writer produces wide text; converting it to UTF-8 lets the expectations be plain string
  // literals.
  std::string TextOf(const CTextPage& page, int ordinal = 1) {
    return WideToUtf8(writer.PageToText(page, ordinal));
  }

  // The private folders the writer made in the test's folder.
  std::vector<std::string> PrivateFolders() {
    std::vector<std::string> found;
    for (const std::string& name : TreeOf(dir())) {
      if (name.starts_with("sheetmill-docx-") && name.find('/') == std::string::npos) {
        found.push_back(name);
      }
    }
    return found;
  }

  CDocxOcrWriter writer;
};

struct TextCase {
  const char* name;
  std::unique_ptr<CTextPage> page;
  std::string text;
};

// Each paragraph ends with CRLF and each block adds one more. For example, the first case gives "a
// b", CRLF, "c", CRLF, and then the block's own CRLF.
TEST_F(DocxOcrWriterTest, PageTextKeepsParagraphsBlocksFloatingTextAndTables) {
  ASSERT_TRUE(Begin(kOutputTxt));
  std::vector<TextCase> cases;
  // The cases are pushed one by one because TextCase holds a move-only unique_ptr, which an
  // initializer list could only copy.
  cases.push_back({"one paragraph per line, an empty line after the block",
                   Page(Items(Block(Paragraph(Line({"a", "b"})), Paragraph(Line({"c"}))))),
                   "a b\r\nc\r\n\r\n"});
  cases.push_back({"the lines of a paragraph join with one blank",
                   Page(Items(Block(Paragraph(Line({"x", "y"}), Line({"z"}))))), "x y z\r\n\r\n"});
  cases.push_back({"Japanese lines join without a blank, its words on a line keep theirs",
                   Page(Items(Block(Paragraph(Line({"\u682a\u4e3b", "\u8cc7\u672c"}),
                                              Line({"\u306e\u5909\u52d5"}), Line({"total"}))))),
                   "\u682a\u4e3b \u8cc7\u672c\u306e\u5909\u52d5 total\r\n\r\n"});
  cases.push_back({"a word without text keeps the blanks around it",
                   Page(Items(Block(Paragraph(Line({"a", "", "b"}))))), "a  b\r\n\r\n"});
  // There are three CRLFs: one for the empty paragraph, one for its block, and one for the second,
  // empty block.
  cases.push_back({"an empty paragraph and an empty block still end their lines",
                   Page(Items(Block(Paragraph()), Block())), "\r\n\r\n\r\n"});
  cases.push_back({"floating text follows every block, one entry per line",
                   Page(Items(Block(Paragraph(Line({"body"})))),
                        Items(Line({"up", "the", "side"}), Line({"down"}))),
                   "body\r\n\r\nup the side\r\ndown\r\n"});
  cases.push_back({"a floating paragraph keeps the words of its lines",
                   Page({}, Items(Paragraph(Line({"drop"}), Line({"cap"})))), "drop cap\r\n"});
  // The cells come in as (2,1), (1,2), (1,1), (2,2), and the text comes out in row order, then
  // column order.
  cases.push_back({"a table gives a line per row, its cells separated by tabs",
                   Page(Items(Block(Paragraph(Table({{2, 1, "A2"}, {1, 2, "B1"}, {1, 1, "A1"},
                                                     {2, 2, "B2"}}))))),
                   "A1\tB1\r\nA2\tB2\r\n\r\n"});
  cases.push_back({"a table among lines stands on lines of its own",
                   Page(Items(Block(Paragraph(Line({"before"}), Table({{1, 1, "X"}}), Line({"after"}))))),
                   "before\r\nX\r\nafter\r\n\r\n"});
  cases.push_back({"a floating table keeps its cells", Page({}, Items(Table({{1, 1, "T"}, {1, 2, "U"}}))),
                   "T\tU\r\n"});
  cases.push_back({"a page without text gives nothing", Page({}), ""});
  // Every case runs against the same writer, begun once as text.
  for (const TextCase& c : cases) EXPECT_EQ(TextOf(*c.page), c.text) << c.name;
}

// The page list is {2, 4}, and the page passed as ordinal 2 is PDF page 4, yet its banner reads
// "Page 2". A page without text still gets its banner.
TEST_F(DocxOcrWriterTest, TheBannerCarriesThePagesPlaceInTheListNotItsNumber) {
  ASSERT_TRUE(Begin(kOutputTxt, {2, 4}, true));
  const auto second = Page(Items(Block(Paragraph(Line({"four"})))));
  EXPECT_EQ(TextOf(*second, 2), Banner(2) + "four\r\n\r\n");
  const auto empty = Page({});
  EXPECT_EQ(TextOf(*empty, 1), Banner(1));

  // DocumentBody collects each added page's text, banner included, in the order the pages are
  // added.
  const auto first = Page(Items(Block(Paragraph(Line({"two"})))));
  ASSERT_TRUE(writer.AddPage(*first, 1));
  ASSERT_TRUE(writer.AddPage(*second, 2));
  EXPECT_EQ(WideToUtf8(writer.DocumentBody()),
            Banner(1) + "two\r\n\r\n" + Banner(2) + "four\r\n\r\n");
}

// Begin is called again on each pass with an empty page list. Finish on the previous pass must
// have removed that pass's private folder, or the count at 196 would grow.
TEST_F(DocxOcrWriterTest, EveryKindGetsAPrivatePackageFolderThatGoesWithTheDocument) {
  for (int kind : {kOutputTxt, kOutputPageImages, kOutputXlsx}) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(Begin(kind, {}));
    const fs::path package = writer.packageFolder();
    ASSERT_EQ(PrivateFolders().size(), 1u);
    // The package lies two levels below dir(), inside the single private folder found above.
    EXPECT_EQ(package.filename(), "TempCreateDir");
    EXPECT_EQ(package.parent_path().parent_path(), dir());
    for (const char* part : {"_rels/.rels", "docProps/app.xml", "docProps/core.xml",
                             "docProps/thumbnail.jpeg", "word/theme/theme1.xml", "word/fontTable.xml",
                             "word/settings.xml", "word/styles.xml", "word/webSettings.xml",
                             "[Content_Types].xml", "word/media/image", "word/_rels"}) {
      EXPECT_TRUE(platform::PathExists(package / part)) << part;
    }
    // A kind that is neither text nor images adds nothing per page; a page
    // without a rendering gives no page image.
    const auto page = Page(Items(Block(Paragraph(Line({"word"})))));
    // The page has no imagePath, so only the page-image kind fails to add it. Only the text kind
    // keeps a body.
    EXPECT_EQ(writer.AddPage(*page, 1), kind != kOutputPageImages);
    EXPECT_EQ(writer.DocumentBody().empty(), kind != kOutputTxt);
    // Finish removes the private folder and empties the body, leaving the writer begun on nothing.
    EXPECT_TRUE(writer.Finish());
    EXPECT_TRUE(PrivateFolders().empty());
    EXPECT_TRUE(writer.DocumentBody().empty());
  }
  // After the last pass has finished, nothing is begun, so Finish reports failure.
  EXPECT_FALSE(writer.Finish()) << "nothing begun";
}

// A second Begin without Finish must drop the first document's folder, body, page count and banner
// flag.
TEST_F(DocxOcrWriterTest, ASecondDocumentStartsAfreshAfterOneThatWasDropped) {
  ASSERT_TRUE(Begin(kOutputTxt, {1, 2}, true));
  const fs::path first = writer.packageFolder();
  const auto page = Page(Items(Block(Paragraph(Line({"old"})))));
  ASSERT_TRUE(writer.AddPage(*page, 1));
  // The conversion stopped here; the next file begins.
  ASSERT_TRUE(Begin(kOutputTxt, {3}, false));
  EXPECT_FALSE(platform::PathExists(first));
  EXPECT_EQ(PrivateFolders().size(), 1u);
  EXPECT_TRUE(writer.DocumentBody().empty());
  // The page count follows the new list {3}, not the two pages listed before.
  EXPECT_EQ(writer.pageCount(), 1);
  EXPECT_FALSE(writer.showPageNumber());
  // Abandon removes the package without writing a document, and AddPage then fails because nothing
  // is begun.
  writer.Abandon();
  EXPECT_TRUE(PrivateFolders().empty());
  EXPECT_FALSE(writer.AddPage(*page, 1)) << "nothing begun";
}

// Without a template in the program folder, the text kind still begins but makes no package at
// all, so packageFolder is empty.
TEST_F(DocxOcrWriterTest, TextAndImagesDoNotNeedTheTemplateButTheDocxKindDoes) {
  ASSERT_TRUE(Begin(kOutputTxt, {1}, false, dir() / "no-program-here"));
  EXPECT_TRUE(writer.packageFolder().empty());
  const auto page = Page(Items(Block(Paragraph(Line({"kept"})))));
  ASSERT_TRUE(writer.AddPage(*page, 1));
  EXPECT_EQ(WideToUtf8(writer.DocumentBody()), "kept\r\n\r\n");
  EXPECT_TRUE(writer.Finish());

  // The DOCX kind needs the template. Once its Begin fails, AddPage and Finish fail too, and dir()
  // stays empty, without even an output or a private folder.
  EXPECT_FALSE(Begin(kOutputDocx, {1}, false, dir() / "no-program-here"));
  EXPECT_FALSE(writer.AddPage(*page, 1));
  EXPECT_FALSE(writer.Finish());
  EXPECT_TRUE(TreeOf(dir()).empty());
}

// ---- Page images ---------------------------------------------------------------

class PageImageTest : public testsupport::TempFolderTest {
 protected:
  // A page with a rendering of its own holding `bytes`.
  std::unique_ptr<CTextPage> RenderedPage(const std::string& name, const std::string& bytes) {
    auto page = std::make_unique<CTextPage>();
    page->imagePath = dir() / "renders" / name;
    EXPECT_TRUE(platform::CreateFolder(dir() / "renders"));
    EXPECT_TRUE(platform::WriteWholeFile(page->imagePath, bytes));
    return page;
  }

  std::string Read(const fs::path& path) {
    std::string bytes;
    EXPECT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
    return bytes;
  }
};

// Pages 3 and 5 are written as 1.jpeg and 2.jpeg by their place in the list. Each rendering is
// moved out of renders, and the page's imagePath is cleared.
TEST_F(PageImageTest, ListedPagesAreNumberedByTheirPlaceInTheListAndTheirRenderingsGo) {
  const fs::path output = dir() / "images";
  ASSERT_TRUE(platform::CreateFolder(output));
  CDocxOcrWriter writer;
  ASSERT_TRUE(writer.Begin(dir(), {3, 5}, kOutputPageImages, 1, output, platform::ProgramFolder(),
                           false));
  const auto third = RenderedPage("cpc3.jpg", "page three");
  const auto fifth = RenderedPage("cpc5.jpg", "page five");
  ASSERT_TRUE(writer.AddPage(*third, 1));
  ASSERT_TRUE(writer.AddPage(*fifth, 2));
  EXPECT_TRUE(writer.Finish());
  EXPECT_EQ(TreeOf(output), (std::vector<std::string>{"1.jpeg", "2.jpeg"}));
  EXPECT_EQ(Read(output / "1.jpeg"), "page three");
  EXPECT_EQ(Read(output / "2.jpeg"), "page five");
  EXPECT_TRUE(TreeOf(dir() / "renders").empty());
  EXPECT_TRUE(third->imagePath.empty());
  // No private package folder is left beside the outputs for this kind.
  EXPECT_EQ(TreeOf(dir()),
            (std::vector<std::string>{"images", "images/1.jpeg", "images/2.jpeg", "renders"}));
}

TEST_F(PageImageTest, APageWithoutARenderingOrAFailedCopyIsAFailure) {
  const auto unrendered = std::make_unique<CTextPage>();
  // SavePageImage is static and fails on a page without an imagePath, or on a path whose file does
  // not exist.
  EXPECT_FALSE(CDocxOcrWriter::SavePageImage(dir(), 1, *unrendered));
  const auto vanished = std::make_unique<CTextPage>();
  vanished->imagePath = dir() / "gone.jpg";
  EXPECT_FALSE(CDocxOcrWriter::SavePageImage(dir(), 2, *vanished));
  // The output folder is missing: nothing is written, and the rendering
  // goes all the same.
  const auto rendered = RenderedPage("cpc1.jpg", "bytes");
  const fs::path rendering = rendered->imagePath;
  EXPECT_FALSE(CDocxOcrWriter::SavePageImage(dir() / "missing", 3, *rendered));
  // Even when the copy fails, the rendering is deleted, so only the empty renders folder remains.
  EXPECT_FALSE(platform::PathExists(rendering));
  EXPECT_EQ(TreeOf(dir()), std::vector<std::string>{"renders"});
}

// ---- DOCX documents -------------------------------------------------------------

class DocxDocumentTest : public testsupport::TempFolderTest {
 protected:
  // A page of one line of words, the first linked to PDF page `linkedPage`.
  static std::unique_ptr<CTextPage> LinkedPage(std::u16string_view word, int linkedPage) {
    auto line = docxtest::BLine({{word, 72, 60}, {u"more", 140, 40}}, 100);
    line->words[0]->linkKind = kPageLink;
    line->words[0]->SetLinkTarget(IntToText(linkedPage));
    auto page = std::make_unique<CTextPage>();
    page->box = {0, 0, 612, 792};
    page->textObjects.push_back(docxtest::BContainer(
        nsPDFData::kKindBlock, docxtest::List(docxtest::BContainer(nsPDFData::kKindParagraph,
                                                                  docxtest::List(std::move(line))))));
    return page;
  }
};

// The list is {4, 5, 6}. The first page links to 5, which is ordinal 2, so the link becomes a
// hyperlink to PageMark2. The second page links to 6, ordinal 3, which never receives a bookmark.
TEST_F(DocxDocumentTest, PagesBecomeAPackageWithTheirPicturesLinksAndThumbnail) {
  const fs::path output = dir() / "out.docx";
  CDocxOcrWriter writer;
  // Three pages listed, the third never comes (its extraction failed).
  ASSERT_TRUE(writer.Begin(dir(), {4, 5, 6}, kOutputDocx, 1, output, platform::ProgramFolder(),
                           false));
  auto first = LinkedPage(u"first", 5);
  first->imagePath = dir() / "render.jpg";
  const std::vector<unsigned char> jpeg = docxtest::ShowcaseJpeg();
  ASSERT_TRUE(platform::WriteWholeFile(first->imagePath, std::string(jpeg.begin(), jpeg.end())));
  auto picture = std::make_unique<ImageBox>();
  picture->box = {300, 300, 32, 24};
  picture->bytes = jpeg;
  first->imageBoxes.push_back(std::move(picture));
  auto second = LinkedPage(u"second", 6);
  ASSERT_TRUE(writer.AddPage(*first, 1));
  ASSERT_TRUE(writer.AddPage(*second, 2));
  ASSERT_TRUE(writer.Finish());

  EXPECT_EQ(testsupport::ArchiveProblems(output), "");
  // XmlPartProblems unpacks the parts under dir()/"parts", and the reads that follow use them.
  EXPECT_EQ(testsupport::XmlPartProblems(output, dir() / "parts"), std::vector<std::string>{});
  const std::string document = testsupport::ReadText(dir() / "parts/word/document.xml");
  for (const char* piece : {"w:name=\"PageMark1\"", "w:name=\"PageMark2\"",
                            "<w:hyperlink w:anchor=\"PageMark2\""}) {
    EXPECT_NE(document.find(piece), std::string::npos) << piece;
  }
  // The link to the page that never came is plain text.
  EXPECT_EQ(document.find("PageMark3"), std::string::npos);
  EXPECT_NE(document.find("</w:sectPr></w:body>"), std::string::npos);
  const std::string relationships =
      testsupport::ReadText(dir() / "parts/word/_rels/document.xml.rels");
  EXPECT_NE(relationships.find("Id=\"rId7\" Type=\"http://schemas.openxmlformats.org/"
                               "officeDocument/2006/relationships/image\" "
                               "Target=\"media/image/7.jpeg\""),
            std::string::npos);
  // The picture's bytes reach the media part unchanged. The thumbnail holds the same JPEG bytes.
  EXPECT_EQ(testsupport::ReadText(dir() / "parts/word/media/image/7.jpeg"),
            std::string(jpeg.begin(), jpeg.end()));
  EXPECT_EQ(testsupport::ReadText(dir() / "parts/docProps/thumbnail.jpeg"),
            std::string(jpeg.begin(), jpeg.end()));
  // Nothing of the package is left behind.
  for (const std::string& name : TreeOf(dir())) {
    EXPECT_FALSE(name.starts_with("sheetmill-docx-")) << name;
  }
}

// Begin itself fails when the output's folder is missing. AddPage and Finish then fail, and
// nothing is created in dir().
TEST_F(DocxDocumentTest, AnOutputThatCannotBeWrittenFailsAndLeavesNothing) {
  CDocxOcrWriter writer;
  // The archive is begun beside the output with the document, so a missing
  // folder fails the document before any page is written.
  EXPECT_FALSE(writer.Begin(dir(), {1}, kOutputDocx, 1, dir() / "missing/out.docx",
                            platform::ProgramFolder(), false));
  auto page = LinkedPage(u"word", 1);
  EXPECT_FALSE(writer.AddPage(*page, 1));
  EXPECT_FALSE(writer.Finish());
  EXPECT_TRUE(TreeOf(dir()).empty());
  // A document to which no page came is still a document.
  ASSERT_TRUE(writer.Begin(dir(), {1}, kOutputDocx, 2, dir() / "empty.docx",
                           platform::ProgramFolder(), false));
  // Finish with no page added still writes a valid package, whose body holds only the section
  // properties.
  ASSERT_TRUE(writer.Finish());
  EXPECT_EQ(testsupport::XmlPartProblems(dir() / "empty.docx", dir() / "parts"),
            std::vector<std::string>{});
  EXPECT_NE(testsupport::ReadText(dir() / "parts/word/document.xml")
                .find("<w:body><w:sectPr>"),
            std::string::npos);
}

}  // namespace
