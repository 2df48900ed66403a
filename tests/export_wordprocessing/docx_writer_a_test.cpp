#include "export/wordprocessing/docx_writer_a.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "docx_checks.h"
#include "docx_model.h"
#include "docx_showcase.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/shared_text_measure.h"
#include "platform/text_measure.h"
#include "platform/unicode.h"
#include "support/package_checks.h"
#include "support/run_command.h"
#include "support/temp_folder_test.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ArchiveProblems;
using testsupport::ReadText;
using testsupport::RunCommand;
using testsupport::ShellQuote;
using testsupport::TreeOf;
using testsupport::XmlPartProblems;

int CountOf(const std::string& text, const std::string& needle) {
  int count = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos;
       at = text.find(needle, at + needle.size())) {
    ++count;
  }
  return count;
}

class DocxWriterTest : public testsupport::TempFolderTest {
 protected:
  // Writes the pages as a conversion of the page list does.
  bool Write(const fs::path& output, const std::vector<const nsPDFData::CTextPage*>& pages,
             std::vector<int> pageList) {
    CDocxWriter writer;
    if (!writer.Begin(dir(), std::move(pageList), 1, output, platform::ProgramFolder())) return false;
    for (std::size_t i = 0; i < pages.size(); ++i) writer.AddPage(*pages[i], static_cast<int>(i) + 1);
    return writer.Finish();
  }

  fs::path WriteShowcase() {
    const fs::path output = dir() / "showcase.docx";
    const auto pages = docxtest::ShowcasePages();
    EXPECT_TRUE(Write(output, {pages[0].get(), pages[1].get(), pages[2].get()}, {1, 2, 3}));
    return output;
  }

  // The unpacked package, every XML part checked with xmllint.
  fs::path Unpack(const fs::path& docx) {
    const fs::path folder = dir() / ("parts-" + docx.stem().string());
    EXPECT_EQ(ArchiveProblems(docx), "");
    EXPECT_EQ(XmlPartProblems(docx, folder), std::vector<std::string>{});
    return folder;
  }

  // No private package folder is left in the temporary folder.
  void ExpectNoPackageFolderLeft() {
    for (const std::string& name : TreeOf(dir())) {
      EXPECT_EQ(name.find("sheetmill-docx-"), std::string::npos) << name;
    }
  }
};

TEST_F(DocxWriterTest, EveryPartIsWellFormedAndHasAContentType) {
  const fs::path folder = Unpack(WriteShowcase());
  const std::string types = ReadText(folder / "[Content_Types].xml");
  const auto extensions = testsupport::AttributeValues(types, "Extension");
  const auto partNames = testsupport::AttributeValues(types, "PartName");
  const std::set<std::string> defaults(extensions.begin(), extensions.end());
  const std::set<std::string> overrides(partNames.begin(), partNames.end());
  int parts = 0;
  for (const std::string& part : TreeOf(folder)) {
    if (platform::IsFolder(folder / part)) continue;
    ++parts;
    const std::string extension = part.substr(part.rfind('.') + 1);
    EXPECT_TRUE(overrides.count("/" + part) || defaults.count(extension)) << part;
  }
  EXPECT_EQ(parts, 13);  // ten template parts, the document, its relationships, one picture
  // Every override names a part that is there.
  for (const std::string& name : overrides) {
    EXPECT_TRUE(platform::PathExists(folder / name.substr(1))) << name;
  }
}

