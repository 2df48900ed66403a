/*
 * Keeps an item's per-page state in four vectors that SetPageCount sizes together, so the number
 * of region lists is the page count. Every per-page access goes through Slot, which turns a page
 * that does not exist into a default read or a write that changes nothing. The region lists own
 * their areas, and the layout helpers copy table areas between pages through AddRegion.
 */
#include "jobs/file_item.h"

#include <array>
#include <utility>

#include "capture/reader/document_reader.h"
#include "model/text_routines.h"

namespace {

// The order fixes the index mapping: index 1 is "eng", which matches a new item's default language
// index.
constexpr std::array<std::string_view, 10> kOcrLanguageCodes = {
    "nld", "eng", "fra", "deu", "ita", "pol", "por", "rus", "spa", "swe"};

std::u16string FileNameOf(const std::filesystem::path& path) {
  return Utf8ToWide(path.filename().string());
}

// The 0-based slot of a 1-based page, or -1 when there is no such page.
long Slot(int page, size_t count) {
  // Page 0, negative pages and pages past the vector's size all give -1. For 3 pages, page 3 gives
  // slot 2 and page 4 gives -1.
  return page >= 1 && static_cast<size_t>(page) <= count ? page - 1 : -1;
}

const RegionList& NoRegions() {
  // A shared empty list lets PageRegions return a reference even for a page that does not exist.
  static const RegionList empty;
  return empty;
}

}  // namespace

std::string_view OcrLanguageCode(int index) {
  if (index < 0 || index >= static_cast<int>(kOcrLanguageCodes.size())) return "eng";
  return kOcrLanguageCodes[index];
}

PdfFileItem::PdfFileItem(int detectionMethod) {
  xlsxOptions.detectionMethod = detectionMethod;
  // The CSV options start as a copy of the XLSX options, detection method included.
  csvOptions = xlsxOptions;
}

PdfFileItem::~PdfFileItem() = default;

void PdfFileItem::SetSourcePath(const std::filesystem::path& path) {
  sourcePath_ = path;
  sourceName_ = FileNameOf(path);
}

void PdfFileItem::SetOutputPath(const std::filesystem::path& path) {
  outputPath_ = path;
  outputName_ = FileNameOf(path);
}

void PdfFileItem::SetPageCount(int pageCount) {
  // A zero or negative count gives an item with no pages.
  const size_t count = pageCount > 0 ? static_cast<size_t>(pageCount) : 0;
  // Clearing before the resize frees the old areas of every page, not only those past the new
  // count.
  regions_.clear();
  regions_.resize(count);
  autoDetection_.assign(count, true);
  rotations_.assign(count, 0);
  centringOffsets_.assign(count, 0);
}

int PdfFileItem::PageRotation(int page) const {
  const long slot = Slot(page, rotations_.size());
  return slot < 0 ? 0 : rotations_[slot];
}

void PdfFileItem::SetPageRotation(int page, int degrees) {
  const long slot = Slot(page, rotations_.size());
  if (slot >= 0) rotations_[slot] = degrees;
}

bool PdfFileItem::PageUsesAutoDetection(int page) const {
  const long slot = Slot(page, autoDetection_.size());
  return slot < 0 || autoDetection_[slot];
}

void PdfFileItem::SetPageUsesAutoDetection(int page, bool automatic) {
  const long slot = Slot(page, autoDetection_.size());
  if (slot >= 0) autoDetection_[slot] = automatic;
}

int PdfFileItem::CentringOffset(int page) const {
  const long slot = Slot(page, centringOffsets_.size());
  return slot < 0 ? 0 : centringOffsets_[slot];
}

void PdfFileItem::SetCentringOffset(int page, int pixels) {
  const long slot = Slot(page, centringOffsets_.size());
  if (slot >= 0) centringOffsets_[slot] = pixels;
}

const RegionList& PdfFileItem::PageRegions(int page) const {
  const long slot = Slot(page, regions_.size());
  return slot < 0 ? NoRegions() : regions_[slot];
}

RegionList PdfFileItem::CopyPageRegions(int page) const {
  RegionList copies;
  for (const auto& region : PageRegions(page)) {
    if (region->pageNumber == page) copies.push_back(CopyTableRegionToPage(*region, page));
  }
  return copies;
}

TableRegion* PdfFileItem::AddRegion(std::unique_ptr<TableRegion> region) {
  if (!region) return nullptr;
  const long slot = Slot(region->pageNumber, regions_.size());
  if (slot < 0) return nullptr;
  if (region->type == kTableArea) autoDetection_[slot] = false;
  regions_[slot].push_back(std::move(region));
  return regions_[slot].back().get();
}

void PdfFileItem::RemoveTableAreas(int page) {
  const long slot = Slot(page, regions_.size());
  if (slot < 0) return;
  std::erase_if(regions_[slot], [](const auto& region) { return region->type == kTableArea; });
}

bool PdfFileItem::RemoveRegion(const TableRegion* region) {
  if (region == nullptr) return false;
  const long slot = Slot(region->pageNumber, regions_.size());
  if (slot < 0) return false;
  // The match is by address, so a region that is only equal to the given one is not removed.
  return std::erase_if(regions_[slot], [region](const auto& held) { return held.get() == region; }) > 0;
}

void PdfFileItem::ClearRegions() {
  for (RegionList& list : regions_) list.clear();
}

void PdfFileItem::SetPageView(std::unique_ptr<ItemPageView> view) { pageView_ = std::move(view); }

void ApplyPageLayoutToAllPages(PdfFileItem& item, int sourcePage) {
  if (sourcePage < 1 || sourcePage > item.PageCount()) return;
  for (int page = 1; page <= item.PageCount(); ++page) {
    if (page == sourcePage) continue;
    // The switch goes off even when the source page has no table areas, which leaves those pages
    // with no areas and no automatic detection.
    item.SetPageUsesAutoDetection(page, false);
    item.RemoveTableAreas(page);
    // The source page's list stays valid while it is read here, because RemoveTableAreas and
    // AddRegion only change the target page's list.
    for (const auto& region : item.PageRegions(sourcePage)) {
      if (region->type == kTableArea) item.AddRegion(CopyTableRegionToPage(*region, page));
    }
  }
}

void ApplyLayoutToAllPages(PdfFileItem& item, float viewHeight) {
  if (item.PageCount() < 1 || item.PageView() == nullptr) return;
  ApplyPageLayoutToAllPages(item, item.PageView()->PageAtY(viewHeight));
}
