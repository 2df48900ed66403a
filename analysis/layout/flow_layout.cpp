#include "analysis/layout/flow_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/grid/table_grid.h"
#include "analysis/layout/layout_model.h"
#include "analysis/layout/line_blanks.h"
#include "analysis/layout/line_merge.h"
#include "analysis/layout/measure_memo.h"
#include "analysis/layout/measured_sizes.h"

using analysis::AsLine;
using analysis::IsTableLine;
using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextLineCopy;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

namespace {

constexpr float kSpacerStep = 10;

// A kind-2 line for the list of `copy`, a copy line: a copy line with its
// owns-words flag (so that the words keep one owner); without `copy`, for a
// list of plain lines, a plain line.
std::unique_ptr<CTextLine> NewFlowLineLike(const CTextLineCopy* copy) {
  if (copy != nullptr) {
    auto line = std::make_unique<CTextLineCopy>(nsPDFData::kKindFlowParagraph);
    line->SetOwnsWords(copy->ownsWords());
    return line;
  }
  return std::make_unique<CTextLine>(nsPDFData::kKindFlowParagraph);
}

// A kind-2 line standing in `like`'s list, a copy line when `like` is one.
std::unique_ptr<CTextLine> NewFlowLine(const CTextBase* like) {
  return NewFlowLineLike(dynamic_cast<const CTextLineCopy*>(like));
}

CTextLine* LineAt(ChildList& list, std::size_t index) {
  return index < list.size() ? AsLine(list[index].get()) : nullptr;
}

// The height of a line against its measured height `measured`, when both
// are known.
std::optional<float> HeightRatio(const CTextLine& line, float measured) {
  if (!(measured > 0)) return std::nullopt;
  return line.box.height / measured;
}

// A line much lower than its text (below 0.4 of its measured height) gets
// the measured height, or what room there is before the next line (or
// `nextTop`). Returns the line's measured height, which the ratio tests of
// the split read next (0 for no line or a table line, which get none).
float RepairHeight(ChildList& lines, std::size_t index, float nextTop, TextMeasureCallback measure) {
  CTextLine* line = LineAt(lines, index);
  if (line == nullptr || IsTableLine(line)) return 0;
  const float measured = LineMeasuredHeight(*line, measure);
  if (!(measured > 0) || !(line->box.height < 0.4f * measured)) return measured;
  float height = measured;
  const CTextLine* next = LineAt(lines, index + 1);
  std::optional<float> room;
  if (next != nullptr) {
    room = next->box.y - line->box.y;
  } else if (nextTop > 0) {
    room = nextTop - line->box.y;
  }
  if (room && !(measured < *room)) height = *room - 1;
  line->box.height = height;
  if (!line->words.empty()) line->words.front()->box.height = height;
  return measured;
}

CTextWord* LastWord(const CTextLine& line) { return line.words.empty() ? nullptr : line.words.back(); }
CTextWord* FirstWordOf(const CTextLine& line) { return line.words.empty() ? nullptr : line.words.front(); }

bool StartsWithOneOf(const std::u16string& text, std::u16string_view set) {
  return !text.empty() && set.find(text.front()) != std::u16string_view::npos;
}
bool EndsWithOneOf(const std::u16string& text, std::u16string_view set) {
  return !text.empty() && set.find(text.back()) != std::u16string_view::npos;
}
bool HoldsOneOf(const std::u16string& text, std::u16string_view set) {
  return text.find_first_of(set) != std::u16string::npos;
}

// Where the line's text ends with a blank after its last word, within the
// column.
float LineEnd(CTextLine& line, float rightBound, TextMeasureCallback measure) {
  CTextWord* last = LastWord(line);
  if (last == nullptr) return line.box.Right();
  const CTextWord* before = line.words.size() > 1 ? line.words[line.words.size() - 2] : nullptr;
  return std::min(last->box.Right() + MeasuredBlankWidthLike(*last, before, measure), rightBound);
}

// Whether line `r`, of measured height `measured`, may join the group
// whose last line is `previous` (step 2 of the split). `firstGap` is the
// group's first gap, set by the first extension.
bool ContinuesGroup(ChildList& lines, std::size_t r, const CTextLine& previous,
                    std::optional<float> firstRatio, std::optional<float>& firstGap, float nextTop,
                    float measured) {
  CTextLine& line = *LineAt(lines, r);
  if (IsTableLine(&line)) return false;
  const float gap = line.box.y - previous.box.Bottom();
  const float h = std::min(line.box.height, previous.box.height);
  if (0.1f * line.box.height > std::fabs(line.box.height - previous.box.height)) {
    if (!(gap <= 1.1f * h)) return false;
  } else if (!(std::fabs(gap) <= 0.3f * h)) {
    return false;
  }
  std::optional<float> room;
  if (const CTextLine* after = LineAt(lines, r + 1)) {
    room = after->box.y - line.box.Bottom();
  } else if (nextTop > 0) {
    room = nextTop - line.box.Bottom();
    if (gap < *room) room = gap + 0.1f;
  }
  if (room && gap > *room && !(std::fabs(std::fabs(gap) - std::fabs(*room)) <= 2 || 1.1f * *room >= gap))
    return false;
  if (!firstGap) {
    firstGap = std::fabs(gap);
  } else {
    if (std::fabs(line.box.x - previous.box.x) > 2) return false;
    if (std::fabs(gap) > 0.3f * h && std::fabs(std::fabs(gap) - *firstGap) > 0.3f * *firstGap)
      return false;
  }
  const CTextWord* before = LastWord(previous);
  const CTextWord* first = FirstWordOf(line);
  if (before == nullptr || first == nullptr) return false;
  if (before->attributes.fontFamily != first->attributes.fontFamily) return false;
  const std::optional<float> ratio = HeightRatio(line, measured);
  if (firstRatio && ratio && std::fabs(*firstRatio - *ratio) > 0.3f) return false;
  return !StartsWithOneOf(first->text, u"&-.<>\u2022");
}

// Step 3 of the split: where the text shows a paragraph end inside the
// group of lines `first` to `last`.
std::size_t ParagraphEnd(ChildList& lines, std::size_t first, std::size_t last, float rightBound,
                         FontList& fonts, TextMeasureCallback measure) {
  bool hasTab = false;
  ComputeLineBlanks(measure, *LineAt(lines, first), hasTab, 0, fonts);
  if (hasTab) return first;
  float longestEnd = 0;
  float smallestReach = 10000;
  for (std::size_t t = first; t < last; ++t) {
    CTextLine& line = *LineAt(lines, t);
    CTextLine& next = *LineAt(lines, t + 1);
    const CTextWord* lastWord = LastWord(line);
    CTextWord* nextWord = FirstWordOf(next);
    if (lastWord == nullptr || nextWord == nullptr) return t;
    if (EndsWithOneOf(lastWord->text, u"\u201C$%&\u00B7") ||
        StartsWithOneOf(nextWord->text, u"$%\u00B7\u2026") ||
        HoldsOneOf(nextWord->text, u"$%&-.<>\u2022"))
      return t;
    bool nextHasTab = false;
    const float nextRatio = ComputeLineBlanks(measure, next, nextHasTab, 0, fonts);
    const float end = LineEnd(line, rightBound, measure);
    const float reach = end + nextRatio * MeasuredWordSize(*nextWord, measure).width;
    smallestReach = std::min(smallestReach, reach);
    if (longestEnd > reach - 0.5f) return t;
    if (t == first) longestEnd = end;
    const float nextEnd = LineEnd(next, rightBound, measure);
    longestEnd = std::max(longestEnd, nextEnd);
    if (nextEnd > smallestReach - 0.5f) return t;
    if (nextHasTab) return t + 1;
  }
  return last;
}

// Step 4 of the split: a group of two lines whose second line starts
// further right, or lines up its text with the first line's start, is two
// paragraphs.
bool SecondLineStartsAParagraph(const CTextLine& first, const CTextLine& second) {
  if (second.box.x > first.box.x + 3) return true;
  const CTextWord* word = FirstWordOf(second);
  if (word == nullptr) return false;
  if (word->text.size() < 2) {
    if (second.words.size() < 2) return true;
    const CTextWord& following = *second.words[1];
    const float start = following.characterBoxes().empty() ? following.box.x : following.characterBoxes()[0].x;
    return std::fabs(start - first.box.x) <= 2;
  }
  if (word->characterBoxes().size() < 2) return false;
  const CharBox c = word->characterBoxes()[1];
  return std::fabs(c.x + c.width - first.box.x) <= 2;
}

std::size_t GroupEnd(ChildList& lines, std::size_t first, float rightBound, float nextTop,
                     FontList& fonts, TextMeasureCallback measure) {
  const float firstMeasured = RepairHeight(lines, first, nextTop, measure);
  CTextLine* start = LineAt(lines, first);
  if (start == nullptr || IsTableLine(start)) return first;
  const std::optional<float> firstRatio = HeightRatio(*start, firstMeasured);
  std::optional<float> firstGap;
  std::size_t last = first;
  while (last + 1 < lines.size() && LineAt(lines, last + 1) != nullptr) {
    const float measured = RepairHeight(lines, last + 1, nextTop, measure);
    if (!ContinuesGroup(lines, last + 1, *LineAt(lines, last), firstRatio, firstGap, nextTop, measured))
      break;
    ++last;
  }
  last = ParagraphEnd(lines, first, last, rightBound, fonts, measure);
  if (last == first + 1 && SecondLineStartsAParagraph(*start, *LineAt(lines, last))) last = first;
  return last;
}

float Multiple(float ratio) { return std::trunc(ratio * 240) / 240; }

// Lists that one loop over flow paragraphs fills again for each: the flow
// paragraphs of a paragraph, the lines of one of them and their measured
// heights.
struct FlowLists {
  std::vector<CTextLine*> flows;
  std::vector<CTextLine*> lines;
  std::vector<float> heights;
};

// The lines of a flow paragraph, into `lines` (emptied first, so that one
// vector serves a whole loop).
void CollectLines(CTextLine& flow, std::vector<CTextLine*>& lines) {
  lines.clear();
  for (auto& child : flow.children) {
    if (CTextLine* line = AsLine(child.get())) lines.push_back(line);
  }
}

// Step 3 of the spacing: a flow paragraph of one line.
float SpaceOneLine(CTextLine& flow, CTextLine& line, float raised, float span,
                   const FlowColumn& column, float& largestRight, FontList& fonts,
                   TextMeasureCallback measure) {
  float bottom = 0;
  // The kind is checked first: nearly every line is a line of words.
  if (IsTableLine(&line)) {
    flow.lineRule = kLineRuleExact;
    flow.lineValue = line.box.height;
    line.box.height -= raised;
    bottom = LayoutTableFlow(static_cast<CLogicTable&>(line), fonts, measure);
  } else {
    const float measured = LineMeasuredHeight(line, measure);
    line.measuredHeight = measured;
    if (column.pageHeight > 0 && line.box.Bottom() > column.pageHeight - 1)
      line.box.height = column.pageHeight - 1 - line.box.y;
    if (!(measured > 0) || std::fabs(line.box.height - measured) < 0.1f) {
      flow.lineRule = kLineRuleSingle;
      flow.lineValue = 12;
      bottom = line.box.y + (measured > 0 ? measured : line.box.height);
    } else if (line.box.height < 0.8f * measured) {
      const float multiple = Multiple(line.box.height / measured);
      flow.lineRule = kLineRuleMultiple;
      flow.lineValue = 12 * multiple;
      bottom = line.box.y + measured * multiple;
    } else {
      flow.lineRule = kLineRuleExact;
      flow.lineValue = Twentieths(span);
      bottom = line.box.y + flow.lineValue;
    }
  }
  flow.leftIndent = line.box.x - column.left;
  if (line.box.Right() > column.right) line.box.width = column.right - line.box.x;
  largestRight = column.right;
  flow.rightIndent = 0;
  return bottom;
}

// Step 4 of the spacing: a flow paragraph of several lines; `heights`
// receives their measured heights.
float SpaceLines(CTextLine& flow, const std::vector<CTextLine*>& lines, float span,
                 const FlowColumn& column, float& largestRight, TextMeasureCallback measure,
                 std::vector<float>& heights) {
  CTextLine& first = *lines.front();
  heights.clear();
  float total = 0;
  for (CTextLine* line : lines) {
    heights.push_back(std::max(LineMeasuredHeight(*line, measure), 0.0f));
    total += heights.back();
  }
  if (column.pageHeight > 0 && first.box.y + span > column.pageHeight - 1)
    span = column.pageHeight - 1 - first.box.y;
  float bottom = 0;
  const float spare = span - total;
  if (!(total > 0) || (spare > 0 && spare < 0.1f * static_cast<float>(lines.size()))) {
    flow.lineRule = kLineRuleSingle;
    flow.lineValue = 12;
    bottom = first.box.y + (total > 0 ? total : span);
  } else {
    const float multiple = Multiple(span / total);
    flow.lineRule = kLineRuleMultiple;
    flow.lineValue = 12 * multiple;
    bottom = first.box.y;
    for (float height : heights) bottom += multiple * height;
  }
  float smallestX = first.box.x;
  for (CTextLine* line : lines) smallestX = std::min(smallestX, line->box.x);
  flow.leftIndent = smallestX - column.left;
  largestRight = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    CTextLine& line = *lines[i];
    float right = line.box.Right();
    if (i + 1 < lines.size()) {
      if (CTextWord* last = LastWord(line)) right += MeasuredBlankWidth(*last, measure);
    }
    right = std::min(right, column.right);
    line.box.width = right - line.box.x;
    largestRight = std::max(largestRight, right);
  }
  flow.firstLineIndent = first.box.x - lines[1]->box.x;
  if (flow.firstLineIndent < 0) flow.leftIndent -= flow.firstLineIndent;
  flow.rightIndent = column.right - largestRight;
  return bottom;
}

