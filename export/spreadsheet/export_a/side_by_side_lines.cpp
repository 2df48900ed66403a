#include "export/spreadsheet/export_a/side_by_side_lines.h"

#include <algorithm>

using nsPDFData::CTextLine;

namespace {

// Columns at least this many line heights apart hold labels and values;
// the gutter between columns of running text is one or two.
constexpr float kGutterOfLineHeights = 3;

struct ColumnLine {
  const CTextLine* line;
  std::size_t column;
};

// The paragraph's lines, or nothing when it holds a table or a container.
bool CollectLines(const CTextLine& paragraph, std::size_t column, std::vector<ColumnLine>& lines) {
  if (paragraph.children.empty()) return false;
  for (const auto& child : paragraph.children) {
    const auto* line = dynamic_cast<const CTextLine*>(child.get());
    if (line == nullptr || line->kind == nsPDFData::kKindTable || !line->children.empty() ||
        line->words.empty())
      return false;
    lines.push_back(ColumnLine{line, column});
  }
  return true;
}

bool SameHeight(const CTextLine& a, const CTextLine& b) {
  const float overlap = std::min(a.box.Bottom(), b.box.Bottom()) - std::max(a.box.y, b.box.y);
  return overlap >= 0.5f * std::min(a.box.height, b.box.height);
}

float MedianHeight(const std::vector<ColumnLine>& lines) {
  std::vector<float> heights;
  for (const ColumnLine& entry : lines) heights.push_back(entry.line->box.height);
  std::nth_element(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2),
                   heights.end());
  return heights[heights.size() / 2];
}

}  // namespace

std::vector<std::vector<const CTextLine*>> SideBySideLineRows(const CTextLine& block) {
  std::vector<const CTextLine*> paragraphs;
  for (const auto& child : block.children) {
    const auto* paragraph = dynamic_cast<const CTextLine*>(child.get());
    if (paragraph == nullptr) return {};
    paragraphs.push_back(paragraph);
  }
  if (paragraphs.size() < 2) return {};
  std::stable_sort(paragraphs.begin(), paragraphs.end(),
                   [](const CTextLine* a, const CTextLine* b) { return a->box.x < b->box.x; });
  std::vector<ColumnLine> lines;
  for (std::size_t column = 0; column < paragraphs.size(); ++column) {
    if (!CollectLines(*paragraphs[column], column, lines)) return {};
  }
  // Pieces of one line of the page ("Fecha:" and its date, a running head
  // in parts) are no running text whatever their gaps.
  const bool oneLine = lines.size() == paragraphs.size() &&
                       std::all_of(lines.begin(), lines.end(), [&](const ColumnLine& entry) {
                         return SameHeight(*lines.front().line, *entry.line);
                       });
  const float gutter = oneLine ? 0 : kGutterOfLineHeights * MedianHeight(lines);
  for (std::size_t column = 1; column < paragraphs.size(); ++column) {
    if (paragraphs[column]->box.x - paragraphs[column - 1]->box.Right() < gutter) return {};
  }
  std::stable_sort(lines.begin(), lines.end(), [](const ColumnLine& a, const ColumnLine& b) {
    return a.line->box.y < b.line->box.y;
  });
  // Rows of lines on one height, one line per column at most.
  std::vector<std::vector<const CTextLine*>> rows;
  const CTextLine* rowFirst = nullptr;
  for (const ColumnLine& entry : lines) {
    if (rowFirst != nullptr && SameHeight(*rowFirst, *entry.line) &&
        rows.back()[entry.column] == nullptr) {
      rows.back()[entry.column] = entry.line;
      continue;
    }
    rows.emplace_back(paragraphs.size(), nullptr);
    rows.back()[entry.column] = entry.line;
    rowFirst = entry.line;
  }
  // Every line of a right column stands beside a line of the column to its
  // left: values beside their labels.
  for (const auto& row : rows) {
    for (std::size_t column = 1; column < row.size(); ++column) {
      if (row[column] != nullptr && row[column - 1] == nullptr) return {};
    }
  }
  return rows;
}

std::vector<float> SideBySideColumnWidths(const std::vector<std::vector<const CTextLine*>>& rows) {
  if (rows.empty() || rows.front().empty()) return {};
  std::vector<float> widths(rows.front().size() - 1, 0);
  for (const auto& row : rows) {
    for (std::size_t k = 0; k < widths.size() && k < row.size(); ++k) {
      if (row[k] != nullptr) widths[k] = std::max(widths[k], row[k]->box.width + row[k]->box.height);
    }
  }
  return widths;
}
