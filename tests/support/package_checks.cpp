/*
 * Checks an Office package with outside tools and reads its contents back for tests. Each check
 * builds a shell command from paths quoted by ShellQuote and runs it through RunCommand. A nonzero
 * exit code turns into the tool's printed output. XmlPartProblems unpacks the package with unzip,
 * lists the folder with TreeOf and runs xmllint on every XML or relationship part.
 */
#include "support/package_checks.h"

#include <algorithm>

#include "platform/files.h"
#include "support/run_command.h"

namespace fs = std::filesystem;

namespace testsupport {

std::string ArchiveProblems(const fs::path& package) {
  const auto result = RunCommand("unzip -tq " + ShellQuote(package));
  return result.exitCode == 0 ? std::string() : result.output;
}

std::vector<std::string> XmlPartProblems(const fs::path& package, const fs::path& folder,
                                         std::vector<std::string>* checkedParts) {
  std::vector<std::string> problems;
  // -o overwrites existing files without asking, so a folder can be reused. An unzip failure
  // yields a single problem, and no part is checked.
  const auto unpacked = RunCommand("unzip -qo " + ShellQuote(package) + " -d " + ShellQuote(folder));
  if (unpacked.exitCode != 0) return {"unzip: " + unpacked.output};
  // TreeOf also lists folders, which the extension test skips. The names come sorted, so parts are
  // checked in name order.
  for (const std::string& part : TreeOf(folder)) {
    const fs::path path = folder / part;
    if (path.extension() != ".xml" && path.extension() != ".rels") continue;
    if (checkedParts) checkedParts->push_back(part);
    const auto checked = RunCommand("xmllint --noout " + ShellQuote(path));
    if (checked.exitCode != 0) problems.push_back(part + ": " + checked.output);
  }
  return problems;
}

std::vector<std::string> AttributeValues(const std::string& xml, const std::string& name) {
  std::vector<std::string> values;
  // Only a blank before the name and a double-quoted value match, so searching "id" does not find
  // "r:id", and name='x' is missed. Values are not unescaped.
  const std::string opening = " " + name + "=\"";
  for (size_t at = xml.find(opening); at != std::string::npos; at = xml.find(opening, at)) {
    at += opening.size();
    const size_t close = xml.find('"', at);
    // A value without its closing quote ends the search.
    if (close == std::string::npos) break;
    values.push_back(xml.substr(at, close - at));
  }
  return values;
}

std::string ReadText(const fs::path& path) {
  std::string bytes;
  platform::ReadWholeFile(path, bytes);
  return bytes;
}

std::vector<std::string> TreeOf(const fs::path& folder) {
  std::vector<std::string> names;
  // An error, such as a missing folder, ends the listing early without throwing and keeps the
  // names found so far. Names use '/' separators.
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    names.push_back(fs::relative(it->path(), folder).generic_string());
  }
  std::sort(names.begin(), names.end());
  return names;
}


}  // namespace testsupport
