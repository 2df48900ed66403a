#include "analysis/ruled_tables/nested_tables.h"

#include <algorithm>

#include "analysis/grid/table_grid.h"
#include "analysis/ruled_tables/rule_table_words.h"
#include "analysis/ruled_tables/ruling_line_clusters.h"
#include "model/geometry.h"

using nsPDFData::CLogicTable;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

namespace {

using GridLines = std::vector<std::unique_ptr<GraphicElement>>;

// How far inside a cell's sides an inner table's lines must stay.
constexpr float kCellInset = 2;
// Past this many pairs of lines across each other the grid is too dense to
// hold small tables in its cells, and pairing them would be slow.
constexpr std::size_t kMostLinePairs = 250000;

bool Contains(const FloatRect& outer, const FloatRect& inner, float slack) {
  return inner.x >= outer.x - slack && inner.Right() <= outer.Right() + slack &&
         inner.y >= outer.y - slack && inner.Bottom() <= outer.Bottom() + slack;
}

// Whether two cells or more of the table, and at least half of them, hold
// the middle of a word: the cells of a table of figures hold text, the
// cells a chart's gridlines make are mostly empty.
bool MostCellsHoldWords(const CLogicTable& table, const std::vector<const CTextWord*>& words) {
  std::size_t filled = 0;
  for (const auto& cell : table.cells) {
    const FloatRect r = CellRect(table, *cell);
    filled += std::any_of(words.begin(), words.end(), [&](const CTextWord* word) {
      const float x = word->box.x + word->box.width * 0.5f;
      const float y = word->box.y + word->box.height * 0.5f;
      return x > r.x && x < r.Right() && y > r.y && y < r.Bottom();
    });
  }
  return filled >= 2 && 2 * filled >= table.cells.size();
}

// The groups of the region's grid lines that touch each other (a line's
// end within 5 of a line across), as indexes into the horizontal lines
// followed by the vertical ones.
std::vector<std::vector<std::size_t>> TouchingGroups(const TableRegion& region) {
  const GridLines& horizontal = region.horizontalGridLines;
  const GridLines& vertical = region.verticalGridLines;
  const std::size_t count = horizontal.size() + vertical.size();
  std::vector<std::size_t> parent(count);
  for (std::size_t i = 0; i < count; ++i) parent[i] = i;
  const auto root = [&](std::size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  for (std::size_t i = 0; i < horizontal.size(); ++i) {
    const FloatRect& h = horizontal[i]->rect;
    for (std::size_t j = 0; j < vertical.size(); ++j) {
      const FloatRect& v = vertical[j]->rect;
      if (v.x >= h.x - 5 && v.x <= h.Right() + 5 && h.y >= v.y - 5 && h.y <= v.Bottom() + 5)
        parent[root(i)] = root(horizontal.size() + j);
    }
  }
  std::vector<std::vector<std::size_t>> groups(count);
  for (std::size_t i = 0; i < count; ++i) groups[root(i)].push_back(i);
  std::erase_if(groups, [](const auto& group) { return group.empty(); });
  return groups;
}

// The tables a group of lines apart from the grid's borders makes: its
// clusters whose grids have two rows and two columns or more and hold
// words, with their trimmed grid lines. `blank` tells whether a cluster
// made such a grid with its cells mostly empty (a chart's gridlines).
TableRegionList GroupTables(const RulingLineList& horizontal, const RulingLineList& vertical,
                            const CTextPage& page, const std::vector<const CTextWord*>& words,
                            bool& blank) {
  TableRegionList clusters;
  ClusterRulingLines(clusters, horizontal, vertical, page.graphicGroups);
  TableRegionList tables;
  for (auto& inner : clusters) {
    std::unique_ptr<CLogicTable> table = BuildBorderTable(*inner);
    if (!table || table->rowBoundaries.size() < 3 || table->columnBoundaries.size() < 3) continue;
    if (!MostCellsHoldWords(*table, words)) {
      blank = true;
      continue;
    }
    inner->table = std::move(table);
    tables.push_back(std::move(inner));
  }
  return tables;
}

std::unique_ptr<GraphicElement> CopyGridLine(const FloatRect& r, bool horizontal) {
  auto line = MakeGridLine(r.x, r.y, r.width, r.height);
  line->horizontal = horizontal;
  return line;
}

// An inner table found in a group of lines, with the lines it replaces;
// without a region, a drawing whose lines leave the grid.
struct InnerTable {
  std::unique_ptr<TableRegion> region;
  std::vector<const GraphicElement*> lines;
  FloatRect host;
};

}  // namespace

void AddNestedTableLines(TableRegion& region, const CTextPage& page) {
  const GridLines& gridHorizontal = region.horizontalGridLines;
  const GridLines& gridVertical = region.verticalGridLines;
  if (gridHorizontal.size() < 4 || gridVertical.size() < 4 ||
      gridHorizontal.size() * gridVertical.size() > kMostLinePairs)
    return;
  // Groups of lines that touch none of the grid's borders: inner grids.
  std::vector<const GraphicElement*> apart;
  std::vector<InnerTable> inner;
  std::vector<const CTextWord*> words;
  for (const auto& group : TouchingGroups(region)) {
    RulingLineList horizontal;
    RulingLineList vertical;
    bool border = false;
    for (const std::size_t i : group) {
      GraphicElement* line = i < gridHorizontal.size() ? gridHorizontal[i].get()
                                                       : gridVertical[i - gridHorizontal.size()].get();
      border = border || IsRegionBorder(region, line);
      (i < gridHorizontal.size() ? horizontal : vertical).push_back(line);
    }
    if (border || horizontal.size() < 2 || vertical.size() < 2 || group.size() < 5) continue;
    if (words.empty()) words = analysis::WordsOutsideTables(page);
    bool blank = false;
    TableRegionList tables = GroupTables(horizontal, vertical, page, words, blank);
    if (tables.empty() && blank) {
      // Gridlines with no text in their cells are no rows or columns of
      // the table around them.
      InnerTable drawing;
      drawing.lines.assign(horizontal.begin(), horizontal.end());
      drawing.lines.insert(drawing.lines.end(), vertical.begin(), vertical.end());
      inner.push_back(std::move(drawing));
    }
    for (auto& table : tables) {
      InnerTable found;
      found.region = std::move(table);
      found.lines.assign(horizontal.begin(), horizontal.end());
      found.lines.insert(found.lines.end(), vertical.begin(), vertical.end());
      inner.push_back(std::move(found));
    }
  }
  if (inner.empty()) return;
  // The outer grid without the inner grids' lines, and the cell holding each.
  std::unique_ptr<TableRegion> outer = CopyTableRegion(region);
  const auto isInner = [&](const std::unique_ptr<GraphicElement>& line) {
    return std::any_of(inner.begin(), inner.end(), [&](const InnerTable& table) {
      return std::any_of(table.lines.begin(), table.lines.end(), [&](const GraphicElement* own) {
        return own->rect.x == line->rect.x && own->rect.y == line->rect.y &&
               own->rect.width == line->rect.width && own->rect.height == line->rect.height &&
               own->horizontal == line->horizontal;
      });
    });
  };
  std::erase_if(outer->horizontalGridLines, isInner);
  std::erase_if(outer->verticalGridLines, isInner);
  const std::unique_ptr<CLogicTable> table = BuildBorderTable(*outer);
  if (!table) return;
  for (InnerTable& candidate : inner) {
    if (!candidate.region) continue;
    for (const auto& cell : table->cells) {
      const FloatRect host = CellRect(*table, *cell);
      if (Contains(host, candidate.region->rect, -kCellInset)) candidate.host = host;
    }
  }
  std::erase_if(inner, [](const InnerTable& table) { return table.region && table.host.width <= 0; });
  // Tables side by side in one cell stay as they are: stretching their top
  // and bottom lines would cut through each other.
  for (std::size_t i = 0; i < inner.size(); ++i) {
    for (std::size_t j = 0; j < inner.size(); ++j) {
      if (i == j || !inner[i].region || !inner[j].region) continue;
      const FloatRect& a = inner[i].region->rect;
      const FloatRect& b = inner[j].region->rect;
      if (inner[i].host.x == inner[j].host.x && inner[i].host.y == inner[j].host.y &&
          a.y < b.Bottom() && b.y < a.Bottom())
        inner[i].host = FloatRect{};
    }
  }
  for (const InnerTable& table : inner) {
    if (table.region && table.host.width <= 0) continue;
    const auto replaced = [&](const std::unique_ptr<GraphicElement>& line) {
      return std::find(table.lines.begin(), table.lines.end(), line.get()) != table.lines.end();
    };
    std::erase_if(region.horizontalGridLines, replaced);
    std::erase_if(region.verticalGridLines, replaced);
    if (!table.region) continue;
    const TableRegion& own = *table.region;
    for (const auto& line : own.horizontalGridLines) {
      FloatRect r = line->rect;
      if (line.get() == own.topBorder || line.get() == own.bottomBorder) {
        r.x = table.host.x;
        r.width = table.host.width;
      }
      region.horizontalGridLines.push_back(CopyGridLine(r, true));
    }
    for (const auto& line : own.verticalGridLines)
      region.verticalGridLines.push_back(CopyGridLine(line->rect, false));
  }
  SortHorizontalGridLines(region);
  SortVerticalGridLines(region);
}
