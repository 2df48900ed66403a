// The hover button: sized to one picture of its strip, showing the picture
// of its state, and an ordinary push button without a strip.
#include <gtest/gtest.h>

#include <QPushButton>

#include "app/artwork/resource_ids.h"
#include "support/app/widget_probes.h"
#include "app/toolkit/hover_button.h"

namespace {

using testsupport::ColourStrip;
using testsupport::Picture;
using testsupport::UniformState;
using toolkit::CHoverButtonEx;

// Hover state is set through enter and leave events, the same way a real pointer would set it.
void Hover(QWidget& widget, bool in) {
  if (in) testsupport::SendEnter(widget);
  else testsupport::SendLeave(widget);
}

// ColourStrip makes four pictures of 50 x 30 side by side. After loading, the button takes the
// size of one picture but keeps the position it was moved to. With no other state set, it shows
// the normal picture.
TEST(HoverButton, StripOf200By30GivesA50By30ButtonKeepingItsPlace) {
  CHoverButtonEx button;
  button.move(7, 32);
  ASSERT_TRUE(button.LoadStrip(ColourStrip(QSize(50, 30))));
  EXPECT_EQ(button.size(), QSize(50, 30));
  EXPECT_EQ(button.pos(), QPoint(7, 32));
  EXPECT_EQ(UniformState(Picture(button)), CHoverButtonEx::kNormal);
}

struct StateCase {
  bool hover;
  bool highlighted;
  bool down;
  bool enabled;
  int picture;
};

TEST(HoverButton, ShowsThePictureOfItsState) {
  // Highlighting shows the hover picture just as hovering does. Pressing while hovering shows the
  // pressed picture. Disabling shows the disabled picture, even when the button is also hovered or
  // highlighted.
  const StateCase cases[] = {
      {false, false, false, true, CHoverButtonEx::kNormal},  {true, false, false, true, CHoverButtonEx::kHover},
      {false, true, false, true, CHoverButtonEx::kHover},    {true, false, true, true, CHoverButtonEx::kPressed},
      {true, false, false, false, CHoverButtonEx::kDisabled}, {false, true, false, false, CHoverButtonEx::kDisabled},
  };
  for (const StateCase& c : cases) {
    for (bool horizontal : {true, false}) {
      CHoverButtonEx button;
      // The strip direction is set before the strip is loaded, and the test strip is built in that
      // same direction. Each state is checked with both a horizontal and a vertical strip.
      button.SetHorizontalStrip(horizontal);
      ASSERT_TRUE(button.LoadStrip(ColourStrip(QSize(50, 30), horizontal)));
      Hover(button, c.hover);
      button.SetHighlighted(c.highlighted);
      button.setDown(c.down);
      toolkit::EnableHoverButton(button, c.enabled);
      EXPECT_EQ(UniformState(Picture(button)), c.picture)
          << "hover " << c.hover << " highlighted " << c.highlighted << " down " << c.down << " enabled "
          << c.enabled << " horizontal " << horizontal;
    }
  }
}

TEST(HoverButton, LeavingEndsTheHoverPicture) {
  CHoverButtonEx button;
  ASSERT_TRUE(button.LoadStrip(ColourStrip(QSize(50, 30))));
  Hover(button, true);
  EXPECT_EQ(UniformState(Picture(button)), CHoverButtonEx::kHover);
  Hover(button, false);
  EXPECT_EQ(UniformState(Picture(button)), CHoverButtonEx::kNormal);
}

// The highlight survives a disable: while disabled, the button shows the disabled picture, and
// once re-enabled it goes back to the hover picture without being highlighted again.
TEST(HoverButton, DisabledHighlightedToolShowsHoverAgainWhenEnabled) {
  CHoverButtonEx button;
  ASSERT_TRUE(button.LoadStrip(ColourStrip(QSize(28, 32))));
  button.SetHighlighted(true);
  toolkit::EnableHoverButton(button, false);
  EXPECT_FALSE(button.isEnabled());
  EXPECT_EQ(UniformState(Picture(button)), CHoverButtonEx::kDisabled);
  toolkit::EnableHoverButton(button, true);
  EXPECT_TRUE(button.isEnabled());
  EXPECT_EQ(UniformState(Picture(button)), CHoverButtonEx::kHover);
}

// Both buttons get the same text and size, so their pictures can be compared pixel for pixel.
TEST(HoverButton, WithoutAStripItIsAnOrdinaryPushButton) {
  CHoverButtonEx hover;
  QPushButton plain;
  for (QPushButton* button : {static_cast<QPushButton*>(&hover), &plain}) {
    button->setText(QStringLiteral("Font Setting"));
    button->resize(90, 24);
  }
  EXPECT_FALSE(hover.HasStrip());
  EXPECT_FALSE(hover.LoadBitmap(0));
  // A strip 3 pixels wide cannot be split into four pictures. The failed load leaves the button
  // without a strip and keeps its size of 90 x 24.
  EXPECT_FALSE(hover.LoadStrip(QPixmap(3, 10)));  // too narrow for four pictures
  EXPECT_FALSE(hover.HasStrip());
  EXPECT_EQ(hover.size(), QSize(90, 24));
  EXPECT_EQ(Picture(hover), Picture(plain));
}

// Loading the draw-table tool artwork sizes the button to one 28 x 32 picture and gives it the
// pointing-hand cursor.
TEST(HoverButton, LoadsItsStripFromTheArtwork) {
  CHoverButtonEx button;
  ASSERT_TRUE(button.LoadBitmap(artwork::kDrawTableTool));
  EXPECT_EQ(button.size(), QSize(28, 32));
  EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
}

// Passing false as the second argument clears the tip rather than setting "Help". Passing an empty
// text leaves the earlier tip in place.
TEST(HoverButton, TooltipShowsOnlyWhenActivated) {
  CHoverButtonEx button;
  button.SetTooltipText(QStringLiteral("Draw table areas"));
  EXPECT_EQ(button.toolTip(), QStringLiteral("Draw table areas"));
  button.SetTooltipText(QString());  // an empty text keeps the tip
  EXPECT_EQ(button.toolTip(), QStringLiteral("Draw table areas"));
  button.SetTooltipText(QStringLiteral("Help"), false);
  EXPECT_TRUE(button.toolTip().isEmpty());
}

}  // namespace
