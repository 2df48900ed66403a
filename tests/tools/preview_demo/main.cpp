// preview_demo [--zoom Z] [--page N] [--turn left|right] [PDF]: shows the
// preview pane alone at the size it has in the main window: the welcome
// page without a PDF; otherwise the PDF fitted to the width, then zoomed to
// Z pixels per 72 points, moved to page N and that page turned a quarter.
// A developer tool for pictures of the preview; it converts nothing.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/preview/page_view_model.h"
#include "app/preview_window/preview_pane.h"
#include "app/toolkit/desktop_shell.h"
#include "jobs/file_item.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  float zoom = 0;
  int page = 1;
  std::string turn;
  std::string pdf;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--zoom" && i + 1 < argc) {
      zoom = std::strtof(argv[++i], nullptr);
    } else if (argument == "--page" && i + 1 < argc) {
      page = std::atoi(argv[++i]);
    } else if (argument == "--turn" && i + 1 < argc) {
      turn = argv[++i];
    } else if (!argument.empty() && argument[0] != '-') {
      pdf = argument;
    } else {
      std::fprintf(stderr, "usage: preview_demo [--zoom Z] [--page N] [--turn left|right] [PDF]\n");
      return 2;
    }
  }

  toolkit::DesktopShell shell;
  PreviewPane pane(shell);
  pane.setWindowTitle(QStringLiteral("Sheetmill preview"));
  pane.resize(560, 600);
  PdfFileItem item;
  if (!pdf.empty()) {
    item.SetSourcePath(pdf);
    auto model = std::make_unique<PageViewModel>(pdf, "", "", &item, nullptr);
    if (model->PageCount() <= 0) {
      std::fprintf(stderr, "preview_demo: %s does not open (%d)\n", pdf.c_str(), model->OpenResult());
      return 1;
    }
    item.SetPageCount(model->PageCount());
    item.SetPageView(std::move(model));
    pane.LoadPreview(&item);
    if (zoom > 0) pane.ZoomTo(zoom);
    pane.GoToPage(page);
    if (!turn.empty()) pane.RotateCurrentPage(turn == "left");
  } else {
    pane.HidePreview();
  }
  pane.show();
  return application.exec();
}
