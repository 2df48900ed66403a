/*
 * Builds whole workbooks through the same steps the two writers' drivers use: a template copy,
 * worksheet parts, workbook parts, then packing. The results are checked from outside with archive
 * and XML checks, openpyxl's reading of sheet names and A1, and a check that every content-type
 * part and relationship target exists. WriteWorkbook drives the steps, and its Stage argument lets
 * a simulated full disk strike one of them. Other tests check the generated parts directly:
 * relationship numbering, the compact and indented layouts, fresh template copies, whole-file
 * overwrites, and spooled rows and shared strings that reach the package from files. Every failure
 * must leave no output and an empty work folder.
 */
#include "export/spreadsheet/workbook/xlsx_package.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "export/spreadsheet/export_a/package.h"
#include "export/spreadsheet/export_b/package.h"
#include "export/spreadsheet/workbook/markup.h"
#include "export_spreadsheet/workbook/package_checks.h"
#include "model/text_routines.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "support/disk_full.h"
#include "support/run_command.h"
#include "support/temp_folder_test.h"

namespace fs = std::filesystem;
using namespace sheetmill_test;

namespace {

// A small worksheet whose A1 holds shared string `item`, and which names the
// template's printer settings as every sheet of the writers does.
std::u16string SheetBody(int item) {
  // A1 is a shared-string cell (t="s"), and its value is the zero-based index of an item. The
  // pageSetup r:id points at rId1, which SheetRelationships declares, so each sheet needs both of
  // its parts.
  return u"<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>" + IntToText(item) +
         u"</v></c></row></sheetData>"
         u"<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
         u"footer=\"0.3\"/><pageSetup paperSize=\"9\" orientation=\"portrait\" r:id=\"rId1\"/>";
}

std::u16string SheetRelationships() {
  // The root is built as an open and close pair (false) so that it can take the self-closing
  // Relationship as its content.
  return WithContent(MakeElementWithAttribute(false, u"Relationships", u"xmlns",
                                              kPackageRelationshipsNamespace),
                     MakeElementWithThreeAttributes(true, u"Relationship", u"Id", u"rId1", u"Type",
                                                    kPrinterSettingsRelationship, u"Target",
                                                    kPrinterSettingsTarget));
}

std::u16string SharedString(const std::u16string& text) {
  // The text is escaped so that an item containing markup characters stays one well-formed si
  // element.
  return u"<si><t>" + EscapeXmlText(text) + u"</t></si>";
}

// A minimal styles body for export A's compact layout.
constexpr std::u16string_view kStylesBodyA =
    u"<fonts count=\"1\"><font><sz val=\"10\"/><name val=\"Verdana\"/></font></fonts>"
    u"<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    u"<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    u"<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    u"<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
    u"</cellStyleXfs><cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
    u"borderId=\"0\" xfId=\"0\"/></cellXfs>";

// Names the step of WriteWorkbook that a simulated full disk strikes. None matches no step.
enum class Stage { None, Prepare, Parts, Zip };

// What a workbook of the test holds.
struct Workbook {
  // Picks WriteXlsxPackageB over WriteXlsxPackageA.
  bool exportB = true;
  // When set, at most one sheet is written, whatever pageCount is.
  bool oneSheet = true;
  int pageCount = 1;                // export A: one sheet per page, or Sheet1
  // Only these entries give sheets when exportB is set and oneSheet is not. In the cases below,
  // {2, 1} and {4, 1} give sheets named Page2 and Page4.
  std::vector<SheetEntryB> sheets;  // export B in sheet-per-page mode
};

// Runs a conversion's package steps the way the writers' drivers do: seed
// the package folder, write each sheet (A1 = "cell k"), write the workbook
// parts, pack. A simulated full disk hits the given stage.
bool WriteWorkbook(const Workbook& book, const fs::path& work, const fs::path& program,
                   const fs::path& output, Stage fullDiskAt = Stage::None) {
  // The limit is held in an optional so each stage can start and end it. enter always drops the
  // previous limit, then starts FileSizeLimit(100) only at the chosen stage.
  std::optional<testsupport::FileSizeLimit> fullDisk;
  auto enter = [&](Stage stage) {
    fullDisk.reset();
    if (stage != Stage::None && stage == fullDiskAt) fullDisk.emplace(100);
  };
  XlsxPackageFolder folder;
  enter(Stage::Prepare);
  if (!PrepareXlsxPackageFolder(folder, work, program)) return false;
  // The sheets are written with no limit in force, because Stage::None never matches a chosen
  // stage.
  enter(Stage::None);
  const fs::path& package = folder.packageFolder;
  // oneSheet gives one sheet, or none when there are no pages. Otherwise export B writes one sheet
  // per entry of sheets and export A one sheet per page. For example, {true, false, 4,
  // {{2,1},{4,1}}} gives 2.
  const int sheetCount = book.oneSheet ? (book.pageCount > 0 ? 1 : 0)
                         : book.exportB ? static_cast<int>(book.sheets.size())
                                        : book.pageCount;
  std::u16string items;
  // Sheet k holds item k-1, whose text is "cell k", so openpyxl reads "cell k" in that sheet's A1.
  for (int sheet = 1; sheet <= sheetCount; ++sheet) {
    items += SharedString(u"cell " + IntToText(sheet));
    // A failed sheet write is recorded as a test failure, but the remaining steps still run.
    EXPECT_TRUE(WriteUtf8TextFile(WorksheetPartPath(package, sheet), WorksheetXml(SheetBody(sheet - 1))));
    EXPECT_TRUE(WriteUtf8TextFile(WorksheetRelsPartPath(package, sheet),
                                  XmlDeclaration() + SheetRelationships()));
  }
  enter(Stage::Parts);
  bool written;
  // The spool of the shared strings lives until the packing takes it.
  TextSpool spooled;
  // The writer is built on both paths, but only export A uses it and its sharedStringItems spool.
  XlsxPackageWriter writer(package, book.pageCount, book.oneSheet);
  if (book.exportB) {
    spooled.Append(WideToUtf8(items));
    // The last argument is the number of items in the spool: one per sheet here.
    written = WriteXlsxPackageB(folder, book.oneSheet, book.sheets, {}, {}, spooled, sheetCount);
  } else {
    writer.sharedStringItems.Append(WideToUtf8(items));
    // Export A writes its parts with the minimal compact styles body above.
    written = WriteXlsxPackageA(folder, kStylesBodyA, sheetCount, writer);
  }
  if (!written) return false;
  enter(Stage::Zip);
  // Both exports are packed by ZipAndRemoveFolderA, which also removes the package folder; the
  // checks on work() rely on that.
  return ZipAndRemoveFolderA(folder, output);
}

class XlsxPackageTest : public testsupport::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    if (HasFatalFailure()) return;
    // work() is where package folders are made; several tests require it to end up empty.
    ASSERT_TRUE(platform::CreateFolder(work()));
    ASSERT_TRUE(platform::CreateFolder(out()));
  }
  fs::path work() const { return dir() / "work"; }
  fs::path out() const { return dir() / "out"; }
  fs::path unpacked(const std::string& name) const { return dir() / ("unpacked-" + name); }

};