TEST_F(DocxWriterTest, AnIndependentReaderFindsTheTextTablesAndLinks) {
  const fs::path docx = WriteShowcase();
  const auto result = RunCommand(
      "/usr/bin/python3 -c " +
      ShellQuote("import sys, docx\n"
                 "from docx.oxml.ns import qn\n"
                 "d = docx.Document(sys.argv[1])\n"
                 "flow = './/w:t[not(ancestor::w:txbxContent)]'\n"
                 "texts = [''.join(t.text for t in p._p.xpath(flow)).strip() for p in d.paragraphs]\n"
                 "print('|'.join(t for t in texts if t))\n"
                 "boxes = d.element.body.xpath('.//w:txbxContent')\n"
                 "print('|'.join(''.join(t.text for t in b.iter(qn('w:t'))) for b in boxes))\n"
                 "t = d.tables[0]\n"
                 "print(len(d.tables), len(t.rows), len(t.columns))\n"
                 "print('|'.join(c.text for c in t.rows[0].cells))\n"
                 "print('|'.join(c.text for c in t.columns[0].cells))\n"
                 "links = sorted(r.target_ref for r in d.part.rels.values() if r.is_external)\n"
                 "print('|'.join(links))\n") +
      " " + ShellQuote(docx));
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(result.output,
            "Showcase Title|Left column words|Visit example here|Mail someone now|"
            "Right column text|See page three|Table follows|Third page ends here\n"
            "Rotated words\n"
            "1 3 3\n"
            "Region|Totals|Totals\n"
            "Region|North|North\n"
            "http://www.example.com/?a=1&b=2|mailto:someone@example.com\n");
}

TEST_F(DocxWriterTest, RelationshipsNumberPicturesAndLinksInOneSequence) {
  const fs::path folder = Unpack(WriteShowcase());
  const std::string rels = ReadText(folder / "word/_rels/document.xml.rels");
  const std::string root = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  for (const std::string& fixed :
       {"Id=\"rId1\" Type=\"" + root + "styles\" Target=\"styles.xml\"",
        "Id=\"rId2\" Type=\"" + root + "settings\" Target=\"settings.xml\"",
        "Id=\"rId3\" Type=\"" + root + "webSettings\" Target=\"webSettings.xml\"",
        "Id=\"rId4\" Type=\"" + root + "fontTable\" Target=\"fontTable.xml\"",
        "Id=\"rId6\" Type=\"" + root + "theme\" Target=\"theme/theme1.xml\"",
        "Id=\"rId7\" Type=\"" + root + "image\" Target=\"media/image/7.jpeg\"",
        "Id=\"rId8\" Type=\"" + root +
            "hyperlink\" Target=\"http://www.example.com/?a=1&amp;b=2\" TargetMode=\"External\"",
        "Id=\"rId9\" Type=\"" + root +
            "hyperlink\" Target=\"mailto:someone@example.com\" TargetMode=\"External\""}) {
    EXPECT_NE(rels.find(fixed), std::string::npos) << fixed;
  }
  EXPECT_EQ(CountOf(rels, "<Relationship "), 8);
  EXPECT_EQ(rels.find("footnotes"), std::string::npos);
  EXPECT_TRUE(platform::PathExists(folder / "word/media/image/7.jpeg"));
  const std::string document = ReadText(folder / "word/document.xml");
  EXPECT_NE(document.find("<v:imagedata r:id=\"rId7\""), std::string::npos);
  EXPECT_NE(document.find("<w:hyperlink r:id=\"rId8\""), std::string::npos);
  EXPECT_NE(document.find("<w:hyperlink r:id=\"rId9\""), std::string::npos);

  // A document with neither pictures nor links has the fixed ones only.
  const auto pages = docxtest::ShowcasePages();
  const fs::path plain = dir() / "plain.docx";
  ASSERT_TRUE(Write(plain, {pages[2].get()}, {1}));
  EXPECT_EQ(CountOf(ReadText(Unpack(plain) / "word/_rels/document.xml.rels"), "<Relationship "), 5);
}

TEST_F(DocxWriterTest, EveryPageIsBookmarkedAndTheBodyEndsWithItsSection) {
  const std::string document = ReadText(Unpack(WriteShowcase()) / "word/document.xml");
  for (int page = 1; page <= 3; ++page) {
    EXPECT_EQ(CountOf(document, "<w:bookmarkStart w:id=\"" + std::to_string(page - 1) +
                                    "\" w:name=\"PageMark" + std::to_string(page) + "\"/>"),
              1)
        << page;
  }
  EXPECT_NE(document.find("<w:hyperlink w:anchor=\"PageMark3\""), std::string::npos);
  // Pictures, drawings and text boxes stand in runs, never bare in the body.
  EXPECT_EQ(CountOf(document, "<w:pict>"), 3);
  EXPECT_EQ(CountOf(document, "<w:r><w:pict>"), 3);
  // The last section stands alone at the end of the body: the page size of
  // the last page; every other one closes in a paragraph.
  EXPECT_NE(document.find("</w:sectPr></w:body>"), std::string::npos);
  EXPECT_EQ(CountOf(document, "<w:sectPr>"), 4);
  EXPECT_EQ(CountOf(document, "</w:sectPr></w:pPr>"), 3);
  EXPECT_EQ(CountOf(document, "<w:pgSz w:w=\"12240\" w:h=\"15840\"/>"), 4);
}

