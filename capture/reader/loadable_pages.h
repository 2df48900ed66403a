#pragma once
// The page count of a document is the number of pages the engine can load,
// not the count its page tree declares. A hostile or damaged file can
// declare two billion pages over one real page; every per-page loop of a
// conversion (and of the probe) runs to the count, so the count is checked
// against the tree before anyone uses it.
typedef struct fz_context fz_context;
typedef struct pdf_document pdf_document;

// Page entries a run of this many page numbers without a page ends the
// search for more pages of a tree that declares more than it holds.
inline constexpr int kMissingPageRunLimit = 32;

// `declared` is the document's own count (fz_count_pages). When the page
// tree holds at least that many page entries, the declared count stands.
// Otherwise the page numbers are tried in order until every entry was found
// or a run of kMissingPageRunLimit numbers could not be found; the count
// ends after the last page found (0 when none). Takes time proportional to
// the page tree, never to the declared count. Engine errors never leave it;
// the engine's error messages are held back while it looks.
int LoadablePageCount(fz_context* ctx, pdf_document* doc, int declared);