TEST_F(XlsxPackageTest, WorkbooksOpenWithTheirSheetNames) {
  struct Case {
    const char* what;
    Workbook book;
    const char* sheets;  // openpyxl: name=A1 per line
  };
  // Each Workbook is {exportB, oneSheet, pageCount, sheets}. "B one sheet" keeps one sheet despite
  // 12 pages. In "pages 2 and 4", the sheets take their pages' names but hold items 1 and 2 in
  // order.
  const Case cases[] = {
      {"A one sheet", {false, true, 5, {}}, "Sheet1=cell 1\n"},
      {"A page per sheet", {false, false, 3, {}}, "Page1=cell 1\nPage2=cell 2\nPage3=cell 3\n"},
      {"B one sheet", {true, true, 12, {}}, "Sheet1=cell 1\n"},
      {"B page per sheet", {true, false, 3, {{1, 1}, {2, 1}, {3, 1}}},
       "Page1=cell 1\nPage2=cell 2\nPage3=cell 3\n"},
      {"B pages 2 and 4 gave sheets", {true, false, 4, {{2, 1}, {4, 1}}},
       "Page2=cell 1\nPage4=cell 2\n"},
      // A workbook always has a sheet, even when no page gave one.
      {"B no sheet at all", {true, false, 2, {}}, "Sheet1=\n"},
      {"A no page", {false, true, 0, {}}, "Sheet1=\n"},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "book" + std::to_string(++index);
    const fs::path output = out() / (name + ".xlsx");
    // The ASSERT stops the whole test at the first workbook that cannot be written.
    ASSERT_TRUE(WriteWorkbook(c.book, work(), platform::ProgramFolder(), output));

    EXPECT_EQ(ArchiveProblems(output), "");
    std::vector<std::string> checked;
    EXPECT_EQ(XmlPartProblems(output, unpacked(name), &checked), std::vector<std::string>{});
    // This is a lower bound, so a package that has lost XML parts fails here even when every part
    // left is well formed.
    EXPECT_GE(checked.size(), 9u);
    EXPECT_EQ(OpenpyxlSheets(output), c.sheets);

    // The template's root relationships arrive under their package name.
    EXPECT_TRUE(platform::PathExists(unpacked(name) / "_rels" / ".rels"));
    EXPECT_FALSE(platform::PathExists(unpacked(name) / "_rels" / "temp.rels"));
    // Every content-type override and every workbook relationship names a
    // part that is there, in the same letter case.
    const std::string types = ReadText(unpacked(name) / "[Content_Types].xml");
    for (const std::string& part : AttributeValues(types, "PartName")) {
      // substr(1) drops the leading '/' of the part name so that the path is relative to the
      // unpacked folder.
      EXPECT_TRUE(platform::PathExists(unpacked(name) / part.substr(1))) << part;
    }
    const std::string rels = ReadText(unpacked(name) / "xl/_rels/workbook.xml.rels");
    for (const std::string& target : AttributeValues(rels, "Target")) {
      // Workbook relationship targets are relative to xl/, as in "worksheets/sheet1.xml".
      EXPECT_TRUE(platform::PathExists(unpacked(name) / "xl" / target)) << target;
    }
  }
  // After all cases, nothing is left in work(): each package folder went with its packing.
  EXPECT_EQ(TreeOf(work()), std::vector<std::string>{});
}

