/*
 * Resolves test inputs from folders fixed at build time: generated fixtures, fixture sources, and
 * an optional corpus folder whose PDFs are listed by name and whose protected documents get a user
 * password chosen by file name.
 */
#include "support/test_paths.h"

#include <algorithm>
#include <system_error>

namespace testsupport {

std::filesystem::path FixturePath(const std::string& name) {
  return std::filesystem::path(SHEETMILL_FIXTURE_DIR) / name;
}

std::filesystem::path FixtureSourcePath(const std::string& name) {
  return std::filesystem::path(SHEETMILL_SOURCE_DIR) / "tests" / "fixtures" / name;
}

std::filesystem::path CorpusFolder() {
  std::error_code ec;
  const std::filesystem::path folder(SHEETMILL_CORPUS_DIR);
  // Checked with an error code, so a missing or unreadable folder yields an empty path instead of
  // throwing.
  if (std::filesystem::is_directory(folder, ec)) return folder;
  return {};
}

std::vector<std::filesystem::path> CorpusPdfs() {
  std::vector<std::filesystem::path> pdfs;
  const auto folder = CorpusFolder();
  if (folder.empty()) return pdfs;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
  }
  // Sorted so every run visits the corpus in the same order.
  std::sort(pdfs.begin(), pdfs.end());
  return pdfs;
}

std::string CorpusUserPassword(const std::filesystem::path& pdf) {
  const std::string name = pdf.filename().string();
  if (name == "camelot-health_protected.pdf") return "userpass";
  if (name == "tabula-encrypted.pdf") return "userpassword";
  return {};
}

}  // namespace testsupport