// Every line of the flow paragraphs of `container` gets its spacing fit;
// `lines` is room for the lines of one of them.
void FitFlowLines(CTextLine& container, float left, const FontList& fonts,
                  TextMeasureCallback measure, std::vector<CTextLine*>& lines) {
  for (auto& child : container.children) {
    CTextLine* flow = AsLine(child.get());
    if (flow == nullptr || flow->kind != nsPDFData::kKindFlowParagraph || flow->spacer) continue;
    CollectLines(*flow, lines);
    FitParagraphLines(lines, left, fonts, measure);
  }
}

// The flow paragraphs (not the spacers) of a paragraph, into `flows`
// (emptied first).
void CollectFlowParagraphs(CTextLine& paragraph, std::vector<CTextLine*>& flows) {
  flows.clear();
  for (auto& child : paragraph.children) {
    CTextLine* flow = AsLine(child.get());
    if (flow != nullptr && flow->kind == nsPDFData::kKindFlowParagraph && !flow->spacer)
      flows.push_back(flow);
  }
}


// SplitIntoFlowParagraphs for a paragraph that is the copy line `copy`
// (null for a plain line), whose flow paragraphs are then copy lines too.
// A table cell's text is always a copy line, and is split without asking.
// The flow paragraphs take the places of their lines in the paragraph's own
// list: a group is read from its first line on, and the flow paragraphs of
// the groups before it fill places that their lines left.
void SplitParagraphOf(TextMeasureCallback measure, CTextLine& paragraph, const CTextLineCopy* copy,
                      float rightBound, float nextTop, FontList& fonts) {
  ChildList& lines = paragraph.children;
  std::size_t flows = 0;
  std::size_t first = 0;
  while (first < lines.size()) {
    const std::size_t last =
        LineAt(lines, first) == nullptr ? first : GroupEnd(lines, first, rightBound, nextTop, fonts, measure);
    auto flow = NewFlowLineLike(copy);
    flow->children.reserve(last - first + 1);
    for (std::size_t i = first; i <= last; ++i) flow->children.push_back(std::move(lines[i]));
    RecomputeBox(*flow);
    lines[flows++] = std::move(flow);
    first = last + 1;
  }
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(flows), lines.end());
}