TEST_F(XlsxPackageTest, ThePackageHoldsTheTemplateAndTheGeneratedParts) {
  const fs::path output = out() / "one.xlsx";
  ASSERT_TRUE(WriteWorkbook({true, true, 1, {}}, work(), platform::ProgramFolder(), output));
  ASSERT_EQ(XmlPartProblems(output, unpacked("one")), std::vector<std::string>{});
  // The template's parts (docProps, printer settings, theme, root relationships) sit together with
  // the generated ones, and no temp.rels remains.
  const std::vector<std::string> expected = {
      "[Content_Types].xml",
      "_rels",
      "_rels/.rels",
      "docProps",
      "docProps/app.xml",
      "docProps/core.xml",
      "xl",
      "xl/_rels",
      "xl/_rels/workbook.xml.rels",
      "xl/printerSettings",
      "xl/printerSettings/printerSettings1.bin",
      "xl/sharedStrings.xml",
      "xl/styles.xml",
      "xl/theme",
      "xl/theme/theme1.xml",
      "xl/workbook.xml",
      "xl/worksheets",
      "xl/worksheets/_rels",
      "xl/worksheets/_rels/sheet1.xml.rels",
      "xl/worksheets/sheet1.xml",
  };
  EXPECT_EQ(TreeOf(unpacked("one")), expected);
  // A printer device mode record: 220 bytes, specification 0x0401.
  const std::string devmode = ReadText(unpacked("one") / "xl/printerSettings/printerSettings1.bin");
  // The size is asserted first, so a short file stops the test before the bytes are compared.
  ASSERT_EQ(devmode.size(), 220u);
  EXPECT_EQ(devmode.substr(64, 6), std::string("\x01\x04\x00\x00\xdc\x00", 6));
}

