/*
 * Set up and tear down the page's graphic and image records. Each Init assigns a newly constructed
 * record, so the struct defaults are the one source of initial values. The Destroy and Free
 * helpers empty only the lists and the text, and leave the scalar fields as they are.
 */
#include "model/graphic_records.h"

void InitGraphicElement(GraphicElement& element) { element = GraphicElement{}; }

void DestroyGraphicElement(GraphicElement& element) {
  element.coveredSpans.clear();
  element.joinedPieces.clear();
  element.secondArray.clear();
}

// Goes through GraphicElement's own operator delete, so the block returns to RecycledAllocation.
void DeleteGraphicElement(GraphicElement* element) { delete element; }

std::unique_ptr<GraphicElement> CopyGraphicElement(const GraphicElement& source) {
  auto copy = std::make_unique<GraphicElement>(source);
  // The joined pieces are copied as pointers; they are not owned, so the copy shares them.
  copy->coveredSpans.clear();
  return copy;
}

void InitGraphicGroup(GraphicGroup& group) { group = GraphicGroup{}; }

void DestroyGraphicGroup(GraphicGroup& group) {
  group.elements.clear();
  group.linkTarget.clear();
}

void InitImageBox(ImageBox& box) { box = ImageBox{}; }

void FreeImageBoxContents(ImageBox& box) {
  box.bytes.clear();
  // shrink_to_fit is only a request to release the capacity, which clear alone keeps.
  box.bytes.shrink_to_fit();
  box.linkTarget.clear();
}

void DeleteImageBox(ImageBox* box) { delete box; }
