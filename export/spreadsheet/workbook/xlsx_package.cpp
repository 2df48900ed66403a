/*
 * Builds an xlsx package in one of two modes: as part files in a folder copied from a template and
 * zipped at the end, or straight into an archive opened by BeginXlsxArchive. The calls go in this
 * order: PrepareXlsxPackageFolder, then BeginXlsxArchive if wanted, then the writers' worksheets
 * through PackagePartWriter, then WriteXlsxPackageParts for the fixed parts, then PackXlsxPackage.
 * madeAtPacking holds callbacks that produce parts only while packing. The shared-strings callback
 * refers to a spool that must outlive that step.
 */
#include "export/spreadsheet/workbook/xlsx_package.h"

#include "export/spreadsheet/workbook/resource_folder.h"
#include "export/spreadsheet/workbook/row_spool.h"
#include "model/text_routines.h"
#include "platform/file_streams.h"
#include "platform/files.h"
#include "platform/pending_output.h"
#include "platform/unicode.h"
#include "platform/zip_folder.h"

namespace {

// The fixed name the package folder has inside its private folder.
constexpr std::string_view kPackageFolderName = "TempCreateDir";

bool WritePart(const std::filesystem::path& packageFolder, platform::ZipHandle* archive,
               std::string_view name, const std::u16string& text) {
  // In archive mode an empty text counts as a failure, and its entry is not added.
  if (archive == nullptr) return WriteUtf8TextFile(packageFolder / name, text);
  // As WriteUtf8TextFile converts.
  return !text.empty() &&
         platform::AddZipEntryFromMemory(*archive, name, platform::Utf16ToUtf8Lenient(text)) == 0;
}

// The shared strings part around the items of a spool. The part grows
// with the document (megabytes of markup, mostly kept in a file by the
// spool), so it is made as the package is packed, streamed from the spool
// straight into the archive, rather than written out as a file of the
// folder and read back; an empty file holds its place among the folder's
// files meanwhile, so that the archive lists it where it always did.
bool PlaceSharedStringsPart(XlsxPackageFolder& folder, PartLayout layout, TextSpool& items,
                            int count) {
  if (!WritePackagePart(folder.packageFolder / kSharedStringsPart, {})) return false;
  // The callback holds the spool by reference and drains it, which also empties it. A second run
  // would therefore write the start and end markup with no items between them.
  folder.madeAtPacking[std::string(kSharedStringsPart)] =
      [&items, layout, count](const platform::ByteSink& sink) {
        // Drain uses the sink as its visitor, so a failing sink ends the walk. && then stops
        // before the closing markup is written.
        return sink(WideToUtf8(SharedStringsXmlStart(count))) && items.Drain(sink) &&
               sink(WideToUtf8(SharedStringsXmlEnd(layout)));
      };
  return true;
}

}  // namespace

// Success depends only on Open and Close, because Write reports nothing.
bool WritePackagePart(const std::filesystem::path& part, std::string_view bytes) {
  platform::FileWriter file;
  if (!file.Open(part)) return false;
  file.Write(bytes);
  return file.Close();
}

bool WritePackagePart(const std::filesystem::path& packageFolder, platform::ZipHandle* archive,
                      std::string_view name, std::string_view bytes) {
  if (archive == nullptr) return WritePackagePart(packageFolder / name, bytes);
  return platform::AddZipEntryFromMemory(*archive, name, bytes) == 0;
}

bool PrepareXlsxPackageFolder(XlsxPackageFolder& folder,
                              const std::filesystem::path& temporaryFolder,
                              const std::filesystem::path& programFolder) {
  // Dropping any earlier archive, callbacks and private folder first means that a second
  // preparation starts with no stale state.
  RemoveXlsxPackageFolder(folder);
  folder.templateFolder = programFolder / kXlsxTemplateFolder;
  folder.packageFolder.clear();
  folder.privateFolder = platform::TempFolder::Create("sheetmill-xlsx-", temporaryFolder);
  if (!folder.privateFolder) return false;
  folder.packageFolder = folder.privateFolder->path() / kPackageFolderName;
  if (!platform::CreateFolder(folder.packageFolder) ||
      !CopyResourceFolder(folder.templateFolder, folder.packageFolder)) {
    RemoveXlsxPackageFolder(folder);
    // RemoveXlsxPackageFolder leaves the path as it is, so it is cleared here; a failed
    // preparation then leaves no package folder path.
    folder.packageFolder.clear();
    return false;
  }
  return true;
}

void RemoveXlsxPackageFolder(XlsxPackageFolder& folder) {
  // Drops the pending callbacks, the open archive and the private folder. The template and package
  // folder paths are left unchanged.
  folder.madeAtPacking.clear();
  folder.archive.reset();
  folder.privateFolder.reset();
}

