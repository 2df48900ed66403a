#include "analysis/features/decorations.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include "analysis/layout/keyed_sort.h"
#include "analysis/layout/layout_model.h"
#include "model/cell_borders.h"
#include "model/geometry.h"

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

namespace {

// ---- Candidates ----------------------------------------------------------------

const GraphicElement* SingleStraightStroke(const GraphicGroup& group) {
  if (group.elements.size() != 1) return nullptr;
  const GraphicElement& element = *group.elements.front();
  if (element.curve || !element.stroked || element.paint.alpha == 0) return nullptr;
  return &element;
}

bool IsVerticalRule(const GraphicGroup& group) {
  if (group.filled) return false;
  const GraphicElement* rule = SingleStraightStroke(group);
  if (rule == nullptr) return false;
  const FloatRect& v = rule->capturedExtent;
  if (!(v.height > 3 && v.height > v.width)) return false;
  // The slant grows with the ratio, from 79.7 degrees at 5.5 to 80.5 at 6
  // and 90 at an endless ratio (no width): only ratios between 5.5 and 6
  // need the angle itself.
  const float ratio = v.height / v.width;
  if (ratio >= 6) return true;
  if (ratio <= 5.5f) return false;
  const float slant = SlantDegrees(ratio);
  return slant > 80 && slant < 100;
}

// The page's vertical rules sorted by x, so that the end test of each
// stroke looks only at the rules near its two ends.
class VerticalRuleIndex {
 public:
  explicit VerticalRuleIndex(const std::vector<std::unique_ptr<GraphicGroup>>& groups) {
    for (const auto& group : groups) {
      if (IsVerticalRule(*group)) rules_.push_back(&group->elements.front()->capturedExtent);
    }
    std::stable_sort(rules_.begin(), rules_.end(),
                     [](const FloatRect* a, const FloatRect* b) { return a->x < b->x; });
  }

  bool Touches(const GraphicElement& element) const { return EndTouches(element.capturedExtent); }

  // Whether either end of a horizontal extent meets a rule.
  bool EndTouches(const FloatRect& e) const { return RuleNear(e.x, e.y) || RuleNear(e.Right(), e.y); }

 private:
  // A rule whose x lies within 3 of `x` and whose extent reaches `y` within 3.
  bool RuleNear(float x, float y) const {
    auto it = std::lower_bound(rules_.begin(), rules_.end(), x - 3,
                               [](const FloatRect* rule, float value) { return rule->x <= value; });
    for (; it != rules_.end() && (*it)->x < x + 3; ++it) {
      const FloatRect& v = **it;
      if (std::fabs(x - v.x) < 3 && v.y - 3 < y && y < v.Bottom() + 3) return true;
    }
    return false;
  }

