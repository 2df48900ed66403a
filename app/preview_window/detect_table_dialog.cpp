/*
 * Runs table detection, or a fresh analysis of every table area, over all pages of one file on a
 * worker thread while a modal dialog shows progress. showEvent starts Run on the thread. For each
 * page Run takes DetectLock() around the work, then Report posts a queued progress update and
 * blocks on shown_ until the dialog thread acknowledges that report's ticket. Cancel sets pause_,
 * which the worker sees at its next check; Stop sets stop_, wakes a waiting worker and joins it. A
 * run that ends without stop_ posts OnProgress(-1), which joins the thread and accepts the dialog.
 */
#include "app/preview_window/detect_table_dialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/toolkit/control_id.h"
#include "jobs/file_item.h"
#include "jobs/item_tables.h"
#include "platform/text_measure.h"

// A function-local static: the mutex is made on first use, and every caller in the process shares
// the same one.
std::mutex& DetectLock() {
  static std::mutex lock;
  return lock;
}

CDlgDetectTable::CDlgDetectTable(PdfFileItem& item, bool detect, bool byDataStructure, bool byIndividualData,
                                 QWidget* parent)
    : QDialog(parent),
      item_(&item),
      detect_(detect),
      byDataStructure_(byDataStructure),
      byIndividualData_(byIndividualData),
      pageCount_(item.PageCount()),
      label_(new QLabel(this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
  setWindowTitle(QStringLiteral("Sheetmill"));
  setModal(true);
  toolkit::SetControlId(*label_, kLabelId);
  toolkit::SetControlId(*cancel_, kCancelId);
  label_->setAlignment(Qt::AlignCenter);
  label_->setMinimumWidth(300);
  cancel_->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(cancel_, 0, Qt::AlignHCenter);
  connect(cancel_, &QPushButton::clicked, this, &CDlgDetectTable::OnCancelDetection);
  // Shows "Page 1 of N" before the thread starts; pause_ is still false here, so the text is set.
  OnProgress(1);
}

CDlgDetectTable::~CDlgDetectTable() { Stop(); }

// Calling this twice is harmless, because after the first join the thread is no longer joinable.
void CDlgDetectTable::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  // The notify comes after the lock is released, so a worker blocked in Report's wait wakes, sees
  // stop_ and returns false; the join then waits only for the page under way.
  shown_.notify_all();
  if (worker_.joinable()) worker_.join();
}

bool CDlgDetectTable::Finished() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Also true before the dialog is shown, since no thread exists yet.
  return ended_ || !worker_.joinable();
}

QString CDlgDetectTable::LabelText() const { return label_->text(); }

void CDlgDetectTable::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show starts a run; while a thread is held, a later show does nothing.
  if (worker_.joinable()) return;
  worker_ = std::thread([this] { Run(); });
}

void CDlgDetectTable::OnCancelDetection() {
  label_->setText(QStringLiteral("Canceling..."));
  std::lock_guard<std::mutex> lock(mutex_);
  // Run breaks at its next page check, and a Report already waiting returns false once its page is
  // shown.
  pause_ = true;
}

// Esc and the window's close button cancel; the dialog closes once the
// page under way is done.
void CDlgDetectTable::reject() { OnCancelDetection(); }

void CDlgDetectTable::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the dialog open; it closes through accept when the worker posts the
  // end.
  event->ignore();
  OnCancelDetection();
}

void CDlgDetectTable::Run() {
  // Pages are numbered from 1. With pageCount_ 0 the loop never runs, and the end is posted at
  // once.
  for (int page = 1; page <= pageCount_; ++page) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_ || pause_) break;
    }
    {
      std::lock_guard<std::mutex> pageLock(DetectLock());
      WorkOnPage(page);
    }
    if (!Report(page)) break;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    // After a Stop nothing is posted, because the dialog may already be in its destructor, which
    // is joining this thread.
    if (stop_) return;
  }
  // The end is posted, not waited for: the dialog closes on it.
  QMetaObject::invokeMethod(this, [this] { OnProgress(-1); }, Qt::QueuedConnection);
}

void CDlgDetectTable::WorkOnPage(int page) {
  // Detection measures text with MeasureText; otherwise only the existing table areas are analysed
  // again, using the two flags.
  if (detect_) {
    DetectPageTables(*item_, page, MeasureText);
    return;
  }
  // The list may not change under the loop: collect the table areas first.
  std::vector<TableRegion*> tables;
  for (const auto& region : item_->PageRegions(page)) {
    if (region->type == kTableArea) tables.push_back(region.get());
  }
  for (TableRegion* region : tables) AnalyzeRegion(*item_, *region, byDataStructure_, byIndividualData_);
}

// Each report gets the next ticket. For example, the third report gets ticket 3, and the worker
// sleeps until the queued lambda has raised acknowledged_ to at least 3.
bool CDlgDetectTable::Report(int page) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (stop_) return false;
  const int ticket = ++sent_;
  QMetaObject::invokeMethod(
      this,
      [this, page, ticket] {
        OnProgress(page);
        // Emitted on the dialog's thread while the worker is still blocked below.
        Q_EMIT PageReported(page);
        {
          std::lock_guard<std::mutex> shownLock(mutex_);
          acknowledged_ = std::max(acknowledged_, ticket);
        }
        shown_.notify_all();
      },
      Qt::QueuedConnection);
  // The wait releases mutex_, so the lambda on the dialog thread can take it to acknowledge the
  // ticket.
  shown_.wait(lock, [&] { return stop_ || acknowledged_ >= ticket; });
  return !stop_ && !pause_;
}

void CDlgDetectTable::OnProgress(int page) {
  // A negative page is the end marker posted by Run.
  if (page < 0) {
    // A page under way already shows "Canceling...", so progress text would overwrite it.
    if (worker_.joinable()) worker_.join();  // the thread has ended: its last act was to post this
    accept();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (pause_) return;  // "Canceling..." stays until the dialog closes
  }
  // The format is chosen by mode; with page 4 of 12 the label reads "Detecting... Page 4 of 12".
  const QString format = detect_ ? QStringLiteral("Detecting... Page %1 of %2") : QStringLiteral("Analyzing... Page %1 of %2");
  label_->setText(format.arg(page).arg(pageCount_));
}
