/*
 * Renders preview pages on a single worker thread. Request replaces the waiting_ queue. Run pops
 * one job at a time and records it in drawing_, so a repeat request for the page being drawn is
 * not queued again. Each picture goes to delivery_ on the worker's thread together with its
 * ticket, which lets the receiver tell current results from old ones.
 */
#include "app/preview_window/page_render_worker.h"

namespace preview {

namespace {

bool SameDocument(const PageViewModel::DocumentSource& a, const PageViewModel::DocumentSource& b) {
  // Any difference in path or in either password counts as another document and reopens the
  // reader.
  return a.path == b.path && a.userPassword == b.userPassword && a.ownerPassword == b.ownerPassword;
}

}  // namespace

PageRenderWorker::PageRenderWorker(Delivery delivery)
    : delivery_(std::move(delivery)), thread_([this] { Run(); }) {}

PageRenderWorker::~PageRenderWorker() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stop_ = true;
    // Clearing the queue means only the job being drawn finishes before the thread ends.
    waiting_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

void PageRenderWorker::Request(const PageViewModel::DocumentSource& source, float zoom,
                               const std::vector<PageRequest>& pages, int ticket) {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    waiting_.clear();
    for (const PageRequest& wanted : pages) {
      if (drawing_ && drawing_->page == wanted.page && drawing_->zoom == zoom &&
          drawing_->rotation == wanted.rotation && SameDocument(drawing_->source, source)) {
        continue;
      }
      waiting_.push_back(Job{source, zoom, wanted.page, wanted.rotation, ticket});
    }
  }
  wake_.notify_all();
}

void PageRenderWorker::Cancel() {
  std::lock_guard<std::mutex> hold(mutex_);
  waiting_.clear();
}

void PageRenderWorker::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> hold(mutex_);
      // drawing_ is cleared before sleeping, so a request made while idle queues every page.
      drawing_.reset();
      wake_.wait(hold, [this] { return stop_ || !waiting_.empty(); });
      if (stop_) break;
      job = waiting_.front();
      waiting_.pop_front();
      drawing_ = job;
    }
    PageBitmap picture = Draw(job);
    // Delivery happens outside the lock, so the callback may call Request or Cancel.
    delivery_(job.ticket, job.page, job.zoom, job.rotation, std::move(picture));
  }
  // The reader is released on the thread that used it.
  reader_.reset();
}

PageBitmap PageRenderWorker::Draw(const Job& job) {
  // The reader is reopened only when the document changes between jobs.
  if (!reader_ || !SameDocument(readerSource_, job.source)) {
    reader_ = std::make_unique<PdfDocumentReader>(PdfDocumentReader::ConstructWithoutFontTable);
    readerSource_ = job.source;
    // A document that does not open draws no page: every render is null.
    reader_->OpenDocument(job.source.path, job.source.userPassword, job.source.ownerPassword);
  }
  const std::unique_ptr<ImageBox> render = reader_->RenderPageBitmap(job.page, job.zoom);
  if (!render) return {};
  const PageBitmap picture = BitmapFromBottomUpBgra(*render);
  // A rotation of 0 returns the converted picture unchanged.
  return job.rotation != 0 ? RotateBitmap(picture, job.rotation) : picture;
}

}  // namespace preview
