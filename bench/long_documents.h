#pragma once
// Long documents for the benchmarks, made from real table pages: the dense
// table pages of the corpus (unruled lists, ruled grids with wrapped cell
// text, multi-page school and bid lists) copied over and over, in a fixed
// order, into one new PDF. Copies of one source share its fonts and other
// resources, as the pages of a real long report do.
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// One page of a source document.
struct SourcePage {
  std::string file;  // a file name in the corpus folder
  int page = 1;      // 1-based
};

// The dense table pages the long documents are made of.
const std::vector<SourcePage>& DenseTablePages();

// Writes a document of `pages` pages, page i being DenseTablePages()[i mod
// their count], to `output`. Copies of one source share its resources, or,
// with `shareNothing`, each page has copies of its own (fonts, images,
// forms), as in a document assembled from unrelated files. False, with the
// reason in `error`, when a source cannot be read or the document cannot be
// written.
bool WriteLongDocument(const std::filesystem::path& corpusFolder, int pages,
                       const std::filesystem::path& output, std::string& error,
                       bool shareNothing = false);

}  // namespace bench
