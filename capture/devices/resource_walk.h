#pragma once
// The resource dictionaries a page's content can reach, and the fonts in
// them, each visited once: the page's own resources, those of its
// annotations' and widgets' normal appearances, and those nested in forms,
// Type 3 fonts, patterns and soft masks. The font preparation reads the
// fonts from it; the capture asks it whether the page can paint pictures.
#include <mupdf/pdf.h>

namespace capture {

// What a walk calls. Only noexcept work: the engine calls of the walk run
// in its fz_try, and an exception would cross them.
class ResourceVisitor {
 public:
  virtual ~ResourceVisitor() = default;
  // A resource dictionary, met for the first time.
  virtual void OnResources(fz_context* ctx, pdf_obj* resources) noexcept = 0;
  // A font dictionary met for the first time, with the resource dictionary
  // it was found in (its Type 3 resources are walked after it).
  virtual void OnFont(fz_context* ctx, pdf_obj* font, pdf_obj* resources) noexcept = 0;
  // Set when the walk could not keep its lists (out of memory): what was
  // visited so far stands, the rest was not visited.
  bool outOfMemory = false;
};

// Walks the page's resources depth first. False when the page's objects
// could not all be read, with the warning "`failureWarning`: <the engine's
// message>" unless it is null; what was visited until then stays visited.
bool WalkPageResources(fz_context* ctx, pdf_page* page, ResourceVisitor& visitor,
                       const char* failureWarning);

// Whether anything the page's content can reach holds an image, a shading
// or a pattern, the resources that can paint an image region. An image
// written inline in a content stream is not a resource and is not seen
// here. True as well when the resources could not all be read.
bool PageResourcesHoldPictures(fz_context* ctx, fz_page* page);

}  // namespace capture
