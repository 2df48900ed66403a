/*
 * Builds repeatable archive test data from a fixed-seed generator and checks archives with outside
 * readers: unzip lists entry names, and a python3 script compares entries with a folder. Both run
 * through RunCommand with shell-quoted arguments.
 */
#include "support/zip_checks.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace testsupport {

std::string MarkupLikeText(std::size_t size) {
  std::mt19937 random(7);
  const std::vector<std::string> words = {"<c r=", "\"A1\"", " s=\"3\"", "<v>12</v>", "</c>",
                                          "<row>", "</row>", "Total", "2021", "net"};
  std::string text;
  while (text.size() < size) text += words[random() % words.size()];
  // The last word appended may overshoot the requested size, so the text is cut to exactly size
  // bytes.
  text.resize(size);
  return text;
}

std::string Noise(std::size_t size) {
  std::mt19937 random(7);
  std::string noise(size, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  return noise;
}

std::vector<std::string> ZipEntryNames(const std::filesystem::path& zip) {
  const auto listed = RunCommand("unzip -Z1 " + ShellQuote(zip));
  // A failed listing fails the test without stopping it.
  EXPECT_EQ(listed.exitCode, 0) << listed.output;
  std::vector<std::string> names;
  std::istringstream lines(listed.output);
  for (std::string line; std::getline(lines, line);) names.push_back(line);
  return names;
}

CommandResult CheckZipAgainstFolder(const std::filesystem::path& zip,
                                    const std::filesystem::path& folder) {
  // The asserts raise on a bad CRC, an entry that is not Deflate, an extra field, or differing
  // bytes, so python exits nonzero. Directory entries are skipped.
  const char* kCheck =
      "import sys, zipfile, pathlib\n"
      "zip, folder = sys.argv[1], pathlib.Path(sys.argv[2])\n"
      "with zipfile.ZipFile(zip) as z:\n"
      "  assert z.testzip() is None\n"
      "  for i in z.infolist():\n"
      "    if i.is_dir(): continue\n"
      "    assert i.compress_type == zipfile.ZIP_DEFLATED, i.filename\n"
      "    assert i.extra == b'', i.filename\n"
      "    assert z.read(i) == (folder / i.filename).read_bytes(), i.filename\n"
      "    print(i.filename, i.compress_size)\n";
  return RunCommand("python3 -c " + ShellQuote(kCheck) + " " + ShellQuote(zip) + " " +
                    ShellQuote(folder));
}

}  // namespace testsupport
