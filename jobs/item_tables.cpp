#include "jobs/item_tables.h"

#include <memory>

#include "analysis/detection/table_detection.h"
#include "analysis/passes/extraction_analysis.h"
#include "capture/reader/document_reader.h"
#include "model/text_routines.h"

namespace {

// The item's detection reader, opened with its passwords on first use. A
// reader whose open failed stays and gives no pages.
PdfDocumentReader& DetectionReader(PdfFileItem& item, TextMeasureCallback measure) {
  if (item.detectionReader == nullptr) {
    item.detectionReader = std::make_unique<PdfDocumentReader>();
    item.detectionReader->settings.measureCallback = measure;
    item.detectionReader->settings.analysis = &ExtractionAnalysis();
    item.detectionReader->OpenDocument(item.SourcePath(), WideToUtf8(item.userPassword),
                                       WideToUtf8(item.ownerPassword));
  }
  return *item.detectionReader;
}

// The page lines a region borrowed from a page about to go.
void ForgetPageLines(TableRegion& region) {
  region.pageHorizontalLines.clear();
  region.pageVerticalLines.clear();
}

}  // namespace

bool DetectPageTables(PdfFileItem& item, int page, TextMeasureCallback measure) {
  if (page < 1 || page > item.PageCount()) return false;
  std::unique_ptr<nsPDFData::CTextPage> extracted =
      DetectionReader(item, measure).ExtractPageForRegion(page, true);
  // The user's areas go only once there is something to put in their place.
  if (!extracted) return false;
  TableRegionList found;
  DetectTableRegions(*extracted, found);
  item.RemoveTableAreas(page);
  for (auto& region : found) {
    ForgetPageLines(*region);
    region->pageNumber = page;
    item.AddRegion(std::move(region));
  }
  item.SetPageUsesAutoDetection(page, false);
  return true;
}

bool AnalyzeRegion(PdfFileItem& item, TableRegion& region, bool structureAnalysis,
                   bool individualDataAnalysis) {
  std::unique_ptr<nsPDFData::CTextPage> extracted =
      DetectionReader(item, MeasureText).ExtractPageForRegion(region.pageNumber);
  if (!extracted) return false;
  AnalyzeTableRegion(*extracted, region, MethodOfFlags(structureAnalysis, individualDataAnalysis));
  ForgetPageLines(region);
  return true;
}
