#pragma once
// One imported PDF with everything the user chose for it: paths, passwords,
// page range, output type and options, and per page the table and image
// areas, the automatic-detection switch, the rotation and the preview's
// centring offset. Items live in the file list (file_list.h), which owns
// them; the main window changes them on the GUI thread and copies them into
// a ConversionTask (conversion_task_builder.h) when a file is queued.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "jobs/conversion_task.h"
#include "model/model_types.h"
#include "model/output_types.h"
#include "model/table_region.h"

// Status codes of an item (status_texts.h gives their texts).
inline constexpr int kStatusImported = 1;   // the output type's name
inline constexpr int kStatusWaiting = 2;    // queued by Convert; also a new item's status
inline constexpr int kStatusSkipped = 3;    // needs a password it does not have
inline constexpr int kStatusConverted = 6;  // the shortened output name
inline constexpr int kStatusFailed = 7;

// The three-letter code of an OCR language index: 0 "nld", 1 "eng", 2
// "fra", 3 "deu", 4 "ita", 5 "pol", 6 "por", 7 "rus", 8 "spa", 9 "swe";
// "eng" for any other index.
std::string_view OcrLanguageCode(int index);

// A width and a height.
struct FloatSize {
  float width = 0;
  float height = 0;
};

// The preview's model of an item's pages (app/preview builds it); the item
// owns it and forwards these questions to it.
class ItemPageView {
 public:
  virtual ~ItemPageView() = default;
  // The page stack's size in view pixels at the current zoom.
  virtual FloatSize LayoutSize() const = 0;
  // The scroll position in points.
  virtual FloatPoint ScrollPosInPoints() const = 0;
  // A point of the preview (pixels) as a point of page `page` (points).
  virtual FloatPoint ViewToPage(FloatPoint viewPoint, int page) const = 0;
  // The page at the vertical middle of a view `viewHeight` pixels high.
  virtual int PageAtY(float viewHeight) const = 0;
};

using RegionList = std::vector<std::unique_ptr<TableRegion>>;

class PdfDocumentReader;

class PdfFileItem {
 public:
  // A new item: no paths, "All Pages", "Unknown" size, status "Waiting...",
  // XLSX output, OCR in English off, automatic detection on, and XLSX and
  // CSV options with the given detection method (the "Table Detect Method"
  // setting, which the main window reads).
  explicit PdfFileItem(int detectionMethod = kDetectByDataStructure);
  PdfFileItem(const PdfFileItem&) = delete;
  PdfFileItem& operator=(const PdfFileItem&) = delete;
  ~PdfFileItem();

  // The source PDF; also sets the source name (the part after the last "/").
  void SetSourcePath(const std::filesystem::path& path);
  // The output chosen when the file was last queued; also sets the output
  // name (its part after the last "/").
  void SetOutputPath(const std::filesystem::path& path);

  const std::filesystem::path& SourcePath() const { return sourcePath_; }
  const std::u16string& SourceName() const { return sourceName_; }
  const std::filesystem::path& OutputPath() const { return outputPath_; }
  const std::u16string& OutputName() const { return outputName_; }

  // Locked: a password is needed and neither password is known. A locked
  // file shows no pages, offers no areas and is skipped by Convert.
  bool IsLocked() const { return needsPassword && userPassword.empty() && ownerPassword.empty(); }

  // ---- Pages ----

  // Gives the item n pages: rotation 0, no areas, automatic detection on and
  // centring offset 0 each. What the pages held before is dropped.
  void SetPageCount(int pageCount);
  int PageCount() const { return static_cast<int>(regions_.size()); }

  // Per-page values, pages 1-based. A page that does not exist reads as
  // rotation 0, offset 0 and automatic detection; writes to it change
  // nothing.
  int PageRotation(int page) const;
  void SetPageRotation(int page, int degrees);
  bool PageUsesAutoDetection(int page) const;
  void SetPageUsesAutoDetection(int page, bool automatic);
  int CentringOffset(int page) const;
  void SetCentringOffset(int page, int pixels);

  // The table and image areas of a page, in the order added; empty for a
  // page that does not exist.
  const RegionList& PageRegions(int page) const;
  // Copies of the areas of `page` whose page number is `page`, for a
  // conversion: the worker reads them while the user may edit the originals.
  RegionList CopyPageRegions(int page) const;

  // Hands a region to the list of its page (its page number) and returns
  // it there; a table area first switches the page to the user's areas
  // (automatic detection off), an image area leaves the switch alone. A
  // region of a page that does not exist is freed, and null is returned.
  TableRegion* AddRegion(std::unique_ptr<TableRegion> region);
  // Frees the table areas of a page; its image areas stay.
  void RemoveTableAreas(int page);
  // Frees one area, found by its address in the list of its page; false
  // when no page holds it.
  bool RemoveRegion(const TableRegion* region);
  // Frees every area of every page; the detection switches stay.
  void ClearRegions();

  // ---- Page view ----

  ItemPageView* PageView() const { return pageView_.get(); }
  void SetPageView(std::unique_ptr<ItemPageView> view);

  // ---- Settings, changed directly by the main window and the list ----

  std::u16string userPassword;
  std::u16string ownerPassword;  // the unlock step stores the same text in both
  std::u16string pageRange{u"All Pages"};
  std::u16string sizeText{u"Unknown"};
  int number = 0;  // 1-based position in the file list; 0 until imported
  int status = kStatusWaiting;
  std::u16string statusText{u"Waiting..."};
  bool needsPassword = false;
  int outputType = kOutputXlsx;
  int layoutMode = 1;
  ExcelOptions xlsxOptions;
  ExcelOptions csvOptions;
  int imageResolution = 96;  // dots per inch of page-image output
  bool showPageNumbers = false;  // text output
  bool ocr = false;
  int ocrLanguage = 1;  // index of OcrLanguageCode
  std::u16string fontName;  // empty keeps the document's fonts
  bool autoDetection = true;  // the whole file's automatic detection switch

  // The reader of the table detection for display (item_tables.h); null
  // until first used.
  std::unique_ptr<PdfDocumentReader> detectionReader;

 private:
  std::filesystem::path sourcePath_;
  std::u16string sourceName_;
  std::filesystem::path outputPath_;
  std::u16string outputName_;
  std::vector<RegionList> regions_;  // one list per page
  std::vector<bool> autoDetection_;  // per page: automatic table detection
  std::vector<int> rotations_;       // per page: 0, 90, 180 or 270
  std::vector<int> centringOffsets_; // per page: view pixels
  std::unique_ptr<ItemPageView> pageView_;
};

// Gives every other page copies of the table areas of `sourcePage` in
// place of its own (image areas stay) and switches those pages to the
// user's areas. The source page is left as it is; nothing happens when the
// item has no such page.
void ApplyPageLayoutToAllPages(PdfFileItem& item, int sourcePage);

// The same from the page at the middle of the preview, `viewHeight` pixels
// high; nothing without a page view.
void ApplyLayoutToAllPages(PdfFileItem& item, float viewHeight);
