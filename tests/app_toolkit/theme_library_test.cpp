// The visual-styles holder on its fallbacks (this system has no module) and
// with a module, and the group box set-up on both.
#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <vector>

#include "app/toolkit/group_box.h"
#include "app/toolkit/theme_library.h"

namespace {

using toolkit::CXGroupBox;
using toolkit::ThemeHandle;
using toolkit::ThemeLibrary;
using toolkit::ThemeModule;
using toolkit::ThemeResult;

// A default-built library has no module, so OpenThemeData gives 0, the two checks give false, and
// calls returning ThemeResult give kThemeApiUnavailable. ThemeLibrary::Process() has no module
// here either.
TEST(ThemeLibrary, WithoutAModuleEveryFunctionAnswersItsFallback) {
  ThemeLibrary themes;
  EXPECT_FALSE(themes.HasModule());
  EXPECT_EQ(themes.OpenThemeData("BUTTON"), 0u);
  EXPECT_FALSE(themes.IsThemeActive());
  EXPECT_FALSE(themes.IsAppThemed());
  EXPECT_EQ(themes.CloseThemeData(1), toolkit::kThemeApiUnavailable);
  QColor colour;
  EXPECT_EQ(themes.GetThemeColor(1, 4, 1, toolkit::kThemeTextColour, colour), toolkit::kThemeApiUnavailable);
  EXPECT_FALSE(themes.OpenButtonTheme());
  EXPECT_FALSE(ThemeLibrary::Process().HasModule());
}

// A module whose theme functions record their calls.
struct ThemeCalls {
  // Handles start at 7, so each opened handle is nonzero and differs from the 0 that OpenThemeData
  // gives without a module.
  int nextHandle = 7;
  std::vector<ThemeHandle> opened;
  std::vector<ThemeHandle> closed;
};

// The lambdas share `calls` with the test, so the records stay readable after the module is copied
// into a library. openThemeData accepts only "BUTTON" and hands out 7, 8, 9 and so on.
// getThemeColor is set only when `withColour` is true. It answers (0, 70, 213) only for the group
// box part, normal state and text colour property, and kThemeApiUnavailable otherwise.
ThemeModule ActiveModule(std::shared_ptr<ThemeCalls> calls, bool withColour) {
  ThemeModule module;
  module.isThemeActive = [] { return true; };
  module.isAppThemed = [] { return true; };
  module.openThemeData = [calls](const std::string& className) {
    EXPECT_EQ(className, "BUTTON");
    const ThemeHandle handle = static_cast<ThemeHandle>(calls->nextHandle++);
    calls->opened.push_back(handle);
    return handle;
  };
  module.closeThemeData = [calls](ThemeHandle handle) {
    calls->closed.push_back(handle);
    return ThemeResult{0};
  };
  if (withColour) {
    module.getThemeColor = [](ThemeHandle, int part, int state, int property, QColor& colour) {
      if (part != CXGroupBox::kGroupBoxPart || state != CXGroupBox::kGroupBoxNormalState ||
          property != toolkit::kThemeTextColour) {
        return toolkit::kThemeApiUnavailable;
      }
      colour = QColor(0, 70, 213);
      return ThemeResult{0};
    };
  }
  return module;
}

// Each SetUp opens the button theme again, and the library closes the handle it replaces, so 7 and
// 8 are closed at once. The last handle, 9, stays held until the library is destroyed at the end
// of the block.
TEST(ThemeLibrary, EachBoxOpensTheButtonThemeAgainAndTheLastIsClosedAtExit) {
  auto calls = std::make_shared<ThemeCalls>();
  {
    ThemeLibrary themes(ActiveModule(calls, true));
    QWidget window;
    for (int box = 0; box < 3; ++box) {
      CXGroupBox group(&window);
      group.SetUp(themes);
      EXPECT_EQ(group.TitleColour(), QColor(0, 70, 213));
    }
    EXPECT_EQ(calls->opened, (std::vector<ThemeHandle>{7, 8, 9}));
    EXPECT_EQ(calls->closed, (std::vector<ThemeHandle>{7, 8}));  // replaced ones
    EXPECT_EQ(themes.ButtonTheme(), 9u);
  }
  EXPECT_EQ(calls->closed, (std::vector<ThemeHandle>{7, 8, 9}));
}

// The expected colours must differ, or the cases could not tell the button-text fallback from the
// highlight fallback.
TEST(ThemeLibrary, GroupBoxTitleColourByTheme) {
  QWidget window;
  const QColor buttonText = window.palette().color(QPalette::ButtonText);
  const QColor highlight = window.palette().color(QPalette::Highlight);
  ASSERT_NE(buttonText, highlight);
  auto calls = std::make_shared<ThemeCalls>();
  // The copy keeps the active module's functions and shares its `calls`, but reports the app as
  // not themed.
  ThemeModule inactive = ActiveModule(calls, true);
  inactive.isAppThemed = [] { return false; };
  struct Case {
    const char* name;
    std::optional<ThemeModule> module;
    QColor expected;
  };
  const Case cases[] = {
      {"no module", std::nullopt, buttonText},
      {"styles not in use", inactive, buttonText},
      {"theme without the colour", ActiveModule(calls, false), highlight},
  };
  for (const Case& c : cases) {
    // The three cases expect ButtonText with no module, ButtonText when the app is not themed, and
    // Highlight when the theme has no title colour.
    ThemeLibrary themes = c.module ? ThemeLibrary(*c.module) : ThemeLibrary();
    CXGroupBox group(&window);
    group.SetUp(themes);
    EXPECT_EQ(group.TitleColour(), c.expected) << c.name;
  }
  // The unthemed case shares `calls`, so a single open shows that only the third case opened the
  // button theme.
  EXPECT_TRUE(calls->opened.size() == 1u) << "only the active theme opens the button theme";
}

// The title width is measured in the default font, then checked again after ResetTitleFont, to
// show that the title is remeasured.
TEST(GroupBox, ConfiguredTitleIsGreyArialAtNinePoints) {
  QWidget window;
  CXGroupBox group(&window);
  group.setTitle(QStringLiteral("Output Format"));
  group.SetUp();
  const int measuredBefore = group.TitleSize().width();
  group.SetTitleColour(QColor(128, 128, 128));
  group.ResetTitleFont();
  EXPECT_EQ(group.TitleColour(), QColor(128, 128, 128));
  EXPECT_EQ(group.TitleFont().family(), QStringLiteral("Arial"));
  // The expected pixel size depends on this resolution: 9 points × 96 / 72 = 12 pixels.
  ASSERT_EQ(group.logicalDpiY(), 96) << "the offscreen screen's resolution";
  EXPECT_EQ(group.TitleFont().pixelSize(), 12);  // 9 points at 96 dpi
  EXPECT_GT(group.TitleSize().width(), 0);
  EXPECT_NE(group.TitleSize().width(), measuredBefore) << "measured again in the new font";
  EXPECT_EQ(group.BackgroundColour(), QColor(244, 244, 244));
}

}  // namespace
