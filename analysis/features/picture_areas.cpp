#include "analysis/features/picture_areas.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "model/geometry.h"
#include "model/model_allocator.h"

using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

namespace {

using Groups = std::vector<std::unique_ptr<GraphicGroup>>;
using Images = std::vector<std::unique_ptr<ImageBox>>;

// Drawings that lie together: a band of the page holds columns, a column
// holds its drawings. Most bands hold one column and most columns one
// drawing: their lists take reused blocks (model_allocator.h).
struct Column {
  std::vector<std::unique_ptr<GraphicGroup>, ModelAllocator<std::unique_ptr<GraphicGroup>>> groups;
  FloatRect box;
};

struct Band {
  std::vector<Column, ModelAllocator<Column>> columns;
  FloatRect box;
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

// Merges neighbours of a list sorted along one axis that overlap the
// current one along it (a positive intersection height, or width). The
// items kept are moved up as the walk passes them, not once per merge.
template <typename List, typename Merge>
void MergeOverlapping(List& items, bool vertically, Merge merge) {
  if (items.empty()) return;
  std::size_t current = 0;
  for (std::size_t next = 1; next < items.size(); ++next) {
    const FloatRect common = IntersectRects(items[current].box, items[next].box);
    if ((vertically ? common.height : common.width) > 0) {
      merge(items[current], items[next]);
    } else if (++current != next) {
      items[current] = std::move(items[next]);
    }
  }
  items.resize(current + 1);
}

std::vector<Band> BandsOf(Groups groups) {
  std::vector<Band> bands;
  for (auto& group : groups) {
    Band band;
    band.box = group->box;
    band.columns.push_back(Column{{}, group->box});
    band.columns.back().groups.push_back(std::move(group));
    bands.push_back(std::move(band));
  }
  std::stable_sort(bands.begin(), bands.end(),
                   [](const Band& a, const Band& b) { return a.box.y < b.box.y; });
  MergeOverlapping(bands, true, [](Band& into, Band& from) {
    for (Column& column : from.columns) into.columns.push_back(std::move(column));
    into.box = UnionRects(into.box, from.box);
  });
  for (Band& band : bands) {
    std::stable_sort(band.columns.begin(), band.columns.end(),
                     [](const Column& a, const Column& b) { return a.box.x < b.box.x; });
    MergeOverlapping(band.columns, false, [](Column& into, Column& from) {
      for (auto& group : from.groups) into.groups.push_back(std::move(group));
      into.box = UnionRects(into.box, from.box);
    });
  }
  return bands;
}

// A column holding more segments than the side of a square of its area
// (at least 5): a figure, not a few lines.
bool IsDense(const Column& column) {
  std::size_t segments = 0;
  for (const auto& group : column.groups) segments += group->elements.size();
  const FloatRect& box = column.box;
  if (segments < 5 || !(box.width >= 2) || !(box.height >= 2)) return false;
  const float side = std::sqrt(box.width * box.height);
  return static_cast<double>(std::trunc(side)) < static_cast<double>(segments);
}

void TurnDenseColumnsIntoPictures(CTextPage& page, std::vector<Band>& bands) {
  for (Band& band : bands) {
    std::erase_if(band.columns, [&](Column& column) {
      if (!IsDense(column)) return false;
      if (!OverlapsUserImageArea(page, column.box)) {
        int first = INT_MAX;
        for (const auto& group : column.groups) first = std::min(first, group->drawingNumber);
        const FloatRect& b = column.box;
        page.imageBoxes.push_back(PictureArea({b.x, b.y, b.width + 2, b.height + 2}, first));
      }
      return true;
    });
  }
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
  std::vector<Band> bands = BandsOf(std::move(clustered));
  TurnDenseColumnsIntoPictures(page, bands);
  if (!page.imageBoxes.empty()) MergeImageBoxes(page);
  Groups kept;
  for (Band& band : bands) {
    for (Column& column : band.columns) {
      for (auto& group : column.groups) {
        if (ImageBox* cover = FindCoveringImageBox(page, *group)) {
          cover->box = UnionRects(cover->box, group->box);
        } else {
          kept.push_back(std::move(group));
        }
      }
    }
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [](const auto& a, const auto& b) { return a->drawingNumber < b->drawingNumber; });
  page.graphicGroups = std::move(kept);
  CollapseWhenTooMany(page);
}
