// extraction_bench: the cost of extracting every page of a document, set
// against the floor of a pipeline that reads the text and renders the page:
// the engine's own text extraction plus a 192-dpi render of the same file.
//
// Generates a document of N pages (default 120), each with a title, a
// paragraph, a ruled table with text in its cells and a bar chart with
// axes and a circle; extracts every page as an XLSX conversion does
// (analysis installed, the real text measure); then times
//   mutool draw -q -F stext -o /dev/null FILE
//   mutool draw -q -r 192 FILE          (renders each page, writes nothing)
// on the same file and prints milliseconds per page, the peak memory of
// this process and the ratio of the extraction to the two together. Then
// writes the extracted pages with export B, the default spreadsheet writer
// (export_b_timing.h), and prints its time per page and the peak memory.
//
//   extraction_bench [PAGES]
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/passes/extraction_analysis.h"
#include "capture/reader/document_reader.h"
#include "capture/reader/engine_context.h"
#include "export_b_timing.h"
#include "platform/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void Append(std::string& out, const char* format, double a = 0, double b = 0, double c = 0,
            double d = 0) {
  char line[200];
  std::snprintf(line, sizeof line, format, a, b, c, d);
  out += line;
}

// One page: title, paragraph, ruled table, bar chart (PDF space).
std::string PageContent(int pageIndex) {
  std::string content;
  Append(content, "BT /F2 16 Tf 72 740 Td (Quarterly figures, part %.0f) Tj ET\n", pageIndex + 1);
  content += "BT /F1 10 Tf 72 715 Td 12 TL\n";
  for (int line = 0; line < 10; ++line) {
    Append(content,
           "(Line %.0f of the report: sales, costs and margins by region for the period.) '\n",
           line + 1);
  }
  content += "ET\n0 G 1 w\n";
  const double left = 72;
  const double top = 560;
  const double columnWidth = 117;
  const double rowHeight = 20;
  for (int row = 0; row <= 8; ++row)
    Append(content, "%.1f %.1f m %.1f %.1f l S\n", left, top - row * rowHeight,
           left + 4 * columnWidth, top - row * rowHeight);
  for (int column = 0; column <= 4; ++column)
    Append(content, "%.1f %.1f m %.1f %.1f l S\n", left + column * columnWidth, top,
           left + column * columnWidth, top - 8 * rowHeight);
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 4; ++column) {
      Append(content, "BT /F1 9 Tf %.1f %.1f Td (%.0f) Tj ET\n", left + column * columnWidth + 6,
             top - (row + 1) * rowHeight + 6, (pageIndex + 1) * 1000.0 + row * 10 + column);
    }
  }
  content += "0 G 0.5 w 72 120 m 72 360 l S 72 120 m 400 120 l S\n";
  for (int bar = 0; bar < 10; ++bar) {
    Append(content, "%.2f %.2f 0.6 rg ", (bar % 3) / 3.0, (bar % 5) / 5.0);
    Append(content, "%.1f 120 24 %.1f re f\n", 80 + bar * 32.0, 40 + (bar * 37 + pageIndex * 11) % 200);
  }
  content += "0 0 1 RG 2 w 500 240 m 500 267.6 477.6 290 450 290 c 422.4 290 400 267.6 400 240 c "
             "400 212.4 422.4 190 450 190 c 477.6 190 500 212.4 500 240 c h S\n";
  return content;
}