bool BeginXlsxArchive(XlsxPackageFolder& folder, const std::filesystem::path& outputPath) {
  // Once this archive exists, WriteXlsxPackageParts and PackagePartWriter write entries into it
  // instead of files in the package folder.
  folder.archive = platform::ZipPackage::Begin(outputPath, kWorkbookCompression);
  return folder.archive.has_value();
}

bool PackagePartWriter::Open(const std::filesystem::path& packageFolder,
                             platform::ZipHandle* archive, std::string_view name) {
  // Both targets are reset, so a reused writer has at most one of them. An archive entry reports
  // success with 0.
  entry_.reset();
  file_.reset();
  if (archive != nullptr) return entry_.emplace().Open(*archive, name) == 0;
  return file_.emplace().Open(packageFolder / name);
}

void PackagePartWriter::Write(std::string_view bytes) {
  if (entry_) entry_->Write(bytes);
  if (file_) file_->Write(bytes);
}

bool PackagePartWriter::Close() {
  if (entry_) return entry_->Close();
  // A writer whose Open never made a file reports false.
  return file_ && file_->Close();
}

bool WriteXlsxPackageParts(XlsxPackageFolder& folder, PartLayout layout, XlsxPackageParts parts) {
  // A workbook with no sheet names gets one sheet named kOneSheetName, so the package always has
  // at least one worksheet.
  if (parts.sheetNames.empty()) parts.sheetNames.emplace_back(kOneSheetName);
  const int sheetCount = static_cast<int>(parts.sheetNames.size());
  const std::filesystem::path& packageFolder = folder.packageFolder;
  platform::ZipHandle* archive = folder.archive ? &folder.archive->zip() : nullptr;
  // Worksheets already present in the archive or the folder are kept. A missing one is replaced by
  // an empty worksheet only when there is a single sheet; with three sheets and sheet 2 missing,
  // the call returns false.
  for (int sheet = 1; sheet <= sheetCount; ++sheet) {
    const std::string name = WorksheetPartName(sheet);
    if ((archive != nullptr && platform::ZipArchiveHolds(*archive, name)) ||
        platform::PathExists(packageFolder / name)) {
      continue;
    }
    if (sheetCount > 1 || !WritePart(packageFolder, archive, name, EmptyWorksheetXml()))
      return false;
  }
  // The parts are written in this order, and the first failure skips the rest. Shared strings are
  // either streamed from the spool at packing or written whole now.
  return WritePart(packageFolder, archive, kContentTypesPart,
                   ContentTypesXml(layout, sheetCount)) &&
         WritePart(packageFolder, archive, kAppPropertiesPart,
                   AppPropertiesXml(layout, parts.sheetNames)) &&
         WritePart(packageFolder, archive, kWorkbookRelsPart,
                   WorkbookRelsXml(layout, sheetCount)) &&
         WritePart(packageFolder, archive, kWorkbookPart, WorkbookXml(layout, parts.sheetNames)) &&
         WritePart(packageFolder, archive, kStylesPart, StylesXml(layout, parts.stylesBody)) &&
         (parts.sharedStringSpool != nullptr
              ? PlaceSharedStringsPart(folder, layout, *parts.sharedStringSpool,
                                       parts.sharedStringCount)
              : WritePart(packageFolder, archive, kSharedStringsPart,
                          SharedStringsXml(layout, parts.sharedStringItems,
                                           parts.sharedStringCount)));
}

bool ZipPackageFolder(const std::filesystem::path& packageFolder,
                      const std::filesystem::path& outputPath,
                      platform::ZipCompression compression,
                      const platform::PartsMadeAtPacking& made) {
  auto pending = platform::PendingOutput::Begin(outputPath, platform::PendingOutput::Kind::File);
  if (!pending) return false;
  // The archive is built at the pending output's temporary path and is committed to outputPath
  // only when ZipFolder returned 0.
  if (platform::ZipFolder(pending->temp_path(), packageFolder, compression, made) != 0)
    return false;
  return pending->Commit();
}

bool PackXlsxPackage(XlsxPackageFolder& folder, const std::filesystem::path& outputPath) {
  // In archive mode, outputPath is not used here: the archive already made by BeginXlsxArchive is
  // finished with the package folder and the parts made at packing.
  const bool packed =
      folder.archive
          ? folder.archive->Finish(folder.packageFolder, folder.madeAtPacking) == 0
          : ZipPackageFolder(folder.packageFolder, outputPath, kWorkbookCompression,
                             folder.madeAtPacking);
  // The archive and the callbacks are dropped whether or not packing succeeded, so the spool a
  // callback refers to is no longer used after this.
  folder.archive.reset();
  folder.madeAtPacking.clear();
  return packed;
}
