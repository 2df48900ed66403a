#pragma once
// Where tests find their inputs: the PDFs generated from tests/fixtures at
// build time, and the folder of real-world documents when it is present.
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A generated fixture, e.g. FixturePath("ruled_table.pdf").
std::filesystem::path FixturePath(const std::string& name);

// A file kept as source under tests/fixtures, e.g. a golden output.
std::filesystem::path FixtureSourcePath(const std::string& name);

// The real-world corpus folder; empty when it is not available here.
std::filesystem::path CorpusFolder();

// Every PDF of the corpus, sorted by name; empty when the corpus is absent.
std::vector<std::filesystem::path> CorpusPdfs();

// The user password of a protected document of the corpus (its README);
// empty for the others.
std::string CorpusUserPassword(const std::filesystem::path& pdf);

}  // namespace testsupport
