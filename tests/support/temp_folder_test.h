#pragma once
// A test fixture with a private temporary folder of its own, deleted with
// everything in it when the test ends. A fixture that overrides SetUp calls
// TempFolderTest::SetUp() first.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/temp_folder.h"

namespace testsupport {

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = platform::TempFolder::Create("sheetmill-test-");
    ASSERT_TRUE(folder_) << "cannot make a temporary folder";
  }

  const std::filesystem::path& dir() const { return folder_->path(); }

 private:
  std::optional<platform::TempFolder> folder_;
};

}  // namespace testsupport
