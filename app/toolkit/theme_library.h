#pragma once
// ThemeLibrary: the holder of a visual-styles module. Each theme function is
// resolved once, on first use, from the module, falling back to an answer
// meaning "no visual styles" when the module or the function is missing.
// This system has no visual-styles module, so the process-wide holder runs
// on the fallbacks; a module can be handed in (tests do) to run the themed
// paths.
#include <QColor>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace toolkit {

using ThemeHandle = std::uintptr_t;  // 0: no theme
using ThemeResult = std::int32_t;    // 0: success; negative: failure

// The failure answered by a theme function that is not available.
inline constexpr ThemeResult kThemeApiUnavailable = static_cast<ThemeResult>(0x80004005u);

// Colour property of a theme part: its text colour.
inline constexpr int kThemeTextColour = 3803;

// The entry points a visual-styles module offers; an empty function is one
// the module does not have.
struct ThemeModule {
  std::function<ThemeHandle(const std::string& className)> openThemeData;
  std::function<ThemeResult(ThemeHandle)> closeThemeData;
  std::function<ThemeResult(ThemeHandle, int part, int state, int property, QColor& colour)> getThemeColor;
  std::function<bool()> isThemeActive;
  std::function<bool()> isAppThemed;
};

class ThemeLibrary {
 public:
  // Without a module: every function answers its fallback.
  ThemeLibrary() = default;
  explicit ThemeLibrary(ThemeModule module) : module_(std::move(module)) {}
  ~ThemeLibrary();

  ThemeLibrary(const ThemeLibrary&) = delete;
  ThemeLibrary& operator=(const ThemeLibrary&) = delete;

  // The process-wide holder, made before the application starts and freed
  // at exit; on this system it holds no module.
  static ThemeLibrary& Process();

  bool HasModule() const { return module_.has_value(); }

  ThemeHandle OpenThemeData(const std::string& className);
  ThemeResult CloseThemeData(ThemeHandle theme);
  ThemeResult GetThemeColor(ThemeHandle theme, int part, int state, int property, QColor& colour);
  bool IsThemeActive();
  bool IsAppThemed();

  // Opens the "BUTTON" theme and holds it, closing one held before; true
  // when a theme was obtained.
  bool OpenButtonTheme();
  ThemeHandle ButtonTheme() const { return buttonTheme_; }

 private:
  // Resolves one entry point the first time it is used: the module's, or
  // the fallback when there is no module or it lacks the function.
  template <typename Function>
  const Function& Resolve(std::optional<Function>& cache, Function ThemeModule::*entry, Function fallback) {
    if (!cache) cache = module_ && (*module_).*entry ? (*module_).*entry : std::move(fallback);
    return *cache;
  }

  std::optional<ThemeModule> module_;
  ThemeHandle buttonTheme_ = 0;
  std::optional<decltype(ThemeModule::openThemeData)> openThemeData_;
  std::optional<decltype(ThemeModule::closeThemeData)> closeThemeData_;
  std::optional<decltype(ThemeModule::getThemeColor)> getThemeColor_;
  std::optional<decltype(ThemeModule::isThemeActive)> isThemeActive_;
  std::optional<decltype(ThemeModule::isAppThemed)> isAppThemed_;
};

}  // namespace toolkit
