#pragma once
// Checks of a finished Office package (a workbook, a document) with
// independent tools: the archive with `unzip -t`, every XML part with
// `xmllint --noout`; and small readers of what the package holds.
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// Empty when `unzip -t` accepts the archive, else what it printed.
std::string ArchiveProblems(const std::filesystem::path& package);

// Unpacks the archive into `folder` and runs `xmllint --noout` on every
// part ending in ".xml" or ".rels"; returns the parts it refused, with its
// message. Also returns the names of the parts it checked.
std::vector<std::string> XmlPartProblems(const std::filesystem::path& package,
                                         const std::filesystem::path& folder,
                                         std::vector<std::string>* checkedParts = nullptr);

// The values of every attribute `name` in the XML text, in document order.
std::vector<std::string> AttributeValues(const std::string& xml, const std::string& name);

// A file's bytes, "" when it cannot be read.
std::string ReadText(const std::filesystem::path& path);

// Names of everything inside `folder` (recursively, relative paths).
std::vector<std::string> TreeOf(const std::filesystem::path& folder);

}  // namespace testsupport
