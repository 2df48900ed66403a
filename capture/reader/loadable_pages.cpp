#include "capture/reader/loadable_pages.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <unordered_set>
#include <vector>

namespace {

// One entry of a Kids array: a page (or anything that is not a tree node,
// which the engine's page lookup counts as a page) or an inner node.
struct KidEntry {
  pdf_obj* object = nullptr;
  int objectNumber = 0;  // 0 for an object written in place
  bool isNode = false;
};

// The engine's own test: a kid is an inner node when its /Type is /Pages
// or, without a /Type, when it has /Kids and no /MediaBox.
bool IsTreeNode(fz_context* ctx, pdf_obj* kid) {
  pdf_obj* type = pdf_dict_get(ctx, kid, PDF_NAME(Type));
  if (type != nullptr) return pdf_name_eq(ctx, type, PDF_NAME(Pages));
  return pdf_dict_get(ctx, kid, PDF_NAME(Kids)) != nullptr &&
         pdf_dict_get(ctx, kid, PDF_NAME(MediaBox)) == nullptr;
}

// The helpers below call the engine in C terms only: its errors jump over
// C++ destructors.
pdf_obj* PageTreeRoot(fz_context* ctx, pdf_document* doc) {
  pdf_obj* root = nullptr;
  fz_var(root);
  fz_try(ctx) { root = pdf_dict_getp(ctx, pdf_trailer(ctx, doc), "Root/Pages"); }
  fz_catch(ctx) { root = nullptr; }
  return root;
}

int KidsOf(fz_context* ctx, pdf_obj* node, pdf_obj** kids) {
  int count = 0;
  fz_var(count);
  fz_try(ctx) {
    *kids = pdf_dict_get(ctx, node, PDF_NAME(Kids));
    count = pdf_array_len(ctx, *kids);
  }
  fz_catch(ctx) { count = 0; }
  return count;
}

bool ReadKid(fz_context* ctx, pdf_obj* kids, int index, KidEntry* entry) {
  bool read = true;
  fz_var(read);
  fz_try(ctx) {
    pdf_obj* kid = pdf_array_get(ctx, kids, index);
    entry->object = kid;
    entry->objectNumber = pdf_is_indirect(ctx, kid) ? pdf_to_num(ctx, kid) : 0;
    entry->isNode = IsTreeNode(ctx, kid);
  }
  fz_catch(ctx) { read = false; }
  return read;
}

bool PageNumberResolves(fz_context* ctx, pdf_document* doc, int index) {
  bool found = false;
  fz_var(found);
  fz_try(ctx) { found = pdf_lookup_page_obj(ctx, doc, index) != nullptr; }
  fz_catch(ctx) { found = false; }
  return found;
}

int ObjectNumber(fz_context* ctx, pdf_obj* object) {
  return pdf_is_indirect(ctx, object) ? pdf_to_num(ctx, object) : 0;
}

// The page entries of the tree, each inner node read once (so that neither a
// cycle nor a node listed under several parents multiplies them), counted
// up to `limit`.
int CountPageEntries(fz_context* ctx, pdf_document* doc, int limit) {
  pdf_obj* root = PageTreeRoot(ctx, doc);
  if (root == nullptr) return 0;
  std::vector<pdf_obj*> pending{root};
  std::unordered_set<int> seenNodes;
  if (const int number = ObjectNumber(ctx, root)) seenNodes.insert(number);
  int entries = 0;
  while (!pending.empty() && entries < limit) {
    pdf_obj* node = pending.back();
    pending.pop_back();
    pdf_obj* kids = nullptr;
    const int kidCount = KidsOf(ctx, node, &kids);
    for (int i = 0; i < kidCount && entries < limit; ++i) {
      KidEntry kid;
      if (!ReadKid(ctx, kids, i, &kid)) continue;
      if (!kid.isNode) {
        ++entries;
      } else if (kid.objectNumber == 0 || seenNodes.insert(kid.objectNumber).second) {
        pending.push_back(kid.object);
      }
    }
  }
  return entries;
}

// Holds the engine's error messages back for its lifetime: the search for
// pages expects lookups to fail.
class QuietErrors {
 public:
  explicit QuietErrors(fz_context* ctx) : ctx_(ctx), saved_(fz_error_callback(ctx, &user_)) {
    fz_set_error_callback(ctx_, nullptr, nullptr);
  }
  ~QuietErrors() { fz_set_error_callback(ctx_, saved_, user_); }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

 private:
  fz_context* ctx_;
  void* user_ = nullptr;
  fz_error_cb* saved_;
};

}  // namespace

int LoadablePageCount(fz_context* ctx, pdf_document* doc, int declared) {
  if (declared <= 0) return declared;
  const int entries = CountPageEntries(ctx, doc, declared);
  if (entries >= declared) return declared;
  const QuietErrors quiet(ctx);
  int found = 0;
  int lastFound = -1;
  int missingRun = 0;
  for (int index = 0; index < declared && found < entries && missingRun < kMissingPageRunLimit;
       ++index) {
    if (PageNumberResolves(ctx, doc, index)) {
      ++found;
      lastFound = index;
      missingRun = 0;
    } else {
      ++missingRun;
    }
  }
  return lastFound + 1;
}