TEST_F(DocxWriterTest, ALastPageThatNeverCameStillLeavesAFinalSection) {
  auto pages = docxtest::ShowcasePages();
  pages[1]->box = {0, 0, 595, 420};  // an A5 landscape second page
  const fs::path output = dir() / "short.docx";
  // Three pages listed, the third never handed over.
  ASSERT_TRUE(Write(output, {pages[0].get(), pages[1].get()}, {1, 2, 3}));
  const std::string document = ReadText(Unpack(output) / "word/document.xml");
  EXPECT_NE(document.find("<w:pgSz w:w=\"11900\" w:h=\"8400\"/><w:pgMar w:header=\"0\" "
                          "w:footer=\"0\" w:top=\"0\" w:bottom=\"0\" w:left=\"0\" w:right=\"0\"/>"
                          "</w:sectPr></w:body>"),
            std::string::npos);
  // The link to page 3 is dropped: that page is not in the document.
  EXPECT_EQ(document.find("PageMark3"), std::string::npos);
  EXPECT_NE(document.find("<w:t>three</w:t>"), std::string::npos);
}

TEST_F(DocxWriterTest, LongPagesOfCharactersBeyondTheBasicPlaneKeepEveryCharacter) {
  // Words of tens of thousands of UTF-16 units, mostly surrogate pairs,
  // one page starting its word an odd number of units later than the
  // other, so that a pair falls on whatever boundary the page's markup is
  // written out at.
  std::u16string clefs;
  for (int i = 0; i < 30000; ++i) clefs += i % 3 == 0 ? u"\u00e9" : u"\U0001D11E";
  const std::u16string shifted = u"x" + clefs;
  std::vector<std::unique_ptr<nsPDFData::CTextPage>> pages;
  for (const std::u16string& word : {clefs, shifted}) {
    auto page = std::make_unique<nsPDFData::CTextPage>();
    page->box = {0, 0, 612, 792};
    page->textObjects.push_back(docxtest::Block(docxtest::List(docxtest::Column(
        0, 612, docxtest::List(docxtest::FlowParagraph(docxtest::List(docxtest::Line({word}))))))));
    pages.push_back(std::move(page));
  }
  const fs::path output = dir() / "clefs.docx";
  ASSERT_TRUE(Write(output, {pages[0].get(), pages[1].get()}, {1, 2}));
  const std::string document = ReadText(Unpack(output) / "word/document.xml");
  EXPECT_EQ(CountOf(document, "<w:t>" + platform::Utf16ToUtf8Lenient(clefs) + "</w:t>"), 1);
  EXPECT_EQ(CountOf(document, "<w:t>" + platform::Utf16ToUtf8Lenient(shifted) + "</w:t>"), 1);
  EXPECT_EQ(document.find("\xEF\xBF\xBD"), std::string::npos) << "no character was replaced";
}

void LinkWordToPage(nsPDFData::CTextWord& word, int target) {
  word.linkKind = kPageLink;
  word.SetLinkTarget(std::u16string(1, static_cast<char16_t>(u'0' + target)));
}

