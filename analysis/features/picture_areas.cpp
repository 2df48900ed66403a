#include "analysis/features/picture_areas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <span>
#include <vector>

#include "analysis/layout/keyed_sort.h"
#include "model/geometry.h"

using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

namespace {

using Groups = std::vector<std::unique_ptr<GraphicGroup>>;
using Images = std::vector<std::unique_ptr<ImageBox>>;

// Drawings that lie together: a band of the page holds columns, a column
// holds its drawings. The drawings are kept in one list in band, column and
// drawing order, and a column is a run of that list: most bands hold one
// column and most columns one drawing, which then take no lists of their
// own.
struct Column {
  std::size_t first = 0;  // the column's drawings: [first, end) of the list
  std::size_t end = 0;
  FloatRect box;
};

struct Clusters {
  Groups groups;
  std::vector<Column> columns;  // in band order, and left to right in a band
};

constexpr int kMaxPictureAreas = 10000;

bool OverlapsUserImageArea(const CTextPage& page, const FloatRect& box) {
  return std::any_of(page.userImageAreas.begin(), page.userImageAreas.end(),
                     [&](const TableRegion* area) {
                       return area != nullptr && RectsOverlapSignificantly(box, area->rect);
                     });
}

// Whether a table of the page without light text holds the clip (within 6):
// the clipped drawing is then a cell's shading, not a picture.
bool InsidePlainTable(const CTextPage& page, const FloatRect& clip) {
  for (const TableRegion* region : page.tableRegions) {
    if (region == nullptr) continue;
    const FloatRect& r = region->rect;
    if (r.x <= clip.x + 6 && r.y <= clip.y + 6 && r.Right() + 6 >= clip.Right() &&
        r.Bottom() + 6 >= clip.Bottom() && !TableHasLightText(*region))
      return true;
  }
  return false;
}

std::unique_ptr<ImageBox> PictureArea(const FloatRect& box, int drawingNumber) {
  auto image = std::make_unique<ImageBox>();
  image->box = box;
  image->drawingNumber = drawingNumber;
  return image;
}

// Calls `run(first, end, box)` for each run of items [first, last) of a
// list sorted along one axis: a run goes on while the next item overlaps the
// union of the run's boxes so far along that axis (a positive intersection
// height, or width); `box` is that union.
template <typename BoxOf, typename Run>
void ForEachOverlappingRun(std::size_t first, std::size_t last, bool vertically, BoxOf boxOf, Run run) {
  std::size_t start = first;
  while (start < last) {
    FloatRect box = boxOf(start);
    std::size_t end = start + 1;
    for (; end < last; ++end) {
      const FloatRect common = IntersectRects(box, boxOf(end));
      if (!((vertically ? common.height : common.width) > 0)) break;
      box = UnionRects(box, boxOf(end));
    }
    run(start, end, box);
    start = end;
  }
}

// The drawings sorted by top and cut into bands of overlapping height, each
// band sorted by left and cut into columns of overlapping width.
Clusters ClusterDrawings(Groups groups) {
  Clusters clusters;
  Groups& list = clusters.groups;
  list = std::move(groups);
  analysis::SortStablyByKey(list, [](const std::unique_ptr<GraphicGroup>& group) { return group->box.y; });
  const auto boxOf = [&list](std::size_t i) -> const FloatRect& { return list[i]->box; };
  ForEachOverlappingRun(0, list.size(), true, boxOf, [&](std::size_t bandFirst, std::size_t bandEnd, const FloatRect&) {
    analysis::SortStablyByKey(std::span(list).subspan(bandFirst, bandEnd - bandFirst),
                              [](const std::unique_ptr<GraphicGroup>& group) { return group->box.x; });
    ForEachOverlappingRun(bandFirst, bandEnd, false, boxOf,
                          [&](std::size_t first, std::size_t end, const FloatRect& box) {
                            clusters.columns.push_back(Column{first, end, box});
                          });
  });
  return clusters;
}

// A column holding more segments than the side of a square of its area
// (at least 5): a figure, not a few lines.
bool IsDense(const Groups& groups, const Column& column) {
  std::size_t segments = 0;
  for (std::size_t i = column.first; i < column.end; ++i) segments += groups[i]->elements.size();
  const FloatRect& box = column.box;
  if (segments < 5 || !(box.width >= 2) || !(box.height >= 2)) return false;
  const float side = std::sqrt(box.width * box.height);
  return static_cast<double>(std::trunc(side)) < static_cast<double>(segments);
}

// Dense columns become picture areas (unless they overlap a user's image
// area); their drawings are dropped either way.
void TurnDenseColumnsIntoPictures(CTextPage& page, Clusters& clusters) {
  std::erase_if(clusters.columns, [&](const Column& column) {
    if (!IsDense(clusters.groups, column)) return false;
    if (!OverlapsUserImageArea(page, column.box)) {
      int first = INT_MAX;
      for (std::size_t i = column.first; i < column.end; ++i) {
        first = std::min(first, clusters.groups[i]->drawingNumber);
      }
      const FloatRect& b = column.box;
      page.imageBoxes.push_back(PictureArea({b.x, b.y, b.width + 2, b.height + 2}, first));
    }
    for (std::size_t i = column.first; i < column.end; ++i) clusters.groups[i].reset();
    return true;
  });
}

// A page of more picture areas than a writer should draw becomes one
// picture, however its areas came about (clipped drawings alone too).
void CollapseWhenTooMany(CTextPage& page) {
  if (page.imageBoxes.size() > static_cast<std::size_t>(kMaxPictureAreas)) CollapseToPagePicture(page);
}

}  // namespace