  std::vector<const FloatRect*> rules_;
};

// ---- Walking the text --------------------------------------------------------
// Blocks hold paragraphs (and tables, which hold no words here); paragraphs
// hold lines; lines hold words. Each level is walked in order, passing over
// the items the pass test names and stopping at the first one the stop test
// names.

// The item as a line of the given kind (block, paragraph or line), or null.
// Only lines are made with those kinds (an object of any other class has
// the kind of a word or a page), so the kind alone answers.
inline const CTextLine* AsContainer(const CTextBase* item, int kind) {
  return item != nullptr && item->kind == kind ? static_cast<const CTextLine*>(item) : nullptr;
}

template <typename Items, typename PassOver, typename Stop, typename Visit>
void WalkInOrder(const Items& items, PassOver passOver, Stop stop, Visit visit) {
  for (const auto& item : items) {
    const CTextBase& base = *item;
    if (passOver(base.box)) continue;
    if (stop(base.box)) break;
    visit(item);
  }
}

// Whether a decoration's extent `d` lies across the x range of `l` as a
// line must for the decoration to mark its words: from no more than 3
// before its left edge to no more than 6 past its right edge.
bool LiesAcrossLine(const FloatRect& d, const FloatRect& l) {
  return d.x >= l.x - 3 && d.Right() - 6 <= l.Right();
}

// Walks the lines of the page's blocks from block `firstBlock` on, and of
// their paragraphs, under the block, paragraph and line tests of one
// decoration. A paragraph that is neither passed over nor stops the walk is
// entered only when the enter test accepts its box.
template <typename BlockPass, typename BlockStop, typename ParaPass, typename ParaStop,
          typename ParaEnter, typename LinePass, typename LineStop, typename VisitLine>
void WalkLines(const CTextPage& page, std::size_t firstBlock, BlockPass blockPass,
               BlockStop blockStop, ParaPass paraPass, ParaStop paraStop, ParaEnter paraEnter,
               LinePass linePass, LineStop lineStop, VisitLine visitLine) {
  const std::span<const std::unique_ptr<CTextBase>> all(page.textObjects);
  const auto blocks = all.subspan(std::min(firstBlock, all.size()));
  WalkInOrder(blocks, blockPass, blockStop, [&](const auto& blockItem) {
    const CTextLine* block = AsContainer(blockItem.get(), nsPDFData::kKindBlock);
    if (block == nullptr) return;
    WalkInOrder(block->children, paraPass, paraStop, [&](const auto& paragraphItem) {
      const CTextLine* paragraph = AsContainer(paragraphItem.get(), nsPDFData::kKindParagraph);
      if (paragraph == nullptr || !paraEnter(paragraph->box)) return;
      WalkInOrder(paragraph->children, linePass, lineStop, [&](const auto& lineItem) {
        const CTextLine* line = AsContainer(lineItem.get(), nsPDFData::kKindLine);
        if (line != nullptr) visitLine(*line);
      });
    });
  });
}

// Where the walks of a page's strokes start. A stroke's walk passes over
// every block that it lies more than 2 below. Each block keeps the largest
// bottom of the blocks up to it (a bottom that is not a number counts as
// endless, as such a block is never passed over); every block before the
// first whose largest bottom the stroke does not lie more than 2 below is
// passed over, so the walk starts there and visits the same blocks, in the
// same order, as a walk from the first. A table's many row rules no longer
// each walk past all the blocks above them.
class BlockBottomReach {
 public:
  explicit BlockBottomReach(const CTextPage& page) {
    reach_.reserve(page.textObjects.size());
    float farthest = -std::numeric_limits<float>::infinity();
    for (const auto& object : page.textObjects) {
      const float bottom = object->box.Bottom();
      if (bottom != bottom) {
        farthest = std::numeric_limits<float>::infinity();
      } else if (bottom > farthest) {
        farthest = bottom;
      }
      reach_.push_back(farthest);
    }
  }

  // The first block that a stroke at `y` does not pass over by the running
  // bottoms (0 for a `y` that is not a number).
  std::size_t FirstBlockReached(float y) const {
    const auto first = std::partition_point(reach_.begin(), reach_.end(),
                                            [&](float bottom) { return y > bottom + 2; });
    return static_cast<std::size_t>(first - reach_.begin());
  }

