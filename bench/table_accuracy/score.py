#!/usr/bin/env python3
"""Scores converted workbooks cell by cell against the tables they were made from.

For each table of a truth file (see generate.py) the scorer lines the table's
rows up with the workbook's rows (all sheets in order, blank rows left out),
in order, so that as many cells as possible match; then, sheet by sheet, its
columns with the workbook's columns the same way. Each cell that holds text
in the truth is then:
  exact    its text is in the cell its row and column line up with (a heading
           spanning columns may sit in any of the columns it spans, a label
           spanning rows in any of the rows it spans);
  shifted  its text is a cell of its own, but elsewhere in the table;
  fused    its text is in a cell together with other text;
  split    its words are spread over several cells, none holding them all;
  lost     none of these.
A cell empty in the truth but filled in the workbook counts as spurious.
Numbers compare by value when their texts differ (1,234 and 1234 are one value).
Dot leaders are print, not text: a run of dots ending a cell is left out.
"""
import argparse
import collections
import glob
import json
import os
import re

import openpyxl

KINDS = ["exact", "split", "fused", "shifted", "lost"]


def normal(text):
    if text is None:
        return ""
    if isinstance(text, float) and text.is_integer():
        text = int(text)
    text = str(text).replace("\u2212", "-").replace("\u00a0", " ")
    text = re.sub(r"(^|\s*)(\. ?){3,}$", "", text.strip())
    return re.sub(r"\s+", " ", text).strip()


def number(text):
    match = re.fullmatch(r"([-(]?)[$£€]?\s*([0-9][0-9,]*(?:\.[0-9]+)?)\)?(%?)", text)
    if not match:
        return None
    value = float(match.group(2).replace(",", ""))
    return (-value if match.group(1) else value, match.group(3))


def same(truth, cell):
    if truth == cell:
        return True
    value = number(truth)
    return value is not None and value == number(cell)


def holds(cell, truth):
    """True when truth's words appear in cell together with other words."""
    return cell != truth and re.search(r"(^| )" + re.escape(truth) + r"($| )", cell) is not None


def shown(cell):
    """The cell's value as a reader shows it where the format changes its
    number: a percentage (0.125 in a percent format shows "12.5%")."""
    value = cell.value
    if isinstance(value, (int, float)) and "%" in (cell.number_format or ""):
        return f"{value * 100:.10g}%"
    return value


def read_workbook(path):
    rows = []
    workbook = openpyxl.load_workbook(path, read_only=False)
    for sheet_index, sheet in enumerate(workbook.worksheets):
        for row in sheet.iter_rows():
            texts = [normal(shown(cell)) for cell in row]
            while texts and not texts[-1]:
                texts.pop()
            if any(texts):
                rows.append((sheet_index, texts))
    return rows


def align(count_a, count_b, score):
    """The order-keeping pairing of 0..count_a-1 with 0..count_b-1 that gives
    the largest total score; pairs scoring nothing are left out."""
    best = [[0.0] * (count_b + 1) for _ in range(count_a + 1)]
    for a in range(count_a - 1, -1, -1):
        for b in range(count_b - 1, -1, -1):
            pair = score(a, b)
            best[a][b] = max(best[a + 1][b], best[a][b + 1],
                             best[a + 1][b + 1] + pair if pair > 0 else 0.0)
    pairs, a, b = {}, 0, 0
    while a < count_a and b < count_b:
        pair = score(a, b)
        if pair > 0 and best[a][b] == best[a + 1][b + 1] + pair:
            pairs[a] = b
            a, b = a + 1, b + 1
        elif best[a][b] == best[a + 1][b]:
            a += 1
        else:
            b += 1
    return pairs


def cell_at(rows, r, c):
    texts = rows[r][1]
    return texts[c] if 0 <= c < len(texts) else ""


