#pragma once
// The package side of export A (tables from ruling lines): the writer that
// collects the shared-string items and writes the worksheets as the sheets
// are finished, and the finishing steps that write the workbook parts and
// pack the folder into the output file.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "export/spreadsheet/workbook/row_spool.h"
#include "export/spreadsheet/workbook/xlsx_package.h"

class XlsxPackageWriter {
 public:
  // The shared-string items beyond a megabyte wait in a file of
  // `workFolder` (a private folder); without one they stay in memory.
  XlsxPackageWriter(std::filesystem::path packageFolder, int pageCount, bool oneSheet,
                    std::filesystem::path workFolder = {});

  // From now on the parts go into `archive` (the output's, which outlives
  // the writer) instead of the package folder, but for the one sheet of a
  // whole document; null: the folder again.
  void WriteInto(platform::ZipHandle* archive) { archive_ = archive; }

  // Sheet n: the worksheet of `head`, the sheet data of the `rows` (which
  // it empties) and `tail`; and its relationships (the complete
  // "Relationships" element). False when the part cannot be written.
  bool WriteWorksheetPartA(int sheet, std::u16string_view head, TextSpool& rows,
                           std::u16string_view tail) const;
  bool WriteWorksheetRelsA(int sheet, std::u16string_view relationships) const;

  // "Sheet1" for the whole document in one sheet, else "Page1".."Page<n>",
  // one per converted page.
  std::vector<std::u16string> SheetNames() const;

  // The "si" items appended so far (UTF-8), in index order; the package's
  // parts take them.
  TextSpool sharedStringItems;

 private:
  std::filesystem::path packageFolder_;
  platform::ZipHandle* archive_ = nullptr;
  int pageCount_ = 0;
  bool oneSheet_ = true;
};

// Writes the workbook-wide parts of `folder` (without white space) around
// the styles body and the writer's `stringCount` shared-string items, which
// the packing takes (see WriteXlsxPackageParts). False when a part cannot
// be written.
bool WriteXlsxPackageA(XlsxPackageFolder& folder, std::u16string_view stylesBody, int stringCount,
                       XlsxPackageWriter& writer);

// Packs the package into `outputPath` (see PackXlsxPackage), then deletes
// the package folder whatever the outcome. False when the output was not
// made.
bool ZipAndRemoveFolderA(XlsxPackageFolder& folder, const std::filesystem::path& outputPath);