// Where `object` is in the list, looked for from `from` on (the lists are
// walked in order); the list's size when it is not there.
std::size_t IndexOf(const ChildList& list, const CTextBase* object, std::size_t from) {
  for (std::size_t i = from; i < list.size(); ++i) {
    if (list[i].get() == object) return i;
  }
  return list.size();
}

// SetFlowParagraphSpacing with the lines and heights of `lists` to hold the
// flow paragraph's lines and their heights.
float SpaceFlowParagraphAt(ChildList& list, std::size_t& position, const FlowColumn& column,
                           float& largestRight, FontList& fonts, TextMeasureCallback measure,
                           FlowLists& lists) {
  std::vector<CTextLine*>& lines = lists.lines;
  CTextLine* flow = LineAt(list, position);
  if (flow == nullptr) return column.topReference;
  CollectLines(*flow, lines);
  if (lines.empty()) return column.topReference;
  CTextLine& first = *lines.front();
  const float gap = first.box.y - column.topReference;
  float raised = 0;
  if (gap > 4) {
    raised = InsertSpacers(list, position, gap);
  } else if (gap < 0) {
    flow->box.y -= gap;
    flow->box.height += gap;
    first.box.y -= gap;
    first.box.height += gap;
  } else {
    flow->spaceBefore = Twentieths(gap);
    raised = gap - flow->spaceBefore;
  }
  first.box.y -= raised;
  first.box.height += raised;

  float averageGap = 0;
  if (lines.size() > 1) {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
      averageGap += lines[i + 1]->box.y - lines[i]->box.Bottom();
    averageGap /= static_cast<float>(lines.size() - 1);
  }
  float span = lines.back()->box.Bottom() - first.box.y + averageGap;
  span = std::min(span, column.nextTop - first.box.y);
  if (lines.size() == 1)
    return SpaceOneLine(*flow, first, raised, span, column, largestRight, fonts, measure);
  return SpaceLines(*flow, lines, span, column, largestRight, measure, lists.heights);
}

