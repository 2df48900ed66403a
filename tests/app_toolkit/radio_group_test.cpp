// The radio group: its radios in place by id, one checked, a click choosing
// and reporting, a value set from code shown without side effects.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "app/artwork/resource_ids.h"
#include "support/app/widget_probes.h"
#include "app/toolkit/control_id.h"
#include "app/toolkit/radio_group.h"

namespace {

using toolkit::BtnEx;
using toolkit::CRadioButton;
using toolkit::FindControl;

// The page-range radios as the main window makes them.
struct PageRangeRadios {
  // Each AddItem gives the control id, the artwork, three more numbers, the item's value, and a
  // rectangle as left, top, right and bottom. The widget's size is the rectangle's right minus
  // left and bottom minus top: 84 - 18 = 66 by 447 - 431 = 16. Create builds the radios on the
  // window, where FindControl locates them by id.
  PageRangeRadios() {
    window.resize(464, 500);
    group.AddItem(1017, artwork::kAllPagesRadio, 231, 233, 232, 0, 18, 431, 84, 447);
    group.AddItem(1018, artwork::kPageRangeRadio, 235, 237, 236, 1, 18, 457, 150, 473);
    group.Create(window);
    allPages = FindControl<CRadioButton>(window, 1017);
    pageRange = FindControl<CRadioButton>(window, 1018);
  }
  QWidget window;
  BtnEx group;
  CRadioButton* allPages = nullptr;
  CRadioButton* pageRange = nullptr;
};

TEST(RadioGroup, CreatesItsRadiosInPlaceWithTheFirstChecked) {
  PageRangeRadios radios;
  ASSERT_NE(radios.allPages, nullptr);
  ASSERT_NE(radios.pageRange, nullptr);
  EXPECT_EQ(radios.allPages->geometry(), QRect(18, 431, 66, 16));
  EXPECT_EQ(radios.pageRange->geometry(), QRect(18, 457, 132, 16));
  EXPECT_TRUE(radios.allPages->IsChecked());
  EXPECT_FALSE(radios.pageRange->IsChecked());
  EXPECT_EQ(radios.group.GetSelectedValue(), 0);
  // A second Create still returns just the two radios already built.
  EXPECT_EQ(radios.group.Create(radios.window).size(), 2u);  // made once
}

// A click on the second radio unchecks the first, and emits ValueChosen exactly once with that
// radio's value, 1.
TEST(RadioGroup, ClickChoosesAndReportsTheValue) {
  PageRangeRadios radios;
  QSignalSpy chosen(&radios.group, &BtnEx::ValueChosen);
  QTest::mouseClick(radios.pageRange, Qt::LeftButton);
  EXPECT_TRUE(radios.pageRange->IsChecked());
  EXPECT_FALSE(radios.allPages->IsChecked());
  EXPECT_EQ(radios.group.GetSelectedValue(), 1);
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.at(0).at(0).toInt(), 1);
}

TEST(RadioGroup, ValueSetFromCodeHasNoSideEffects) {
  PageRangeRadios radios;
  QLineEdit rangeEdit(&radios.window);
  // The range edit is given id 1019 on the same window, so the test would notice if setting a
  // value moved focus to it.
  toolkit::SetControlId(rangeEdit, 1019);
  QSignalSpy chosen(&radios.group, &BtnEx::ValueChosen);
  radios.group.SetSelectedValue(1);
  EXPECT_EQ(radios.group.GetSelectedValue(), 1);
  radios.group.SetSelectedValue(0);
  EXPECT_EQ(radios.group.GetSelectedValue(), 0);
  EXPECT_TRUE(radios.allPages->IsChecked());
  EXPECT_EQ(chosen.count(), 0);
  EXPECT_FALSE(rangeEdit.hasFocus());
  // A value no radio has leaves none checked.
  radios.group.SetSelectedValue(7);
  EXPECT_EQ(radios.group.GetSelectedValue(), 0);
  EXPECT_FALSE(radios.allPages->IsChecked());
  EXPECT_FALSE(radios.pageRange->IsChecked());
}

TEST(RadioGroup, RadioPictureFollowsCheckAndEnable) {
  struct Case {
    bool checked;
    bool enabled;
    int picture;
  };
  // The picture index is 0 for unchecked, 1 for checked, 2 for disabled, and 3 for disabled and
  // checked.
  const Case cases[] = {{false, true, 0}, {true, true, 1}, {false, false, 2}, {true, false, 3}};
  for (const Case& c : cases) {
    CRadioButton radio;
    ASSERT_TRUE(radio.LoadStrip(testsupport::ColourStrip(QSize(66, 16))));
    radio.SetChecked(c.checked);
    toolkit::EnableHoverButton(radio, c.enabled);
    testsupport::SendEnter(radio);  // hover never changes a radio's picture
    EXPECT_EQ(testsupport::UniformState(testsupport::Picture(radio)), c.picture)
        << "checked " << c.checked << " enabled " << c.enabled;
  }
}

// EnableAll is checked both through isEnabled and through the radio's own IsEnabledFlag.
TEST(RadioGroup, EnableAllDisablesEveryRadio) {
  PageRangeRadios radios;
  radios.group.EnableAll(false);
  EXPECT_FALSE(radios.allPages->isEnabled());
  EXPECT_FALSE(radios.pageRange->IsEnabledFlag());
  radios.group.EnableAll(true);
  EXPECT_TRUE(radios.pageRange->isEnabled());
}

// A radio that belongs to no group stays unchecked when clicked.
TEST(RadioGroup, RadioWithoutGroupIgnoresItsClick) {
  QWidget window;
  CRadioButton radio(&window);
  radio.resize(66, 16);
  QTest::mouseClick(&radio, Qt::LeftButton);
  EXPECT_FALSE(radio.IsChecked());
}

// Both items are given the same rectangle, left 10, top 20, right 60, bottom 36. The spacing step
// of 26 moves the second radio to 20 + 26 = 46, and it keeps the size 60 - 10 = 50 by 36 - 20 =
// 16.
TEST(RadioGroup, SpacingStepMovesEachNextRadioDown) {
  QWidget window;
  BtnEx group;
  group.AddItem(1017, 0, 0, 0, 0, 0, 10, 20, 60, 36);
  group.AddItem(1018, 0, 0, 0, 0, 1, 10, 20, 60, 36);
  group.SetSpacingStep(26);
  group.Create(window);
  EXPECT_EQ(FindControl<CRadioButton>(window, 1018)->geometry(), QRect(10, 46, 50, 16));
}

// The window, and with it the radio, is destroyed at the end of this block while the group lives
// on. The calls that follow act on a group whose radio is gone.
TEST(RadioGroup, OutlivingItsRadiosIsSafe) {
  BtnEx group;
  group.AddItem(1017, artwork::kAllPagesRadio, 0, 0, 0, 0, 18, 431, 84, 447);
  {
    QWidget window;
    group.Create(window);
  }
  group.SetSelectedValue(0);
  group.EnableAll(false);
  EXPECT_EQ(group.GetSelectedValue(), 0);
}

}  // namespace
