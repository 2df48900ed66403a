#include "export/spreadsheet/workbook/xlsx_package.h"

#include "export/spreadsheet/workbook/resource_folder.h"
#include "export/spreadsheet/workbook/row_spool.h"
#include "model/text_routines.h"
#include "platform/file_streams.h"
#include "platform/files.h"
#include "platform/pending_output.h"
#include "platform/zip_folder.h"

namespace {

// The fixed name the package folder has inside its private folder.
constexpr std::string_view kPackageFolderName = "TempCreateDir";

bool WritePart(const std::filesystem::path& packageFolder, std::string_view part,
               const std::u16string& text) {
  return WriteUtf8TextFile(packageFolder / part, text);
}

// The shared strings part around the items of a spool, written as they are
// read back.
bool WriteSharedStringsPart(const std::filesystem::path& packageFolder, PartLayout layout,
                            TextSpool& items, int count) {
  platform::FileWriter part;
  if (!part.Open(packageFolder / kSharedStringsPart)) return false;
  part.Write(WideToUtf8(SharedStringsXmlStart(count)));
  const bool drained = items.Drain([&part](std::string_view item) {
    part.Write(item);
    return true;
  });
  part.Write(WideToUtf8(SharedStringsXmlEnd(layout)));
  return part.Close() && drained;
}

}  // namespace

bool WritePackagePart(const std::filesystem::path& part, std::string_view bytes) {
  platform::FileWriter file;
  if (!file.Open(part)) return false;
  file.Write(bytes);
  return file.Close();
}

bool PrepareXlsxPackageFolder(XlsxPackageFolder& folder,
                              const std::filesystem::path& temporaryFolder,
                              const std::filesystem::path& programFolder) {
  RemoveXlsxPackageFolder(folder);
  folder.templateFolder = programFolder / kXlsxTemplateFolder;
  folder.packageFolder.clear();
  folder.privateFolder = platform::TempFolder::Create("sheetmill-xlsx-", temporaryFolder);
  if (!folder.privateFolder) return false;
  folder.packageFolder = folder.privateFolder->path() / kPackageFolderName;
  if (!platform::CreateFolder(folder.packageFolder) ||
      !CopyResourceFolder(folder.templateFolder, folder.packageFolder)) {
    RemoveXlsxPackageFolder(folder);
    folder.packageFolder.clear();
    return false;
  }
  return true;
}

void RemoveXlsxPackageFolder(XlsxPackageFolder& folder) { folder.privateFolder.reset(); }

bool WriteXlsxPackageParts(const std::filesystem::path& packageFolder, PartLayout layout,
                           XlsxPackageParts parts) {
  if (parts.sheetNames.empty()) parts.sheetNames.emplace_back(kOneSheetName);
  const int sheetCount = static_cast<int>(parts.sheetNames.size());
  for (int sheet = 1; sheet <= sheetCount; ++sheet) {
    const auto sheetPart = WorksheetPartPath(packageFolder, sheet);
    if (platform::PathExists(sheetPart)) continue;
    if (sheetCount > 1 || !WriteUtf8TextFile(sheetPart, EmptyWorksheetXml())) return false;
  }
  return WritePart(packageFolder, kContentTypesPart, ContentTypesXml(layout, sheetCount)) &&
         WritePart(packageFolder, kAppPropertiesPart, AppPropertiesXml(layout, parts.sheetNames)) &&
         WritePart(packageFolder, kWorkbookRelsPart, WorkbookRelsXml(layout, sheetCount)) &&
         WritePart(packageFolder, kWorkbookPart, WorkbookXml(layout, parts.sheetNames)) &&
         WritePart(packageFolder, kStylesPart, StylesXml(layout, parts.stylesBody)) &&
         (parts.sharedStringSpool != nullptr
              ? WriteSharedStringsPart(packageFolder, layout, *parts.sharedStringSpool,
                                       parts.sharedStringCount)
              : WritePart(packageFolder, kSharedStringsPart,
                          SharedStringsXml(layout, parts.sharedStringItems,
                                           parts.sharedStringCount)));
}

bool ZipPackageFolder(const std::filesystem::path& packageFolder,
                      const std::filesystem::path& outputPath,
                      platform::ZipCompression compression) {
  auto pending = platform::PendingOutput::Begin(outputPath, platform::PendingOutput::Kind::File);
  if (!pending) return false;
  if (platform::ZipFolder(pending->temp_path(), packageFolder, compression) != 0)
    return false;
  return pending->Commit();
}