// The flow paragraphs of one paragraph, top to bottom; returns the bottom
// of the last one and reports the largest right edge. The flows of `lists`
// become the paragraph's flow paragraphs (the spacers put between them are
// not listed); its lines and heights are room for one of them.
float SpaceFlowParagraphs(CTextLine& paragraph, FlowColumn column, float finalNextTop,
                          float& largestRight, FontList& fonts, TextMeasureCallback measure,
                          FlowLists& lists) {
  std::vector<CTextLine*>& flows = lists.flows;
  CollectFlowParagraphs(paragraph, flows);
  float bottom = column.topReference;
  std::size_t position = 0;
  for (std::size_t i = 0; i < flows.size(); ++i) {
    column.nextTop = i + 1 < flows.size() ? flows[i + 1]->box.y : finalNextTop;
    position = IndexOf(paragraph.children, flows[i], position);
    float right = 0;
    bottom = SpaceFlowParagraphAt(paragraph.children, position, column, right, fonts, measure, lists);
    column.topReference = bottom;
    largestRight = std::max(largestRight, right);
  }
  return bottom;
}

}  // namespace

float InsertSpacers(ChildList& list, std::size_t& position, float gap) {
  const CTextBase* before = position < list.size() ? list[position].get() : nullptr;
  float top = before != nullptr ? before->box.y - gap : 0;
  auto insert = [&](float height) {
    auto spacer = NewFlowLine(before);
    spacer->spacer = true;
    spacer->lineRule = kLineRuleExact;
    spacer->lineValue = height;
    spacer->box = FloatRect{before != nullptr ? before->box.x : 0, top, 0, height};
    top += height;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), std::move(spacer));
    ++position;
  };
  while (gap >= 20) {
    insert(kSpacerStep);
    gap -= kSpacerStep;
  }
  const float last = Twentieths(gap);
  insert(last);
  return gap - last;
}

