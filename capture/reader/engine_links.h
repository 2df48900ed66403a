#pragma once
// The link annotations of a loaded engine page, read into plain records
// (page_analysis.h) that the analysis lays on the page's words.
#include <vector>

#include "capture/reader/page_analysis.h"

typedef struct fz_context fz_context;
typedef struct fz_document fz_document;
typedef struct fz_page fz_page;

// The page's links in the engine's order: an address (every target but a
// place in this document, which the engine writes "#...") as given, an
// internal link with the 0-based page it leads to (-1 when it does not
// resolve). Links without a target are left out. A page whose
// links cannot be read has none; engine errors never leave here.
std::vector<PageLink> ReadPageLinks(fz_context* ctx, fz_document* doc, fz_page* page);