// "Id type Target" of each relationship, in document order, the type
// shortened to its last segment.
std::vector<std::string> Relationships(const std::string& rels) {
  // The three lists are paired by position, which assumes each Relationship element carries all
  // three attributes; the size checks report any mismatch.
  const auto ids = AttributeValues(rels, "Id");
  const auto types = AttributeValues(rels, "Type");
  const auto targets = AttributeValues(rels, "Target");
  EXPECT_EQ(ids.size(), types.size());
  EXPECT_EQ(ids.size(), targets.size());
  std::vector<std::string> found;
  for (size_t i = 0; i < ids.size() && i < types.size() && i < targets.size(); ++i) {
    // The loop is bounded by all three sizes, so a mismatch reported above cannot index past a
    // list. The rfind keeps only what follows the last '/' of the type URI, as in ".../worksheet"
    // giving "worksheet".
    found.push_back(ids[i] + " " + types[i].substr(types[i].rfind('/') + 1) + " " + targets[i]);
  }
  return found;
}

TEST_F(XlsxPackageTest, RelationshipIdsNumberTheSheetsThenThemeStylesAndSharedStrings) {
  struct Case {
    PartLayout layout;
    std::vector<std::u16string> names;
    std::vector<std::string> relationships;
    const char* sheets;
  };
  // Sheets take rId1 to rIdN, and theme, styles and shared strings take N+1, N+2 and N+3. The file
  // lists them in reverse: sheets from the last down, then shared strings, styles and theme. With
  // three sheets, that is rId3, rId2, rId1, rId6, rId5, rId4. In the indented layout, a line feed
  // and two tabs separate sheet elements.
  const Case cases[] = {
      {PartLayout::Compact,
       {u"Sheet1"},
       {"rId1 worksheet worksheets/sheet1.xml", "rId4 sharedStrings sharedStrings.xml",
        "rId3 styles styles.xml", "rId2 theme theme/theme1.xml"},
       R"(<sheet name="Sheet1" sheetId="1" r:id="rId1"/>)"},
      {PartLayout::Indented,
       {u"Page1", u"Page2", u"Page3"},
       {"rId3 worksheet worksheets/sheet3.xml", "rId2 worksheet worksheets/sheet2.xml",
        "rId1 worksheet worksheets/sheet1.xml", "rId6 sharedStrings sharedStrings.xml",
        "rId5 styles styles.xml", "rId4 theme theme/theme1.xml"},
       "<sheet name=\"Page1\" sheetId=\"1\" r:id=\"rId1\"/>\n\t\t"
       "<sheet name=\"Page2\" sheetId=\"2\" r:id=\"rId2\"/>\n\t\t"
       "<sheet name=\"Page3\" sheetId=\"3\" r:id=\"rId3\"/>"},
  };
  for (const Case& c : cases) {
    const int count = static_cast<int>(c.names.size());
    SCOPED_TRACE(count);
    EXPECT_EQ(Relationships(WideToUtf8(WorkbookRelsXml(c.layout, count))), c.relationships);
    // find is used, not equality, so only the sheet elements are checked, not the rest of
    // workbook.xml.
    EXPECT_NE(WideToUtf8(WorkbookXml(c.layout, c.names)).find(c.sheets), std::string::npos);
    const std::string types = WideToUtf8(ContentTypesXml(c.layout, count));
    for (int sheet = 1; sheet <= count; ++sheet) {
      EXPECT_NE(types.find("PartName=\"/xl/worksheets/sheet" + std::to_string(sheet) + ".xml\""),
                std::string::npos);
    }
  }
}