// Writes the generated document; false on failure.
bool WriteDocument(int pages, const std::string& path) {
  fz_context* ctx = NewEngineContext();
  if (ctx == nullptr) return false;
  pdf_document* doc = nullptr;
  fz_font* regular = nullptr;
  fz_font* bold = nullptr;
  fz_buffer* buffer = nullptr;
  pdf_obj* resources = nullptr;
  bool written = true;
  std::string content;
  fz_var(doc);
  fz_var(regular);
  fz_var(bold);
  fz_var(buffer);
  fz_var(resources);
  fz_try(ctx) {
    doc = pdf_create_document(ctx);
    regular = fz_new_base14_font(ctx, "Helvetica");
    bold = fz_new_base14_font(ctx, "Helvetica-Bold");
    resources = pdf_add_new_dict(ctx, doc, 1);
    pdf_obj* fonts = pdf_dict_put_dict(ctx, resources, PDF_NAME(Font), 2);
    pdf_dict_puts_drop(ctx, fonts, "F1", pdf_add_simple_font(ctx, doc, regular, PDF_SIMPLE_ENCODING_LATIN));
    pdf_dict_puts_drop(ctx, fonts, "F2", pdf_add_simple_font(ctx, doc, bold, PDF_SIMPLE_ENCODING_LATIN));
    for (int i = 0; i < pages; ++i) {
      content = PageContent(i);
      buffer = fz_new_buffer_from_copied_data(
          ctx, reinterpret_cast<const unsigned char*>(content.data()), content.size());
      pdf_obj* page = pdf_add_page(ctx, doc, fz_make_rect(0, 0, 612, 792), 0, resources, buffer);
      pdf_insert_page(ctx, doc, -1, page);
      pdf_drop_obj(ctx, page);
      fz_drop_buffer(ctx, buffer);
      buffer = nullptr;
    }
    pdf_save_document(ctx, doc, path.c_str(), nullptr);
  }
  fz_always(ctx) {
    fz_drop_buffer(ctx, buffer);
    pdf_drop_obj(ctx, resources);
    fz_drop_font(ctx, regular);
    fz_drop_font(ctx, bold);
    pdf_drop_document(ctx, doc);
  }
  fz_catch(ctx) { written = false; }
  fz_drop_context(ctx);
  return written;
}

// Seconds a shell command takes; negative when it fails.
double TimeCommand(const std::string& command) {
  const Clock::time_point start = Clock::now();
  const int status = std::system(command.c_str());
  const double seconds = Seconds(start);
  return status == 0 ? seconds : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int pages = argc > 1 ? std::atoi(argv[1]) : 120;
  if (pages < 1) {
    std::fputs("usage: extraction_bench [PAGES]\n", stderr);
    return 2;
  }
  const auto folder = platform::TempFolder::Create("extraction-bench-");
  if (!folder) {
    std::fputs("cannot make a temporary folder\n", stderr);
    return 1;
  }
  const std::string file = (folder->path() / "bench.pdf").string();
  if (!WriteDocument(pages, file)) {
    std::fputs("cannot write the benchmark document\n", stderr);
    return 1;
  }

  PdfDocumentReader reader;
  reader.settings.outputType = kOutputXlsx;
  reader.settings.measureCallback = MeasureText;
  reader.settings.analysis = &ExtractionAnalysis();
  // A spreadsheet conversion keeps every page until the document closes.
  reader.settings.deletePreviousPage = false;
  const Clock::time_point start = Clock::now();
  if (reader.OpenDocument(file, "", "") != pages) {
    std::fputs("cannot open the benchmark document\n", stderr);
    return 1;
  }
  int blocks = 0;
  std::vector<nsPDFData::CTextPage*> extractedPages;
  for (int page = 1; page <= pages; ++page) {
    nsPDFData::CTextPage* extracted = reader.ExtractPage(page, false, false, false);
    if (extracted == nullptr) {
      std::fprintf(stderr, "page %d: %s\n", page, reader.LastError().c_str());
      return 1;
    }
    blocks += static_cast<int>(extracted->textObjects.size());
    extractedPages.push_back(extracted);
  }
  const double extraction = Seconds(start);
  const double extractionPeak = PeakMegabytes();
  const std::string exportB = ExportBTimingReport(extractedPages, folder->path());
  reader.CloseDocument();

  // The file name is our own temporary path; quote it for the shell.
  const std::string quoted = "'" + file + "'";
  const double text = TimeCommand("mutool draw -q -F stext -o /dev/null " + quoted + " 2>/dev/null");
  const double render = TimeCommand("mutool draw -q -r 192 " + quoted + " 2>/dev/null");

  std::printf("pages: %d (%d text blocks)\n", pages, blocks);
  std::printf("extraction: %.2f ms per page, %.0f ms in all\n", extraction * 1000 / pages,
              extraction * 1000);
  std::printf("peak memory: %.1f MB\n", extractionPeak);
  std::fputs(exportB.c_str(), stdout);
  if (text < 0 || render < 0) {
    std::puts("mutool draw failed: no comparison");
    return 1;
  }
  std::printf("mutool stext: %.2f ms per page; mutool 192-dpi render: %.2f ms per page\n",
              text * 1000 / pages, render * 1000 / pages);
  std::printf("ratio extraction / (stext + render): %.2f\n", extraction / (text + render));
  return 0;
}