def score_table(table, rows):
    truth = [[normal(text) for text in row] for row in table["rows"]]
    width = max(len(row) for row in truth)
    spans = {(r, first): last for r, first, last in table["spans"]}
    row_spans = {(first, column): last for first, column, last in table.get("row_spans", [])}
    under_row_spans = {(r, column) for (first, column), last in row_spans.items()
                       for r in range(first + 1, last + 1)}

    def row_score(i, r):
        total = 0.0
        for text in truth[i]:
            if not text:
                continue
            if any(same(text, cell) for cell in rows[r][1]):
                total += 1.0
            elif any(cell and (holds(cell, text) or holds(text, cell)) for cell in rows[r][1]):
                total += 0.3
        return total

    row_map = align(len(truth), len(rows), row_score)
    column_maps = {}
    for sheet in {rows[r][0] for r in row_map.values()}:
        mapped = [(i, r) for i, r in row_map.items() if rows[r][0] == sheet]
        sheet_width = max(len(rows[r][1]) for _, r in mapped)

        def column_score(j, c, mapped=mapped):
            return sum(1 for i, r in mapped
                       if j < len(truth[i]) and truth[i][j] and same(truth[i][j], cell_at(rows, r, c)))

        column_maps[sheet] = align(width, sheet_width, column_score)

    if row_map:
        region = range(max(0, min(row_map.values()) - 1), min(len(rows), max(row_map.values()) + 2))
    else:
        region = range(0)
    counts, faults = collections.Counter(), []
    for i, row in enumerate(truth):
        r = row_map.get(i)
        columns = column_maps.get(rows[r][0], {}) if r is not None else {}
        for j, text in enumerate(row):
            c = columns.get(j)
            if not text:
                if (i, j) in under_row_spans:
                    continue
                if r is not None and c is not None and cell_at(rows, r, c):
                    counts["spurious"] += 1
                    faults.append(f"  spurious r{i + 1}c{j + 1} {cell_at(rows, r, c)!r}")
                continue
            counts["cells"] += 1
            if r is not None and c is not None:
                last = columns.get(spans.get((i, j), j), c)
                if any(same(text, cell_at(rows, r, cc)) for cc in range(c, max(c, last) + 1)):
                    counts["exact"] += 1
                    continue
            if any(same(text, cell_at(rows, row_map[k], column_maps[rows[row_map[k]][0]][j]))
                   for k in range(i + 1, row_spans.get((i, j), i) + 1)
                   if k in row_map and j in column_maps.get(rows[row_map[k]][0], {})):
                counts["exact"] += 1
                continue
            kind = classify(text, rows, region, r)
            counts[kind] += 1
            faults.append(f"  {kind} r{i + 1}c{j + 1} {text!r}")
    counts["tables"] += 1
    if counts["cells"] == counts["exact"] and not counts["spurious"]:
        counts["perfect"] += 1
    return counts, faults


def classify(text, rows, region, r):
    cells = [cell for n in region for cell in rows[n][1] if cell]
    if any(same(text, cell) for cell in cells):
        return "shifted"
    if any(holds(cell, text) for cell in cells):
        return "fused"
    near = region if r is None else range(max(region.start, r - 3), min(region.stop, r + 4))
    pieces = [cell for n in near for cell in rows[n][1] if cell and holds(text, cell)]
    covered = set(" ".join(pieces).split())
    if pieces and set(text.split()) <= covered:
        return "split"
    return "lost"


def percent(part, whole):
    return f"{100.0 * part / whole:5.1f}" if whole else "    -"


def report(title, groups):
    print(f"\n{title:<22} tables perfect  cells exact%  split  fused shifted  lost  spurious")
    for name in sorted(groups):
        counts = groups[name]
        cells = counts["cells"]
        print(f"{name:<22} {counts['tables']:6} {counts['perfect']:7} {cells:6} "
              f"{percent(counts['exact'], cells)} "
              + " ".join(f"{percent(counts[kind], cells):>6}" for kind in KINDS[1:])
              + f" {counts['spurious']:8}")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("truth", help="folder of truth files written by generate.py")
    parser.add_argument("workbooks", help="folder of converted workbooks, NAME.xlsx")
    parser.add_argument("--tables", action="store_true", help="also list every table's score")
    parser.add_argument("--faults", type=int, default=6,
                        help="with --tables, how many faulty cells to show a table")
    arguments = parser.parse_args()
    by_layout = collections.defaultdict(collections.Counter)
    by_feature = collections.defaultdict(collections.Counter)
    by_kind = collections.defaultdict(collections.Counter)
    for path in sorted(glob.glob(os.path.join(arguments.truth, "*.json"))):
        with open(path) as stream:
            truth = json.load(stream)
        workbook = os.path.join(arguments.workbooks, truth["name"] + ".xlsx")
        rows = read_workbook(workbook) if os.path.exists(workbook) else []
        for index, table in enumerate(truth["tables"]):
            counts, faults = score_table(table, rows)
            if arguments.tables:
                print(f"{truth['name']}#{index + 1}: " + " ".join(
                    f"{kind}={counts[kind]}" for kind in ["cells"] + KINDS + ["spurious"]))
                print("\n".join(faults[:arguments.faults]))
            for groups, names in [(by_layout, [table["layout"]]),
                                  (by_feature, table["features"] or ["plain"]),
                                  (by_kind, [table["kind"]])]:
                for name in names + ["all"]:
                    groups[name].update(counts)
    report("layout", by_layout)
    report("feature", by_feature)
    report("content", by_kind)


if __name__ == "__main__":
    main()