TEST_F(XlsxPackageTest, LayoutsOfTheTwoWriters) {
  const std::vector<std::u16string> names = {u"Sheet1"};
  // Export A: no white space anywhere.
  for (const std::u16string& part :
       {ContentTypesXml(PartLayout::Compact, 1), AppPropertiesXml(PartLayout::Compact, names),
        WorkbookRelsXml(PartLayout::Compact, 1), WorkbookXml(PartLayout::Compact, names),
        SharedStringsXml(PartLayout::Compact, u"<si><t>x</t></si>", 1),
        StylesXml(PartLayout::Compact, kStylesBodyA)}) {
    // The search covers each compact part's whole text, declaration included.
    EXPECT_EQ(part.find_first_of(u"\n\t"), std::u16string::npos) << WideToUtf8(part);
  }
  // Export B: line feeds and tabs, the first heading variant on one line.
  EXPECT_EQ(WideToUtf8(AppPropertiesXml(PartLayout::Indented, names)),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/"
            "extended-properties\" xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/"
            "2006/docPropsVTypes\">\n"
            "\t<Application>Sheetmill</Application>\n"
            "\t<DocSecurity>0</DocSecurity>\n"
            "\t<ScaleCrop>false</ScaleCrop>\n"
            "\t<HeadingPairs>\n"
            "\t\t<vt:vector size=\"2\" baseType=\"variant\">\n"
            "\t\t\t<vt:variant><vt:lpstr>Worksheets</vt:lpstr></vt:variant>\n"
            "\t\t\t<vt:variant>\n"
            "\t\t\t\t<vt:i4>1</vt:i4>\n"
            "\t\t\t</vt:variant>\n"
            "\t\t</vt:vector>\n"
            "\t</HeadingPairs>\n"
            "\t<TitlesOfParts>\n"
            "\t\t<vt:vector size=\"1\" baseType=\"lpstr\">\n"
            "\t\t\t<vt:lpstr>Sheet1</vt:lpstr>\n"
            "\t\t</vt:vector>\n"
            "\t</TitlesOfParts>\n"
            "\t<Company></Company>\n"
            "\t<LinksUpToDate>false</LinksUpToDate>\n"
            "\t<SharedDoc>false</SharedDoc>\n"
            "\t<HyperlinksChanged>false</HyperlinksChanged>\n"
            "\t<AppVersion>12.0000</AppVersion>\n"
            "</Properties>");
  // An empty indented shared-strings part still carries counts of 0. Unlike the properties part
  // above, it has no line feed after the declaration but one before its close tag.
  EXPECT_EQ(WideToUtf8(SharedStringsXml(PartLayout::Indented, u"", 0)),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
            "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"0\" "
            "uniqueCount=\"0\">\n</sst>");
}

TEST_F(XlsxPackageTest, ANewPackageStartsFromAFreshTemplateCopy) {
  XlsxPackageFolder folder;
  ASSERT_TRUE(PrepareXlsxPackageFolder(folder, work(), platform::ProgramFolder()));
  const fs::path first = folder.packageFolder;
  ASSERT_TRUE(WriteUtf8TextFile(WorksheetPartPath(first, 1), u"stale"));
  // A second prepare with the same folder object removes the first package folder, stale sheet and
  // all, and makes a new template copy that holds the root relationships.
  ASSERT_TRUE(PrepareXlsxPackageFolder(folder, work(), platform::ProgramFolder()));
  EXPECT_FALSE(platform::PathExists(first));
  EXPECT_FALSE(platform::PathExists(WorksheetPartPath(folder.packageFolder, 1)));
  EXPECT_TRUE(platform::PathExists(folder.packageFolder / "_rels" / ".rels"));
  RemoveXlsxPackageFolder(folder);
  // RemoveXlsxPackageFolder leaves nothing behind in work().
  EXPECT_EQ(TreeOf(work()), std::vector<std::string>{});
}