bool TableHasLightText(const TableRegion& region) {
  if (!region.table) return false;
  for (const auto& cell : region.table->cells) {
    if (!cell->content) continue;
    for (const auto& child : cell->content->children) {
      const auto* line = dynamic_cast<const CTextLine*>(child.get());
      if (line == nullptr) continue;
      for (const CTextWord* word : line->words) {
        if (word->colour.red > 0.9f && word->colour.green > 0.9f && word->colour.blue > 0.9f)
          return true;
      }
    }
  }
  return false;
}

void MergeImageBoxes(CTextPage& page) {
  const float pageWidth = page.box.width;
  const float pageHeight = page.box.height;
  for (auto& image : page.imageBoxes) {
    FloatRect& b = image->box;
    if (b.x < 0) {
      b.width += b.x;
      b.x = 0;
    }
    if (b.y < 0) {
      b.height += b.y;
      b.y = 0;
    }
    b.width = std::min(b.width, pageWidth);
    b.height = std::min(b.height, pageHeight);
  }
  std::erase_if(page.imageBoxes, [](const auto& image) {
    return !(image->box.width >= 0.1f) || !(image->box.height >= 0.1f);
  });
  if (page.imageBoxes.empty()) return;
  Images boxes = std::move(page.imageBoxes);
  page.imageBoxes.clear();
  std::stable_sort(boxes.begin(), boxes.end(),
                   [](const auto& a, const auto& b) { return a->box.y < b->box.y; });
  struct ImageBand {
    Images images;
    FloatRect box;
  };
  std::vector<ImageBand> bands;
  for (auto& image : boxes) {
    if (bands.empty() || !(IntersectRects(bands.back().box, image->box).height > 0)) {
      bands.push_back(ImageBand{{}, image->box});
    } else {
      bands.back().box = UnionRects(bands.back().box, image->box);
    }
    bands.back().images.push_back(std::move(image));
  }
  for (ImageBand& band : bands) {
    std::stable_sort(band.images.begin(), band.images.end(),
                     [](const auto& a, const auto& b) { return a->box.x < b->box.x; });
    std::unique_ptr<ImageBox> current;
    for (auto& image : band.images) {
      if (current && IntersectRects(current->box, image->box).width > 0) {
        current->box = UnionRects(current->box, image->box);
        current->drawingNumber = std::min(current->drawingNumber, image->drawingNumber);
        continue;
      }
      if (current) page.imageBoxes.push_back(std::move(current));
      current = std::move(image);
    }
    if (current) page.imageBoxes.push_back(std::move(current));
  }
  std::stable_sort(page.imageBoxes.begin(), page.imageBoxes.end(),
                   [](const auto& a, const auto& b) { return a->drawingNumber < b->drawingNumber; });
}

ImageBox* FindCoveringImageBox(CTextPage& page, const GraphicGroup& group) {
  float margin = 2;
  if (!group.filled) margin = group.elements.empty() ? 0 : group.elements.front()->strokeWidth / 2;
  const FloatRect& g = group.box;
  for (auto& image : page.imageBoxes) {
    const FloatRect& b = image->box;
    if (b.x - margin <= g.x && b.y - margin <= g.y && b.Right() + margin >= g.Right() &&
        b.Bottom() + margin >= g.Bottom())
      return image.get();
  }
  return nullptr;
}

void CollapseToPagePicture(CTextPage& page) {
  page.imageBoxes.clear();
  page.graphicGroups.clear();
  page.imageBoxes.push_back(PictureArea(page.box, 1));
}

void ConvertDrawingsToImages(CTextPage& page) {
  Groups taken = std::move(page.graphicGroups);
  page.graphicGroups.clear();
  Groups clustered;
  for (auto& group : taken) {
    const FloatRect& box = group->box;
    if (!group->keep || (box.width <= 2 && box.height <= 2)) continue;
    if (group->irregular) {
      const FloatRect& clip = group->visibleBox;
      if (!OverlapsUserImageArea(page, clip) && !InsidePlainTable(page, clip)) {
        auto image = PictureArea(clip, group->drawingNumber);
        image->pixelWidth = box.width;
        image->pixelHeight = box.height;
        page.imageBoxes.push_back(std::move(image));
      }
      continue;
    }
    clustered.push_back(std::move(group));
  }
  if (clustered.empty()) {
    if (!page.imageBoxes.empty()) MergeImageBoxes(page);
    CollapseWhenTooMany(page);
    return;
  }
  Clusters clusters = ClusterDrawings(std::move(clustered));
  TurnDenseColumnsIntoPictures(page, clusters);
  if (!page.imageBoxes.empty()) MergeImageBoxes(page);
  Groups kept;
  for (const Column& column : clusters.columns) {
    for (std::size_t i = column.first; i < column.end; ++i) {
      std::unique_ptr<GraphicGroup>& group = clusters.groups[i];
      if (ImageBox* cover = FindCoveringImageBox(page, *group)) {
        cover->box = UnionRects(cover->box, group->box);
      } else {
        kept.push_back(std::move(group));
      }
    }
  }
  analysis::SortStablyByKey(kept, [](const std::unique_ptr<GraphicGroup>& group) { return group->drawingNumber; });
  page.graphicGroups = std::move(kept);
  CollapseWhenTooMany(page);
}
