#!/usr/bin/env python3
"""Writes Word documents and Calc sheets holding tables whose cells are known.

Each document goes to OUT/src/NAME.docx or NAME.xlsx with its truth in
OUT/truth/NAME.json: the tables in reading order, each as rows of cell texts
(a cell of several lines is one text, its lines joined by a blank), the
cells a heading spans, the border style and the features the table shows.
The tables are made the way reports are: a full grid, horizontal rules only,
vertical rules only, no borders, rows shaded in alternate colours; headings of
two lines, group headings over columns, labels spanning rows, wrapped text,
indented labels with dot leaders, thousands separators, negatives in
parentheses, percentages, currency, dates, footnote marks on figures, empty
cells and total rows; in several fonts, sizes (down to 7 pt) and page
orientations, on one or two text columns, over up to three pages.
"""
import argparse
import json
import os
import random

import docx
from docx.enum.section import WD_ORIENT
from docx.enum.table import WD_ALIGN_VERTICAL, WD_TABLE_ALIGNMENT
from docx.enum.text import WD_ALIGN_PARAGRAPH, WD_TAB_ALIGNMENT, WD_TAB_LEADER
from docx.oxml import OxmlElement
from docx.oxml.ns import qn
from docx.shared import Cm, Pt
import openpyxl
from openpyxl.styles import Alignment, Border, Font, Side

FONTS = ["Liberation Sans", "Liberation Serif", "DejaVu Sans", "Carlito", "Caladea"]

REGIONS = ["North East", "North West", "Yorkshire and the Humber", "East Midlands",
           "West Midlands", "East of England", "London", "South East", "South West",
           "Wales", "Scotland", "Northern Ireland", "Central Valley", "Coastal Plain",
           "Upper Basin", "Lower Basin", "Highlands", "Islands"]
DEPARTMENTS = ["Public Works", "Parks and Recreation", "Police", "Fire and Rescue",
               "Library Services", "Planning", "Finance", "Human Resources",
               "Information Technology", "Water and Sewer", "Transit", "Health",
               "Housing", "Economic Development", "Legal Services", "Elections"]
LINE_ITEMS = ["Revenue", "Cost of sales", "Gross profit", "Distribution costs",
              "Administrative expenses", "Other operating income", "Operating profit",
              "Finance income", "Finance costs", "Share of profit of associates",
              "Profit before tax", "Income tax expense", "Profit for the year",
              "Depreciation", "Amortisation of intangible assets", "Trade receivables",
              "Inventories", "Cash and cash equivalents"]
NAMES = ["Adams, J.", "Baker, L.", "Chen, W.", "Diaz, M.", "Evans, R.", "Fischer, K.",
         "Garcia, A.", "Hughes, T.", "Ito, S.", "Jensen, P.", "Kowalski, B.", "Lopez, C.",
         "Moreau, D.", "Nakamura, Y.", "O'Brien, F.", "Patel, N.", "Quinn, H.", "Rossi, G.",
         "Schmidt, E.", "Tanaka, M.", "Urban, V.", "Vargas, I.", "Weber, O.", "Young, Z."]
PARTIES = ["Democratic", "Republican", "Independent", "Green", "Labour", "Liberal"]
VOTES = ["Yes", "No", "Abstain", "Absent"]
OPTIONS = ["timeout", "retries", "buffer-size", "log-level", "cache-dir", "max-jobs",
           "proxy", "encoding", "verify", "compress", "output-format", "locale"]
TYPES = ["integer", "string", "boolean", "path", "list of strings", "enum"]
DESCRIPTION_WORDS = ("the value is read once at start and kept for the whole session "
                     "unless a later option replaces it with another setting which "
                     "applies to every file converted after that point in the run").split()
EVENTS = ["Board meeting", "Public hearing", "Budget workshop", "Site visit",
          "Annual review", "Training day", "Quarterly report due", "Audit committee"]
PLACES = ["Town Hall", "Room 204", "Central Library", "Community Centre", "Online"]
STATEMENT_SECTIONS = [
    ("Non-current assets", ["Property, plant and equipment", "Intangible assets",
                            "Investment property", "Investments in associates",
                            "Deferred tax assets"], "Total non-current assets"),
    ("Current assets", ["Inventories", "Trade and other receivables", "Prepayments",
                        "Cash and cash equivalents"], "Total current assets"),
    ("Current liabilities", ["Trade and other payables", "Borrowings",
                             "Current tax liabilities", "Provisions"],
     "Total current liabilities"),
    ("Equity", ["Share capital", "Share premium", "Retained earnings"], "Total equity")]