TEST_F(XlsxPackageTest, APartIsWrittenWholeOverWhatItsFileHeld) {
  const fs::path part = work() / "sheet1.xml";
  // The first text is longer, so the second write must truncate the file; no tail of the old bytes
  // may remain.
  ASSERT_TRUE(WritePackagePart(part, "a much longer text than the part that follows"));
  ASSERT_TRUE(WritePackagePart(part, "<worksheet/>"));
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(part, bytes));
  EXPECT_EQ(bytes, "<worksheet/>");
  // A missing parent folder is a failure; it is not created on demand.
  EXPECT_FALSE(WritePackagePart(work() / "missing" / "sheet1.xml", "<worksheet/>"));
}

TEST_F(XlsxPackageTest, ExportASheetsAreWrittenAroundTheirRowsHoweverManyWaitOnDisk) {
  XlsxPackageFolder folder;
  ASSERT_TRUE(PrepareXlsxPackageFolder(folder, work(), platform::ProgramFolder()));
  const fs::path spools = dir() / "spools";
  ASSERT_TRUE(platform::CreateFolder(spools));
  // The page count and oneSheet flag are given as 2 and false, but only WriteWorksheetPartA is
  // used.
  const XlsxPackageWriter writer(folder.packageFolder, 2, false);
  const std::u16string head = u"<dimension ref=\"A1\"/>";
  const std::u16string tail = u"<pageMargins left=\"0.7\"/>";
  // The part is written as start, head, sheetData around the drained rows, tail, then the close
  // tag.
  const std::string start = WideToUtf8(WorksheetXmlStart());

  // Rows of eight bytes at the most in memory: most of them wait in a file.
  TextSpool rows;
  // Reset gives the spool its folder and a limit of 8, so nearly every row goes to the spool's
  // file in spools.
  rows.Reset(spools, 8);
  std::string expected;
  for (int r = 1; r <= 5000; ++r) {
    const std::string row = "<row r=\"" + std::to_string(r) + "\"></row>";
    rows.Append(row);
    expected += row;
  }
  ASSERT_TRUE(writer.WriteWorksheetPartA(1, head, rows, tail));
  EXPECT_EQ(ReadText(WorksheetPartPath(folder.packageFolder, 1)),
            start + "<dimension ref=\"A1\"/><sheetData>" + expected +
                "</sheetData><pageMargins left=\"0.7\"/></worksheet>");
  // Writing drains the spool, and its file is removed from spools.
  EXPECT_EQ(TreeOf(spools), std::vector<std::string>{});  // emptied

  // A sheet without rows keeps its sheet data.
  ASSERT_TRUE(writer.WriteWorksheetPartA(2, head, rows, tail));
  EXPECT_EQ(ReadText(WorksheetPartPath(folder.packageFolder, 2)),
            start + "<dimension ref=\"A1\"/><sheetData></sheetData><pageMargins left=\"0.7\"/>"
                    "</worksheet>");
  RemoveXlsxPackageFolder(folder);
}

