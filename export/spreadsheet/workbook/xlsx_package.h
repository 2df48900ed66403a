#pragma once
// export/spreadsheet/workbook/ holds what both spreadsheet writers share to
// write their files: the XLSX package (this file), its generated parts
// (xlsx_parts.h) and template folder (resource_folder.h), the markup
// routines (markup.h), number formats, run fonts and column widths as a
// reader shows them, and the spools that keep rows and shared strings on
// disk (row_spool.h). It sees no other spreadsheet folder.
//
// The life of an XLSX package, shared by both spreadsheet writers: a package
// folder in a private temporary folder, seeded from the template folder
// shipped beside the program; the generated workbook parts; packing the
// folder into the output file, which appears only when all went well. A
// writer may open the output's archive early and put the parts it makes
// straight into it (sheets as they are finished); the packing then adds
// what of the folder the archive does not hold yet.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/spreadsheet/workbook/xlsx_parts.h"
#include "platform/file_streams.h"
#include "platform/temp_folder.h"
#include "platform/zip_folder.h"
#include "platform/zip_package.h"
#include "platform/zip_writer.h"

// The template folder below the program's folder.
inline constexpr std::string_view kXlsxTemplateFolder = "Resource/XlsxRes";

// Where a package is assembled. The package folder ("TempCreateDir") lies in
// a private folder of its own (mode 0700), so that no other user or program
// instance can see or change the package; the private folder and everything
// in it goes when the record goes, or at RemoveXlsxPackageFolder.
struct XlsxPackageFolder {
  std::filesystem::path packageFolder;   // <private folder>/TempCreateDir
  std::filesystem::path templateFolder;  // <program folder>/Resource/XlsxRes
  std::optional<platform::TempFolder> privateFolder;
  // The output's archive, when the writer opened it (BeginXlsxArchive).
  std::optional<platform::ZipPackage> archive;
  // The parts made as the package is packed, each with an empty file of
  // the folder holding its place (the shared strings of a spool).
  platform::PartsMadeAtPacking madeAtPacking;
};

// Makes a new private folder under `temporaryFolder` (the user's temporary
// folder when empty), the package folder in it, and copies the template of
// `programFolder` into it (CopyResourceFolder: "temp.rels" becomes ".rels").
// Any package folder the record held before is deleted first. False, with
// nothing left behind and no package folder named, when a folder cannot be
// made or the template is missing or cannot be copied.
bool PrepareXlsxPackageFolder(XlsxPackageFolder& folder,
                              const std::filesystem::path& temporaryFolder,
                              const std::filesystem::path& programFolder);

// Deletes the private folder with the package in it, the archive begun for
// it and the parts still to be made; the record keeps its paths.
void RemoveXlsxPackageFolder(XlsxPackageFolder& folder);

// Begins the archive of `outputPath` (compressed as kWorkbookCompression),
// into which parts can go while the writer works, instead of waiting as
// files of the package folder to be read back at the end. False when it
// cannot be begun (a missing output folder); the package is then packed
// from its folder at the end, as without it.
bool BeginXlsxArchive(XlsxPackageFolder& folder, const std::filesystem::path& outputPath);

// A part written in pieces: into `archive` when given, else into its file
// below the package folder (made or emptied).
class PackagePartWriter {
 public:
  // `name` as inside the package. False when the entry or file cannot be
  // made.
  bool Open(const std::filesystem::path& packageFolder, platform::ZipHandle* archive,
            std::string_view name);
  void Write(std::string_view bytes);
  // False when the part could not be written whole.
  bool Close();

 private:
  std::optional<platform::ZipEntryWriter> entry_;
  std::optional<platform::FileWriter> file_;
};

// Writes one part of a package being assembled: the file is made (or
// emptied) and written where it is. The package folder is private to the
// conversion and packed only once all went well, so the part needs none of
// the care a user's file gets (a temporary name renamed into place), which
// would cost every sheet of a long document several more file operations.
// False when the file cannot be made or written.
bool WritePackagePart(const std::filesystem::path& part, std::string_view bytes);
// The part named `name` (as inside the package) into `archive` when given,
// else into its file below the package folder, as above.
bool WritePackagePart(const std::filesystem::path& packageFolder, platform::ZipHandle* archive,
                      std::string_view name, std::string_view bytes);

class TextSpool;

// The workbook-wide parts of a package whose sheets are written already.
struct XlsxPackageParts {
  // Sheet k (1-based) is the k-th name. A workbook without a sheet gets one
  // empty sheet named "Sheet1".
  std::vector<std::u16string> sheetNames;
  std::u16string_view stylesBody;         // see StylesXml
  std::u16string_view sharedStringItems;  // the "si" elements, in index order
  int sharedStringCount = 0;
  // When given, the "si" elements come from here instead (UTF-8): they
  // stream from the spool into the archive as the package is packed (see
  // PackXlsxPackage), which empties it. The spool must live until then.
  TextSpool* sharedStringSpool = nullptr;
};

// Writes content types, application properties, workbook relationships,
// workbook, styles and shared strings into the package folder, or into the
// folder's archive when it has one (but the spooled shared strings, which
// the packing makes); the sheets the archive holds count as written. Every
// listed sheet must have its part; a workbook of one sheet whose part was
// never written (no page reached it) gets an empty one. False when a part
// cannot be written or a listed sheet of several has no part.
bool WriteXlsxPackageParts(XlsxPackageFolder& folder, PartLayout layout, XlsxPackageParts parts);

// A workbook's parts are tens of kilobytes of markup a page, most of it the
// same elements over and over. Level 2 packs them about as small as zlib's
// level 2 in a fifth of its time; level 1 is as fast and a little larger.
inline constexpr platform::ZipCompression kWorkbookCompression{.level = 2};

// Packs the package folder into `outputPath`, its files compressed as
// `compression` says: the archive is written under a temporary name beside
// it and renamed into place on success. False, with no output file and no
// temporary file left, when it cannot be made, the packing fails, or
// something of the output's name exists already. The files `made` names
// hold the places of the parts it makes.
bool ZipPackageFolder(const std::filesystem::path& packageFolder,
                      const std::filesystem::path& outputPath,
                      platform::ZipCompression compression = kWorkbookCompression,
                      const platform::PartsMadeAtPacking& made = {});

// Packs the package into `outputPath`: completes the archive begun for it
// with what of the package folder it does not hold yet, or, without one,
// packs the folder (ZipPackageFolder). The same guarantees as
// ZipPackageFolder; the parts made at packing are made (see
// XlsxPackageFolder), and the archive is gone afterwards either way.
bool PackXlsxPackage(XlsxPackageFolder& folder, const std::filesystem::path& outputPath);
