#pragma once
// Checks of a finished workbook with independent tools: the package checks
// every Office package shares (support/package_checks.h), and the workbook
// with Debian's openpyxl (run as /usr/bin/python3).
#include <filesystem>
#include <string>

#include "export/spreadsheet/workbook/row_spool.h"
#include "support/package_checks.h"

namespace sheetmill_test {

using testsupport::ArchiveProblems;
using testsupport::AttributeValues;
using testsupport::ReadText;
using testsupport::TreeOf;
using testsupport::XmlPartProblems;

// Runs the Python `script` with Debian's openpyxl and the workbook's path as
// its argument; what it printed, or the error text (a warning of openpyxl
// counts as an error).
std::string RunOpenpyxl(const std::string& script, const std::filesystem::path& xlsx);

// The sheet names openpyxl reads, then for each sheet the value of A1, as
// lines "name=value" ("name=" for an empty A1); the error text when
// openpyxl cannot open the workbook.
std::string OpenpyxlSheets(const std::filesystem::path& xlsx);

// Everything a spool holds, in order (the spool is emptied).
std::string SpooledText(TextSpool& spool);

}  // namespace sheetmill_test
