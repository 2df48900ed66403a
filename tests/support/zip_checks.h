#pragma once
// Test data for archives and checks of an archive with independent readers
// (unzip, python's zipfile).
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_command.h"

namespace testsupport {

// Text of many repeated words, as a worksheet is, in an order that the
// compression levels' different searches compress to different sizes.
std::string MarkupLikeText(std::size_t size);

// Bytes that do not compress.
std::string Noise(std::size_t size);

// The entry names of the archive, in archive order (`unzip -Z1`).
std::vector<std::string> ZipEntryNames(const std::filesystem::path& zip);

// Checks with python's zipfile that every entry's CRC-32 and sizes hold,
// that every file entry is Deflate-compressed with no extra field and holds
// the bytes of the file of its name under `folder`. Exit code 0 when all
// hold; prints "name compressed-size" for each file entry checked.
CommandResult CheckZipAgainstFolder(const std::filesystem::path& zip,
                                    const std::filesystem::path& folder);

}  // namespace testsupport
