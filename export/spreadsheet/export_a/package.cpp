/*
 * Writes the package parts for export A. XlsxPackageWriter writes each worksheet and its
 * relationships into the package folder, or into the output archive once WriteInto has set one.
 * The row code fills the sharedStringItems spool as cells are written. WriteXlsxPackageA then
 * hands that spool, the sheet names and the styles to WriteXlsxPackageParts. ZipAndRemoveFolderA
 * packs the folder and deletes it.
 */
#include "export/spreadsheet/export_a/package.h"

#include <utility>

#include "export/spreadsheet/workbook/markup.h"
#include "model/text_routines.h"

XlsxPackageWriter::XlsxPackageWriter(std::filesystem::path packageFolder, int pageCount,
                                     bool oneSheet, std::filesystem::path workFolder)
    : sharedStringItems(std::move(workFolder)),
      packageFolder_(std::move(packageFolder)),
      pageCount_(pageCount),
      oneSheet_(oneSheet) {}

bool XlsxPackageWriter::WriteWorksheetPartA(int sheet, std::u16string_view head, TextSpool& rows,
                                            std::u16string_view tail) const {
  // The one sheet of a whole document stays a file, which the packing
  // streams in small pieces: the archive would gather it in memory.
  PackagePartWriter part;
  // In one-sheet mode a null archive is passed, so the part is always written into the folder.
  if (!part.Open(packageFolder_, oneSheet_ ? nullptr : archive_, WorksheetPartName(sheet)))
    return false;
  part.Write(WideToUtf8(WorksheetXmlStart() + std::u16string(head) + u"<sheetData>"));
  // The spooled rows are streamed into the part piece by piece; the callback accepts every piece.
  const bool drained = rows.Drain([&part](std::string_view text) {
    part.Write(text);
    return true;
  });
  part.Write(WideToUtf8(u"</sheetData>" + std::u16string(tail) + WorksheetXmlEnd()));
  // The part is closed even when draining failed, and both must succeed for the result to be true.
  return part.Close() && drained;
}

bool XlsxPackageWriter::WriteWorksheetRelsA(int sheet, std::u16string_view relationships) const {
  return WritePackagePart(packageFolder_, archive_, WorksheetRelsPartName(sheet),
                          WideToUtf8(XmlDeclaration() + std::u16string(relationships)));
}

std::vector<std::u16string> XlsxPackageWriter::SheetNames() const {
  if (oneSheet_) return {std::u16string(kOneSheetName)};
  std::vector<std::u16string> names;
  // One name per converted page, numbered to match the sheet numbers ExportPageA writes.
  for (int page = 1; page <= pageCount_; ++page) names.push_back(PageSheetName(page));
  return names;
}

bool WriteXlsxPackageA(XlsxPackageFolder& folder, std::u16string_view stylesBody, int stringCount,
                       XlsxPackageWriter& writer) {
  XlsxPackageParts parts{writer.SheetNames(), stylesBody, {}, stringCount};
  // The shared-string spool is passed by pointer, so the packing reads the items that the writer
  // collected.
  parts.sharedStringSpool = &writer.sharedStringItems;
  return WriteXlsxPackageParts(folder, PartLayout::Compact, std::move(parts));
}

bool ZipAndRemoveFolderA(XlsxPackageFolder& folder, const std::filesystem::path& outputPath) {
  const bool zipped = PackXlsxPackage(folder, outputPath);
  // The folder is removed whether or not packing succeeded.
  RemoveXlsxPackageFolder(folder);
  return zipped;
}
