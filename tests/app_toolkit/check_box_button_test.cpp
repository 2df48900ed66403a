// The check box: the check state through set, get and clicks, and the icon
// it shows for each state.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include "app/artwork/artwork.h"
#include "app/artwork/resource_ids.h"
#include "support/app/widget_probes.h"
#include "app/toolkit/check_box_button.h"

namespace {

using toolkit::CButtonST;

// SetCheck treats only 1 and 2 as checked; 0, 3 and -1 all give an unchecked box, and GetCheck
// then reports only 1 or 0.
TEST(CheckBox, SetCheckTicksForOneAndTwoOnly) {
  const std::pair<int, int> cases[] = {{1, 1}, {2, 1}, {0, 0}, {3, 0}, {-1, 0}};
  for (const auto& [set, got] : cases) {
    CButtonST box;
    // For an expected 1 this starts at 0, and for an expected 0 it starts at 1, so every case must
    // actually change the state to pass.
    box.SetCheck(1 - got);  // start from the other state
    box.SetCheck(set);
    EXPECT_EQ(box.GetCheck(), got) << "SetCheck(" << set << ")";
  }
}

// The box is given a parent window, text and a size, so the click at its centre lands on the
// control. Each click flips the tick, from 1 to 0 and back.
TEST(CheckBox, ClickTogglesTheTick) {
  QWidget window;
  CButtonST box(&window);
  box.setText(QStringLiteral("Apply to all imported files"));
  box.resize(200, 20);
  box.SetCheck(1);
  EXPECT_EQ(box.GetCheck(), 1);
  QTest::mouseClick(&box, Qt::LeftButton);
  EXPECT_EQ(box.GetCheck(), 0);
  QTest::mouseClick(&box, Qt::LeftButton);
  EXPECT_EQ(box.GetCheck(), 1);
}

// The icon as the box draws it: over the face's background, 3 pixels from
// the left, centred vertically.
QImage ExpectedIcon(int id, const QColor& background) {
  // The icon is drawn at the origin of an opaque image filled with the face colour, so any
  // transparent pixels blend with the same background the box paints. The result is compared with
  // a 16 x 16 copy at (3, 3): on a 22-pixel-high box, (22 - 16) / 2 = 3.
  const QImage icon = artwork::LoadIconImage(id);
  QImage expected(icon.size(), QImage::Format_RGB32);
  expected.fill(background);
  QPainter painter(&expected);
  painter.drawImage(0, 0, icon);
  return expected;
}

TEST(CheckBox, ShowsTheIconOfItsState) {
  struct Case {
    bool checked;
    bool enabled;
    int icon;
  };
  // The disabled icons apply whether or not the box is checked, so being disabled outranks the
  // plain checked and unchecked icons.
  const Case cases[] = {{false, true, artwork::kCheckIconNormal},
                        {true, true, artwork::kCheckIconChecked},
                        {false, false, artwork::kCheckIconDisabled},
                        {true, false, artwork::kCheckIconDisabledChecked}};
  const QColor face(244, 244, 244);
  for (const Case& c : cases) {
    CButtonST box;
    box.SetCheckIcons();
    // All three background slots get the face colour, so the background under the icon is the same
    // whichever slot the box uses in its current state.
    for (auto slot : {CButtonST::kBackgroundActive, CButtonST::kBackgroundNormal, CButtonST::kBackgroundFocus}) {
      box.SetColour(slot, face);
    }
    box.resize(200, 22);
    box.SetCheck(c.checked ? 1 : 0);
    box.setEnabled(c.enabled);
    const QImage picture = testsupport::Picture(box);
    EXPECT_EQ(picture.copy(3, 3, 16, 16), ExpectedIcon(c.icon, face))
        << "checked " << c.checked << " enabled " << c.enabled;
  }
}

TEST(CheckBox, HoverUsesTheActiveBackground) {
  CButtonST box;
  box.resize(120, 20);
  box.SetColour(CButtonST::kBackgroundNormal, QColor(10, 10, 10));
  box.SetColour(CButtonST::kBackgroundActive, QColor(244, 244, 244));
  // Point (118, 1) lies at the far right edge of a 120-pixel box, away from the icon and any text.
  // It shows only the background: the normal colour before the pointer enters, and the active
  // colour once it hovers.
  EXPECT_EQ(testsupport::Picture(box).pixelColor(118, 1), QColor(10, 10, 10));
  testsupport::SendEnter(box);
  EXPECT_TRUE(box.IsHovering());
  EXPECT_EQ(testsupport::Picture(box).pixelColor(118, 1), QColor(244, 244, 244));
}

}  // namespace
