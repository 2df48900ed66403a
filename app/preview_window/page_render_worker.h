#pragma once
// Draws preview pictures on a thread of its own, so that the window keeps
// answering while a large page is drawn. It opens its own reader on the
// document (the view model's reader stays with the window's thread) and
// draws under the capture lock like every render, so no picture is drawn
// while a conversion extracts a page. A turned page's picture is turned
// there too. Each request replaces the pages still waiting; a picture is
// handed to the callback on the worker's thread.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "app/preview/page_view_model.h"

namespace preview {

class PageRenderWorker {
 public:
  // `page`'s picture at `zoom`, turned by `rotation`, for request `ticket`;
  // empty when the page cannot be drawn.
  using Delivery = std::function<void(int ticket, int page, float zoom, int rotation, PageBitmap picture)>;
  // A page to draw and how to turn its picture (as RotateBitmap does).
  struct PageRequest {
    int page = 0;
    int rotation = 0;
  };

  explicit PageRenderWorker(Delivery delivery);
  // Stops after the page being drawn, if any, and joins the thread.
  ~PageRenderWorker();
  PageRenderWorker(const PageRenderWorker&) = delete;
  PageRenderWorker& operator=(const PageRenderWorker&) = delete;

  // Draws `pages` of the document at `zoom`, in that order, in place of
  // whatever was still waiting. A page being drawn right now for the same
  // document, zoom and turn is not asked again.
  void Request(const PageViewModel::DocumentSource& source, float zoom, const std::vector<PageRequest>& pages,
               int ticket);
  // Forgets every page still waiting.
  void Cancel();

 private:
  struct Job {
    PageViewModel::DocumentSource source;
    float zoom = 0;
    int page = 0;
    int rotation = 0;
    int ticket = 0;
  };
  void Run();
  PageBitmap Draw(const Job& job);

  Delivery delivery_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> waiting_;
  std::optional<Job> drawing_;
  bool stop_ = false;
  // Used by the worker's thread only.
  std::unique_ptr<PdfDocumentReader> reader_;
  PageViewModel::DocumentSource readerSource_;
  std::thread thread_;
};

}  // namespace preview
