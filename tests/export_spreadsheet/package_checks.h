#pragma once
// Checks of a finished workbook with independent tools: the archive with
// `unzip -t`, every XML part with `xmllint --noout`, and the workbook with
// Debian's openpyxl (run as /usr/bin/python3).
#include <filesystem>
#include <string>
#include <vector>

namespace sheetmill_test {

// Empty when `unzip -t` accepts the archive, else what it printed.
std::string ArchiveProblems(const std::filesystem::path& xlsx);

// Unpacks the archive into `folder` and runs `xmllint --noout` on every
// part ending in ".xml" or ".rels"; returns the parts it refused, with its
// message. Also returns the names of the parts it checked.
std::vector<std::string> XmlPartProblems(const std::filesystem::path& xlsx,
                                         const std::filesystem::path& folder,
                                         std::vector<std::string>* checkedParts = nullptr);

// Runs the Python `script` with Debian's openpyxl and the workbook's path as
// its argument; what it printed, or the error text (a warning of openpyxl
// counts as an error).
std::string RunOpenpyxl(const std::string& script, const std::filesystem::path& xlsx);

// The sheet names openpyxl reads, then for each sheet the value of A1, as
// lines "name=value" ("name=" for an empty A1); the error text when
// openpyxl cannot open the workbook.
std::string OpenpyxlSheets(const std::filesystem::path& xlsx);

// The values of every attribute `name` in the XML text, in document order.
std::vector<std::string> AttributeValues(const std::string& xml, const std::string& name);

// A file's bytes, "" when it cannot be read.
std::string ReadText(const std::filesystem::path& path);

// Names of everything inside `folder` (recursively, relative paths).
std::vector<std::string> TreeOf(const std::filesystem::path& folder);

}  // namespace sheetmill_test
