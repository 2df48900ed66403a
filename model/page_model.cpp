#include "model/page_model.h"

#include <system_error>

void InitTextAttributes(TextAttributes& attributes) {
  const float size = attributes.size;
  attributes = TextAttributes{};
  attributes.size = size;
}

void DestroyTextAttributes(TextAttributes& attributes) {
  attributes.fontFamily.clear();
  attributes.secondFontName.clear();
  attributes.thirdFontName.clear();
}

void InitLogicTableCell(LogicTableCell& cell) { cell = LogicTableCell{}; }

void CopyLogicTableCell(const LogicTableCell& source, LogicTableCell& target) {
  target.rowStart = source.rowStart;
  target.colStart = source.colStart;
  target.rowEnd = source.rowEnd;
  target.colEnd = source.colEnd;
  CopyCellBorders(target.borders, source.borders);
  target.fillRed = source.fillRed;
  target.fillGreen = source.fillGreen;
  target.fillBlue = source.fillBlue;
  target.fillAlpha = source.fillAlpha;
  target.extraIndex = source.extraIndex;
  target.extraText = source.extraText;
}

namespace nsPDFData {

CTextLine::~CTextLine() {
  for (CTextWord* word : words) delete word;
  words.clear();
  children.clear();
}

CTextLineCopy::CTextLineCopy(const CTextLine& source) : CTextLine(source.kind) {
  box = source.box;
  firstOrder = source.firstOrder;
  spacer = source.spacer;
  needsScaling = source.needsScaling;
  reservedValue = source.reservedValue;
  switch (source.kind) {
    case kKindLine:
      words = source.words;
      break;
    case kKindTable:
      break;
    default:
      for (const auto& child : source.children) {
        if (const auto* line = dynamic_cast<const CTextLine*>(child.get())) {
          children.push_back(std::make_unique<CTextLineCopy>(*line));
        }
      }
      break;
  }
}

CTextLineCopy::~CTextLineCopy() {
  if (ownsWords) {
    for (const auto& child : children) {
      if (auto* copy = dynamic_cast<CTextLineCopy*>(child.get())) copy->ownsWords = true;
    }
  } else {
    // The words belong to the source line.
    words.clear();
  }
}

CLogicTable::CLogicTable(const CLogicTable& source)
    : CTextLine(kKindTable),
      rowBoundaries(source.rowBoundaries),
      columnBoundaries(source.columnBoundaries) {
  cells.reserve(source.cells.size());
  for (const auto& cell : source.cells) {
    auto copy = std::make_unique<LogicTableCell>();
    CopyLogicTableCell(*cell, *copy);
    cells.push_back(std::move(copy));
  }
}

CLogicTable::~CLogicTable() = default;

CTextPage::~CTextPage() {
  if (!imagePath.empty()) {
    std::error_code ignored;
    std::filesystem::remove(imagePath, ignored);
  }
  textObjects.clear();
  graphicGroups.clear();
  imageBoxes.clear();
  floatingBlocks.clear();
}

}  // namespace nsPDFData
