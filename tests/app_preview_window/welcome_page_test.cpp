// The welcome page: where its links lie, what a click on them opens, and
// the advertisement with its hide spot.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include "app/preview_window/pdf_preview.h"
#include "platform/settings_store.h"
#include "support/app/fake_shell.h"
#include "support/app/widget_probes.h"

namespace {

// Fixture with a private settings folder and a 600 x 560 preview that has been painted once, so
// the link records exist before any test reads them.
class WelcomePageTest : public ::testing::Test {
 protected:
  WelcomePageTest() {
    // Each test gets a fresh, empty config folder, so the advertisement setting written by one
    // test cannot reach the next.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    preview.resize(600, 560);
    testsupport::Picture(preview);  // a paint lays out the links
  }
  ~WelcomePageTest() override { qunsetenv("XDG_CONFIG_HOME"); }

  // Repaints after the click so that link records changed by the click (the hide spot drops two)
  // are current when the test reads them.
  void Click(QPoint point) {
    QTest::mouseClick(&preview, Qt::LeftButton, Qt::NoModifier, point);
    testsupport::Picture(preview);
  }
  // Two pixels in from the record's top-left corner, so the press lands inside the link and not on
  // its edge.
  static QPoint Inside(const LinkRecord& record) { return {record.left + 2, record.top + 2}; }

  QTemporaryDir config;
  testsupport::FakeShell shell;
  CPDFPreview preview{shell};
};

TEST_F(WelcomePageTest, TheLinksLieWhereTheirTextsAreDrawn) {
  const std::vector<LinkRecord>& links = preview.LinkRecords();
  ASSERT_EQ(links.size(), 2u);
  const QString site = QString::fromLatin1(CPDFPreview::kMakerSite);
  EXPECT_EQ(links[0].target, site + "/support/faq/");
  EXPECT_EQ(links[1].target, site + "/windows-software/");
  // The first link begins after "visit" and three spaces, measured with them.
  const qreal whole =
      CPDFPreview::MeasureWelcomeText("For further information please visit Quillmoor Software Support Center.", 10).width();
  // The sentence is centred in the 600-pixel width, so it starts at half the spare width.
  const qreal x0 = (600 - whole) * 0.5;
  const qreal prefix = CPDFPreview::MeasureWelcomeText("For further information please visit", 10).width();
  const qreal space = CPDFPreview::MeasureWelcomeText("   ", 10).width();
  EXPECT_GT(space, 0);
  // The cast truncates, so the expected edges match the record's whole-pixel bounds.
  EXPECT_EQ(links[0].left, static_cast<int>(x0 + prefix + space));
  EXPECT_EQ(links[0].right, static_cast<int>(x0 + whole));
  EXPECT_EQ(links[0].top, 278);
  EXPECT_EQ(links[1].top, 342);
  // The blue link text is drawn inside its record.
  const QImage picture = testsupport::Picture(preview);
  int blue = 0;
  for (int x = links[0].left; x < links[0].right; ++x) {
    for (int y = links[0].top; y < links[0].bottom; ++y) {
      const QColor c = picture.pixelColor(x, y);
      // Counts pixels that are strongly blue with little red, which is the link colour and not
      // black text.
      blue += c.blue() > 200 && c.red() < 120 ? 1 : 0;
    }
  }
  EXPECT_GT(blue, 50);
}

TEST_F(WelcomePageTest, AClickOnALinkOpensItsPage) {
  const LinkRecord first = preview.LinkRecords()[0];
  Click(Inside(first));
  EXPECT_EQ(shell.openedWebPages, QStringList{first.target});
  Click({5, 5});  // beside every link
  EXPECT_EQ(shell.openedWebPages.size(), 1);
}

TEST_F(WelcomePageTest, TheHideSpotHidesTheAdvertisementAndOpensNothing) {
  QImage picture(300, 60, QImage::Format_RGB32);
  picture.fill(QColor(0, 128, 0));
  // A file or javascript address is refused, and so is an empty picture; only the https address
  // with a real picture is taken.
  EXPECT_FALSE(preview.SetAdvertPicture(picture, "file:///bin/sh"));
  EXPECT_FALSE(preview.SetAdvertPicture(picture, "javascript:alert(1)"));
  EXPECT_FALSE(preview.SetAdvertPicture(QImage(), "https://example.org/offer"));
  ASSERT_TRUE(preview.SetAdvertPicture(picture, "https://example.org/offer"));
  const QImage shown = testsupport::Picture(preview);
  // Column 300 is the middle of the 600-pixel width and row 559 is the bottom row, so the
  // 60-pixel-high picture covers this pixel.
  EXPECT_EQ(shown.pixelColor(300, 559), QColor(0, 128, 0));  // bottom, centred
  const std::vector<LinkRecord> links = preview.LinkRecords();
  ASSERT_EQ(links.size(), 4u);
  // Centred: (600 - 300) / 2 = 150, and its top is 560 - 60 = 500.
  EXPECT_EQ(links[2].left, 150);
  EXPECT_EQ(links[2].top, 500);
  EXPECT_EQ(links[3].kind, LinkRecord::kHideSpot);
  // The hide spot begins 20 pixels short of the picture's right edge at 450.
  EXPECT_EQ(links[3].left, 430);

  Click(Inside(links[2]));  // the picture itself opens its address
  EXPECT_EQ(shell.openedWebPages, QStringList{"https://example.org/offer"});
  // The hide spot opens no page. It removes the advertisement and its two records and stores
  // "Hide" in the settings.
  Click(Inside(links[3]));
  EXPECT_EQ(shell.openedWebPages.size(), 1);
  EXPECT_FALSE(preview.HasAdvert());
  EXPECT_EQ(preview.LinkRecords().size(), 2u);
  EXPECT_EQ(ReadSettingString(u"Show Advertise", false), u"Hide");
  EXPECT_NE(testsupport::Picture(preview).pixelColor(300, 559), QColor(0, 128, 0));
}

}  // namespace