INDICATORS = ["Percentage of adults aged 16 to 64 in employment",
              "Children living in households where no adult works",
              "Average weekly earnings of full-time employees before tax",
              "Proportion of pupils achieving the expected standard in reading",
              "Households on the waiting list for social housing",
              "Emergency admissions to hospital per 100,000 residents",
              "Recorded crimes per 1,000 residents",
              "Share of household waste sent for recycling or composting",
              "Journeys made by bus, tram or light rail",
              "New homes completed in the year"]
PAYEES = ["Acme Supplies Ltd", "City Water", "Northern Power", "Office World",
          "Parkside Garage", "Riverside Catering", "Smith & Sons", "Telecom Direct",
          "Union Bank", "Westfield Print"]
PROSE = ("The council publishes these figures each quarter so that residents can see how "
         "public money is spent and how services compare with the year before. Figures are "
         "provisional until the accounts are audited and may be revised in later editions. "
         "Where a service changed hands during the year the amounts shown are for the whole "
         "year and include the months before the change. Questions about the tables may be "
         "sent to the finance office, which answers within ten working days.").split(". ")
FOOTNOTE_MARKS = [" p", " r", "*", " a", " e"]
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]


def thousands(value):
    return f"{value:,}"


def accounting(value):
    """An amount as a financial statement prints it: negatives in parentheses."""
    return f"({abs(value):,})" if value < 0 else f"{value:,}"


def percent(rng, low, high, places=1):
    return f"{rng.uniform(low, high):.{places}f}%"


def money(rng, low, high, symbol="$"):
    return f"{symbol}{rng.uniform(low, high):,.2f}"


def date_text(rng, style):
    year, month, day = rng.choice([2023, 2024, 2025]), rng.randrange(1, 13), rng.randrange(1, 29)
    if style == 0:
        return f"{year}-{month:02d}-{day:02d}"
    if style == 1:
        return f"{day} {MONTHS[month - 1]} {year}"
    return f"{month:02d}/{day:02d}/{year}"


def description(rng, low, high):
    start = rng.randrange(0, 8)
    words = DESCRIPTION_WORDS[start:start + rng.randrange(low, high)]
    return (" ".join(words)).capitalize() + "."


# ---------------------------------------------------------------------------
# Table contents. Each maker returns header rows, body rows and the headings
# that span columns as (row, first column, last column).

def financial_table(rng, features):
    items = rng.sample(LINE_ITEMS, rng.randrange(7, 12))
    years = ["2024", "2023"]
    header = [["", "Note"] + years]
    spans = []
    if "group" in features:
        header = [["", "", "Group", ""], ["", "Note"] + years]
        spans = [(0, 2, 3)]
    body = []
    for item in items:
        note = str(rng.randrange(3, 25)) if rng.random() < 0.6 else ""
        body.append([item, note] + [accounting(rng.randrange(-90000, 900000)) for _ in years])
    body.append(["Total", ""] + [accounting(rng.randrange(1000000, 5000000)) for _ in years])
    return header, body, spans


