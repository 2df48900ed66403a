#include "capture/devices/resource_walk.h"

#include <unordered_set>
#include <vector>

namespace capture {
namespace {

// The dictionaries still to scan and those met already. Only noexcept
// operations: the engine calls that fill it run in the caller's fz_try.
struct Walk {
  explicit Walk(ResourceVisitor& v) : visitor(v) {}

  ResourceVisitor& visitor;
  std::vector<pdf_obj*> pendingResources;
  std::unordered_set<pdf_obj*> seen;

  bool FirstVisit(pdf_obj* resolved) noexcept {
    try {
      return seen.insert(resolved).second;
    } catch (...) {
      visitor.outOfMemory = true;
      return false;
    }
  }
  void AddResources(pdf_obj* resources) noexcept {
    try {
      if (resources) pendingResources.push_back(resources);
    } catch (...) {
      visitor.outOfMemory = true;
    }
  }
};

// Queues the resources of an appearance stream, or of each state of an
// appearance subdictionary.
void AddAppearanceResources(fz_context* ctx, Walk& walk, pdf_obj* appearance) {
  if (pdf_is_stream(ctx, appearance)) {
    walk.AddResources(pdf_dict_get(ctx, appearance, PDF_NAME(Resources)));
    return;
  }
  const int states = pdf_dict_len(ctx, appearance);
  for (int i = 0; i < states; ++i)
    walk.AddResources(pdf_dict_get(ctx, pdf_dict_get_val(ctx, appearance, i), PDF_NAME(Resources)));
}

void AddAnnotationResources(fz_context* ctx, Walk& walk, pdf_annot* annot) {
  pdf_obj* appearance = pdf_dict_get(ctx, pdf_annot_obj(ctx, annot), PDF_NAME(AP));
  AddAppearanceResources(ctx, walk, pdf_dict_get(ctx, appearance, PDF_NAME(N)));
}

// Visits one resource dictionary and its fonts, and queues the resources
// nested in it. Engine errors pass to the caller.
void ScanResources(fz_context* ctx, Walk& walk, pdf_obj* resources) {
  if (!pdf_is_dict(ctx, resources) || !walk.FirstVisit(pdf_resolve_indirect(ctx, resources))) return;
  walk.visitor.OnResources(ctx, resources);

  pdf_obj* fonts = pdf_dict_get(ctx, resources, PDF_NAME(Font));
  for (int i = 0, n = pdf_dict_len(ctx, fonts); i < n; ++i) {
    pdf_obj* font = pdf_dict_get_val(ctx, fonts, i);
    if (!pdf_is_dict(ctx, font) || !walk.FirstVisit(pdf_resolve_indirect(ctx, font))) continue;
    walk.visitor.OnFont(ctx, font, resources);
    if (pdf_name_eq(ctx, pdf_dict_get(ctx, font, PDF_NAME(Subtype)), PDF_NAME(Type3)))
      walk.AddResources(pdf_dict_get(ctx, font, PDF_NAME(Resources)));
  }
  pdf_obj* xobjects = pdf_dict_get(ctx, resources, PDF_NAME(XObject));
  for (int i = 0, n = pdf_dict_len(ctx, xobjects); i < n; ++i)
    walk.AddResources(pdf_dict_get(ctx, pdf_dict_get_val(ctx, xobjects, i), PDF_NAME(Resources)));
  pdf_obj* patterns = pdf_dict_get(ctx, resources, PDF_NAME(Pattern));
  for (int i = 0, n = pdf_dict_len(ctx, patterns); i < n; ++i)
    walk.AddResources(pdf_dict_get(ctx, pdf_dict_get_val(ctx, patterns, i), PDF_NAME(Resources)));
  pdf_obj* states = pdf_dict_get(ctx, resources, PDF_NAME(ExtGState));
  for (int i = 0, n = pdf_dict_len(ctx, states); i < n; ++i) {
    pdf_obj* softMask = pdf_dict_get(ctx, pdf_dict_get_val(ctx, states, i), PDF_NAME(SMask));
    walk.AddResources(
        pdf_dict_get(ctx, pdf_dict_get(ctx, softMask, PDF_NAME(G)), PDF_NAME(Resources)));
  }
}

// Notes whether a resource dictionary holds an image, a shading or a
// pattern. Engine errors pass to the walk.
class PictureSearch : public ResourceVisitor {
 public:
  void OnResources(fz_context* ctx, pdf_obj* resources) noexcept override {
    if (found) return;
    if (pdf_dict_len(ctx, pdf_dict_get(ctx, resources, PDF_NAME(Shading))) > 0 ||
        pdf_dict_len(ctx, pdf_dict_get(ctx, resources, PDF_NAME(Pattern))) > 0) {
      found = true;
      return;
    }
    pdf_obj* xobjects = pdf_dict_get(ctx, resources, PDF_NAME(XObject));
    for (int i = 0, n = pdf_dict_len(ctx, xobjects); i < n && !found; ++i) {
      pdf_obj* subtype = pdf_dict_get(ctx, pdf_dict_get_val(ctx, xobjects, i), PDF_NAME(Subtype));
      found = pdf_name_eq(ctx, subtype, PDF_NAME(Image));
    }
  }
  void OnFont(fz_context*, pdf_obj*, pdf_obj*) noexcept override {}

  bool found = false;
};

}  // namespace

bool WalkPageResources(fz_context* ctx, pdf_page* page, ResourceVisitor& visitor,
                       const char* failureWarning) {
  Walk walk(visitor);
  bool failed = false;
  fz_var(failed);
  fz_try(ctx) {
    walk.AddResources(pdf_page_resources(ctx, page));
    for (pdf_annot* annot = pdf_first_annot(ctx, page); annot; annot = pdf_next_annot(ctx, annot))
      AddAnnotationResources(ctx, walk, annot);
    for (pdf_annot* widget = pdf_first_widget(ctx, page); widget;
         widget = pdf_next_widget(ctx, widget))
      AddAnnotationResources(ctx, walk, widget);
    // Nesting is bounded by the seen set: each dictionary is scanned once.
    while (!walk.pendingResources.empty()) {
      pdf_obj* resources = walk.pendingResources.back();
      walk.pendingResources.pop_back();
      ScanResources(ctx, walk, resources);
    }
  }
  fz_catch(ctx) {
    failed = true;
    if (failureWarning != nullptr) fz_warn(ctx, "%s: %s", failureWarning, fz_caught_message(ctx));
  }
  return !failed;
}

bool PageResourcesHoldPictures(fz_context* ctx, fz_page* page) {
  pdf_page* pdfPage = pdf_page_from_fz_page(ctx, page);
  if (pdfPage == nullptr) return true;  // not a PDF page: nothing is known of it
  PictureSearch search;
  // The font preparation walked the same objects and warned of what it
  // could not read.
  const bool read = WalkPageResources(ctx, pdfPage, search, nullptr);
  return search.found || !read || search.outOfMemory;
}

}  // namespace capture
