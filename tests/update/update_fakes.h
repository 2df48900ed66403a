/*
 * Test doubles for the update check's view, desktop and settings, each recording what it is asked
 * to do in public fields that tests then inspect. FakeView keeps the latest page in `page` and
 * every page, in order, in `pages`. MemorySettings answers any name it has never been given with
 * an empty string, and FakeDesktop keeps each picture and its link at the same index of two
 * vectors.
 */
#pragma once
// Fakes of what the update check talks to: its dialog (pages, visibility,
// progress, messages recorded), the desktop (pictures and folders recorded)
// and the settings (kept in memory).
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "update/update_check.h"

namespace testsupport {

using update::UpdatePage;

class FakeView : public update::UpdateView {
 public:
  void ShowPage(UpdatePage shown, const std::u16string& shown_title,
                const std::u16string& shown_notes) override {
    page = shown;
    pages.push_back(shown);
    // Only a new-release page carries a title and notes, so later pages of other kinds leave the
    // last release's texts in place for the test to read.
    if (shown == UpdatePage::kNewRelease) {
      title = shown_title;
      notes = shown_notes;
    }
  }
  bool IsDialogVisible() const override { return visible; }
  void CenterAndShowDialog() override { visible = true; }
  void HideDialog() override { visible = false; }
  void ShowProgress(const update::DownloadProgressTexts& texts) override { progress.push_back(texts); }
  void ShowMessage(const std::u16string& text, const std::u16string& caption) override {
    // Caption and text are joined into one string, so a test can match both with a single
    // comparison.
    messages.push_back(caption + u": " + text);
  }

  UpdatePage page = UpdatePage::kEmpty;
  std::vector<UpdatePage> pages;
  std::u16string title;
  std::u16string notes;
  bool visible = false;
  std::vector<update::DownloadProgressTexts> progress;
  std::vector<std::u16string> messages;
};

class FakeDesktop : public update::UpdateDesktop {
 public:
  void SetAdvertPicture(const std::filesystem::path& picture, const std::u16string& link) override {
    pictures.push_back(picture);
    links.push_back(link);
  }
  void ShowFolder(const std::filesystem::path& folder) override { folders.push_back(folder); }

  std::vector<std::filesystem::path> pictures;
  std::vector<std::u16string> links;
  std::vector<std::filesystem::path> folders;
};

class MemorySettings : public update::UpdateSettings {
 public:
  std::u16string Read(const std::u16string& name) override { return values[name]; }
  void Write(const std::u16string& name, const std::u16string& value) override { values[name] = value; }
  std::map<std::u16string, std::u16string> values;
};

}  // namespace testsupport
