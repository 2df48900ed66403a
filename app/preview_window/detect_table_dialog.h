#pragma once
// CDlgDetectTable: the small modal dialog that detects the tables of every
// page of one file, or analyses every table area of it again by a method,
// on a thread of its own while it shows the page reached and offers Cancel.
//
// The thread starts when the dialog is first shown (so that every report
// it sends finds the dialog's window), goes once over the pages and ends:
// each page's report waits until the dialog has shown it, and a Cancel (or
// Esc, or closing the dialog) seen at a report stops the run there, so the
// pages after the one reported are left as they were. The dialog closes
// with OK when the run ends. Destroying the dialog, or Stop, ends the run
// at the next page boundary and joins the thread; it is never killed.
//
// While the thread works on a page it holds DetectLock(); the preview's
// painting skips the area overlays while the lock is taken, since the
// thread is changing the page's area lists.
#include <QDialog>

#include <condition_variable>
#include <mutex>
#include <thread>

class PdfFileItem;
class QLabel;
class QPushButton;

// Held by a detection thread while it works on one page.
std::mutex& DetectLock();

class CDlgDetectTable : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kLabelId = 1155;
  static constexpr int kCancelId = 1156;

  // `detect`: detect the tables of every page; otherwise analyse the table
  // areas of every page by the two switches (neither: by their borders;
  // the first: by data structure; both: by individual data).
  CDlgDetectTable(PdfFileItem& item, bool detect, bool byDataStructure = false, bool byIndividualData = false,
                  QWidget* parent = nullptr);
  ~CDlgDetectTable() override;

  // Cancel: the run stops after the page it is on.
  void OnCancelDetection();
  // Ends the run at the next page boundary and waits for the thread.
  void Stop();
  // The run is over (its thread has ended or never started).
  bool Finished() const;
  QString LabelText() const;

 Q_SIGNALS:
  // A page was finished and is now shown (on the dialog's thread, while
  // the worker waits for it).
  void PageReported(int page);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Run();
  // Worker side: hands the page to the dialog and waits until it is shown;
  // false when the run is to stop.
  bool Report(int page);
  // Dialog side.
  void OnProgress(int page);
  void WorkOnPage(int page);

  PdfFileItem* item_;
  const bool detect_;
  const bool byDataStructure_;
  const bool byIndividualData_;
  const int pageCount_;
  QLabel* label_;
  QPushButton* cancel_;

  mutable std::mutex mutex_;
  std::condition_variable shown_;
  bool stop_ = false;    // Stop: the thread ends without reporting further
  bool pause_ = false;   // Cancel: the run ends after the current page
  bool ended_ = false;   // the thread's run is over
  int sent_ = 0;         // reports sent and reports shown
  int acknowledged_ = 0;
  std::thread worker_;
};