 private:
  std::vector<float> reach_;
};

// Walks the lines that a stroke with extent `e` may decorate: those it
// lies within 2 below the bottom of or inside, across their x range, in
// the paragraphs whose boxes `enterParagraph` accepts.
template <typename EnterParagraph, typename VisitLine>
void WalkLinesOverStroke(const CTextPage& page, const BlockBottomReach& reach, const FloatRect& e,
                         EnterParagraph enterParagraph, VisitLine visitLine) {
  WalkLines(
      page, reach.FirstBlockReached(e.y), [&](const FloatRect& b) { return e.y > b.Bottom() + 2; },
      [&](const FloatRect& b) { return e.y < b.y; },
      [&](const FloatRect& p) { return e.x > p.Right(); },
      [&](const FloatRect& p) { return e.Right() < p.x; }, enterParagraph,
      [&](const FloatRect& l) { return e.y > l.Bottom() + 2; },
      [&](const FloatRect& l) { return e.y < l.y; }, visitLine);
}

RgbaColour StrokeColour(const GraphicElement& element) {
  return ToRgbaColour(element.paint);
}

// What a stroke across a word makes of it: a strike-through above 0.6 of
// the word's height from its top, else an underline within 2 below its
// bottom, else nothing.
enum class StrokeMark { kNone, kStrikeThrough, kUnderline };

StrokeMark MarkOfStroke(const FloatRect& e, const FloatRect& w) {
  if (e.y < w.y + 0.6f * w.height) return StrokeMark::kStrikeThrough;
  if (e.y < w.y + w.height + 2) return StrokeMark::kUnderline;
  return StrokeMark::kNone;
}

// Marks the word struck or underlined by the stroke (a second stroke makes
// it double).
void MarkStrokeOnWord(const GraphicElement& stroke, StrokeMark mark, CTextWord& word) {
  TextAttributes& attributes = word.attributes;
  if (mark == StrokeMark::kStrikeThrough) {
    if (attributes.strikeThrough) {
      attributes.strikeCount = 2;
    } else {
      attributes.strikeThrough = true;
      attributes.strikeCount = 1;
    }
    return;
  }
  if (attributes.underline) {
    attributes.underlineKind = 2;
  } else {
    attributes.underline = true;
    attributes.underlineKind = stroke.dashClass != kDashSolid ? 3 : 1;
  }
  attributes.underlineColour = StrokeColour(stroke);
}

bool SameColour(const RgbaColour& wordColour, const RgbColour& strokeColour) {
  return std::fabs(wordColour.red * 255 - strokeColour.red) <= 8 &&
         std::fabs(wordColour.green * 255 - strokeColour.green) <= 8 &&
         std::fabs(wordColour.blue * 255 - strokeColour.blue) <= 8;
}

// Whether the stroke lies as the underline of the words above it: at their
// underline position (below 0.6 of their height, at most 2 under them), in
// their colour, and as long as they are (they cover at least 0.9 of it and
// it reaches no more than 3 beyond them). A link's underline that ends on a
// column rule is such a stroke; a cell's rule runs from one column rule to
// the next, well beyond its text.
bool UnderlinesWordsAbove(const CTextPage& page, const BlockBottomReach& reach,
                          const GraphicElement& stroke) {
  const FloatRect& e = stroke.capturedExtent;
  float covered = 0;
  float from = e.Right();
  float to = e.x;
  bool otherColour = false;
  const auto everyParagraph = [](const FloatRect&) { return true; };
  WalkLinesOverStroke(page, reach, e, everyParagraph, [&](const CTextLine& line) {
    for (const CTextWord* word : line.words) {
      const FloatRect& w = word->box;
      const float overlap = IntersectRects(e, w).width;
      if (overlap <= 0 || !(e.y >= w.y + 0.6f * w.height && e.y < w.Bottom() + 2)) continue;
      otherColour = otherColour || !SameColour(word->colour, ToRgbColour(stroke.paint));
      covered += overlap;
      from = std::min(from, w.x);
      to = std::max(to, w.Right());
    }
  });
  return !otherColour && covered >= 0.9f * e.width && e.x >= from - 3 && e.Right() <= to + 3;
}

// The extent of the run of strokes each underline candidate belongs to, in
// the order of `strokes` (an empty extent for one that is no candidate):
// candidates on one line (tops within 1) that follow one another end to end
// with gaps of at most 3. A table's row rule drawn in pieces, one per cell,
// is such a run, and only its outer ends meet the column rules.
std::vector<FloatRect> DecorationStrokeRuns(const std::vector<GraphicGroup*>& strokes) {
  std::vector<FloatRect> runs(strokes.size());
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    const GraphicGroup& group = *strokes[i];
    if (group.box.height > 5 || group.elements.size() != 1) continue;
    runs[i] = group.elements.front()->capturedExtent;
    order.push_back(i);
  }
  analysis::SortStablyByKey(order, [&](std::size_t i) { return runs[i].y; });
  std::size_t lineStart = 0;
  while (lineStart < order.size()) {
    std::size_t lineEnd = lineStart + 1;
    while (lineEnd < order.size() && runs[order[lineEnd]].y - runs[order[lineStart]].y <= 1)
      ++lineEnd;
    // The line's candidates are sorted by left where they stand: the later
    // lines are other places of `order`.
    const std::span<std::size_t> line(order.data() + lineStart, lineEnd - lineStart);
    analysis::SortStablyByKey(line, [&](std::size_t i) { return runs[i].x; });
    std::size_t runStart = 0;
    while (runStart < line.size()) {
      FloatRect run = runs[line[runStart]];
      std::size_t runEnd = runStart + 1;
      while (runEnd < line.size() && runs[line[runEnd]].x <= run.Right() + 3) {
        run = UnionRects(run, runs[line[runEnd]]);
        ++runEnd;
      }
      for (std::size_t k = runStart; k < runEnd; ++k) runs[line[k]] = run;
      runStart = runEnd;
    }
    lineStart = lineEnd;
  }
  return runs;
}

}  // namespace

