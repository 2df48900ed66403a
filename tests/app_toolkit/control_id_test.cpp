// Controls found by their numeric ids.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "app/toolkit/control_id.h"

namespace {

// Finding a control needs both its id and the requested widget type. The button's id 1003 yields
// nothing when asked for as a QLineEdit, and an unused id yields nothing. A widget with no id
// reports -1, and giving it an object name does not change that.
TEST(ControlId, ControlsAreFoundByTheirIds) {
  QWidget window;
  auto* convert = new QPushButton(&window);
  auto* range = new QLineEdit(&window);
  toolkit::SetControlId(*convert, 1003);
  toolkit::SetControlId(*range, 1019);
  EXPECT_EQ(toolkit::FindControl<QPushButton>(window, 1003), convert);
  EXPECT_EQ(toolkit::FindControl<QLineEdit>(window, 1019), range);
  EXPECT_EQ(toolkit::FindControl<QLineEdit>(window, 1003), nullptr);
  EXPECT_EQ(toolkit::FindControl(window, 1004), nullptr);
  EXPECT_EQ(toolkit::ControlId(*range), 1019);
  EXPECT_EQ(toolkit::ControlId(window), -1);
  window.setObjectName(QStringLiteral("idle"));
  EXPECT_EQ(toolkit::ControlId(window), -1);
}

}  // namespace
