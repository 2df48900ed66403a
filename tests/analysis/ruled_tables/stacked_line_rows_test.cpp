// Grid rows holding stacked table rows, built in code: a body row under
// its header rule whose one cell stacks two or three lines of words set
// apart by wide gutters. Rows near the least that can be cut are cut, and
// rows just short of it are left whole.
#include "analysis/ruled_tables/stacked_line_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/page_model.h"
#include "model/table_region.h"

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using nsPDFData::CTextLineCopy;
using nsPDFData::CTextWord;

// Where the words of a line stand: a label, then two columns of figures.
constexpr float kWordLefts[] = {110, 200, 300};
constexpr float kWordWidth = 30;
constexpr float kLineHeight = 10;

std::unique_ptr<GraphicElement> Rule(float y) {
  auto rule = std::make_unique<GraphicElement>();
  rule->rect = FloatRect{100, y, 300, 1};
  return rule;
}

// A table from x 100 to 400 with a header row (100 to 120, no text) and a
// body row (120 to 160) whose one cell holds `lines`, one line 12 points
// under the other, each line's words in the places of kWordLefts; rules
// run the table's width at 100, 120 and 160.
struct StackedBody {
  CLogicTable table;
  TableRegion region;

  explicit StackedBody(const std::vector<std::vector<std::u16string>>& lines) {
    table.rowBoundaries = {100, 120, 160};
    table.columnBoundaries = {100, 400};
    table.box = FloatRect{100, 100, 300, 60};
    for (const float y : table.rowBoundaries) region.horizontalGridLines.push_back(Rule(y));
    auto& header = *table.cells.emplace_back(std::make_unique<LogicTableCell>());
    header.rowStart = header.rowEnd = header.colStart = header.colEnd = 1;
    auto& body = *table.cells.emplace_back(std::make_unique<LogicTableCell>());
    body.rowStart = body.rowEnd = 2;
    body.colStart = body.colEnd = 1;
    body.content = std::make_unique<CTextLineCopy>(nsPDFData::kKindParagraph);
    body.content->SetOwnsWords(true);
    float y = 122;
    for (const auto& texts : lines) {
      auto line = std::make_unique<CTextLineCopy>(nsPDFData::kKindLine);
      line->SetOwnsWords(true);
      for (std::size_t i = 0; i < texts.size(); ++i) {
        auto* word = new CTextWord();
        word->text = texts[i];
        word->box = FloatRect{kWordLefts[i], y, kWordWidth, kLineHeight};
        line->words.push_back(word);
      }
      line->box = FloatRect{kWordLefts[0], y, kWordLefts[texts.size() - 1] + kWordWidth - kWordLefts[0],
                            kLineHeight};
      body.content->children.push_back(std::move(line));
      y += 12;
    }
    body.content->box = FloatRect{110, 122, 220, y - 122};
  }

  // The texts of the body's cells, row by row, left to right, the words of
  // a cell joined by blanks; the header row is left out.
  std::vector<std::vector<std::u16string>> BodyTexts() const {
    std::vector<std::vector<std::u16string>> rows(table.rowBoundaries.size() - 2);
    for (const auto& cell : table.cells) {
      if (cell->rowStart < 2) continue;
      std::u16string text;
      if (cell->content) {
        for (const auto& child : cell->content->children) {
          for (const CTextWord* word : static_cast<const CTextLine&>(*child).words)
            text += (text.empty() ? u"" : u" ") + word->text;
        }
      }
      auto& row = rows.at(static_cast<std::size_t>(cell->rowStart) - 2);
      row.resize(std::max(row.size(), static_cast<std::size_t>(cell->colStart)));
      row[static_cast<std::size_t>(cell->colStart) - 1] = text;
    }
    return rows;
  }
};

// Two lines need two figures each in two places of their own, three lines
// or more need six words between them; rows at those counts are cut, rows
// one short of them are not.
TEST(StackedLineRows, RowsAtTheLeastThatCanBeCutAreCutAndRowsShortOfItAreNot) {
  using Lines = std::vector<std::vector<std::u16string>>;
  const struct {
    const char* name;
    Lines lines;
    Lines cut;  // the body's rows after the cut; the lines themselves when cut
  } cases[] = {
      {"two records of two figures each",
       {{u"alpha", u"1.25", u"0.10"}, {u"beta", u"1.234", u"0.005"}},
       {{u"alpha", u"1.25", u"0.10"}, {u"beta", u"1.234", u"0.005"}}},
      {"a record with one figure",
       {{u"alpha", u"1.25", u"low"}, {u"beta", u"1.234", u"0.005"}},
       {{u"alpha 1.25 low beta 1.234 0.005"}}},
      {"the second record with one figure",
       {{u"alpha", u"1.25", u"0.10"}, {u"beta", u"high", u"0.005"}},
       {{u"alpha 1.25 0.10 beta high 0.005"}}},
      {"three lines of six words",
       {{u"alpha", u"one"}, {u"beta", u"two"}, {u"gamma", u"three"}},
       {{u"alpha", u"one"}, {u"beta", u"two"}, {u"gamma", u"three"}}},
      {"three lines of five words",
       {{u"alpha", u"one"}, {u"beta", u"two"}, {u"gamma"}},
       {{u"alpha one beta two gamma"}}},
  };
  for (const auto& c : cases) {
    StackedBody stacked(c.lines);
    SplitRowsOfStackedLines(stacked.table, stacked.region);
    EXPECT_EQ(stacked.BodyTexts(), c.cut) << c.name;
  }
}

}  // namespace