bool IsFourSidedRectangle(const GraphicGroup& group) {
  const auto& elements = group.elements;
  if (elements.size() != 4 && elements.size() != 5) return false;
  if (!(group.box.width >= 6 || group.box.height >= 6)) return false;
  for (int i = 0; i < 4; ++i) {
    if (elements[i]->curve) return false;
  }
  const FloatRect& s0 = elements[0]->capturedExtent;
  const FloatRect& s1 = elements[1]->capturedExtent;
  const FloatRect& s2 = elements[2]->capturedExtent;
  const FloatRect& s3 = elements[3]->capturedExtent;
  if (s0.width > s0.height) {
    return std::fabs(s0.width - s2.width) <= 3 && std::fabs(s1.height - s3.height) <= 3 &&
           s0.height <= 3 && s2.height <= 3 && s1.width <= 3 && s3.width <= 3 &&
           std::fabs(std::fabs(s0.y - s2.y) - s1.height) <= 3;
  }
  return std::fabs(s0.height - s2.height) <= 3 && std::fabs(s1.width - s3.width) <= 3 &&
         s0.width <= 3 && s2.width <= 3 && s1.height <= 3 && s3.height <= 3 &&
         std::fabs(std::fabs(s0.x - s2.x) - s1.width) <= 3;
}

bool TouchesVerticalLine(const std::vector<std::unique_ptr<GraphicGroup>>& groups,
                         const GraphicElement& element) {
  return VerticalRuleIndex(groups).Touches(element);
}

void CollectDecorationShapes(CTextPage& page, std::vector<GraphicGroup*>& strokes,
                             std::vector<GraphicGroup*>& rectangles, bool noRectangles) {
  for (const auto& group : page.graphicGroups) {
    if (group->elements.size() == 1) {
      const GraphicElement* stroke = SingleStraightStroke(*group);
      if (stroke != nullptr && stroke->capturedExtent.width >= 3) strokes.push_back(group.get());
      continue;
    }
    if (!noRectangles && group->filled && group->fillAlpha != 0 && !group->irregular &&
        IsFourSidedRectangle(*group))
      rectangles.push_back(group.get());
  }
}

void ApplyUnderlines(const std::vector<GraphicGroup*>& strokes, CTextPage& page) {
  const BlockBottomReach reach(page);
  // The vertical rules and the runs of strokes are made when a stroke that
  // would mark words first asks for them: on many pages none does.
  std::optional<VerticalRuleIndex> rules;
  std::vector<FloatRect> runs;
  const auto endsOnRule = [&](std::size_t i, const GraphicElement& stroke) {
    if (!rules) {
      rules.emplace(page.graphicGroups);
      runs = DecorationStrokeRuns(strokes);
    }
    return rules->Touches(stroke) || rules->EndTouches(runs[i]);
  };
  std::vector<std::pair<CTextWord*, StrokeMark>> marks;
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    GraphicGroup* group = strokes[i];
    if (group->box.height > 5 || group->elements.size() != 1) continue;
    const GraphicElement& stroke = *group->elements.front();
    const FloatRect& e = stroke.capturedExtent;
    marks.clear();
    // A paragraph's box spans its lines' x ranges: a stroke that does not
    // lie across the paragraph's lies across none of its lines, and its
    // lines are not read.
    const auto acrossParagraph = [&](const FloatRect& p) { return LiesAcrossLine(e, p); };
    WalkLinesOverStroke(page, reach, e, acrossParagraph, [&](const CTextLine& line) {
      const FloatRect& l = line.box;
      if (!(e.y >= l.y + 0.2f * l.height && LiesAcrossLine(e, l))) return;
      WalkInOrder(
          line.words, [&](const FloatRect& w) { return e.x > w.Right(); },
          [&](const FloatRect& w) { return e.Right() < w.x; },
          [&](CTextWord* word) {
            const FloatRect& w = word->box;
            if (!(w.y < e.y && IntersectRects(e, w).width > 0.6f * w.width)) return;
            const StrokeMark mark = MarkOfStroke(e, w);
            if (mark != StrokeMark::kNone) marks.emplace_back(word, mark);
          });
    });
    if (marks.empty()) continue;
    // A stroke ending on a vertical rule, or one piece of a run of strokes
    // that does, is a table's rule unless it lies as the underline of the
    // words above it. Most of a table's rules would mark no word at all, so
    // this is asked only of a stroke that would.
    if (endsOnRule(i, stroke) && !UnderlinesWordsAbove(page, reach, stroke))
      continue;
    for (const auto& [word, mark] : marks) MarkStrokeOnWord(stroke, mark, *word);
    group->consumed = true;
  }
}

