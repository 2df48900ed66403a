#pragma once
// The preview's model of one file's pages: a reader of its own, the pages
// stacked top to bottom 10 pixels apart at the current zoom, each page's
// size and rendered picture cached, the part of the stack in the view drawn
// into one picture, and the conversions between view pixels and page
// points for every rotation. One per file item, which owns it; GUI thread
// only, except that the pictures may be drawn elsewhere (SetDrawOnDemand).
//
// Page points: the page's own unrotated coordinates in points, origin top
// left, y downward. Layout pixels: the stack at the current zoom, zoom
// pixels per 72 points. The scroll position is the layout pixel at the
// view's top-left corner; it is negative along an axis where the stack is
// smaller than the view and centred in it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/preview/page_bitmap.h"
#include "capture/reader/document_reader.h"
#include "jobs/file_item.h"
#include "platform/text_measure.h"

// A point of the view in whole pixels.
struct ViewPoint {
  int x = 0;
  int y = 0;
};

class PageViewModel : public ItemPageView {
 public:
  // Opens the document with its own reader. `owner` (may be null) gives
  // the pages' rotations and takes the centring offsets of each render.
  // Zoom 72, scroll 0, 0; nothing measured or drawn, and the layout is 0 by
  // 0 until the first SetZoom.
  PageViewModel(const std::filesystem::path& path, const std::string& userPassword,
                const std::string& ownerPassword, PdfFileItem* owner,
                TextMeasureCallback measure);

  // Where the document comes from, so that another thread can open a
  // reader of its own on it.
  struct DocumentSource {
    std::filesystem::path path;
    std::string userPassword;
    std::string ownerPassword;
  };
  const DocumentSource& Source() const { return source_; }

  // The pages; 0 when the document did not open (OpenResult says why).
  int PageCount() const { return static_cast<int>(pageSizes_.size()); }
  int OpenResult() const { return openResult_; }

  // The page's size in points after its rotation (90 and 270 exchange the
  // two); asked of the reader once. 0 by 0 for a page that does not exist.
  FloatSize GetPageSize(int page) const;
  // The page drawn at the current zoom and pixel ratio, drawn once per
  // zoom: unrotated, or turned as StorePageBitmap said. Empty for a page
  // the reader cannot draw (a render shows it white in its place).
  const PageBitmap& GetPageBitmap(int page);

  // Whether a missing picture is drawn at once by this model's reader (the
  // default) or left to someone else: then GetPageBitmap answers an empty
  // picture for it, a render shows the page from the pictures of the last
  // zoom, scaled, or white, and PendingPages lists it until StorePageBitmap
  // brings its picture.
  void SetDrawOnDemand(bool onDemand) { drawOnDemand_ = onDemand; }
  // The pages the last render needed and found without a picture (or with
  // one turned otherwise than the page now is), top down. Their pictures
  // are wanted turned by the page's rotation.
  const std::vector<int>& PendingPages() const { return pending_; }
  // Takes the picture of `page` drawn at `zoom` (a RenderZoom) and turned
  // by `rotation`; refused (false) when the render zoom has since changed
  // by more than 0.1 or the page does not exist. An empty picture marks a
  // page that cannot be drawn.
  bool StorePageBitmap(int page, float zoom, PageBitmap bitmap, int rotation = 0);
  // True when the page's picture was drawn and came out empty.
  bool PageFailed(int page) const;
  // True when the page's picture (or the note that it cannot be drawn) is
  // kept.
  bool HasPageBitmap(int page) const { return page >= 1 && page <= PageCount() && bitmaps_[page - 1]; }

  // A change of more than 0.1 drops the cached pictures (a smaller one keeps
  // them, drawn at their old size). Then the layout is computed anew. A
  // zoom that is not a positive number is refused.
  void SetZoom(float zoom);
  float Zoom() const { return zoom_; }
  // Screen pixels per view pixel (2 on a screen scaled to twice the size):
  // pages are drawn at that many times the zoom, and a render of the view
  // is that many times larger, so that pages stay sharp. A change drops the
  // cached pictures as a zoom does; a ratio that is not a positive number
  // is refused. 1 at first.
  void SetPixelRatio(float ratio);
  float PixelRatio() const { return pixelRatio_; }
  // The zoom page pictures are drawn at: the zoom times the pixel ratio.
  float RenderZoom() const { return zoom_ * pixelRatio_; }
  // Computes the layout size from the pages' rotated sizes; callers call it
  // after a rotation changed. Without pages: -255 by -10.
  void Relayout();

