/*
 * Builds a long PDF for the benchmarks by grafting pages from a fixed list of corpus files onto a
 * new document, round and round the list, and saving it. WriteLongDocument makes the engine
 * context and the output document, and CopyPages walks the list and hands each page to CopyPage.
 * CopyPage opens each source file once and keeps it, with its graft map, in a map keyed by file
 * name. Copies made through a source's shared graft map reuse the objects already grafted from
 * that source; otherwise each page's objects are copied again. Every source, every graft map and
 * the output are dropped at the end, whether or not the save succeeded.
 */
#include "long_documents.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <map>

#include "capture/reader/engine_context.h"

namespace bench {

const std::vector<SourcePage>& DenseTablePages() {
  static const std::vector<SourcePage> pages = {
      {"camelot-12s0324.pdf", 1},
      {"tabula-schools.pdf", 1},
      {"camelot-split_text_lattice.pdf", 1},
      {"tabula-schools.pdf", 2},
      {"camelot-m27.pdf", 1},
      {"tabula-Publication_of_award_of_Bids_for_Transport_Sector__August_2016.pdf", 1},
      {"camelot-mexican_towns.pdf", 1},
      {"tabula-schools.pdf", 3},
      {"camelot-m27.pdf", 2},
      {"tabula-spreadsheet_no_bounding_frame.pdf", 1},
      {"tabula-Publication_of_award_of_Bids_for_Transport_Sector__August_2016.pdf", 2},
      {"tabula-argentina_diputados_voting_record.pdf", 1},
      {"tabula-schools.pdf", 4},
      {"tabula-Publication_of_award_of_Bids_for_Transport_Sector__August_2016.pdf", 3},
      {"tabula-schools.pdf", 5},
  };
  return pages;
}

namespace {

// The open sources, each with the one graft map that lets its copies share
// what they refer to.
struct Source {
  pdf_document* document = nullptr;
  pdf_graft_map* map = nullptr;
};

// Copies page `page` (0-based) of the file at `path` to the end of
// `output`, opening the source on first use; with `shareNothing`, through a
// graft map of its own, so that nothing it refers to is shared.
bool CopyPage(fz_context* ctx, Source* source, const char* path, int page, pdf_document* output,
              bool shareNothing) {
  bool copied = true;
  fz_var(copied);
  fz_try(ctx) {
    if (source->document == nullptr) {
      source->document = pdf_open_document(ctx, path);
      source->map = pdf_new_graft_map(ctx, output);
    }
    if (shareNothing) {
      pdf_graft_page(ctx, output, -1, source->document, page);
    } else {
      pdf_graft_mapped_page(ctx, source->map, -1, source->document, page);
    }
  }
  fz_catch(ctx) { copied = false; }
  return copied;
}

bool CopyPages(fz_context* ctx, const std::filesystem::path& corpusFolder, int pages,
               pdf_document* output, std::map<std::string, Source>& sources, bool shareNothing,
               std::string& error) {
  const std::vector<SourcePage>& list = DenseTablePages();
  for (int i = 0; i < pages; ++i) {
    // Page i takes list entry i mod 15: i = 16 gives entry 1, page 1 of tabula-schools.pdf, which
    // is grafted as 0-based page 0.
    const SourcePage& wanted = list[static_cast<size_t>(i) % list.size()];
    const std::string path = (corpusFolder / wanted.file).string();
    if (!CopyPage(ctx, &sources[wanted.file], path.c_str(), wanted.page - 1, output,
                  shareNothing)) {
      // The message is still the one CopyPage's catch caught, since no other engine call runs in
      // between.
      error = path + ": " + fz_caught_message(ctx);
      return false;
    }
  }
  return true;
}

}  // namespace

bool WriteLongDocument(const std::filesystem::path& corpusFolder, int pages,
                       const std::filesystem::path& output, std::string& error,
                       bool shareNothing) {
  fz_context* ctx = NewEngineContext();
  if (ctx == nullptr) {
    error = "cannot make an engine context";
    return false;
  }
  std::map<std::string, Source> sources;
  pdf_document* document = nullptr;
  bool written = false;
  fz_var(document);
  fz_try(ctx) { document = pdf_create_document(ctx); }
  fz_catch(ctx) { error = fz_caught_message(ctx); }
  // If the document could not be created, error already holds the reason and nothing is copied; a
  // failed copy leaves written false and nothing is saved.
  if (document != nullptr && CopyPages(ctx, corpusFolder, pages, document, sources, shareNothing, error)) {
    const std::string path = output.string();
    fz_try(ctx) {
      pdf_save_document(ctx, document, path.c_str(), nullptr);
      written = true;
    }
    fz_catch(ctx) { error = fz_caught_message(ctx); }
  }
  // Each graft map is dropped before its source document, and the output, which the maps were made
  // against, only after all of them.
  for (auto& [name, source] : sources) {
    pdf_drop_graft_map(ctx, source.map);
    pdf_drop_document(ctx, source.document);
  }
  pdf_drop_document(ctx, document);
  fz_drop_context(ctx);
  return written;
}

}  // namespace bench