void SplitIntoFlowParagraphs(TextMeasureCallback measure, CTextLine& paragraph, float rightBound,
                             float nextTop, FontList& fonts) {
  SplitParagraphOf(measure, paragraph, dynamic_cast<const CTextLineCopy*>(&paragraph), rightBound,
                   nextTop, fonts);
}

float SetFlowParagraphSpacing(ChildList& list, std::size_t& position, const FlowColumn& column,
                              float& largestRight, FontList& fonts, TextMeasureCallback measure) {
  FlowLists lists;
  return SpaceFlowParagraphAt(list, position, column, largestRight, fonts, measure, lists);
}

float LayoutTableFlow(CLogicTable& table, FontList& fonts, TextMeasureCallback measure) {
  FlowLists lists;
  std::vector<CTextLine*>& lines = lists.lines;
  for (auto& cell : table.cells) {
    if (!cell->content) continue;
    const FloatRect rect = CellRect(table, *cell);
    FlowColumn column;
    column.left = rect.x + cell->borders.leftWidth;
    column.topReference = rect.y + cell->borders.topWidth;
    column.right = rect.Right();
    CTextLine& content = *cell->content;
    SplitParagraphOf(measure, content, cell->content.get(), content.box.Right(), rect.Bottom(), fonts);
    float largestRight = 0;
    SpaceFlowParagraphs(content, column, rect.Bottom(), largestRight, fonts, measure, lists);
    for (CTextLine* flow : lists.flows) {
      CollectLines(*flow, lines);
      if (flow->leftIndent > 0) {
        for (CTextLine* line : lines) {
          for (CTextWord* word : line->words) {
            if (word->blanksAfter == -1) word->tabPosition += flow->leftIndent;
          }
        }
      }
      FitParagraphLines(lines, flow->box.x, fonts, measure);
    }
  }
  return table.box.Bottom();
}

