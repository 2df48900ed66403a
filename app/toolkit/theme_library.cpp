/*
 * Lets callers use visual-styles theme functions whether or not a module is present. Each public
 * call resolves its entry point through Resolve on first use, caching either the module's function
 * or a fallback, and then calls it. The button theme handle is held between calls and closed when
 * the holder is destroyed.
 */
#include "app/toolkit/theme_library.h"

namespace toolkit {

// Closes the button theme before the module is dropped. If closeThemeData was never resolved,
// Resolve still reads it from module_ at this point.
ThemeLibrary::~ThemeLibrary() {
  if (buttonTheme_ != 0) CloseThemeData(buttonTheme_);
  buttonTheme_ = 0;
  module_.reset();
}

// A function-local static, built on the first call and destroyed at exit.
ThemeLibrary& ThemeLibrary::Process() {
  static ThemeLibrary library;
  return library;
}

ThemeHandle ThemeLibrary::OpenThemeData(const std::string& className) {
  // The fallback answers handle 0, meaning no theme.
  return Resolve(openThemeData_, &ThemeModule::openThemeData,
                 decltype(ThemeModule::openThemeData)([](const std::string&) { return ThemeHandle{0}; }))(className);
}

ThemeResult ThemeLibrary::CloseThemeData(ThemeHandle theme) {
  return Resolve(closeThemeData_, &ThemeModule::closeThemeData,
                 decltype(ThemeModule::closeThemeData)([](ThemeHandle) { return kThemeApiUnavailable; }))(theme);
}

ThemeResult ThemeLibrary::GetThemeColor(ThemeHandle theme, int part, int state, int property, QColor& colour) {
  return Resolve(getThemeColor_, &ThemeModule::getThemeColor,
                 decltype(ThemeModule::getThemeColor)(
                     [](ThemeHandle, int, int, int, QColor&) { return kThemeApiUnavailable; }))(theme, part, state,
                                                                                                 property, colour);
}

bool ThemeLibrary::IsThemeActive() {
  return Resolve(isThemeActive_, &ThemeModule::isThemeActive, decltype(ThemeModule::isThemeActive)([] {
                   return false;
                 }))();
}

bool ThemeLibrary::IsAppThemed() {
  return Resolve(isAppThemed_, &ThemeModule::isAppThemed, decltype(ThemeModule::isAppThemed)([] {
                   return false;
                 }))();
}

bool ThemeLibrary::OpenButtonTheme() {
  const ThemeHandle theme = OpenThemeData("BUTTON");
  // The held theme is closed only when it differs from the new handle, so getting the same handle
  // back does not close the theme now held. A result of 0 still replaces the held theme after
  // closing it.
  if (buttonTheme_ != 0 && buttonTheme_ != theme) CloseThemeData(buttonTheme_);
  buttonTheme_ = theme;
  return theme != 0;
}

}  // namespace toolkit
