// The program itself on an X display of its own (Xvfb): it starts, ignores its
// arguments, shows its window and ends cleanly when asked to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/run_command.h"

namespace {

bool HaveTool(const std::string& name) {
  return testsupport::RunCommand("command -v " + name + " >/dev/null").exitCode == 0;
}

TEST(Program, StartsUnderXAndEndsCleanlyWhenAsked) {
  if (!HaveTool("Xvfb") || !HaveTool("xwininfo")) GTEST_SKIP() << "Xvfb or xwininfo is not installed";
  const std::string tests = SHEETMILL_TESTS_DIR;
  // The program starts with the environment a desktop gives it: not the
  // offscreen platform these tests run on. The X keyboard library reads
  // strings past their end in ways the strict string checks report, so the
  // sanitizer keeps its other checks but not that one.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanOptions = std::string(asan ? asan : "") + ":strict_string_checks=0";
  const std::string command = "env -u QT_QPA_PLATFORM ASAN_OPTIONS=" + testsupport::ShellQuote(asanOptions) +
                              " LSAN_OPTIONS=suppressions=" +
                              testsupport::ShellQuote(tests + "/app/lsan_suppressions.txt") +
                              " sh " + testsupport::ShellQuote(tests + "/app/with_xvfb.sh") +
                              " 1280x800x24 sh " +
                              testsupport::ShellQuote(tests + "/app/start_and_close.sh") + " " +
                              testsupport::ShellQuote(SHEETMILL_PROGRAM) + " 2>&1";
  const testsupport::CommandResult result = testsupport::RunCommand(command);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("window shown"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("program ended with status 0"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("ERROR: "), std::string::npos) << result.output;
}

}  // namespace