// A page of one paragraph, "Page N see", whose last word links to PDF
// page `target` unless it is 0. With `inTable` a table of two rows comes
// first, and the link is its first row's first word's instead: the table
// stands straight in the body, so its rows are handed on one by one.
std::unique_ptr<nsPDFData::CTextPage> LinkingPage(int number, int target, bool inTable = false) {
  const std::u16string name = u"P" + std::u16string(1, static_cast<char16_t>(u'0' + number));
  auto paragraph = docxtest::FlowParagraph(docxtest::List(docxtest::Line({u"Page", name, u"see"})));
  auto table = docxtest::GridTable({72, 200, 300}, {100, 120, 140});
  if (target != 0 && inTable) {
    LinkWordToPage(
        *nsPDFData::AsTextLine(table->cells.front()->content->children.front().get())->words.front(),
        target);
  } else if (target != 0) {
    LinkWordToPage(*dynamic_cast<nsPDFData::CTextLine&>(*paragraph->children.front()).words[2],
                   target);
  }
  auto page = std::make_unique<nsPDFData::CTextPage>();
  page->box = {0, 0, 612, 792};
  auto children = docxtest::List(std::move(paragraph));
  if (inTable) {
    children.insert(children.begin(), docxtest::FlowParagraph(docxtest::List(std::move(table))));
  }
  page->textObjects.push_back(
      docxtest::Block(docxtest::List(docxtest::Column(0, 612, std::move(children)))));
  return page;
}

TEST_F(DocxWriterTest, TheBodyWaitsOutsideTheArchiveOnlyFromALinkToAPageNotYetWritten) {
  struct Case {
    const char* name;
    std::vector<int> targets;        // each handed page's link target, 0 for none
    std::vector<bool> waitingAfter;  // the body waits in the package folder after page N
    std::vector<int> linkedPages;    // ordinals whose links stay in the document
    std::size_t tablePage = 0;       // the page whose link stands in a table, 0 for none
  };
  // Pages 1 to 3 are listed; a case hands over as many as it has targets.
  const std::vector<Case> cases = {
      {"no links", {0, 0, 0}, {false, false, false}, {}},
      {"a link back", {0, 1, 0}, {false, false, false}, {1}},
      {"a link to its own page", {0, 2, 0}, {false, true, true}, {2}},
      {"a link ahead to a page that comes", {3, 0, 0}, {true, true, true}, {3}},
      {"a link ahead to a page that never comes", {0, 3}, {false, true}, {}},
      {"a link ahead in a table's first row to a page that never comes", {3, 0}, {true, true}, {},
       1},
      {"a link back in a table's first row", {0, 1, 0}, {false, false, false}, {1}, 2},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const fs::path output = dir() / "links.docx";
    CDocxWriter writer;
    ASSERT_TRUE(writer.Begin(dir(), {1, 2, 3}, 1, output, platform::ProgramFolder()));
    for (std::size_t i = 0; i < test.targets.size(); ++i) {
      const auto page =
          LinkingPage(static_cast<int>(i) + 1, test.targets[i], test.tablePage == i + 1);
      ASSERT_TRUE(writer.AddPage(*page, static_cast<int>(i) + 1));
      EXPECT_EQ(platform::PathExists(writer.packageFolder() / "word/document.xml"),
                test.waitingAfter[i])
          << "after page " << i + 1;
    }
    ASSERT_TRUE(writer.Finish());
    const std::string document = ReadText(Unpack(output) / "word/document.xml");
    for (std::size_t i = 0; i < test.targets.size(); ++i) {
      EXPECT_EQ(CountOf(document, "<w:t>P" + std::to_string(i + 1) + "</w:t>"), 1) << i + 1;
    }
    EXPECT_EQ(CountOf(document, "<w:t>see</w:t>"), static_cast<int>(test.targets.size()));
    for (int ordinal = 1; ordinal <= 3; ++ordinal) {
      const bool linked = std::find(test.linkedPages.begin(), test.linkedPages.end(), ordinal) !=
                          test.linkedPages.end();
      EXPECT_EQ(CountOf(document, "<w:hyperlink w:anchor=\"PageMark" + std::to_string(ordinal) +
                                      "\""),
                linked ? 1 : 0)
          << ordinal;
    }
    EXPECT_EQ(CountOf(document, "<w:hyperlink"), CountOf(document, "</w:hyperlink>"));
    // The archive holds its body once.
    EXPECT_EQ(CountOf(RunCommand("unzip -l " + ShellQuote(output.string())).output,
                      " word/document.xml\n"),
              1);
    ASSERT_TRUE(fs::remove(output));
    ExpectNoPackageFolderLeft();
  }
}

