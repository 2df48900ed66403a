#!/usr/bin/env python3
"""Checks that every project include points down the layer order.

Each source folder may include its own headers and those of the layers
below it (inside analysis/ and export/spreadsheet/, each sub-folder those of
the sub-folders below it); a header of a layer above, or an engine internal of capture/ seen
from outside capture/, is reported with the file and line. Exit status 1
when anything is reported. Tests, benchmarks and developer tools may
include anything.
"""
import pathlib
import re
import sys

# Folder (longest match wins) -> include prefixes it may use besides its own.
# analysis/ and export/spreadsheet/ are split by job; a file directly in
# them, or in a sub-folder not listed here, belongs to no layer and is
# reported.
BELOW_ANALYSIS = ["capture/reader/", "model/", "platform/"]
ALLOWED = {
    "platform": [],
    "model": ["platform/"],
    "capture/devices": ["model/", "platform/"],
    "capture/images": ["capture/devices/", "model/", "platform/"],
    "capture/extraction": ["capture/devices/", "capture/images/", "model/", "platform/"],
    "capture/ocr": ["capture/devices/", "capture/images/", "model/", "platform/"],
    "capture/reader": ["capture/", "model/", "platform/"],
    "analysis/grid": BELOW_ANALYSIS,
    "analysis/layout": ["analysis/grid/"] + BELOW_ANALYSIS,
    "analysis/features": ["analysis/layout/", "analysis/grid/"] + BELOW_ANALYSIS,
    "analysis/ruled_tables": ["analysis/features/", "analysis/layout/", "analysis/grid/"] + BELOW_ANALYSIS,
    "analysis/text_tables": ["analysis/layout/", "analysis/grid/"] + BELOW_ANALYSIS,
    "analysis/detection": ["analysis/ruled_tables/", "analysis/text_tables/", "analysis/features/",
                           "analysis/layout/", "analysis/grid/"] + BELOW_ANALYSIS,
    "analysis/passes": ["analysis/"] + BELOW_ANALYSIS,
    "export/spreadsheet/table_rebuild": ["analysis/"] + BELOW_ANALYSIS,
    "export/spreadsheet/workbook": ["model/", "platform/"],
    "export/spreadsheet/export_b": ["export/spreadsheet/workbook/", "export/spreadsheet/table_rebuild/",
                                    "analysis/"] + BELOW_ANALYSIS,
    "export/spreadsheet/export_a": ["export/spreadsheet/", "analysis/"] + BELOW_ANALYSIS,
    "export/wordprocessing": ["export/spreadsheet/workbook/", "export/spreadsheet/table_rebuild/",
                              "analysis/"] + BELOW_ANALYSIS,
    "export/rtf_presentation": ["export/wordprocessing/", "export/spreadsheet/workbook/",
                                "export/spreadsheet/table_rebuild/", "analysis/"] + BELOW_ANALYSIS,
    "jobs": ["export/", "analysis/"] + BELOW_ANALYSIS,
    "update": ["platform/"],
    "app": ["jobs/", "update/", "export/", "analysis/"] + BELOW_ANALYSIS,
}
PROJECT_PREFIXES = ("platform/", "model/", "capture/", "analysis/", "export/", "jobs/", "update/", "app/")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(relative):
    best = None
    for folder in ALLOWED:
        if relative == folder or relative.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    problems = []
    tops = sorted({folder.split("/")[0] for folder in ALLOWED})
    paths = sorted(p for top in tops if (root / top).is_dir() for p in (root / top).rglob("*"))
    for path in paths:
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(root).as_posix()
        layer = layer_of(relative)
        if layer is None:
            problems.append(f"{relative}: in no layer folder")
            continue
        allowed = [layer + "/"] + ALLOWED[layer]
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            if not target.startswith(PROJECT_PREFIXES):
                continue
            if not any(target.startswith(prefix) for prefix in allowed):
                problems.append(f"{relative}:{number}: {layer}/ may not include {target}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
