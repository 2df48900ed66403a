#pragma once
// The captured vector graphics and image areas of a page: graphic groups of
// graphic elements (one group per captured path, one element per segment)
// and image boxes. The same GraphicElement record serves as a grid line of
// a table area. Plain records without virtual operations; groups and
// elements, made and deleted by the hundred per page, reuse freed blocks of
// their size (RecycledAllocation).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/compact_list.h"
#include "model/model_types.h"
#include "model/recycled_blocks.h"

// A part of a ruling line that lies under a table region.
struct CoveredSpan {
  float start = 0;
  float end = 0;
};

// One segment of a captured path, or one grid line. A default-constructed
// element is initialised: every value 0 or empty except alpha 1 and
// stroked; its rectangle equals its captured extent. A page makes hundreds:
// an element fills two whole cache lines (its colour in bytes, its flags in
// bits, its lists compact).
struct alignas(64) GraphicElement {
  static void* operator new(std::size_t size) {
    return RecycledAllocation<GraphicElement>::Allocate(size);
  }
  static void operator delete(void* block, std::size_t size) {
    RecycledAllocation<GraphicElement>::Free(block, size);
  }

  FloatPoint start;
  FloatPoint end;
  // Bezier control points; equal to the start for straight segments.
  FloatPoint firstControl;
  FloatPoint secondControl;
  // The segment with its stroke width, as captured.
  FloatRect capturedExtent;
  // The line as the ruling-line passes see it.
  FloatRect rect;
  float strokeWidth = 0;
  int drawingNumber = 0;
  // Stroke colour 0 to 255 (the bytes of the captured paint); alpha 255
  // when stroked, 0 when not.
  RgbaBytes paint{0, 0, 0, 1};
  std::int8_t dashClass = 0;  // kDashSolid ... kDashDashDotDot (cell_borders.h)
  bool curve : 1 = false;
  bool stroked : 1 = true;
  bool used : 1 = false;  // lies wholly under a table
  bool mergedAway : 1 = false;  // joined into another line
  bool horizontal : 1 = false;
  // Lines joined into this one; not owned.
  CompactList<GraphicElement*> joinedPieces;
  CompactList<int32_t> secondArray;
  CompactList<CoveredSpan> coveredSpans;
};
static_assert(sizeof(GraphicElement) == 128, "an element fills two cache lines");

// Resets the element to the initial state above.
void InitGraphicElement(GraphicElement& element);
// Frees the covered spans and both arrays; the record stays.
void DestroyGraphicElement(GraphicElement& element);
// Destroys and frees the record (null is allowed).
void DeleteGraphicElement(GraphicElement* element);
// A new element with every field of the source and no covered spans.
std::unique_ptr<GraphicElement> CopyGraphicElement(const GraphicElement& source);

// The elements of a group: most paths have one to a few segments, and a
// page has a hundred or more paths, so their lists take reused small blocks
// rather than one heap block each.
using GraphicElementList = CompactList<std::unique_ptr<GraphicElement>>;

// One captured path. A default-constructed group is initialised: no
// elements, colour 0 with alpha 1.0, filled, kept, link kind -1.
struct GraphicGroup {
  static void* operator new(std::size_t size) {
    return RecycledAllocation<GraphicGroup>::Allocate(size);
  }
  static void operator delete(void* block, std::size_t size) {
    RecycledAllocation<GraphicGroup>::Free(block, size);
  }

  GraphicElementList elements;
  RgbColour fillColour;  // 0 to 255
  double fillAlpha = 1.0;  // 255 when filled, 0 when not
  bool filled = true;
  bool irregular = false;
  bool consumed = false;  // used by a decoration pass
  bool keep = true;  // false for a near-white fill that covers nothing
  FloatRect box;
  FloatRect visibleBox;  // the part of an irregular path inside its clip
  PlacementValues placement = kDefaultPlacement;
  int drawingNumber = 0;  // paint order of the path
  int linkKind = -1;
  std::u16string linkTarget;
  int replayIndex = 0;  // the path's place in the replay
};

// Resets the group to the initial state above (its elements are deleted).
void InitGraphicGroup(GraphicGroup& group);
// Deletes every element and frees the link target; the record stays.
void DestroyGraphicGroup(GraphicGroup& group);

// An image area of a page, also the container of a rendered bitmap. A
// default-constructed box is initialised: no bytes, zero sizes, link kind -1.
struct ImageBox {
  float pixelWidth = 0;
  float pixelHeight = 0;
  // Raw pixels, or the JPEG file bytes after encoding; the byte count is
  // bytes.size().
  std::vector<unsigned char> bytes;
  FloatRect box;  // points
  PlacementValues placement = kDefaultPlacement;
  int drawingNumber = 0;
  int linkKind = -1;
  std::u16string linkTarget;
  int replayIndex = 0;
  // 1 for shadings, tiles and images drawn inside a clip, soft mask or group.
  int masked = 0;
};

// Resets the box to the initial state above.
void InitImageBox(ImageBox& box);
// Releases the bytes and the link target; the record stays.
void FreeImageBoxContents(ImageBox& box);
// Frees the contents and the record (null is allowed).
void DeleteImageBox(ImageBox* box);