TEST_F(XlsxPackageTest, SpooledSharedStringsStreamIntoThePackageAsItIsPacked) {
  // Items of eight bytes at the most in memory: most of them wait in a
  // file, and reach the archive from there when the package is packed,
  // with or without an archive begun early.
  for (const bool archiveFirst : {false, true}) {
    SCOPED_TRACE(archiveFirst ? "archive begun early" : "folder packed at the end");
    XlsxPackageFolder folder;
    ASSERT_TRUE(PrepareXlsxPackageFolder(folder, work(), platform::ProgramFolder()));
    const fs::path output = out() / (archiveFirst ? "early.xlsx" : "late.xlsx");
    if (archiveFirst) {
      ASSERT_TRUE(BeginXlsxArchive(folder, output));
    }
    const fs::path spools = dir() / "spools";
    ASSERT_TRUE(platform::CreateFolder(spools));
    TextSpool items(spools, 8);
    std::string expected;
    for (int i = 1; i <= 3000; ++i) {
      const std::string item = WideToUtf8(SharedString(u"cell " + IntToText(i)));
      items.Append(item);
      expected += item;
    }
    // One sheet and no sheet entries. 3000 is the item count, which SharedStringsXmlStart(3000)
    // puts into the part's head below.
    ASSERT_TRUE(WriteXlsxPackageB(folder, true, {}, {}, {}, items, 3000));
    // Until the packing, an empty file holds the part's place.
    EXPECT_EQ(ReadText(folder.packageFolder / kSharedStringsPart), "");
    // Packing reads the items from the spool's memory and file and writes start, items and
    // indented end into the archive entry, whichever way the archive was begun.
    ASSERT_TRUE(PackXlsxPackage(folder, output));
    EXPECT_EQ(TreeOf(spools), std::vector<std::string>{});  // emptied
    // unzip -p prints the entry to standard output, so part.output holds the part's bytes as
    // stored.
    const auto part =
        testsupport::RunCommand("unzip -p " + testsupport::ShellQuote(output) + " " +
                                std::string(kSharedStringsPart));
    EXPECT_EQ(part.output, WideToUtf8(SharedStringsXmlStart(3000)) + expected +
                               WideToUtf8(SharedStringsXmlEnd(PartLayout::Indented)));
    RemoveXlsxPackageFolder(folder);
    // remove_all reports how many entries it removed. Removing spools lets the next pass make it
    // anew.
    ASSERT_TRUE(fs::remove_all(spools) > 0);
  }
}

TEST_F(XlsxPackageTest, FailuresLeaveNoOutputAndNothingInTheTemporaryFolder) {
  // One file that every failure must leave unchanged, and one plain file used as an output folder.
  ASSERT_TRUE(platform::WriteWholeFile(out() / "taken.xlsx", "someone's file"));
  ASSERT_TRUE(platform::WriteWholeFile(out() / "plain-file", "not a folder"));
  struct Case {
    const char* what;
    fs::path program;
    fs::path output;
    Stage fullDiskAt;
  };
  // Failure causes: a program folder without the template, an output folder that is missing or is
  // a file, an output name already taken, and a full disk at each of the three stages.
  const Case cases[] = {
      {"missing template", dir() / "no-program", out() / "a.xlsx", Stage::None},
      {"missing output folder", platform::ProgramFolder(), out() / "missing" / "a.xlsx",
       Stage::None},
      {"output folder is a file", platform::ProgramFolder(), out() / "plain-file" / "a.xlsx",
       Stage::None},
      {"output name taken", platform::ProgramFolder(), out() / "taken.xlsx", Stage::None},
      {"full disk copying the template", platform::ProgramFolder(), out() / "a.xlsx",
       Stage::Prepare},
      {"full disk writing the parts", platform::ProgramFolder(), out() / "a.xlsx", Stage::Parts},
      {"full disk packing", platform::ProgramFolder(), out() / "a.xlsx", Stage::Zip},
  };
  for (const bool exportB : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (exportB ? " (B)" : " (A)"));
      // Two pages with two sheet entries give two sheets in either export, so every step runs up
      // to the failure under test.
      EXPECT_FALSE(WriteWorkbook({exportB, false, 2, {{1, 1}, {2, 1}}}, work(), c.program,
                                 c.output, c.fullDiskAt));
      // Whatever failed, work() is empty, and out() holds only the two files made beforehand, the
      // taken one unchanged.
      EXPECT_EQ(TreeOf(work()), std::vector<std::string>{});
      EXPECT_EQ(TreeOf(out()), (std::vector<std::string>{"plain-file", "taken.xlsx"}));
      EXPECT_EQ(ReadText(out() / "taken.xlsx"), "someone's file");
    }
  }
}

}  // namespace