  void SetScroll(float x, float y) {
    scrollX_ = x;
    scrollY_ = y;
  }
  float ScrollX() const { return scrollX_; }
  float ScrollY() const { return scrollY_; }

  FloatSize LayoutSize() const override { return {layoutWidth_, layoutHeight_}; }
  FloatPoint ScrollPosInPoints() const override;
  // The zoom at which the widest page fills `width` pixels; the current zoom
  // when there is no page with a width.
  float FitWidthZoom(float width) const;
  // The page whose band (the page and the gap below it, both ends left
  // out) holds the view's vertical middle; pages 1 to count - 1 are tried,
  // and the last page is the answer otherwise.
  int PageAtY(float viewHeight) const override;
  // The top of `page` in points at the current zoom (each gap is 10 pixels),
  // plus `offset` when it is 0 or more, else `offset` scaled from the zoom
  // `previousZoom` to the current one.
  float PageTopInPoints(int page, float previousZoom, float offset) const;
  // The page under a view point, or 0 (in a gap, beside a narrow stack,
  // below the last page).
  int PageAtPoint(FloatPoint viewPoint) const;
  // A view point as a point of `page`, and back (truncated to whole pixels).
  // Unrotated pages are centred in the stack's width here; for rotated
  // pages the caller adds the centring offset of the last render. A
  // rotation other than 0, 90, 180 or 270 gives 0, 0.
  FloatPoint ViewToPage(FloatPoint viewPoint, int page) const override;
  ViewPoint PageToView(FloatPoint pagePoint, int page) const;

  struct RenderedView {
    PageBitmap bitmap;     // the view's size times the pixel ratio
    int pageAtCentre = 0;  // the page under the view's centre, or 0
  };
  // Draws the part of the stack in a view of the given size: each visible
  // page centred in the stack's width, turned by its rotation, cut at the
  // view's edges, on the background colour. Records each drawn page's
  // centring offset in the owner and which page the view begins with. A
  // turned page's picture drawn here is turned once and kept until its
  // picture or rotation changes, so that scrolling over it turns nothing;
  // pictures drawn elsewhere come turned. Only the pictures of the pages in
  // view and of kKeptPages pages either side are kept.
  RenderedView RenderVisiblePages(float viewWidth, float viewHeight);

  int FirstVisiblePage() const { return firstVisiblePage_; }
  float FirstVisibleScrollX() const { return firstVisibleScrollX_; }
  // How far below the first visible page's top the view begins: points when
  // positive, otherwise the pixel difference.
  float FirstVisibleOffset() const { return firstVisibleOffset_; }

  static constexpr std::uint32_t kBackground = 0xFF565656;  // RGB(86, 86, 86)
  static constexpr float kPageGap = 10;                      // pixels
  static constexpr int kKeptPages = 2;

 private:
  int Rotation(int page) const;
  float Scale() const { return zoom_ / 72; }
  // The page's top in layout pixels.
  float PageTop(int page) const;

  // Moves the cached pictures aside as stand-ins for the next ones.
  void DropBitmaps();
  // Forgets the pictures of the pages outside `first` to `last`.
  void KeepBitmapsOf(int first, int last);
  // The page's picture turned by `rotation`, turned once and kept.
  const PageBitmap& TurnedBitmap(int page, int rotation);

  // The picture a render shows for a page still without one: rows
  // `firstRow` to `firstRow + rows` of the last zoom's picture scaled to
  // `width` x `height`, or empty.
  PageBitmap StandIn(int page, int width, int height, int firstRow, int rows) const;

  DocumentSource source_;
  bool drawOnDemand_ = true;
  std::vector<int> pending_;
  std::vector<std::optional<PageBitmap>> staleBitmaps_;  // the last zoom's
  std::unique_ptr<PdfDocumentReader> reader_;
  PdfFileItem* owner_;
  int openResult_ = 0;
  mutable std::vector<std::optional<FloatSize>> pageSizes_;  // unrotated
  std::vector<std::optional<PageBitmap>> bitmaps_;
  std::vector<int> bitmapTurns_;  // how each of bitmaps_ is turned
  struct TurnedPicture {
    int rotation = 0;
    PageBitmap bitmap;
  };
  std::vector<std::optional<TurnedPicture>> turned_;  // of bitmaps_, per page
  float pixelRatio_ = 1;
  float layoutWidth_ = 0;
  float layoutHeight_ = 0;
  float zoom_ = 72;
  float scrollX_ = 0;
  float scrollY_ = 0;
  int firstVisiblePage_ = 0;
  float firstVisibleScrollX_ = 0;
  float firstVisibleOffset_ = 0;
};
