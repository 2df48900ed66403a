// Page-image output: each listed page's JPEG rendering moved into the
// output folder under its ordinal.
#include <string>

#include "export/wordprocessing/docx_writer_b.h"
#include "platform/files.h"

bool CDocxOcrWriter::SavePageImage(const std::filesystem::path& outputFolder, int ordinal,
                                   nsPDFData::CTextPage& page) {
  if (page.imagePath.empty()) return false;
  const std::filesystem::path target = outputFolder / (std::to_string(ordinal) + ".jpeg");
  const bool copied = platform::CopyFileReplacing(page.imagePath, target);
  std::error_code ignored;
  std::filesystem::remove(page.imagePath, ignored);
  page.imagePath.clear();
  return copied;
}
