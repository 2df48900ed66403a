#pragma once
// Copies a template folder of the program (the fixed parts of an Office
// package) into a package folder.
#include <filesystem>

// Copies the tree under `source` into the existing folder `destination`:
// every sub-folder is created (an existing one is reused) and filled
// recursively, every file is copied under its own name, replacing a file of
// that name, except that a file named exactly "temp.rels" (case-sensitive,
// in any folder) is stored as ".rels". Hidden files are copied like any
// other; symbolic links and special files are left out.
//
// Returns false, at the first failure, when the source cannot be listed (a
// missing template) or a folder or file cannot be made: a package built
// from an incomplete template is no package.
bool CopyResourceFolder(const std::filesystem::path& source,
                        const std::filesystem::path& destination);
