#pragma once
// The imported files in import order. Each item's number is its 1-based
// position, which is also its row in the main window's list + 1; every
// other part finds an item by that number. One lock guards membership and
// the apply-to-all loops; an item found is used without the lock (all
// changes of items happen on the GUI thread).
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>

#include "jobs/file_item.h"

class PdfFileList {
 public:
  PdfFileList() = default;
  PdfFileList(const PdfFileList&) = delete;
  PdfFileList& operator=(const PdfFileList&) = delete;

  // The first item numbered `number`, or null.
  PdfFileItem* FindItemByIndex(int number) const;
  // Appends an item (the importer numbers it) and returns it.
  PdfFileItem* AppendItem(std::unique_ptr<PdfFileItem> item);
  // Removes and frees the item at 1-based `position` in list order; nothing
  // for 0 or a position beyond the count. The numbers keep their gap until
  // RenumberItems.
  void RemoveItemAt(unsigned position);
  // Removes and frees every item.
  void ClearItems();
  // Numbers the items 1 .. count in list order.
  void RenumberItems();
  unsigned Count() const;

  // Stores the passwords of the item numbered `number` and gives it its
  // pages (PdfFileItem::SetPageCount); nothing when there is no such item.
  void SetItemPasswords(int number, const std::u16string& userPassword,
                        const std::u16string& ownerPassword, int pageCount);
  // The OCR switch and language of every item except page-image outputs.
  void ApplyOcrOptionsToAll(int languageIndex, bool ocrOn);
  void ApplyExcelOptionsToAll(const ExcelOptions& options);
  void ApplyCsvOptionsToAll(const ExcelOptions& options);
  // Runs `change` on every item under the lock, in list order: the other
  // apply-to-all options of the main window (show page numbers, resolution).
  void ForEachItem(const std::function<void(PdfFileItem&)>& change);

 private:
  PdfFileItem* FindLocked(int number) const;

  mutable std::mutex lock_;
  std::list<std::unique_ptr<PdfFileItem>> items_;
};
