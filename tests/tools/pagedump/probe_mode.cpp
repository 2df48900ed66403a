// pagedump probe FILE [PASSWORD]
//
//   pages: 2
//   page 1: 612 x 792
//   page 2: 595 x 420
//
// A document whose page tree declares more pages than it holds gets a line
// "declared pages: N" after the count.
// or "result: -4" (the reader's result code) when the document does not open.
#include <charconv>
#include <cstdio>
#include <string>

#include "capture/reader/document_reader.h"
#include "modes.h"

namespace {

// The shortest text that reads back as the same float; no locale involved.
std::string FloatText(float value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

}  // namespace

int RunProbeMode(const ModeArguments& arguments) {
  if (arguments.empty() || arguments.size() > 2) {
    std::fputs("usage: pagedump probe FILE [PASSWORD]\n", stderr);
    return kExitUsage;
  }
  const std::string password = arguments.size() > 1 ? arguments[1] : std::string();
  PdfDocumentReader reader(PdfDocumentReader::ConstructWithoutFontTable);
  const int pages = reader.OpenDocument(arguments[0], password, "");
  if (pages < 0) {
    std::printf("result: %d\n", pages);
    return kExitDocumentFailed;
  }
  std::printf("pages: %d\n", pages);
  if (reader.DeclaredPageCount() != pages) {
    std::printf("declared pages: %d\n", reader.DeclaredPageCount());
  }
  for (int page = 1; page <= pages; ++page) {
    float width = 0;
    float height = 0;
    reader.QueryPageSize(page, width, height);
    std::printf("page %d: %s x %s\n", page, FloatText(width).c_str(), FloatText(height).c_str());
  }
  return kExitDone;
}
