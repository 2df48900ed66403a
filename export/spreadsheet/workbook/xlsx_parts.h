#pragma once
// The generated parts of an XLSX package that both spreadsheet writers
// share: content types, application properties, workbook and its
// relationships, shared strings, the styles wrapper and the worksheet
// wrapper, with their names in the package folder.
//
// Sheet k (1-based) is always the part "xl/worksheets/sheet<k>.xml" and is
// named so everywhere (content types, relationship targets), in lower case:
// part names must match exactly for every reader. The workbook's
// relationship ids are rId1..rIdK for the sheets, then rId(K+1) the theme,
// rId(K+2) the styles and rId(K+3) the shared strings.
//
// Export A writes its parts without any white space (PartLayout::Compact);
// export B writes the same elements with line feeds and tabs
// (PartLayout::Indented): a line feed and one tab per depth before each
// child of an element that holds elements, and a line feed before the
// parent's end tag.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Namespaces and relationship types (ECMA-376, transitional).
inline constexpr std::u16string_view kContentTypesNamespace =
    u"http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr std::u16string_view kPackageRelationshipsNamespace =
    u"http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr std::u16string_view kSpreadsheetMlNamespace =
    u"http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::u16string_view kRelationshipIdNamespace =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::u16string_view kExtendedPropertiesNamespace =
    u"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";
inline constexpr std::u16string_view kVariantTypesNamespace =
    u"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes";
inline constexpr std::u16string_view kWorksheetRelationship =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
inline constexpr std::u16string_view kSharedStringsRelationship =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";
inline constexpr std::u16string_view kStylesRelationship =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr std::u16string_view kThemeRelationship =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme";
inline constexpr std::u16string_view kHyperlinkRelationship =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
inline constexpr std::u16string_view kPrinterSettingsRelationship =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/printerSettings";

// The program that wrote the package, as its application properties name
// it.
inline constexpr std::u16string_view kApplicationName = u"Sheetmill";

// The target by which every worksheet's relationships name the template's
// printer settings.
inline constexpr std::u16string_view kPrinterSettingsTarget =
    u"../printerSettings/printerSettings1.bin";

// Parts in the package folder.
inline constexpr std::string_view kContentTypesPart = "[Content_Types].xml";
inline constexpr std::string_view kAppPropertiesPart = "docProps/app.xml";
inline constexpr std::string_view kWorkbookPart = "xl/workbook.xml";
inline constexpr std::string_view kWorkbookRelsPart = "xl/_rels/workbook.xml.rels";
inline constexpr std::string_view kStylesPart = "xl/styles.xml";
inline constexpr std::string_view kSharedStringsPart = "xl/sharedStrings.xml";

// A worksheet's part and its relationships part as named inside the package:
// "xl/worksheets/sheet<n>.xml" and "xl/worksheets/_rels/sheet<n>.xml.rels";
// the paths are these below the package folder.
std::string WorksheetPartName(int sheet);
std::string WorksheetRelsPartName(int sheet);
std::filesystem::path WorksheetPartPath(const std::filesystem::path& packageFolder, int sheet);
std::filesystem::path WorksheetRelsPartPath(const std::filesystem::path& packageFolder,
                                            int sheet);

// Sheet names: the single sheet of a whole-document workbook, and the sheet
// of the converted page with the given 1-based ordinal.
inline constexpr std::u16string_view kOneSheetName = u"Sheet1";
std::u16string PageSheetName(int pageOrdinal);

enum class PartLayout { Compact, Indented };

// A line feed and `depth` tabs when indented; nothing when compact.
std::u16string LineBreak(PartLayout layout, int depth);

// The content of an element whose children sit at `depth`: each child
// after LineBreak(depth), then LineBreak(depth - 1) for the parent's end tag.
std::u16string ChildLines(PartLayout layout, int depth, std::span<const std::u16string> children);

// `parent` (a pair of start and end tags) with `content` inserted before its
// end tag.
std::u16string WithContent(std::u16string parent, std::u16string_view content);

std::u16string ContentTypesXml(PartLayout layout, int sheetCount);
std::u16string AppPropertiesXml(PartLayout layout, const std::vector<std::u16string>& sheetNames);
std::u16string WorkbookRelsXml(PartLayout layout, int sheetCount);
std::u16string WorkbookXml(PartLayout layout, const std::vector<std::u16string>& sheetNames);
// The text of a shared string's "t" element: XML-escaped (EscapeXmlText),
// and a "_" that starts the form "_xHHHH_" (H a hexadecimal digit), which
// spreadsheet programs read as the escape of one character, written as
// "_x005F_", so that the text reads back as it was.
std::u16string SharedStringText(std::u16string_view text);
// Appends SharedStringText(text) to `out` in UTF-8, up to its first NUL as
// WideToUtf8 converts. Most text is printable ASCII that needs no escape
// and is copied unit by unit; any other goes through SharedStringText.
void AppendSharedStringText(std::string& out, std::u16string_view text);
// "count" and "uniqueCount" are both `count`; the items ("si" elements) are
// the content as they stand.
std::u16string SharedStringsXml(PartLayout layout, std::u16string_view items, int count);
// The same part in three pieces, for items written as they come: the
// declaration and the start tag, then the items, then the end.
std::u16string SharedStringsXmlStart(int count);
std::u16string SharedStringsXmlEnd(PartLayout layout);
// The style sheet: `body` (fonts to cellXfs, each child after its own line
// break), then the named style "Normal" on cell style format 0, the empty
// dxfs and the table styles.
std::u16string StylesXml(PartLayout layout, std::u16string_view body);
// The fixed "cellStyleXfs" of both writers' style sheets: format 0 centred
// vertically, format 1 top-aligned and unlocked.
std::u16string CellStyleXfsXml(PartLayout layout);
// A worksheet around its child elements.
std::u16string WorksheetXml(std::u16string_view body);
// The same part in pieces, for a body written as it comes: the declaration
// and the start tag, then the body, then the end tag.
std::u16string WorksheetXmlStart();
std::u16string WorksheetXmlEnd();
// A worksheet without cells, shown as the selected sheet.
std::u16string EmptyWorksheetXml();