void ApplyHighlights(const std::vector<GraphicGroup*>& rectangles, CTextPage& page) {
  const auto& blocks = page.textObjects;
  // The blocks before `firstBlock` are each passed over by the walk of a
  // rectangle whose top is `passedBy`. A rectangle lower down passes over
  // them too, so the walks of rectangles in top order start there rather
  // than at the page's first block; one higher up (or with a top that is
  // not a number) starts at the first block again.
  std::size_t firstBlock = 0;
  float passedBy = -std::numeric_limits<float>::infinity();
  for (GraphicGroup* group : rectangles) {
    if (group->irregular) continue;
    const FloatRect& r = group->box;
    const RgbColour& fill = group->fillColour;
    const bool coloured = fill.red < 240 || fill.green < 240 || fill.blue < 240;
    bool marked = false;
    const auto blockPassedOver = [&](const FloatRect& b) { return r.y > b.y + 0.5f * b.height; };
    if (!(r.y >= passedBy)) firstBlock = 0;
    passedBy = r.y;
    while (firstBlock < blocks.size() && blockPassedOver(blocks[firstBlock]->box)) ++firstBlock;
    WalkLines(
        page, firstBlock, blockPassedOver, [&](const FloatRect& b) { return r.Bottom() < b.y; },
        [&](const FloatRect& p) { return r.x > p.Right(); },
        [&](const FloatRect& p) { return r.Right() < p.x; },
        // As for strokes, a paragraph the rectangle does not lie across
        // holds no line it lies across.
        [&](const FloatRect& p) { return LiesAcrossLine(r, p); },
        [&](const FloatRect& l) { return r.y > l.y + 0.5f * l.height; },
        [&](const FloatRect& l) { return r.Bottom() < l.y; },
        [&](const CTextLine& line) {
          const FloatRect& l = line.box;
          if (!(IntersectRects(r, l).height >= 0.7f * std::max(r.height, l.height) &&
                LiesAcrossLine(r, l)))
            return;
          WalkInOrder(
              line.words, [&](const FloatRect& w) { return r.x > w.Right(); },
              [&](const FloatRect& w) { return r.Right() < w.x; },
              [&](CTextWord* word) {
                const FloatRect& w = word->box;
                if (!(IntersectRects(w, r).width > 0.8f * w.width && coloured &&
                      w.height > 0.8f * r.height))
                  return;
                word->highlighted = true;
                word->highlightColour = RgbaColour{fill.red, fill.green, fill.blue, group->fillAlpha};
                marked = true;
              });
        });
    if (marked) group->consumed = true;
  }
}

void ApplyTextDecorations(bool noHighlights, std::vector<GraphicGroup*>& rectangles, CTextPage& page,
                          const std::vector<GraphicGroup*>& strokes) {
  analysis::SortTextObjectsByTop(page);
  if (!noHighlights) {
    std::stable_sort(rectangles.begin(), rectangles.end(),
                     [](const GraphicGroup* a, const GraphicGroup* b) {
                       return CompareGroupsByTop(*a, *b);
                     });
  }
  ApplyUnderlines(strokes, page);
  if (!noHighlights) ApplyHighlights(rectangles, page);
}
