/*
 * Reads the --tables and --area options into a TablesRequest, then prints for each page the tables
 * built as that request says. Without an area the page is extracted once with the chosen detection
 * and its tables are listed. With an area, the preview's extraction is analysed inside that
 * rectangle and the region is listed. The same region then goes back to the reader as the user's
 * table area for a second extraction, whose tables are listed as well. The reader settings for
 * that second call are set only around it.
 */
#include "tables_option.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "analysis/detection/table_detection.h"
#include "tools/pagedump/listing/table_listing.h"

namespace {

// "X,Y,W,H" read without the locale.
bool ParseArea(const std::string& text, FloatRect& area) {
  // Example: "10,20,300,40" fills all four values; "10,20,300" fails at the missing comma,
  // "1,2,3,4x" fails at the leftover text, and a width or height of 0, below 0 or NaN fails at the
  // final check.
  float values[4];
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 4; ++i) {
    const auto [next, error] = std::from_chars(at, end, values[i]);
    if (error != std::errc()) return false;
    at = next;
    if (i < 3) {
      if (at == end || *at != ',') return false;
      ++at;
    }
  }
  if (at != end || !(values[2] > 0) || !(values[3] > 0)) return false;
  area = FloatRect{values[0], values[1], values[2], values[3]};
  return true;
}

// Takes "NAME VALUE" out of the arguments; false when NAME has no value.
bool TakeOption(ModeArguments& arguments, const char* name, std::string& value, bool& present) {
  // An absent option is success with present false; a name given as the last argument fails; only
  // the first occurrence is removed.
  const auto option = std::find(arguments.begin(), arguments.end(), name);
  present = option != arguments.end();
  if (!present) return true;
  if (option + 1 == arguments.end()) return false;
  value = *(option + 1);
  arguments.erase(option, option + 2);
  return true;
}

// kBorders, kAuto and kNone all map to the borders method.
TableMethod MethodOf(TablesChoice choice) {
  switch (choice) {
    case TablesChoice::kStructure:
      return TableMethod::kDataStructure;
    case TablesChoice::kIndividual:
      return TableMethod::kIndividualData;
    default:
      return TableMethod::kBorders;
  }
}

bool PrintFailure(PdfDocumentReader& reader, int page) {
  std::printf("page %d error: %s\n", page, reader.LastError().c_str());
  return false;
}

}  // namespace

bool TakeTablesOptions(ModeArguments& arguments, TablesRequest& request) {
  request = TablesRequest{};
  std::string method;
  std::string area;
  bool hasMethod = false;
  if (!TakeOption(arguments, "--tables", method, hasMethod) ||
      !TakeOption(arguments, "--area", area, request.hasArea))
    return false;
  if (request.hasArea && !ParseArea(area, request.area)) return false;
  if (!hasMethod) {
    // An area without --tables means auto, which MethodOf treats as borders.
    if (request.hasArea) request.choice = TablesChoice::kAuto;
    return true;
  }
  const struct {
    const char* name;
    TablesChoice choice;
  } methods[] = {{"borders", TablesChoice::kBorders},
                 {"auto", TablesChoice::kAuto},
                 {"structure", TablesChoice::kStructure},
                 {"individual", TablesChoice::kIndividual}};
  // An unknown name leaves the choice at kNone, which the return turns into failure.
  for (const auto& m : methods) {
    if (method == m.name) request.choice = m.choice;
  }
  return request.choice != TablesChoice::kNone;
}

bool PrintPageTables(const TablesRequest& request, PdfDocumentReader& reader, int page) {
  const TableMethod method = MethodOf(request.choice);
  if (!request.hasArea) {
    nsPDFData::CTextPage* extracted = reader.ExtractPage(
        page, true, method != TableMethod::kBorders, method == TableMethod::kIndividualData);
    if (extracted == nullptr) return PrintFailure(reader, page);
    std::fputs(DumpPageTables(*extracted, page).c_str(), stdout);
    return true;
  }
  auto preview = reader.ExtractPageForRegion(page);
  if (!preview) return PrintFailure(reader, page);
  TableRegion area;
  area.rect = request.area;
  area.pageNumber = page;
  AnalyzeTableRegion(*preview, area, method);
  std::printf("page %d analysed area\n", page);
  std::fputs(DumpTableRegion(area).c_str(), stdout);
  area.table.reset();
  reader.settings.useGivenTables = true;
  // The list holds the address of the local region, so it is cleared right after the call, along
  // with useGivenTables, and later pages of this reader extract normally.
  reader.settings.userTableAreas = {&area};
  nsPDFData::CTextPage* extracted = reader.ExtractPage(page, true, false, false);
  reader.settings.userTableAreas.clear();
  reader.settings.useGivenTables = false;
  if (extracted == nullptr) return PrintFailure(reader, page);
  std::fputs(DumpPageTables(*extracted, page).c_str(), stdout);
  return true;
}
