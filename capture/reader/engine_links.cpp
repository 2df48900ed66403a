#include "capture/reader/engine_links.h"

#include <mupdf/fitz.h>

namespace {

fz_link* LoadLinks(fz_context* ctx, fz_page* page) {
  fz_link* links = nullptr;
  fz_var(links);
  fz_try(ctx) { links = fz_load_links(ctx, page); }
  fz_catch(ctx) { links = nullptr; }
  return links;
}

// The 0-based page an internal link leads to, or -1.
int TargetPage(fz_context* ctx, fz_document* doc, const char* uri) {
  int page = -1;
  fz_var(page);
  fz_try(ctx) {
    float x = 0;
    float y = 0;
    const fz_location location = fz_resolve_link(ctx, doc, uri, &x, &y);
    if (location.chapter >= 0 && location.page >= 0) page = fz_page_number_from_location(ctx, doc, location);
  }
  fz_catch(ctx) { page = -1; }
  return page;
}

// Drops the engine's link list when the reading ends, however it ends.
class LinkList {
 public:
  LinkList(fz_context* ctx, fz_link* links) : ctx_(ctx), links_(links) {}
  ~LinkList() { fz_drop_link(ctx_, links_); }
  LinkList(const LinkList&) = delete;
  LinkList& operator=(const LinkList&) = delete;
  fz_link* first() const { return links_; }

 private:
  fz_context* ctx_;
  fz_link* links_;
};

}  // namespace

std::vector<PageLink> ReadPageLinks(fz_context* ctx, fz_document* doc, fz_page* page) {
  std::vector<PageLink> result;
  if (ctx == nullptr || doc == nullptr || page == nullptr) return result;
  const LinkList links(ctx, LoadLinks(ctx, page));
  for (fz_link* link = links.first(); link != nullptr; link = link->next) {
    if (link->uri == nullptr || link->uri[0] == '\0') continue;
    PageLink record;
    record.rect = FloatRect{link->rect.x0, link->rect.y0, link->rect.x1 - link->rect.x0,
                            link->rect.y1 - link->rect.y0};
    // The engine writes a place in this document as "#..."; anything else
    // is an address, with a scheme or without one ("www.example.org").
    record.external = fz_is_external_link(ctx, link->uri) != 0 || link->uri[0] != '#';
    if (record.external) {
      record.uri = link->uri;
    } else {
      record.targetPage = TargetPage(ctx, doc, link->uri);
    }
    result.push_back(std::move(record));
  }
  return result;
}
