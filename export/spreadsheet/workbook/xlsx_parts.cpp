/*
 * Builds the text of the generated XLSX parts as UTF-16 markup, using markup.h's element helpers
 * and three layout helpers. LineBreak gives the indentation, ChildLines sets children at a depth
 * and closes with the parent's break, and WithContent drops that content before a parent's end
 * tag. PartText combines them into a whole part, declaration first. The sheet numbering is shared
 * by every part: sheet k is "sheet<k>.xml" in content types and relationship targets, and it gets
 * rId<k> and sheetId k in the workbook. Shared strings and worksheets also come as start and end
 * pieces, so writers can stream their bodies between them.
 */
#include "export/spreadsheet/workbook/xlsx_parts.h"

#include <algorithm>
#include <array>
#include <string>

#include "export/spreadsheet/workbook/markup.h"
#include "model/text_routines.h"

namespace {

// Copies a view into an owned string so it can be joined with std::u16string's + operator.
std::u16string Text(std::u16string_view view) { return std::u16string(view); }

// The workbook relationship id of a number: 3 gives "rId3". WorkbookRelsXml and WorkbookXml both
// use it, so sheet k's relationship and its "r:id" agree.
std::u16string RelationshipId(int id) { return u"rId" + IntToText(id); }

// The declaration, then the root on a line of its own with its children.
std::u16string PartText(PartLayout layout, std::u16string root,
                        std::span<const std::u16string> children) {
  // In compact layout LineBreak yields nothing, so the root follows the declaration directly. When
  // indented, the root starts a new line at depth 0 and its children sit at depth 1.
  return XmlDeclaration() + LineBreak(layout, 0) +
         WithContent(std::move(root), ChildLines(layout, 1, children));
}

// A Default maps a file extension to a content type, while an Override below maps one part name,
// given with its leading "/".
std::u16string ContentTypeDefault(std::u16string_view extension, std::u16string_view type) {
  return MakeElementWithTwoAttributes(true, u"Default", u"Extension", extension, u"ContentType",
                                      type);
}

std::u16string ContentTypeOverride(std::u16string_view part, std::u16string_view type) {
  return MakeElementWithTwoAttributes(true, u"Override", u"PartName", part, u"ContentType", type);
}

std::u16string Relationship(int id, std::u16string_view type, std::u16string_view target) {
  return MakeElementWithThreeAttributes(true, u"Relationship", u"Id", RelationshipId(id),
                                        u"Type", type, u"Target", target);
}

// Must give the same digits as WorksheetPartName, which uses std::to_string, because the content
// type override and the relationship target name that same file.
std::u16string WorksheetName(int sheet) { return u"sheet" + IntToText(sheet) + u".xml"; }

}  // namespace

std::string WorksheetPartName(int sheet) {
  return "xl/worksheets/sheet" + std::to_string(sheet) + ".xml";
}

std::string WorksheetRelsPartName(int sheet) {
  return "xl/worksheets/_rels/sheet" + std::to_string(sheet) + ".xml.rels";
}

std::filesystem::path WorksheetPartPath(const std::filesystem::path& packageFolder, int sheet) {
  return packageFolder / WorksheetPartName(sheet);
}

std::filesystem::path WorksheetRelsPartPath(const std::filesystem::path& packageFolder,
                                            int sheet) {
  return packageFolder / WorksheetRelsPartName(sheet);
}

// Ordinal 3 gives "Page3".
std::u16string PageSheetName(int pageOrdinal) { return u"Page" + IntToText(pageOrdinal); }

std::u16string LineBreak(PartLayout layout, int depth) {
  if (layout == PartLayout::Compact) return {};
  // A negative depth is clamped to zero tabs, so ChildLines at depth 0 still ends with a bare line
  // feed.
  return u"\n" + std::u16string(static_cast<size_t>(depth > 0 ? depth : 0), u'\t');
}