TEST_F(DocxWriterTest, TheFirstPageGivesItsImageAsThumbnail) {
  auto pages = docxtest::ShowcasePages();
  const std::vector<unsigned char> jpeg = docxtest::ShowcaseJpeg();
  pages[0]->imagePath = dir() / "page1.jpeg";
  ASSERT_TRUE(platform::WriteWholeFile(pages[0]->imagePath,
                                       std::string(jpeg.begin(), jpeg.end())));
  const fs::path output = dir() / "thumb.docx";
  ASSERT_TRUE(Write(output, {pages[0].get()}, {3}));
  EXPECT_EQ(ReadText(Unpack(output) / "docProps/thumbnail.jpeg"), std::string(jpeg.begin(), jpeg.end()));
  pages[0]->imagePath.clear();  // the page would delete its image file
}

TEST_F(DocxWriterTest, FailuresLeaveNothingBehind) {
  const auto pages = docxtest::ShowcasePages();
  // No template beside the program.
  {
    CDocxWriter writer;
    EXPECT_FALSE(writer.Begin(dir(), {1}, 1, dir() / "a.docx", dir() / "nowhere"));
    EXPECT_FALSE(writer.AddPage(*pages[0], 1));
    EXPECT_FALSE(writer.Finish());
    EXPECT_FALSE(platform::PathExists(dir() / "a.docx"));
  }
  // An output folder that does not exist.
  EXPECT_FALSE(Write(dir() / "missing" / "b.docx", {pages[0].get()}, {1}));
  // An output name that is taken.
  ASSERT_TRUE(platform::WriteWholeFile(dir() / "taken.docx", "mine"));
  EXPECT_FALSE(Write(dir() / "taken.docx", {pages[0].get()}, {1}));
  EXPECT_EQ(ReadText(dir() / "taken.docx"), "mine");
  // A conversion that stops before the finish.
  {
    CDocxWriter writer;
    ASSERT_TRUE(writer.Begin(dir(), {1, 2}, 1, dir() / "c.docx", platform::ProgramFolder()));
    EXPECT_TRUE(platform::IsFolder(writer.packageFolder()));
    EXPECT_TRUE(writer.AddPage(*pages[0], 1));
    writer.Abandon();
    EXPECT_FALSE(platform::PathExists(dir() / "c.docx"));
  }
  ExpectNoPackageFolderLeft();
}

TEST_F(DocxWriterTest, OneWriterServesFileAfterFile) {
  const auto pages = docxtest::ShowcasePages();
  CDocxWriter writer;
  GetSharedTextMeasure() = SharedTextMeasure{};
  ASSERT_TRUE(writer.Begin(dir(), {1, 2, 3}, 1, dir() / "first.docx", platform::ProgramFolder()));
  // The writers that measure text find the measure and the layout mode.
  EXPECT_EQ(GetSharedTextMeasure().layoutMode, 1);
  EXPECT_EQ(GetSharedTextMeasure().measure, &MeasureText);
  ASSERT_TRUE(writer.AddPage(*pages[0], 1));
  // The first file is stopped; the next starts from an empty package.
  ASSERT_TRUE(writer.Begin(dir(), {1}, 1, dir() / "second.docx", platform::ProgramFolder()));
  ASSERT_TRUE(writer.AddPage(*pages[2], 1));
  ASSERT_TRUE(writer.Finish());
  const fs::path folder = Unpack(dir() / "second.docx");
  EXPECT_FALSE(platform::PathExists(folder / "word/media/image/7.jpeg"));
  const std::string document = ReadText(folder / "word/document.xml");
  EXPECT_EQ(document.find("Showcase"), std::string::npos);
  EXPECT_NE(document.find("Third"), std::string::npos);
  EXPECT_FALSE(platform::PathExists(dir() / "first.docx"));
  ExpectNoPackageFolderLeft();
}

}  // namespace