def budget_table(rng, features):
    heads = ["Department", "Budget", "Actual", "Variance", "Variance %"]
    if "twoline" in features:
        heads = ["Department", "Approved budget", "Actual spending", "Variance", "Variance %"]
    header = [heads]
    spans = []
    if "group" in features:
        header = [["", "Fiscal year 2024", "", "Change", ""], heads]
        spans = [(0, 1, 2), (0, 3, 4)]
    body = []
    for name in rng.sample(DEPARTMENTS, rng.randrange(6, 11)):
        budget = rng.randrange(20000, 4000000)
        actual = budget + rng.randrange(-budget // 5, budget // 6)
        variance = budget - actual
        share = "" if rng.random() < 0.1 else f"{100.0 * variance / budget:.1f}%"
        body.append([name, "$" + thousands(budget), "$" + thousands(actual),
                     accounting(variance), share])
    body.append(["Total", "$" + thousands(rng.randrange(5000000, 9000000)),
                 "$" + thousands(rng.randrange(5000000, 9000000)),
                 accounting(rng.randrange(-200000, 200000)), ""])
    return header, body, spans


def statistics_table(rng, features):
    heads = ["Region", "Population", "Households", "Median income", "Share"]
    if "twoline" in features:
        heads = ["Region", "Resident population", "Number of households",
                 "Median household income", "Share of total"]
    header = [heads]
    spans = []
    if "group" in features:
        header = [["", "Census 2021", "", "Survey 2022", ""], heads]
        spans = [(0, 1, 2), (0, 3, 4)]
    body = []
    for region in rng.sample(REGIONS, rng.randrange(8, 14)):
        empty = rng.random() < 0.15
        body.append([region, thousands(rng.randrange(90000, 9000000)),
                     "" if empty else thousands(rng.randrange(40000, 3000000)),
                     money(rng, 21000, 68000, rng.choice(["$", "£", "€"])),
                     percent(rng, 0.5, 14.0)])
    return header, body, spans


def voting_table(rng, features, rows=None):
    header = [["Member", "Party", "District", "Vote"]]
    count = rows or rng.randrange(10, 18)
    body = []
    for index in range(count):
        name = NAMES[index % len(NAMES)] if rows else rng.choice(NAMES)
        body.append([name, rng.choice(PARTIES), str(rng.randrange(1, 60)), rng.choice(VOTES)])
    return header, body, []


def manual_table(rng, features):
    header = [["Option", "Type", "Default", "Description"]]
    body = []
    for option in rng.sample(OPTIONS, rng.randrange(5, 9)):
        kind = rng.choice(TYPES)
        default = {"integer": str(rng.randrange(1, 600)), "boolean": rng.choice(["true", "false"]),
                   "string": "", "path": "~/.cache", "list of strings": "", "enum": "auto"}[kind]
        body.append([option, kind, default, description(rng, 6, 24)])
    return header, body, []


def schedule_table(rng, features):
    style = rng.randrange(3)
    header = [["Date", "Event", "Location", "Attendees"]]
    body = [[date_text(rng, style), rng.choice(EVENTS), rng.choice(PLACES),
             str(rng.randrange(4, 250))] for _ in range(rng.randrange(6, 12))]
    return header, body, []


def wide_table(rng, features):
    months = MONTHS[:rng.randrange(9, 13)]
    header = [["Category"] + months + ["Total"]]
    body = []
    for name in rng.sample(DEPARTMENTS, rng.randrange(6, 10)):
        body.append([name] + [thousands(rng.randrange(0, 99999)) for _ in months]
                    + [thousands(rng.randrange(100000, 999999))])
    return header, body, []


def statement_table(rng, features):
    """A balance sheet: section headings, indented items with notes, totals."""
    header = [["", "Note", "2024", "2023"]]
    body, indent = [], {}
    for heading, items, total in rng.sample(STATEMENT_SECTIONS, rng.randrange(2, 4)):
        body.append([heading, "", "", ""])
        for item in rng.sample(items, rng.randrange(2, len(items) + 1)):
            indent[len(header) + len(body)] = 1
            note = str(rng.randrange(3, 25)) if rng.random() < 0.6 else ""
            body.append([item, note] + [accounting(rng.randrange(-90000, 900000))
                                        for _ in range(2)])
        indent[len(header) + len(body)] = 2
        body.append([total, ""] + [accounting(rng.randrange(100000, 3000000)) for _ in range(2)])
    return header, body, [], {"indent": indent}


def panel_table(rng, features):
    """Figures for each region over several years, the region's name spanning its years."""
    header = [["Region", "Year", "Population", "Employment rate", "Households"]]
    body, row_spans = [], []
    for region in rng.sample(REGIONS, rng.randrange(4, 6)):
        years = rng.choice([["2022", "2023"], ["2022", "2023", "2024"]])
        row_spans.append((len(header) + len(body), 0, len(header) + len(body) + len(years) - 1))
        for index, year in enumerate(years):
            body.append([region if index == 0 else "", year,
                         thousands(rng.randrange(90000, 9000000)), percent(rng, 55.0, 82.0),
                         thousands(rng.randrange(40000, 3000000))])
    return header, body, [], {"row_spans": row_spans}


def indicator_table(rng, features):
    """Long wrapped labels in the first column, figures in the others."""
    header = [["Indicator", "2021", "2022", "2023", "Change"]]
    body = []
    for label in rng.sample(INDICATORS, rng.randrange(6, 9)):
        values = [rng.uniform(5, 900) for _ in range(3)]
        body.append([label] + [f"{value:,.1f}" for value in values]
                    + [f"{values[2] - values[1]:+.1f}".replace("+", "")])
    return header, body, []


def ledger_table(rng, features):
    """Payments over a year, long enough to run over three pages."""
    header = [["Date", "Reference", "Payee", "Amount"]]
    body = []
    for index in range(features_rows(features)):
        body.append([date_text(rng, 0), f"PV{10000 + index * 7}", rng.choice(PAYEES),
                     money(rng, 20, 90000, "")])
    return header, body, []


def features_rows(features):
    return 68 if "long3" in features else 40


def dense_table(rng, features):
    """Many narrow figure columns set small and tight."""
    heads = ["Code", "Area"] + [f"Q{quarter} {year}" for year in (2023, 2024)
                                for quarter in (1, 2, 3, 4)]
    body = []
    for index, name in enumerate(rng.sample(REGIONS + DEPARTMENTS, 30)):
        body.append([f"E{6000 + index * 13:05d}", name]
                    + [thousands(rng.randrange(0, 99999)) for _ in heads[2:]])
    return [heads], body, []


MAKERS = {"financial": financial_table, "budget": budget_table, "statistics": statistics_table,
          "voting": voting_table, "manual": manual_table, "schedule": schedule_table,
          "wide": wide_table, "statement": statement_table, "panel": panel_table,
          "indicator": indicator_table, "ledger": ledger_table, "dense": dense_table}


# ---------------------------------------------------------------------------
# Word documents

def set_borders(table, style):
    """Gives a table the borders of a style: grid, hrules (every row ruled,
    no verticals), booktabs (a rule above, under the heading and below),
    vrules (column rules only) or none (also zebra, whose rows are shaded)."""
    properties = table._tbl.tblPr
    borders = OxmlElement("w:tblBorders")
    ruled = {"grid": ["top", "left", "bottom", "right", "insideH", "insideV"],
             "hrules": ["top", "bottom", "insideH"], "booktabs": ["top", "bottom"],
             "vrules": ["left", "right", "insideV"], "zebra": [], "none": []}[style]
    for edge in ["top", "left", "bottom", "right", "insideH", "insideV"]:
        element = OxmlElement(f"w:{edge}")
        if edge in ruled:
            element.set(qn("w:val"), "single")
            element.set(qn("w:sz"), "8" if edge in ("top", "bottom") and style == "booktabs" else "4")
            element.set(qn("w:color"), "000000")
        else:
            element.set(qn("w:val"), "nil")
        borders.append(element)
    properties.append(borders)


def rule_under(row):
    for cell in row.cells:
        cell_properties = cell._tc.get_or_add_tcPr()
        borders = OxmlElement("w:tcBorders")
        bottom = OxmlElement("w:bottom")
        bottom.set(qn("w:val"), "single")
        bottom.set(qn("w:sz"), "4")
        bottom.set(qn("w:color"), "000000")
        borders.append(bottom)
        cell_properties.append(borders)


def shade(row, fill):
    for cell in row.cells:
        shading = OxmlElement("w:shd")
        shading.set(qn("w:val"), "clear")
        shading.set(qn("w:color"), "auto")
        shading.set(qn("w:fill"), fill)
        cell._tc.get_or_add_tcPr().append(shading)


def lead_with_dots(paragraph, width):
    """A dot leader from the text to the cell's right edge, as statements print labels.
    LibreOffice draws a leader only when something follows the tab: a zero-width
    space, which prints nothing."""
    paragraph.paragraph_format.tab_stops.add_tab_stop(Cm(width - 0.6), WD_TAB_ALIGNMENT.RIGHT,
                                                      WD_TAB_LEADER.DOTS)
    paragraph.runs[-1].text += "\t\u200b"


def is_bold_row(values, header_rows, r):
    """Headings, section headings (a label alone in its row) and totals are set bold."""
    return (r < header_rows or values[0].startswith("Total")
            or (values[0] != "" and not any(values[1:])))


def repeat_as_heading(row):
    properties = row._tr.get_or_add_trPr()
    flag = OxmlElement("w:tblHeader")
    flag.set(qn("w:val"), "true")
    properties.append(flag)


def is_number(text):
    stripped = text.strip("$£€%()").replace(",", "").replace(".", "").replace("-", "")
    return stripped.isdigit()


def write_docx_table(document, spec, font, size):
    header, body, spans = spec["header"], spec["body"], spec["spans"]
    rows = header + body
    columns = len(rows[0])
    table = document.add_table(rows=len(rows), cols=columns)
    table.alignment = WD_TABLE_ALIGNMENT.CENTER
    set_borders(table, spec["style"])
    if spec.get("widths"):
        table.autofit = False
        for index, width in enumerate(spec["widths"]):
            table.columns[index].width = Cm(width)
            for cell in table.columns[index].cells:
                cell.width = Cm(width)
    for r, values in enumerate(rows):
        for c, value in enumerate(values):
            cell = table.cell(r, c)
            paragraph = cell.paragraphs[0]
            lines = spec.get("breaks", {}).get(f"{r},{c}")
            run = paragraph.add_run(value if lines is None else lines[0])
            if lines:
                for line in lines[1:]:
                    run.add_break()
                    run = paragraph.add_run(line)
            if spec.get("tight"):
                paragraph.paragraph_format.space_after = Pt(0)
                paragraph.paragraph_format.line_spacing = 1.0
            for each in paragraph.runs:
                each.font.name = font
                each.font.size = Pt(size)
                each.font.bold = is_bold_row(values, len(header), r)
            if c == 0 and r in spec.get("indent", {}):
                paragraph.paragraph_format.left_indent = Cm(0.4 * spec["indent"][r])
            if c == 0 and spec.get("leaders") and r >= len(header) and any(values[2:]):
                lead_with_dots(paragraph, spec["widths"][0])
            if (r >= len(header) and c > 0 and is_number(value.rstrip(" *pare"))
                    and spec["kind"] != "manual"):
                paragraph.alignment = WD_ALIGN_PARAGRAPH.RIGHT
            elif r < len(header) and c > 0:
                paragraph.alignment = WD_ALIGN_PARAGRAPH.CENTER
    for r, first, last in spans:
        merged = table.cell(r, first).merge(table.cell(r, last))
        merged.paragraphs[0].alignment = WD_ALIGN_PARAGRAPH.CENTER
        for extra in merged.paragraphs[1:]:
            extra._element.getparent().remove(extra._element)
    for first, column, last in spec.get("row_spans", []):
        merged = table.cell(first, column).merge(table.cell(last, column))
        for extra in merged.paragraphs[1:]:
            extra._element.getparent().remove(extra._element)
        merged.vertical_alignment = (WD_ALIGN_VERTICAL.CENTER if spec.get("valign") == "center"
                                     else WD_ALIGN_VERTICAL.TOP)
    if spec["style"] == "zebra":
        shade(table.rows[0], "BFBFBF")
        for r in range(len(header), len(rows), 2):
            shade(table.rows[r], "DCE6F1")
    if spec["style"] == "booktabs":
        rule_under(table.rows[len(header) - 1])
    if spec.get("repeat_heading"):
        for r in range(len(header)):
            repeat_as_heading(table.rows[r])


def paragraph(document, text, font, size, bold=False):
    run = document.add_paragraph().add_run(text)
    run.font.name, run.font.size, run.font.bold = font, Pt(size), bold


def write_docx(path, doc_spec):
    document = docx.Document()
    section = document.sections[0]
    if doc_spec.get("landscape"):
        section.orientation = WD_ORIENT.LANDSCAPE
        section.page_width, section.page_height = section.page_height, section.page_width
    section.left_margin = section.right_margin = Cm(2.0)
    if doc_spec.get("columns"):
        # Two text columns: the table stands in the first with prose beside it.
        section._sectPr.xpath("./w:cols")[0].set(qn("w:num"), str(doc_spec["columns"]))
    font, size = doc_spec["font"], doc_spec["size"]
    for number, spec in enumerate(doc_spec["tables"]):
        if spec.get("text_before"):
            paragraph(document, f"Table {number + 1}. {spec['title']}", font, size + 1, bold=True)
            paragraph(document, spec["text_before"], font, size)
        write_docx_table(document, spec, font, size)
        if spec.get("text_after"):
            paragraph(document, spec["text_after"], font, size - 1)
    for number in range(doc_spec.get("prose_after", 0)):
        paragraph(document, ". ".join(PROSE[number % len(PROSE):] + PROSE[:number % len(PROSE)]),
                  font, size)
    document.save(path)


# ---------------------------------------------------------------------------
# Calc sheets

def write_xlsx(path, doc_spec):
    workbook = openpyxl.Workbook()
    sheet = workbook.active
    font, size = doc_spec["font"], doc_spec["size"]
    spec = doc_spec["tables"][0]
    header, body, spans = spec["header"], spec["body"], spec["spans"]
    thin = Side(style="thin", color="000000")
    for r, values in enumerate(header + body):
        for c, value in enumerate(values):
            cell = sheet.cell(row=r + 1, column=c + 1, value=value)
            cell.font = Font(name=font, size=size, bold=r < len(header) or values[0] == "Total")
            if r >= len(header) and c > 0 and is_number(value):
                cell.alignment = Alignment(horizontal="right")
            if spec["style"] == "borders":
                cell.border = Border(left=thin, right=thin, top=thin, bottom=thin)
    for r, first, last in spans:
        sheet.merge_cells(start_row=r + 1, start_column=first + 1, end_row=r + 1, end_column=last + 1)
        sheet.cell(row=r + 1, column=first + 1).alignment = Alignment(horizontal="center")
    for index, width in enumerate(spec["widths"]):
        sheet.column_dimensions[openpyxl.utils.get_column_letter(index + 1)].width = width
    sheet.print_options.gridLines = spec["style"] == "grid"
    workbook.save(path)


# ---------------------------------------------------------------------------
# The documents

def add_footnote_marks(rng, body):
    """Marks a fifth of the figures as provisional, revised, estimated ("1,234 p", "12.5*")."""
    for row in body:
        for c in range(1, len(row)):
            if row[c] and is_number(row[c]) and rng.random() < 0.2:
                row[c] += rng.choice(FOOTNOTE_MARKS)


def table_spec(rng, kind, style, features, **extra):
    made = (MAKERS[kind](rng, features) if kind != "voting" or "long" not in features
            else voting_table(rng, features, rows=70))
    header, body, spans = made[:3]
    spec = {"kind": kind, "style": style, "features": sorted(features), "header": header,
            "body": body, "spans": spans, "title": kind.capitalize() + " summary"}
    if len(made) > 3:
        spec.update(made[3])
    if "marks" in features:
        add_footnote_marks(rng, body)
    if kind == "statement":
        spec["widths"] = [7.0, 1.4, 2.6, 2.6]
    if kind == "indicator":
        spec["widths"] = [5.5, 2.2, 2.2, 2.2, 2.2]
    if "long3" in features:
        spec["repeat_heading"] = True
    if "wrapped" in features and kind == "manual":
        spec["widths"] = [2.6, 2.4, 1.8, 7.0]
    if kind == "wide":
        spec["widths"] = [4.2] + [1.55] * (len(header[0]) - 2) + [1.9]
    if "twoline" in features:
        # A heading whose narrow column makes it wrap, and one broken by hand.
        # Figure columns stay wide enough for the widest figure on one line.
        narrow = {"budget": [4.0, 3.2, 3.2, 3.2, 2.2], "statistics": [4.2, 3.2, 3.2, 3.2, 2.2]}
        spec["widths"] = narrow.get(kind)
        if spec["widths"] is None:
            del spec["widths"]
        last = len(header) - 1
        text = header[last][-1]
        if " " in text:
            cut = text.index(" ")
            spec["breaks"] = {f"{last},{len(header[last]) - 1}": [text[:cut], text[cut + 1:]]}
    if "text" in features:
        spec["text_before"] = ("The figures below are taken from the annual return and are "
                               "shown before any adjustment for inflation.")
        spec["text_after"] = "Source: internal records. Figures may not add up because of rounding."
    if "long" in features:
        spec["repeat_heading"] = True
    if "tight" in features:
        # Cells set with no spacing: rows as close as the lines of a cell.
        spec["tight"] = True
    spec.update(extra)
    return spec


def documents(seed):
    rng = random.Random(seed)
    docs = []

    def add(name, tables, landscape=False, kind="docx", font=None, size=None, **extra):
        docs.append({"name": name, "format": kind, "landscape": landscape,
                     "font": font or rng.choice(FONTS), "size": size or rng.choice([8, 9, 10, 11]),
                     "tables": tables, **extra})

    styles = ["grid", "hrules", "booktabs", "none"]
    for style in styles:
        for kind in ["financial", "budget", "statistics", "voting", "schedule"]:
            add(f"{style}-{kind}", [table_spec(rng, kind, style, {"text"})])
        add(f"{style}-manual-wrapped", [table_spec(rng, "manual", style, {"wrapped"})])
        add(f"{style}-budget-twoline", [table_spec(rng, "budget", style, {"twoline"})])
        add(f"{style}-statistics-group", [table_spec(rng, "statistics", style, {"group", "twoline"})])
        add(f"{style}-statistics-tight", [table_spec(rng, "statistics", style, {"tight", "twoline"})])
        add(f"{style}-financial-group", [table_spec(rng, "financial", style, {"group"})])
        add(f"{style}-wide-landscape", [table_spec(rng, "wide", style, {"landscape"})],
            landscape=True, size=8)
        add(f"{style}-two-tables", [table_spec(rng, "schedule", style, {"text", "multi"}),
                                    table_spec(rng, "voting", style, {"text", "multi"})], size=9)
        add(f"{style}-voting-long", [table_spec(rng, "voting", style, {"long"})], size=10)
    for style in ["grid", "none", "borders"]:
        for kind, widths in [("budget", [22, 14, 14, 12, 11]), ("statistics", [26, 13, 13, 15, 9]),
                             ("financial", [34, 7, 12, 12])]:
            spec = table_spec(rng, kind, style, set(), widths=widths)
            add(f"calc-{style}-{kind}", [spec], kind="xlsx", font="Liberation Sans", size=10)
    # Layouts of real reports beyond the four border styles.
    for style in ["zebra", "vrules"]:
        for kind in ["budget", "statistics", "schedule"]:
            add(f"{style}-{kind}", [table_spec(rng, kind, style, {"text"})])
    add("zebra-voting-long", [table_spec(rng, "voting", "zebra", {"long"})], size=10)
    add("vrules-manual-wrapped", [table_spec(rng, "manual", "vrules", {"wrapped"})])
    for style, leaders in [("none", True), ("hrules", False), ("booktabs", True)]:
        add(f"{style}-statement", [table_spec(rng, "statement", style,
                                              {"indented"} | ({"leaders"} if leaders else set()),
                                              leaders=leaders)])
    for style, valign in [("grid", "center"), ("hrules", "top"), ("none", "top"),
                          ("booktabs", "center")]:
        add(f"{style}-panel-rowspan", [table_spec(rng, "panel", style, {"rowspan"}, valign=valign)])
    for style in ["grid", "hrules", "none"]:
        add(f"{style}-statistics-marks", [table_spec(rng, "statistics", style, {"marks"})])
        add(f"{style}-indicator-wrapped", [table_spec(rng, "indicator", style, {"wrapped"})])
        add(f"{style}-ledger-long3", [table_spec(rng, "ledger", style, {"long3"})], size=9)
    for style in ["grid", "booktabs", "none"]:
        spec = table_spec(rng, "voting", style, {"twocolumn"}, widths=[2.6, 2.2, 1.6, 1.5])
        add(f"{style}-voting-twocolumn", [spec], size=9, columns=2, prose_after=14)
        add(f"{style}-dense-small", [table_spec(rng, "dense", style, {"small", "tight"})],
            landscape=True, size=7)
    return docs


def truth_of(doc):
    tables = []
    for spec in doc["tables"]:
        layout = ("calc-" if doc["format"] == "xlsx" else "docx-") + spec["style"]
        tables.append({"layout": layout, "kind": spec["kind"], "features": spec["features"],
                       "header_rows": len(spec["header"]),
                       "rows": spec["header"] + spec["body"],
                       "spans": [list(span) for span in spec["spans"]],
                       "row_spans": [list(span) for span in spec.get("row_spans", [])]})
    return {"name": doc["name"], "tables": tables}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("out", help="scratch folder (src/ and truth/ are made in it)")
    parser.add_argument("--seed", type=int, default=2024)
    arguments = parser.parse_args()
    os.makedirs(os.path.join(arguments.out, "src"), exist_ok=True)
    os.makedirs(os.path.join(arguments.out, "truth"), exist_ok=True)
    for doc in documents(arguments.seed):
        source = os.path.join(arguments.out, "src", f"{doc['name']}.{doc['format']}")
        (write_xlsx if doc["format"] == "xlsx" else write_docx)(source, doc)
        with open(os.path.join(arguments.out, "truth", doc["name"] + ".json"), "w") as stream:
            json.dump(truth_of(doc), stream, indent=1)
    print(f"{len(documents(arguments.seed))} documents in {arguments.out}/src")


if __name__ == "__main__":
    main()
