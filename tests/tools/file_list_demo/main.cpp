// file_list_demo [--converted N OUTPUT] PDF...: shows the file list holding
// the given PDFs, with their rows written as the main window writes them
// (number and icon, name, size, pages or "Unknown" with the lock for a file
// that needs a password, the output type), and file N (1-based) shown as
// converted to OUTPUT, its output link in the last column. A developer tool
// for pictures of the list; it converts nothing itself.
#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/artwork/resource_ids.h"
#include "app/file_list/file_list_ctrl.h"
#include "app/toolkit/desktop_shell.h"
#include "capture/reader/document_reader.h"
#include "jobs/file_list.h"
#include "jobs/status_texts.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  int convertedNumber = 0;
  std::filesystem::path convertedOutput;
  std::vector<std::filesystem::path> pdfs;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--converted" && i + 2 < argc) {
      convertedNumber = std::atoi(argv[i + 1]);
      convertedOutput = argv[i + 2];
      i += 2;
    } else {
      pdfs.emplace_back(argument);
    }
  }
  if (pdfs.empty()) {
    std::fprintf(stderr, "usage: file_list_demo [--converted N OUTPUT] PDF...\n");
    return 2;
  }

  QWidget window;
  window.setWindowTitle(QStringLiteral("Sheetmill file list"));
  window.setAutoFillBackground(true);
  QPalette panel = window.palette();
  panel.setColor(QPalette::Window, QColor(244, 244, 244));
  window.setPalette(panel);
  window.resize(470, 208);

  PdfFileList files;
  toolkit::DesktopShell shell;
  auto* list = new CListCtrlEx(files, shell, &window);
  list->setGeometry(7, 7, 456, 194);
  const std::pair<const char*, double> columns[] = {
      {"No.", 11.8}, {"Input File", 33}, {"File Size", 13.5}, {"Pages", 10.5756}, {"Output File", 28}};
  int column = 0;
  for (const auto& [title, percent] : columns) list->InsertColumn(column++, title, static_cast<int>(456 * percent / 100));
  list->SetImageList({artwork::kFileRowIcon, artwork::kFileRowIcon, artwork::kLockedRowIcon}, 24);

  for (const std::filesystem::path& pdf : pdfs) {
    auto item = std::make_unique<PdfFileItem>();
    item->number = static_cast<int>(files.Count()) + 1;
    item->SetSourcePath(pdf);
    std::error_code error;
    const auto bytes = std::filesystem::file_size(pdf, error);
    FormatFileSize(*item, error ? 0 : bytes);
    const int pages = ProbePdfFile(pdf, "", "");
    const bool locked = pages == -4;
    item->needsPassword = locked;
    if (pages > 0) item->SetPageCount(pages);
    SetItemStatus(*item, 0);  // the output type's name
    if (item->number == convertedNumber) {
      item->SetOutputPath(convertedOutput);
      SetItemStatus(*item, 5);  // the shortened output name
      item->status = kStatusConverted;
    }
    const int row = list->InsertItem(list->GetItemCount(), QString::number(item->number),
                                     locked ? CListCtrlEx::kLockImage : CListCtrlEx::kNoImage);
    list->SetItemText(row, 1, QString::fromStdU16String(item->SourceName()));
    list->SetItemText(row, 2, QString::fromStdU16String(item->sizeText));
    list->SetItemText(row, 3, pages > 0 ? QString::number(pages) : QStringLiteral("Unknown"));
    list->SetItemText(row, 4, QString::fromStdU16String(item->statusText));
    files.AppendItem(std::move(item));
  }
  // The converted file selected, with the row after it in view.
  list->SelectOnly(convertedNumber > 0 ? convertedNumber - 1 : 0);
  if (convertedNumber > 0) list->EnsureVisible(convertedNumber);
  window.show();
  return application.exec();
}
