/*
 * Keeps the imported items in a std::list of owning pointers, with one mutex that each public
 * method takes for its whole run. Lookups by number go through FindLocked, which expects the lock
 * already held, so SetItemPasswords finds and changes an item in one locked step. The three
 * apply-to-all setters run through ForEachItem, so each of their loops holds the lock from first
 * item to last.
 */
#include "jobs/file_list.h"

#include <iterator>
#include <utility>

// Linear search in list order, and the caller must already hold lock_. When numbers repeat or a
// removal has left a gap, the earliest match in the list wins.
PdfFileItem* PdfFileList::FindLocked(int number) const {
  for (const auto& item : items_) {
    if (item->number == number) return item.get();
  }
  return nullptr;
}

PdfFileItem* PdfFileList::FindItemByIndex(int number) const {
  const std::lock_guard<std::mutex> guard(lock_);
  return FindLocked(number);
}

PdfFileItem* PdfFileList::AppendItem(std::unique_ptr<PdfFileItem> item) {
  const std::lock_guard<std::mutex> guard(lock_);
  items_.push_back(std::move(item));
  // The pointer stays valid until the item is removed or the list is cleared, because the item
  // itself lives on the heap.
  return items_.back().get();
}

void PdfFileList::RemoveItemAt(unsigned position) {
  const std::lock_guard<std::mutex> guard(lock_);
  if (position == 0 || position > items_.size()) return;
  // The position is 1-based, so position 1 erases begin(). The check above keeps std::next within
  // the list.
  items_.erase(std::next(items_.begin(), position - 1));
}

void PdfFileList::ClearItems() {
  const std::lock_guard<std::mutex> guard(lock_);
  items_.clear();
}

void PdfFileList::RenumberItems() {
  const std::lock_guard<std::mutex> guard(lock_);
  int number = 0;
  // Pre-increment gives the first item 1, the second 2, and so on.
  for (const auto& item : items_) item->number = ++number;
}

unsigned PdfFileList::Count() const {
  const std::lock_guard<std::mutex> guard(lock_);
  return static_cast<unsigned>(items_.size());
}

void PdfFileList::SetItemPasswords(int number, const std::u16string& userPassword,
                                   const std::u16string& ownerPassword, int pageCount) {
  const std::lock_guard<std::mutex> guard(lock_);
  PdfFileItem* item = FindLocked(number);
  if (item == nullptr) return;
  item->userPassword = userPassword;
  item->ownerPassword = ownerPassword;
  item->SetPageCount(pageCount);
}

void PdfFileList::ForEachItem(const std::function<void(PdfFileItem&)>& change) {
  const std::lock_guard<std::mutex> guard(lock_);
  // The lock is held while `change` runs, so `change` must not call back into this list:
  // std::mutex cannot be locked twice by one thread.
  for (const auto& item : items_) change(*item);
}

void PdfFileList::ApplyOcrOptionsToAll(int languageIndex, bool ocrOn) {
  ForEachItem([&](PdfFileItem& item) {
    // Items whose output is page images keep their own OCR settings.
    if (item.outputType == kOutputPageImages) return;
    item.ocr = ocrOn;
    item.ocrLanguage = languageIndex;
  });
}

void PdfFileList::ApplyExcelOptionsToAll(const ExcelOptions& options) {
  ForEachItem([&](PdfFileItem& item) { item.xlsxOptions = options; });
}

void PdfFileList::ApplyCsvOptionsToAll(const ExcelOptions& options) {
  ForEachItem([&](PdfFileItem& item) { item.csvOptions = options; });
}