void LayoutFloatingBlockFlow(FloatingBlock& record, FontList& fonts, TextMeasureCallback measure) {
  CTextLine* line = record.block.get();
  if (line == nullptr || (line->kind != nsPDFData::kKindLine && !IsTableLine(line))) return;
  const FloatRect box = line->box;
  auto flow = NewFlowLine(line);
  flow->box = box;
  auto paragraph = analysis::NewContainer(nsPDFData::kKindParagraph, box);
  flow->children.push_back(std::move(record.block));
  CTextLine& flowLine = *flow;
  paragraph->children.push_back(std::move(flow));
  record.block = std::move(paragraph);
  if (auto* table = dynamic_cast<CLogicTable*>(line)) {
    flowLine.lineRule = kLineRuleExact;
    flowLine.lineValue = box.height;
    LayoutTableFlow(*table, fonts, measure);
    return;
  }
  const float measured = LineMeasuredHeight(*line, measure);
  line->measuredHeight = measured;
  const bool vertical = record.angle == 90 || record.angle == 270;
  const float along = vertical ? box.width : box.height;
  if (!(measured > 0) || along - measured < 0.1f) {
    flowLine.lineRule = kLineRuleSingle;
    flowLine.lineValue = 12;
  } else {
    flowLine.lineRule = kLineRuleMultiple;
    flowLine.lineValue = box.height / measured * 12;
  }
  FitRotatedLine(record.angle, *line, measure);
}

void LayoutFlowParagraphs(CTextPage& page) {
  FontList fonts;
  const TextMeasureCallback measure = page.measureCallback;
  // Every word of the page is measured, and its figures and labels repeat.
  const MeasureMemo memo(measure);
  const float pageWidth = page.box.width;
  const float pageHeight = page.box.height;
  ChildList& blocks = page.textObjects;
  float largestBottom = 0;
  FlowLists lists;
  std::vector<CTextLine*>& lines = lists.lines;
  std::vector<CTextLine*> order;
  for (auto& object : blocks) {
    if (CTextLine* block = AsLine(object.get())) order.push_back(block);
  }
  std::size_t position = 0;
  for (std::size_t b = 0; b < order.size(); ++b) {
    CTextLine& block = *order[b];
    float blockRight = 0;
    position = IndexOf(blocks, &block, position);
    const float gap = block.box.y - largestBottom;
    float topReference = largestBottom;
    if (gap > 4) topReference = block.box.y - InsertSpacers(blocks, position, gap);
    const bool lastBlock = b + 1 == order.size();
    const float blockNextTop = lastBlock ? pageHeight : order[b + 1]->box.y;
    const float splitNextTop = lastBlock ? -1 : order[b + 1]->box.y;
    const std::size_t count = block.children.size();
    for (std::size_t p = 0; p < count; ++p) {
      CTextLine* paragraph = AsLine(block.children[p].get());
      if (paragraph == nullptr) continue;
      const bool lastParagraph = p + 1 == count;
      FlowColumn column;
      column.left = p == 0 ? 0 : paragraph->box.x;
      column.right = lastParagraph ? pageWidth : block.children[p + 1]->box.x;
      column.topReference = topReference;
      column.pageHeight = pageHeight;
      SplitIntoFlowParagraphs(measure, *paragraph, column.right, splitNextTop, fonts);
      float largestRight = column.left;
      const float bottom =
          std::max(topReference, SpaceFlowParagraphs(*paragraph, column, blockNextTop, largestRight,
                                                      fonts, measure, lists));
      const float spare = lastParagraph ? 0 : column.right - largestRight;
      for (CTextLine* flow : lists.flows) {
        if (count > 1) {
          flow->rightIndent -= spare;
        } else if (flow->rightIndent < 0) {
          flow->rightIndent = 0;
        }
        CollectLines(*flow, lines);
        if (lines.size() == 1) flow->rightIndent = 0;
      }
      paragraph->box.x = column.left;
      paragraph->box.width = (lastParagraph ? pageWidth : largestRight) - column.left;
      paragraph->box.height = bottom - paragraph->box.y;
      blockRight = std::max(blockRight, largestRight);
      largestBottom = std::max(largestBottom, bottom);
    }
    block.box.width = blockRight - block.box.x;
    block.box.height = largestBottom - block.box.y;
  }
  for (CTextLine* block : order) {
    for (auto& child : block->children) {
      if (CTextLine* paragraph = AsLine(child.get()))
        FitFlowLines(*paragraph, paragraph->box.x, fonts, measure, lines);
    }
  }
  for (auto& floating : page.floatingBlocks) LayoutFloatingBlockFlow(*floating, fonts, measure);
}
