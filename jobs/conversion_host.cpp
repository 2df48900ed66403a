/*
 * Answers the worker's page questions by looking up the file list's item for a 0-based file index.
 * A missing item gives no areas, automatic detection and rotation 0.
 */
#include "jobs/conversion_host.h"

#include "jobs/file_list.h"

const PdfFileItem* FileListConversionHost::Item(int fileIndex) const {
  // The list's lookup is 1-based, so file index 0 asks for item 1.
  return files_.FindItemByIndex(fileIndex + 1);
}

RegionList FileListConversionHost::CopyPageRegions(int page, int fileIndex) {
  const PdfFileItem* item = Item(fileIndex);
  if (item == nullptr || item->IsLocked()) return {};
  return item->CopyPageRegions(page);
}

bool FileListConversionHost::PageUsesAutoDetection(int page, int fileIndex) {
  const PdfFileItem* item = Item(fileIndex);
  return item == nullptr || item->PageUsesAutoDetection(page);
}

int FileListConversionHost::GetPageRotation(int page, int fileIndex) {
  const PdfFileItem* item = Item(fileIndex);
  return item == nullptr ? 0 : item->PageRotation(page);
}
