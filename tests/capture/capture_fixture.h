#pragma once
// Opens a generated fixture PDF in the engine and captures one of its
// pages, for the tests of the capture devices.
#include <mupdf/fitz.h>

#include <memory>
#include <string>
#include <vector>

#include "capture/devices/capture_state.h"
#include "capture/devices/page_capture.h"
#include "capture/reader/engine_context.h"
#include "support/test_paths.h"

namespace capture_test {

// An open fixture document with its own engine context.
class FixtureDocument {
 public:
  explicit FixtureDocument(const std::string& fixture) {
    ctx_ = NewEngineContext();
    if (ctx_ == nullptr) return;
    fz_register_document_handlers(ctx_);
    const std::string path = testsupport::FixturePath(fixture).string();
    fz_document* doc = nullptr;
    fz_var(doc);
    fz_try(ctx_) { doc = fz_open_document(ctx_, path.c_str()); }
    fz_catch(ctx_) { doc = nullptr; }
    doc_ = doc;
    capture::ResetGlyphNameGuessing();
  }
  ~FixtureDocument() {
    if (ctx_ == nullptr) return;
    fz_drop_document(ctx_, doc_);
    fz_drop_context(ctx_);
  }
  FixtureDocument(const FixtureDocument&) = delete;
  FixtureDocument& operator=(const FixtureDocument&) = delete;

  bool IsOpen() const { return doc_ != nullptr; }
  fz_context* context() const { return ctx_; }

  // The page (1-based), loaded; null when it cannot be loaded.
  fz_page* LoadPage(int pageNumber) {
    fz_page* page = nullptr;
    fz_var(page);
    fz_try(ctx_) { page = fz_load_page(ctx_, doc_, pageNumber - 1); }
    fz_catch(ctx_) { page = nullptr; }
    return page;
  }

 private:
  fz_context* ctx_ = nullptr;
  fz_document* doc_ = nullptr;
};

// A page of a fixture captured as a conversion does (192 dots per inch,
// with a bitmap when the page paints image regions, as for the outputs that
// cut images out), its recording kept for the tests to read.
class CapturedFixture {
 public:
  explicit CapturedFixture(const std::string& fixture, int pageNumber = 1, float resolution = 192,
                           capture::CaptureBitmap bitmap = capture::CaptureBitmap::ForImageRegions,
                           bool keepRecording = true)
      : document_(fixture) {
    if (!document_.IsOpen()) {
      error = "cannot open " + fixture;
      return;
    }
    page_ = document_.LoadPage(pageNumber);
    if (page_ == nullptr) {
      error = "cannot load the page";
      return;
    }
    result = std::make_unique<capture::PageCapture>(document_.context());
    result->keepRecording = keepRecording;
    ok = capture::CapturePage(document_.context(), page_, resolution, bitmap, *result, error);
  }
  ~CapturedFixture() {
    result.reset();
    if (page_) fz_drop_page(document_.context(), page_);
  }

  // The drawing number of the recording's first stamped node: numbers in
  // the tests are relative to it.
  int FirstDrawingNumber() const {
    for (const capture::RecordedNode& node : result->recording.nodes())
      if (capture::IsStampedCommand(node.command)) return node.DrawingNumber;
    return 0;
  }

  // The captured path records with the given relative drawing number.
  std::vector<const capture::CapturedPath*> PathsDrawn(int relativeNumber) const {
    std::vector<const capture::CapturedPath*> found;
    for (const capture::CapturedPath& path : result->paths)
      if (path.drawingNumber == FirstDrawingNumber() + relativeNumber) found.push_back(&path);
    return found;
  }

  // Every captured span, in page order.
  std::vector<const capture::CapturedSpan*> Spans() const {
    std::vector<const capture::CapturedSpan*> spans;
    for (const auto& block : result->textPage.blocks)
      for (const auto& line : block.lines)
        for (const auto& span : line.spans) spans.push_back(&span);
    return spans;
  }

  static std::string Text(const capture::CapturedSpan& span) {
    std::string text;
    for (const capture::CapturedChar& c : span.chars())
      text += c.unicode < 0x80 ? static_cast<char>(c.unicode) : '?';
    return text;
  }

  fz_context* context() const { return document_.context(); }
  fz_page* page() const { return page_; }

  bool ok = false;
  std::string error;
  std::unique_ptr<capture::PageCapture> result;

 private:
  FixtureDocument document_;
  fz_page* page_ = nullptr;
};

}  // namespace capture_test
