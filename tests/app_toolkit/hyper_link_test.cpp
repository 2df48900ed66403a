// The link: a click opens its target through the shell and marks it
// visited; the hand cursor shows only while the pointer is over it.
#include <gtest/gtest.h>

#include <QTest>

#include "support/app/fake_shell.h"
#include "support/app/widget_probes.h"
#include "app/toolkit/hyper_link.h"

namespace {

// The click at (2, 2) falls inside the text, since the link is sized to its size hint. The left
// click opens the target once, and the later right click opens nothing more.
TEST(HyperLink, ClickOpensTheTargetAndMarksItVisited) {
  testsupport::FakeShell shell;
  QWidget window;
  toolkit::HyperLink link(shell, &window);
  link.SetText(QStringLiteral("How to convert a PDF"));
  link.SetTarget(QStringLiteral("https://www.quillmoor.example/faq.html"));
  link.resize(link.sizeHint());
  EXPECT_FALSE(link.Visited());
  QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_TRUE(link.Visited());
  EXPECT_EQ(shell.openedWebPages, QStringList{QStringLiteral("https://www.quillmoor.example/faq.html")});
  QTest::mouseClick(&link, Qt::RightButton, {}, QPoint(2, 2));
  EXPECT_EQ(shell.openedWebPages.size(), 1);
}

// The fake shell records the target as refused, so the link still passes it to the shell, and the
// shell turns it down because it is not a web page.
TEST(HyperLink, TargetThatIsNotAWebPageOpensNothing) {
  testsupport::FakeShell shell;
  toolkit::HyperLink link(shell);
  link.SetText(QStringLiteral("Tips"));
  link.SetTarget(QStringLiteral("/usr/bin/xterm"));
  link.resize(link.sizeHint());
  QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_TRUE(shell.openedWebPages.isEmpty());
  EXPECT_EQ(shell.refusedWebPages, QStringList{QStringLiteral("/usr/bin/xterm")});
}

// A mouse move inside the text is enough to start hovering and show the hand cursor, and leaving
// restores the arrow cursor.
TEST(HyperLink, HandCursorOnlyWhileOverTheText) {
  testsupport::FakeShell shell;
  toolkit::HyperLink link(shell);
  link.SetText(QStringLiteral("Visit Product Page"));
  link.resize(link.sizeHint());
  testsupport::SendMouseMove(link, QPoint(3, 3));
  EXPECT_TRUE(link.IsHovering());
  EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
  testsupport::SendLeave(link);
  EXPECT_FALSE(link.IsHovering());
  EXPECT_EQ(link.cursor().shape(), Qt::ArrowCursor);
}

// Comparing rgb() ignores alpha, so any pixel in exactly the link colour counts as ink, while
// antialiased edges in blended colours do not. The outer loop stops once a row has turned up ink.
TEST(HyperLink, PaintsItsTextInItsColour) {
  testsupport::FakeShell shell;
  toolkit::HyperLink link(shell);
  link.SetText(QStringLiteral("HHHH"));
  link.resize(link.sizeHint());
  EXPECT_EQ(link.TextColour(), QColor(61, 90, 254));
  const QImage picture = link.grab().toImage();
  bool anyInk = false;
  for (int y = 0; y < picture.height() && !anyInk; ++y) {
    for (int x = 0; x < picture.width(); ++x) anyInk |= picture.pixelColor(x, y).rgb() == QColor(61, 90, 254).rgb();
  }
  EXPECT_TRUE(anyInk);
}

}  // namespace