std::u16string ChildLines(PartLayout layout, int depth, std::span<const std::u16string> children) {
  std::u16string text;
  // Indented at depth 1 with children a and b, this gives "\n\ta\n\tb" and then "\n" for the end
  // tag; compact, it gives just "ab". With no children only the closing break remains.
  for (const std::u16string& child : children) text += LineBreak(layout, depth) + child;
  return text + LineBreak(layout, depth - 1);
}

std::u16string WithContent(std::u16string parent, std::u16string_view content) {
  // The content goes in front of the "</" marker, so `parent` must already hold its end tag.
  InsertBeforeMarker(parent, content, u"</");
  return parent;
}

std::u16string ContentTypesXml(PartLayout layout, int sheetCount) {
  std::vector<std::u16string> children = {
      ContentTypeDefault(u"bin",
                         u"application/vnd.openxmlformats-officedocument.spreadsheetml.printerSettings"),
      ContentTypeOverride(u"/xl/theme/theme1.xml",
                          u"application/vnd.openxmlformats-officedocument.theme+xml"),
      ContentTypeOverride(u"/xl/styles.xml",
                          u"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"),
      ContentTypeDefault(u"rels", u"application/vnd.openxmlformats-package.relationships+xml"),
      ContentTypeDefault(u"xml", u"application/xml"),
      ContentTypeOverride(
          u"/xl/workbook.xml",
          u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"),
      ContentTypeOverride(u"/docProps/app.xml",
                          u"application/vnd.openxmlformats-officedocument.extended-properties+xml"),
  };
  // One override per sheet, named through WorksheetName in lower case; a sheetCount of zero or
  // less adds none.
  for (int sheet = 1; sheet <= sheetCount; ++sheet) {
    children.push_back(ContentTypeOverride(
        u"/xl/worksheets/" + WorksheetName(sheet),
        u"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"));
  }
  children.push_back(ContentTypeOverride(
      u"/xl/sharedStrings.xml",
      u"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"));
  children.push_back(ContentTypeOverride(
      u"/docProps/core.xml", u"application/vnd.openxmlformats-package.core-properties+xml"));
  return PartText(layout, MakeElementWithAttribute(false, u"Types", u"xmlns", kContentTypesNamespace),
                  children);
}

std::u16string AppPropertiesXml(PartLayout layout, const std::vector<std::u16string>& sheetNames) {
  // sheetCount is written twice below: as the "vt:i4" of the heading pair and as the size of the
  // titles vector, which holds one "vt:lpstr" per name.
  const int sheetCount = static_cast<int>(sheetNames.size());
  // "Worksheets", K: the first variant on one line, the second over three.
  const std::u16string sheetCountVariant =
      ChildLines(layout, 4, std::vector{MakeElementWithContent(u"vt:i4", IntToText(sheetCount))});
  // The heading pair is the word "Worksheets" followed by its count, so the vector holding it has
  // a fixed size of 2.
  const std::vector<std::u16string> headingVariants = {
      MakeElementWithContent(u"vt:variant", MakeElementWithContent(u"vt:lpstr", u"Worksheets")),
      WithContent(MakeElement(u"vt:variant"), sheetCountVariant),
  };
  const std::u16string headingVector = WithContent(
      MakeElementWithTwoAttributes(false, u"vt:vector", u"size", u"2", u"baseType", u"variant"),
      ChildLines(layout, 3, headingVariants));

  std::vector<std::u16string> titles;
  for (const std::u16string& name : sheetNames) {
    // Names are escaped here because they arrive as plain text and may hold markup characters.
    titles.push_back(MakeElementWithContent(u"vt:lpstr", EscapeXmlText(name)));
  }
  const std::u16string titleVector =
      WithContent(MakeElementWithTwoAttributes(false, u"vt:vector", u"size", IntToText(sheetCount),
                                               u"baseType", u"lpstr"),
                  ChildLines(layout, 3, titles));

  const std::vector<std::u16string> children = {
      MakeElementWithContent(u"Application", kApplicationName),
      MakeElementWithContent(u"DocSecurity", u"0"),
      MakeElementWithContent(u"ScaleCrop", u"false"),
      WithContent(MakeElement(u"HeadingPairs"),
                  ChildLines(layout, 2, std::vector{headingVector})),
      WithContent(MakeElement(u"TitlesOfParts"), ChildLines(layout, 2, std::vector{titleVector})),
      MakeElement(u"Company"),
      MakeElementWithContent(u"LinksUpToDate", u"false"),
      MakeElementWithContent(u"SharedDoc", u"false"),
      MakeElementWithContent(u"HyperlinksChanged", u"false"),
      MakeElementWithContent(u"AppVersion", u"12.0000"),
  };
  return PartText(layout,
                  MakeElementWithTwoAttributes(false, u"Properties", u"xmlns",
                                               kExtendedPropertiesNamespace, u"xmlns:vt",
                                               kVariantTypesNamespace),
                  children);
}

std::u16string WorkbookRelsXml(PartLayout layout, int sheetCount) {
  std::vector<std::u16string> children;
  // Sheets are listed from the last down, then the three workbook-wide parts; the element order
  // does not affect the ids. With two sheets the order is rId2, rId1, then rId5 shared strings,
  // rId4 styles and rId3 theme.
  for (int sheet = sheetCount; sheet >= 1; --sheet) {
    children.push_back(
        Relationship(sheet, kWorksheetRelationship, u"worksheets/" + WorksheetName(sheet)));
  }
  children.push_back(Relationship(sheetCount + 3, kSharedStringsRelationship, u"sharedStrings.xml"));
  children.push_back(Relationship(sheetCount + 2, kStylesRelationship, u"styles.xml"));
  children.push_back(Relationship(sheetCount + 1, kThemeRelationship, u"theme/theme1.xml"));
  return PartText(layout,
                  MakeElementWithAttribute(false, u"Relationships", u"xmlns",
                                           kPackageRelationshipsNamespace),
                  children);
}

std::u16string WorkbookXml(PartLayout layout, const std::vector<std::u16string>& sheetNames) {
  std::vector<std::u16string> sheets;
  for (size_t i = 0; i < sheetNames.size(); ++i) {
    const int sheet = static_cast<int>(i) + 1;
    // sheetId and the relationship id both use the 1-based position, so the k-th name points at
    // rId<k>, which is the relationship WorkbookRelsXml gives sheet k.
    sheets.push_back(MakeElementWithThreeAttributes(true, u"sheet", u"name",
                                                    EscapeXmlText(sheetNames[i]), u"sheetId",
                                                    IntToText(sheet), u"r:id", RelationshipId(sheet)));
  }
  const std::u16string workbookView =
      MakeElementWithAttributes(true, u"workbookView",
                                MakeAttribute(u"xWindow", u"0") + MakeAttribute(u"yWindow", u"90") +
                                    MakeAttribute(u"windowWidth", u"19200") +
                                    MakeAttribute(u"windowHeight", u"11640"));
  const std::vector<std::u16string> children = {
      MakeElementWithAttributes(true, u"fileVersion",
                                MakeAttribute(u"appName", u"xl") + MakeAttribute(u"lastEdited", u"4") +
                                    MakeAttribute(u"lowestEdited", u"4") +
                                    MakeAttribute(u"rupBuild", u"4505")),
      MakeElementWithTwoAttributes(true, u"workbookPr", u"filterPrivacy", u"1",
                                   u"defaultThemeVersion", u"124226"),
      MakeElementWithContent(u"bookViews", workbookView),
      WithContent(MakeElement(u"sheets"), ChildLines(layout, 2, sheets)),
      MakeElementWithAttribute(true, u"calcPr", u"calcId", u"125725"),
  };
  return PartText(layout,
                  MakeElementWithTwoAttributes(false, u"workbook", u"xmlns", kSpreadsheetMlNamespace,
                                               u"xmlns:r", kRelationshipIdNamespace),
                  children);
}

namespace {

bool IsHexDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// True when `text` holds "_xHHHH_" from `at` on.
bool StartsCharacterEscape(std::u16string_view text, size_t at) {
  constexpr size_t kLength = 7;  // _xHHHH_
  // The size test comes first so the reads at `at`, at+1 and at+6 stay in range. The caller passes
  // `at` below the size, so the subtraction cannot wrap.
  if (text.size() - at < kLength || text[at] != u'_' || text[at + 1] != u'x' ||
      text[at + kLength - 1] != u'_') {
    return false;
  }
  // The four units between "_x" and the closing "_" must be hexadecimal digits, in either case.
  for (size_t i = at + 2; i < at + kLength - 1; ++i) {
    if (!IsHexDigit(text[i])) return false;
  }
  return true;
}

// A text unit that SharedStringText keeps as it is: printable ASCII that
// needs no escape and starts no "_xHHHH_" escape, or a blank of the allowed
// controls.
constexpr std::array<bool, 0x80> kPlainAscii = [] {
  std::array<bool, 0x80> plain{};
  // Printable ASCII from space to tilde.
  for (size_t c = 0x20; c < 0x7F; ++c) plain[c] = true;
  // These need XML escapes, and "_" may begin "_xHHHH_", so any of them sends the text through
  // SharedStringText.
  for (const char c : {'&', '<', '>', '"', '\'', '_'}) plain[static_cast<size_t>(c)] = false;
  // Tab, line feed and carriage return need no escape and stay plain.
  for (const char c : {'\t', '\n', '\r'}) plain[static_cast<size_t>(c)] = true;
  return plain;
}();

// Every unit of 0x80 or above fails the bound test and is never plain, and so does NUL, which the
// table leaves false.
bool IsPlainUnit(char16_t unit) { return unit < kPlainAscii.size() && kPlainAscii[unit]; }

}  // namespace

void AppendSharedStringText(std::string& out, std::u16string_view text) {
  // Plain text is copied unit by unit into room made for it at once; the
  // first unit that is not plain sends the whole text the long way.
  const size_t start = out.size();
  // Each plain unit becomes exactly one UTF-8 byte, so text.size() bytes are room enough for the
  // whole fast path.
  out.resize(start + text.size());
  char* next = out.data() + start;
  for (const char16_t unit : text) {
    if (!IsPlainUnit(unit)) {
      // Drops the bytes copied so far, so the text is appended once, whole, by the slow path.
      // "a&b" copies "a", meets "&", shrinks back and appends "a&amp;b".
      out.resize(start);
      AppendUtf8Text(out, SharedStringText(text));
      return;
    }
    *next++ = static_cast<char>(unit);
  }
}

std::u16string SharedStringText(std::u16string_view text) {
  // Escaping comes first, so the escape test below looks at the escaped text.
  const std::u16string escaped = EscapeXmlText(text);
  std::u16string out;
  out.reserve(escaped.size());
  for (size_t i = 0; i < escaped.size(); ++i) {
    // Only a "_" that starts the form is changed: "_x0041_" becomes "_x005F_x0041_", while "_x41_"
    // or "_xZZZZ_" pass as they are.
    if (StartsCharacterEscape(escaped, i)) out += u"_x005F";
    out += escaped[i];
  }
  return out;
}

std::u16string SharedStringsXml(PartLayout layout, std::u16string_view items, int count) {
  // Pastes the items unchanged between the two pieces; `count` is written as both count and
  // uniqueCount, whatever number of items follows.
  return SharedStringsXmlStart(count) + Text(items) + SharedStringsXmlEnd(layout);
}

std::u16string SharedStringsXmlStart(int count) {
  // No line break follows the start tag in either layout; any break before the first item must
  // come from the items.
  return XmlDeclaration() + u"<sst" + MakeAttribute(u"xmlns", kSpreadsheetMlNamespace) +
         MakeAttribute(u"count", IntToText(count)) +
         MakeAttribute(u"uniqueCount", IntToText(count)) + u">";
}

// In indented layout the end tag starts a line of its own at depth 0.
std::u16string SharedStringsXmlEnd(PartLayout layout) { return LineBreak(layout, 0) + u"</sst>"; }

std::u16string StylesXml(PartLayout layout, std::u16string_view body) {
  // The named style "Normal" on cell style format 0: readers take the
  // workbook's default look from it (without it LibreOffice keeps its own
  // default font and openpyxl substitutes its own style sheet).
  const std::u16string cellStyles = WithContent(
      MakeElementWithAttribute(false, u"cellStyles", u"count", u"1"),
      MakeElementWithThreeAttributes(true, u"cellStyle", u"name", u"Normal", u"xfId", u"0",
                                     u"builtinId", u"0"));
  const std::u16string tableStyles =
      MakeElementWithThreeAttributes(true, u"tableStyles", u"count", u"0", u"defaultTableStyle",
                                     u"TableStyleMedium9", u"defaultPivotStyle",
                                     u"PivotStyleLight16");
  // Only the children added here get LineBreak(1) before them. `body` is inserted as given, so it
  // must bring its own breaks, and LineBreak(0) puts the end tag on its own line.
  const std::u16string content = Text(body) + LineBreak(layout, 1) + cellStyles +
                                 LineBreak(layout, 1) +
                                 MakeElementWithAttribute(true, u"dxfs", u"count", u"0") +
                                 LineBreak(layout, 1) + tableStyles + LineBreak(layout, 0);
  return XmlDeclaration() + LineBreak(layout, 0) +
         WithContent(MakeElementWithAttribute(false, u"styleSheet", u"xmlns", kSpreadsheetMlNamespace),
                     content);
}

std::u16string CellStyleXfsXml(PartLayout layout) {
  // Cell style format 0, vertically centred: the format that the "Normal" named style points at
  // through xfId 0.
  const std::u16string plain = WithContent(
      MakeElementWithAttributes(
          false, u"xf",
          MakeAttributes(
              {{u"numFmtId", u"0"}, {u"fontId", u"0"}, {u"fillId", u"0"}, {u"borderId", u"0"}})),
      MakeElementWithAttribute(true, u"alignment", u"vertical", u"center"));
  // Format 1 is top-aligned and unlocked, with every apply flag set to 0.
  const std::u16string unlocked =
      WithContent(MakeElementWithAttributes(false, u"xf",
                                            MakeAttributes({{u"numFmtId", u"0"},
                                                            {u"fontId", u"0"},
                                                            {u"fillId", u"0"},
                                                            {u"borderId", u"0"},
                                                            {u"applyNumberFormat", u"0"},
                                                            {u"applyFill", u"0"},
                                                            {u"applyBorder", u"0"},
                                                            {u"applyAlignment", u"0"},
                                                            {u"applyProtection", u"0"}})),
                  MakeElementWithAttribute(true, u"alignment", u"vertical", u"top") +
                      MakeElementWithAttribute(true, u"protection", u"locked", u"0"));
  // Children at depth 2 place this element at depth 1 inside the style sheet, and its end tag gets
  // LineBreak(1).
  return WithContent(MakeElementWithAttribute(false, u"cellStyleXfs", u"count", u"2"),
                     ChildLines(layout, 2, std::vector{plain, unlocked}));
}

std::u16string WorksheetXml(std::u16string_view body) {
  // Takes no layout: the start tag, body and end tag follow each other with no breaks between
  // them.
  return WorksheetXmlStart() + std::u16string(body) + WorksheetXmlEnd();
}

std::u16string WorksheetXmlStart() {
  return XmlDeclaration() + u"<worksheet" + MakeAttribute(u"xmlns", kSpreadsheetMlNamespace) +
         MakeAttribute(u"xmlns:r", kRelationshipIdNamespace) + u">";
}

std::u16string WorksheetXmlEnd() { return u"</worksheet>"; }

std::u16string EmptyWorksheetXml() {
  const std::u16string view = MakeElementWithTwoAttributes(true, u"sheetView", u"tabSelected",
                                                           u"1", u"workbookViewId", u"0");
  // The sheet view marks this sheet as the selected tab of workbook view 0, and sheetData is
  // present but empty.
  return WorksheetXml(MakeElementWithContent(u"sheetViews", view) + MakeEmptyElement(u"sheetData"));
}
