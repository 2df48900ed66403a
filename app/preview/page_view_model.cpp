#include "app/preview/page_view_model.h"

#include <algorithm>
#include <cmath>

namespace {

bool Turned(int rotation) { return rotation == 90 || rotation == 270; }

// A length or place in whole pixels, truncated toward zero; a value that is
// not a number is 0 and the range stays far inside int, so that sizes from
// a hostile page never overflow.
int Pixels(float value) {
  constexpr float kLimit = 1 << 28;
  // NaN compares unequal to itself, so it maps to 0. kLimit (2^28) is exact in float, and the
  // clamp catches infinities too.
  if (!(value == value)) return 0;
  return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

}  // namespace

PageViewModel::PageViewModel(const std::filesystem::path& path, const std::string& userPassword,
                             const std::string& ownerPassword, PdfFileItem* owner,
                             TextMeasureCallback measure)
    : source_{path, userPassword, ownerPassword},
      reader_(std::make_unique<PdfDocumentReader>(PdfDocumentReader::ConstructWithoutFontTable)),
      owner_(owner) {
  reader_->settings.measureCallback = measure;
  openResult_ = reader_->OpenDocument(path, userPassword, ownerPassword);
  // A result of 0 or less counts as no pages, so every per-page vector stays empty and PageCount
  // is 0.
  const size_t pages = openResult_ > 0 ? static_cast<size_t>(openResult_) : 0;
  pageSizes_.resize(pages);
  bitmaps_.resize(pages);
  bitmapTurns_.resize(pages);
  turned_.resize(pages);
  staleBitmaps_.resize(pages);
}

int PageViewModel::Rotation(int page) const { return owner_ ? owner_->PageRotation(page) : 0; }

FloatSize PageViewModel::GetPageSize(int page) const {
  if (page < 1 || page > PageCount()) return {};
  // pageSizes_ is mutable so that this const query can fill the cache. The slot is filled before
  // the reader is asked, so each page is queried once.
  std::optional<FloatSize>& size = pageSizes_[page - 1];
  if (!size) {
    size.emplace();
    reader_->QueryPageSize(page, size->width, size->height);
  }
  // The cache holds the unrotated size and the rotation is applied on every call, so a later
  // rotation needs no cache reset.
  return Turned(Rotation(page)) ? FloatSize{size->height, size->width} : *size;
}

const PageBitmap& PageViewModel::GetPageBitmap(int page) {
  static const PageBitmap kNone;
  if (page < 1 || page > PageCount()) return kNone;
  std::optional<PageBitmap>& slot = bitmaps_[page - 1];
  if (!slot) {
    if (!drawOnDemand_) {
      if (std::find(pending_.begin(), pending_.end(), page) == pending_.end()) pending_.push_back(page);
      return kNone;
    }
    const std::unique_ptr<ImageBox> render = reader_->RenderPageBitmap(page, RenderZoom());
    // A failed render is stored as an empty picture. PageFailed then reports it, and it is not
    // rendered again until the pictures are dropped.
    slot = render ? BitmapFromBottomUpBgra(*render) : PageBitmap();
    // The reader draws unrotated, so the picture counts as turned by 0.
    bitmapTurns_[page - 1] = 0;
  }
  return *slot;
}

void PageViewModel::SetZoom(float zoom) {
  if (!(std::isfinite(zoom) && zoom > 0)) return;
  // A small change, such as 72 to 72.05, keeps the cached pictures; the zoom is still stored and
  // the layout rebuilt.
  if (std::fabs(zoom_ - zoom) > 0.1f) DropBitmaps();
  zoom_ = zoom;
  Relayout();
}

void PageViewModel::SetPixelRatio(float ratio) {
  // A change under 0.01 is ignored entirely, and the new ratio is not even stored.
  if (!(std::isfinite(ratio) && ratio > 0) || std::fabs(pixelRatio_ - ratio) < 0.01f) return;
  DropBitmaps();
  pixelRatio_ = ratio;
}

void PageViewModel::DropBitmaps() {
  if (!drawOnDemand_) {
    // Pages drawn at the old zoom stand in, scaled, until their new
    // pictures arrive; pages never drawn keep older stand-ins.
    for (size_t i = 0; i < bitmaps_.size(); ++i) {
      if (bitmaps_[i] && !bitmaps_[i]->Empty() && bitmapTurns_[i] == 0) staleBitmaps_[i] = std::move(bitmaps_[i]);
    }
  }
  for (auto& bitmap : bitmaps_) bitmap.reset();
  // The turned copies derive from the dropped pictures and go with them.
  for (auto& turned : turned_) turned.reset();
}

const PageBitmap& PageViewModel::TurnedBitmap(int page, int rotation) {
  static const PageBitmap kNone;
  const PageBitmap& drawn = GetPageBitmap(page);
  // The vector is indexed without a range check, so the page must exist. The render calls this
  // only for pages 1..PageCount.
  const int drawnTurn = bitmapTurns_[page - 1];
  if (drawn.Empty() || drawnTurn == rotation) return drawn;
  if (!drawOnDemand_) {
    // Drawn before the page was turned: drawn again, turned, elsewhere.
    if (std::find(pending_.begin(), pending_.end(), page) == pending_.end()) pending_.push_back(page);
    return kNone;
  }
  std::optional<TurnedPicture>& turned = turned_[page - 1];
  if (!turned || turned->rotation != rotation) {
    // The turn applied is the difference between the wanted and the drawn turn: a picture drawn at
    // 90 for a page now at 270 is turned by 180.
    turned = TurnedPicture{rotation, RotateBitmap(drawn, rotation - drawnTurn)};
  }
  return turned->bitmap;
}

void PageViewModel::KeepBitmapsOf(int first, int last) {
  for (int page = 1; page <= PageCount(); ++page) {
    if (first <= page && page <= last) continue;
    bitmaps_[page - 1].reset();
    staleBitmaps_[page - 1].reset();
    turned_[page - 1].reset();
  }
}

void PageViewModel::Relayout() {
  layoutWidth_ = -255;
  layoutHeight_ = 0;
  for (int page = 1; page <= PageCount(); ++page) {
    const FloatSize size = GetPageSize(page);
    // Each page adds its scaled height and a gap, and the last gap is taken off afterwards. Two
    // 792-point pages at zoom 72 give 792 + 10 + 792 = 1594.
    layoutHeight_ += Scale() * size.height + kPageGap;
    layoutWidth_ = std::max(layoutWidth_, Scale() * size.width);
  }
  layoutHeight_ -= kPageGap;
}

bool PageViewModel::StorePageBitmap(int page, float zoom, PageBitmap bitmap, int rotation) {
  // The zoom is checked against the current RenderZoom, so a picture drawn before a later zoom or
  // ratio change is refused.
  if (page < 1 || page > PageCount() || std::fabs(RenderZoom() - zoom) > 0.1f) return false;
  bitmaps_[page - 1] = std::move(bitmap);
  bitmapTurns_[page - 1] = rotation;
  // The turned copy was made from the old picture and is cleared.
  turned_[page - 1].reset();
  return true;
}

bool PageViewModel::PageFailed(int page) const {
  // A kept but empty picture marks a failed page; a slot not yet filled is no failure.
  return page >= 1 && page <= PageCount() && bitmaps_[page - 1] && bitmaps_[page - 1]->Empty();
}

PageBitmap PageViewModel::StandIn(int page, int width, int height, int firstRow, int rows) const {
  const std::optional<PageBitmap>& stale = staleBitmaps_[page - 1];
  // Past this many pixels a stand-in costs the window more than white does.
  constexpr long long kLargestStandIn = 1LL << 24;
  // The size limit counts only the rows asked for (width * rows, in long long), not the whole
  // scaled page. 2^24 pixels is 4096 x 4096.
  if (!stale || stale->Empty() || static_cast<long long>(width) * rows > kLargestStandIn) return {};
  return ScaleBitmap(*stale, width, height, firstRow, rows);
}

FloatPoint PageViewModel::ScrollPosInPoints() const {
  // Layout pixels become points by 72 / zoom: scrollY 288 at zoom 144 is 144 points.
  return {scrollX_ * 72 / zoom_, scrollY_ * 72 / zoom_};
}

float PageViewModel::FitWidthZoom(float width) const {
  float widest = -1;
  for (int page = 1; page <= PageCount(); ++page) widest = std::max(widest, GetPageSize(page).width);
  // Pages 612 points wide filling 918 pixels give 918 / 612 * 72 = 108.
  return widest > 0 ? width / widest * 72 : zoom_;
}

int PageViewModel::PageAtY(float viewHeight) const {
  const float middle = scrollY_ + viewHeight * 0.5f;
  float top = 0;
  // Bands are open at both ends, so a middle lying exactly on an edge matches neither band there.
  for (int page = 1; page < PageCount(); ++page) {
    const float bottom = top + Scale() * GetPageSize(page).height + kPageGap;
    if (top < middle && middle < bottom) return page;
    top = bottom;
  }
  return PageCount();
}

float PageViewModel::PageTopInPoints(int page, float previousZoom, float offset) const {
  float top = 0;
  for (int before = 1; before < page && before <= PageCount(); ++before) {
    // Each 10-pixel gap is 720 / zoom points, which is 10 points at zoom 72.
    top += GetPageSize(before).height + 720 / zoom_;
  }
  // A previousZoom that is not positive, or is NaN, leaves a negative offset unscaled.
  if (offset >= 0 || !(previousZoom > 0)) return top + offset;
  return top + offset * zoom_ / previousZoom;
}

float PageViewModel::PageTop(int page) const {
  float top = 0;
  for (int before = 1; before < page && before <= PageCount(); ++before) {
    top += Scale() * GetPageSize(before).height + kPageGap;
  }
  return top;
}

int PageViewModel::PageAtPoint(FloatPoint viewPoint) const {
  // The x position is checked only when scrollX_ is negative, that is, when the stack is narrower
  // than the view and centred.
  const float y = viewPoint.y + scrollY_;
  float top = 0;
  for (int page = 1; page <= PageCount(); ++page) {
    const FloatSize size = GetPageSize(page);
    const float bottom = top + Scale() * size.height;
    // A y in the gap below a page passes to the next page, whose y < top check answers 0.
    if (bottom >= y) {
      if (y < top) return 0;  // in the gap above the page
      if (scrollX_ < 0 &&
          !(-scrollX_ < viewPoint.x && viewPoint.x < Scale() * size.width - scrollX_)) {
        return 0;
      }
      return page;
    }
    top = bottom + kPageGap;
  }
  return 0;
}

FloatPoint PageViewModel::ViewToPage(FloatPoint viewPoint, int page) const {
  const FloatSize size = GetPageSize(page);
  const float px = (viewPoint.x + scrollX_) / Scale();
  const float py = (viewPoint.y + scrollY_ - PageTop(page)) / Scale();
  switch (Rotation(page)) {
    case 0: {
      // The centring in points is half the difference between the stack's width and the page's
      // width. An 800-pixel stack at zoom 72 with a 612-point page gives 94.
      const float centring = std::max(0.0f, (layoutWidth_ / Scale() - size.width) / 2);
      return {px - centring, py};
    }
    // size is the rotated size here, so size.height is the page's unrotated width.
    case 90: return {size.height - py, px};
    case 180: return {size.width - px, size.height - py};
    case 270: return {py, size.width - px};
    default: return {};
  }
}

ViewPoint PageViewModel::PageToView(FloatPoint point, int page) const {
  const FloatSize size = GetPageSize(page);
  const float z = Scale();
  const float top = PageTop(page) - scrollY_;
  switch (Rotation(page)) {
    case 0: {
      const float centring = std::max(0.0f, (layoutWidth_ / z - size.width) / 2);
      // The scrolled x is truncated to whole pixels before the centring is added.
      return {Pixels(Pixels(point.x * z - scrollX_) + centring * z),
              Pixels(point.y * z + top)};
    }
    case 90:
      return {Pixels(point.y * z - scrollX_),
              Pixels((size.height - point.x) * z + top)};
    case 180:
      return {Pixels((size.width - point.x) * z - scrollX_),
              Pixels((size.height - point.y) * z + top)};
    case 270:
      return {Pixels((size.width - point.y) * z - scrollX_),
              Pixels(point.x * z + top)};
    default: return {};
  }
}

PageViewModel::RenderedView PageViewModel::RenderVisiblePages(float viewWidth, float viewHeight) {
  // Everything below is in screen pixels: view pixels times the ratio.
  const float ratio = pixelRatio_;
  const float scale = Scale() * ratio;  // screen pixels per point
  const float gap = kPageGap * ratio;
  const float stackWidth = layoutWidth_ * ratio;
  RenderedView view;
  // The picture starts as all background; each page's area is then filled or blitted over it.
  view.bitmap = PageBitmap::Filled(Pixels(viewWidth * ratio), Pixels(viewHeight * ratio), kBackground);
  // The view in layout pixels.
  const int left = Pixels(scrollX_ * ratio);
  const int top = Pixels(scrollY_ * ratio);
  const int right = Pixels((scrollX_ + viewWidth) * ratio);
  const int bottom = Pixels((scrollY_ + viewHeight) * ratio);
  const int centreX = left + (right - left) / 2;
  const int centreY = top + (bottom - top + Pixels(gap)) / 2;
  float pageTop = 0;
  bool drawn = false;
  int lastShown = 0;
  // pending_ is rebuilt by each render, so it lists only the pages this render needed.
  pending_.clear();
  for (int page = 1; page <= PageCount(); ++page) {
    const float pageHeight = scale * GetPageSize(page).height;
    // Pages above the view are passed over, adding their height and gap. The first page below the
    // view after one has been drawn ends the loop, since pages only go downward.
    if (!(bottom > pageTop && top < pageTop + pageHeight)) {
      if (drawn) break;
      pageTop += pageHeight + gap;
      continue;
    }
    const int rotation = Rotation(page);
    const PageBitmap& bitmap = TurnedBitmap(page, rotation);
    // A page that could not be drawn keeps its size at this zoom.
    const int width = bitmap.Empty() ? Pixels(scale * GetPageSize(page).width) : bitmap.width;
    const int height = bitmap.Empty() ? Pixels(pageHeight) : bitmap.height;

    // The page's place in layout pixels, centred in the stack's width, and
    // the rows of it that the view shows.
    const int pageLeft = Pixels((stackWidth - width) / 2);
    const int pageTopRow = Pixels(pageTop);
    const int shownTop = std::max(top, pageTopRow);
    const int shownBottom = std::min(bottom, pageTopRow + height);
    // pageAtCentre stays 0 when the centre falls in a gap or beside a page.
    if (left <= centreX && centreX < right && pageLeft <= centreX && centreX < pageLeft + width &&
        shownTop <= centreY && centreY < shownBottom) {
      view.pageAtCentre = page;
    }
    // The offset is half the stack width less the page width, in view pixels. An 800-pixel stack
    // with a 1224-pixel picture at ratio 2 gives 0.5 * (800 - 612) = 94.
    if (owner_) {
      // In view pixels, as the point conversions count.
      owner_->SetCentringOffset(page, Pixels(0.5f * Pixels(layoutWidth_ - static_cast<float>(width) / ratio)));
    }

    // Clamped at 0 so that a page with no shown rows draws nothing.
    const int shownHeight = std::max(0, shownBottom - shownTop);
    if (bitmap.Empty()) {
      // A page whose picture is still being drawn shows the last zoom's
      // picture scaled, only the rows in view (unturned pages only).
      const PageBitmap standIn = rotation == 0 && !bitmaps_[page - 1]
                                     ? StandIn(page, width, height, shownTop - pageTopRow, shownHeight)
                                     : PageBitmap();
      if (standIn.Empty()) {
        FillBlock(view.bitmap, pageLeft - left, shownTop - top, width, shownHeight, kWhite);
      } else {
        BlitBitmap(standIn, view.bitmap, pageLeft - left, shownTop - top, width, shownHeight, 0, 0);
      }
    } else {
      // The source row offset picks the page rows under the view's top, so only the shown rows are
      // copied.
      BlitBitmap(bitmap, view.bitmap, pageLeft - left, shownTop - top, width, shownHeight, 0,
                 shownTop - pageTopRow);
    }
    lastShown = page;
    if (!drawn) {
      firstVisiblePage_ = page;
      firstVisibleScrollX_ = scrollX_;
      // The offset goes from screen pixels to view pixels by the ratio, then, when positive, to
      // points. 200 screen pixels at ratio 2 and zoom 144 is 100 pixels, which is 50 points.
      const float offset = (static_cast<float>(shownTop) - pageTop) / ratio;
      firstVisibleOffset_ = offset > 0 ? offset * 72 / zoom_ : offset;
    }
    drawn = true;
    // The next top follows the drawn picture's height, not the measured page height.
    pageTop += static_cast<float>(height) + gap;
  }
  // Pictures of pages far from the view would only fill the memory: a long
  // document scrolled through at a high zoom would keep gigabytes.
  if (drawn) KeepBitmapsOf(firstVisiblePage_ - kKeptPages, lastShown + kKeptPages);
  return view;
}
