#include "export_spreadsheet/workbook/package_checks.h"

#include "support/run_command.h"

namespace fs = std::filesystem;
using testsupport::RunCommand;
using testsupport::ShellQuote;

namespace sheetmill_test {

std::string RunOpenpyxl(const std::string& script, const fs::path& xlsx) {
  // A warning (openpyxl's word for something it had to repair or replace)
  // is an error: its traceback becomes the output.
  return RunCommand("/usr/bin/python3 -W error::UserWarning -c " + ShellQuote(script) + " " +
                    ShellQuote(xlsx))
      .output;
}

std::string OpenpyxlSheets(const fs::path& xlsx) {
  return RunOpenpyxl(
      "import sys, openpyxl\n"
      "wb = openpyxl.load_workbook(sys.argv[1])\n"
      "for ws in wb.worksheets:\n"
      "    v = ws['A1'].value\n"
      "    print(ws.title + '=' + ('' if v is None else str(v)))\n",
      xlsx);
}

std::string SpooledText(TextSpool& spool) {
  std::string text;
  spool.Drain([&text](std::string_view row) {
    text += row;
    return true;
  });
  return text;
}

}  // namespace sheetmill_test
