/*
 * Tests the update check end to end. A fixture serves a signed XML manifest, its signature, a
 * package and an advert picture from the loopback server, and runs UpdateCheck against a fake
 * view, a fake desktop and in-memory settings inside a temporary folder. Each test publishes a
 * release, builds a fresh UpdateCheck and starts a user or start-up check. It then pumps the event
 * loop until no download remains and the view has left the checking page, and inspects the page,
 * the view's texts, the kept files and the settings written. The last test checks the text and
 * percent helpers of the download page.
 */
#include "update/update_check.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <map>
#include <vector>

#include "loopback_server.h"
#include "platform/files.h"
#include "platform/temp_folder.h"
#include "platform/unicode.h"
#include "recording_manager.h"
#include "support/temp_folder_test.h"
#include "update/download_progress.h"
#include "update_fakes.h"
#include "update_test_support.h"

namespace {

using namespace std::chrono_literals;
using testsupport::PumpUntil;
using testsupport::Route;
using testsupport::FakeDesktop;
using testsupport::FakeView;
using testsupport::MemorySettings;
using update::UpdatePage;

const std::string kManifestPath = "/xml/Sheetmill_Win.xml";

// Builds a small real PNG with Qt, so the picture is valid image data whose size and hash can go
// into the manifest.
std::string PngBytes() {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// The defaults describe an offer newer than the configured own version 1.9, with three notes and
// an advert.
struct Release {
  std::string version = "1.10";
  std::string package = std::string(3000, 'p');
  std::string picture = PngBytes();
  bool advert = true;
  // Held as text so that cases can serve non-numbers and out-of-range values.
  std::string note_count = "3";
  std::string extra;  // further elements
};

class UpdateCheckTest : public testsupport::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The manifest URL points at the loopback server, and the release key is the public half of
    // key_, so signatures made with key_ verify.
    config_.manifest_address = platform::Utf8ToUtf16Lenient(server_.Url(kManifestPath));
    config_.download_folder = dir() / "update";
    config_.release_key = key_.public_key();
    config_.policy = testsupport::LoopbackPolicy();
    config_.own_version = u"1.9";
  }

  std::string ManifestOf(const Release& release) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<update>\n";
    xml += "<Version>" + release.version + "</Version><Product>Sheetmill</Product>\n";
    // The notes run new1 to new3, then skip new4 and give new5, so tests can show that reading
    // stops at the first missing element.
    xml += "<newCount>" + release.note_count + "</newCount><new1>Faster tables</new1>"
           "<new2>Fewer crashes</new2><new3>Notes &amp; more</new3><new5>after a gap</new5>\n";
    xml += "<url>" + server_.Url("/files/Sheetmill.tar.gz") + "</url>";
    xml += "<urlSize>" + std::to_string(release.package.size()) + "</urlSize>";
    // The package's size and SHA-256 hex digest go into the signed manifest; the downloaded
    // package is judged against these two values.
    xml += "<urlSHA256>" + update::Sha256Hex(release.package) + "</urlSHA256>\n";
    // The advert elements give the picture URL, a web link, and the picture's size and hash.
    if (release.advert) {
      xml += "<PictureR>" + server_.Url("/files/picture.png") + "</PictureR>";
      xml += "<WebURLR>https://www.example.com/offer</WebURLR>";
      xml += "<imagesizeR>" + std::to_string(release.picture.size()) + "</imagesizeR>";
      xml += "<PictureSHA256R>" + update::Sha256Hex(release.picture) + "</PictureSHA256R>\n";
    }
    return xml + release.extra + "</update>\n";
  }

  // Serves `release`: its manifest signed with the test key, the package and
  // the picture (each as given, so that a test can serve other bytes than
  // the manifest names).
  void Publish(const Release& release, const std::string& package, const std::string& picture,
               const std::string& manifest_override = {}) {
    // The signature is made over whichever text is served, so an override is still validly signed.
    const std::string manifest = manifest_override.empty() ? ManifestOf(release) : manifest_override;
    server_.Set(kManifestPath, Route{.body = manifest});
    server_.Set(kManifestPath + ".sig", Route{.body = key_.Sign(manifest)});
    server_.Set("/files/Sheetmill.tar.gz", Route{.body = package});
    server_.Set("/files/picture.png", Route{.body = picture});
  }
  void Publish(const Release& release) { Publish(release, release.package, release.picture); }

  // Both conditions are needed, because the page can change while the picture download is still
  // running.
  bool CheckEnded(const update::UpdateCheck& check) {
    return PumpUntil([&] {
      return check.DownloadCount() == 0 && view_.page != UpdatePage::kChecking;
    });
  }

  std::vector<std::string> FilesInDownloadFolder() {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code form yields no entries instead of throwing when the folder does not exist.
    for (const auto& entry : std::filesystem::directory_iterator(config_.download_folder, ec)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  testsupport::LoopbackServer server_;
  testsupport::TestSigningKey key_;
  update::UpdateCheckConfig config_;
  FakeView view_;
  FakeDesktop desktop_;
  MemorySettings settings_;
};

TEST_F(UpdateCheckTest, OfferedVersionDecidesThePage) {
  struct Case {
    const char* offered;
    UpdatePage page;
  };
  const Case cases[] = {
      {"1.10", UpdatePage::kNewRelease},  // numbers: 1.10 comes after 1.9
      {"1.9", UpdatePage::kLatest},
      {"1.9.0.0", UpdatePage::kLatest},
      {"1.8", UpdatePage::kLatest},       // never below our own
      {"", UpdatePage::kLatest},
      {"1.x", UpdatePage::kLatest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offered);
    Release release;
    release.version = c.offered;
    release.advert = false;
    Publish(release);
    // The fake view is reset for each case, so a page left by the previous case cannot make it
    // pass.
    view_ = FakeView();
    update::UpdateCheck check(config_, view_, desktop_, settings_);
    check.UserCheck();
    ASSERT_TRUE(CheckEnded(check));
    EXPECT_EQ(view_.page, c.page);
    EXPECT_TRUE(view_.visible);
    if (c.page == UpdatePage::kNewRelease) {
      EXPECT_EQ(view_.title, u"Sheetmill V1.10");
      // The notes are joined with CRLF, the &amp; entity is decoded, and new5 is left out because
      // of the gap at new4.
      EXPECT_EQ(view_.notes, u"Faster tables\r\nFewer crashes\r\nNotes & more");
    }
  }
}

TEST_F(UpdateCheckTest, ReleaseNotesAreCountedWithoutTrustingTheCount) {
  struct Case {
    const char* count;
    const char16_t* notes;
  };
  // The count limits the notes (2 gives two), a huge count stops at the gap anyway, and zero,
  // negative or non-numeric counts give no notes.
  const Case cases[] = {
      {"2", u"Faster tables\r\nFewer crashes"},
      {"99999999999", u"Faster tables\r\nFewer crashes\r\nNotes & more"},  // up to the first gap
      {"0", u""},
      {"-1", u""},
      {"three", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    Release release;
    release.advert = false;
    release.note_count = c.count;
    Publish(release);
    view_ = FakeView();
    update::UpdateCheck check(config_, view_, desktop_, settings_);
    check.UserCheck();
    ASSERT_TRUE(CheckEnded(check));
    ASSERT_EQ(view_.page, UpdatePage::kNewRelease);
    EXPECT_EQ(view_.notes, c.notes);
  }
}

TEST_F(UpdateCheckTest, UnsignedOrAlteredManifestFailsAndFetchesNothingElse) {
  const Release release;
  const std::string manifest = ManifestOf(release);
  std::string flipped = manifest;
  // After signing, the first character of "1.10" is replaced with '7', so the served text no
  // longer matches the signature.
  flipped[flipped.find("1.10")] = '7';
  const testsupport::TestSigningKey stranger;
  struct Case {
    const char* name;
    std::string served;
    std::optional<std::string> signature;  // nothing: no signature file
  };
  const Case cases[] = {
      {"a flipped byte", flipped, key_.Sign(manifest)},
      {"no signature", manifest, std::nullopt},
      {"another key", manifest, stranger.Sign(manifest)},
      {"an empty signature", manifest, std::string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Publish(release);
    server_.Set(kManifestPath, Route{.body = c.served});
    server_.Set(kManifestPath + ".sig",
                c.signature ? Route{.body = *c.signature} : Route{.status = 404, .body = "none"});
    const size_t before = server_.Requests().size();
    view_ = FakeView();
    update::UpdateCheck check(config_, view_, desktop_, settings_);
    check.StartupCheck();
    ASSERT_TRUE(CheckEnded(check));
    EXPECT_EQ(view_.page, UpdatePage::kFailure);
    EXPECT_FALSE(view_.visible);  // a start-up check fails quietly
    // Exactly two new requests, the manifest and its signature, are expected; nothing further is
    // fetched after verification fails.
    EXPECT_EQ(server_.Requests().size(), before + 2);
    EXPECT_EQ(server_.RequestsFor("/files/picture.png"), 0);
    EXPECT_EQ(server_.RequestsFor("/files/Sheetmill.tar.gz"), 0);
    EXPECT_TRUE(desktop_.pictures.empty());
  }
}

// The manifest is validly signed but declares an external entity that points at a local file. The
// check must fail, and the file's text must not appear in the notes, nor the offered version in
// the title.
TEST_F(UpdateCheckTest, EntityInSignedManifestReadsNoLocalFile) {
  const std::filesystem::path secret = dir() / "secret.txt";
  ASSERT_TRUE(platform::WriteWholeFile(secret, "SECRET"));
  Release release;
  const std::string manifest =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE update [<!ENTITY x SYSTEM \"file://" + secret.string() +
      "\">]>\n<update><Version>2.0</Version><newCount>1</newCount><new1>&x;</new1></update>\n";
  Publish(release, release.package, release.picture, manifest);
  update::UpdateCheck check(config_, view_, desktop_, settings_);
  check.UserCheck();
  ASSERT_TRUE(CheckEnded(check));
  EXPECT_EQ(view_.page, UpdatePage::kFailure);
  EXPECT_EQ(view_.notes.find(u"SECRET"), std::u16string::npos);
  EXPECT_EQ(view_.title.find(u"2.0"), std::u16string::npos);
}

TEST_F(UpdateCheckTest, PackageIsKeptOnlyWithTheSignedSizeAndHash) {
  const Release release;
  std::string wrong = release.package;
  // Changing the byte at index 100 keeps the size but breaks the hash.
  wrong[100] = 'q';
  struct Case {
    const char* name;
    std::string served;
    bool kept;
  };
  // The longer and shorter bodies test the size check in both directions.
  const Case cases[] = {
      {"the signed bytes", release.package, true},
      {"another hash", wrong, false},
      {"a longer body", release.package + "tail", false},
      {"a shorter body", release.package.substr(0, 2000), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is emptied for each case, so a file kept by an earlier case cannot count.
    std::filesystem::remove_all(config_.download_folder);
    Publish(release, c.served, release.picture);
    view_ = FakeView();
    desktop_ = FakeDesktop();
    update::UpdateCheck check(config_, view_, desktop_, settings_);
    check.UserCheck();
    ASSERT_TRUE(CheckEnded(check));
    ASSERT_EQ(view_.page, UpdatePage::kNewRelease);
    check.PressUpdate();
    EXPECT_EQ(view_.page, UpdatePage::kDownload);
    // A message marks the end of the download either way; on failure it starts with "Download
    // Status: ".
    ASSERT_TRUE(PumpUntil([&] { return !view_.messages.empty(); }));
    EXPECT_EQ(view_.page, UpdatePage::kEmpty);
    // The kept file's name includes the offered version.
    const std::filesystem::path kept = config_.download_folder / "Sheetmill-1.10.tar.gz";
    if (c.kept) {
      std::string bytes;
      ASSERT_TRUE(platform::ReadWholeFile(kept, bytes));
      EXPECT_EQ(bytes, release.package);
      EXPECT_EQ(check.kept_package(), kept);
      // On success the desktop is asked to open the download folder, and the package is the only
      // file in it.
      EXPECT_EQ(desktop_.folders, std::vector<std::filesystem::path>{config_.download_folder});
      EXPECT_EQ(FilesInDownloadFolder(), std::vector<std::string>{"Sheetmill-1.10.tar.gz"});
    } else {
      // On failure no partial file is left behind.
      EXPECT_TRUE(FilesInDownloadFolder().empty());
      EXPECT_TRUE(check.kept_package().empty());
      EXPECT_TRUE(desktop_.folders.empty());
      EXPECT_EQ(view_.messages.back().rfind(u"Download Status: ", 0), 0u);
    }
  }
}

TEST_F(UpdateCheckTest, AdvertPictureIsCheckedNamedByTheProgramAndReused) {
  const Release release;
  std::string wrong = release.picture;
  // Flipping the lowest bit of the last byte keeps the size but breaks the hash.
  wrong[wrong.size() - 1] ^= 1;
  // A wrong picture first: not kept, nothing set.
  Publish(release, release.package, wrong);
  {
    update::UpdateCheck check(config_, view_, desktop_, settings_);
    check.StartupCheck();
    // Waits for the one picture request and for every download to end, because the view is shown
    // only once the picture download has ended.
    ASSERT_TRUE(PumpUntil([&] { return server_.RequestsFor("/files/picture.png") == 1 && check.DownloadCount() == 0; }));
    EXPECT_TRUE(desktop_.pictures.empty());
    EXPECT_TRUE(FilesInDownloadFolder().empty());
    EXPECT_TRUE(view_.visible);  // shown once the picture download ended
    EXPECT_EQ(view_.page, UpdatePage::kNewRelease);
  }
  // The right one: kept under the program's name, remembered, shown; an
  // earlier advertisement's picture goes.
  ASSERT_TRUE(platform::EnsurePrivateFolder(config_.download_folder));
  // A picture from an earlier advert, which is expected to go once a new picture is kept.
  ASSERT_TRUE(platform::WriteWholeFile(config_.download_folder / "advert-0123456789abcdef", "old"));
  Publish(release);
  view_ = FakeView();
  {
    update::UpdateCheck check(config_, view_, desktop_, settings_);
    check.StartupCheck();
    ASSERT_TRUE(PumpUntil([&] { return !desktop_.pictures.empty() && check.DownloadCount() == 0; }));
  }
  const std::filesystem::path picture = desktop_.pictures.back();
  EXPECT_EQ(picture.parent_path(), config_.download_folder);
  // The program chooses the stored name, starting with "advert-", instead of using the server's
  // file name.
  EXPECT_EQ(picture.filename().string().rfind("advert-", 0), 0u);
  EXPECT_EQ(settings_.values[u"Advertise Image"], platform::Utf8ToUtf16Lenient(picture.filename().string()));
  EXPECT_EQ(settings_.values[u"Advertise URL"], u"https://www.example.com/offer");
  EXPECT_EQ(settings_.values[u"Show Advertise"], u"Show");
  EXPECT_EQ(FilesInDownloadFolder(), std::vector<std::string>{picture.filename().string()});
  // The stored picture is used again without a download.
  const int fetched = server_.RequestsFor("/files/picture.png");
  view_ = FakeView();
  desktop_.pictures.clear();
  {
    update::UpdateCheck check(config_, view_, desktop_, settings_);
    check.StartupCheck();
    ASSERT_TRUE(CheckEnded(check));
  }
  EXPECT_EQ(desktop_.pictures, std::vector<std::filesystem::path>{picture});
  EXPECT_EQ(server_.RequestsFor("/files/picture.png"), fetched);
}

TEST_F(UpdateCheckTest, StartUpCheckHonoursTheSkippedVersion) {
  Release release;
  release.advert = false;
  Publish(release);
  struct Case {
    const char16_t* skipped;
    bool shown;
  };
  const Case cases[] = {{u"", true}, {u"0.0.0.0", true}, {u"1.9", true}, {u"1.10", false}, {u"1.10.1", false}};
  for (const auto& c : cases) {
    settings_.values[u"Skip Version"] = c.skipped;
    view_ = FakeView();
    update::UpdateCheck check(config_, view_, desktop_, settings_);
    check.StartupCheck();
    ASSERT_TRUE(CheckEnded(check));
    EXPECT_EQ(view_.page, UpdatePage::kNewRelease);
    EXPECT_EQ(view_.visible, c.shown) << platform::Utf16ToUtf8Lenient(c.skipped);
  }
  update::UpdateCheck check(config_, view_, desktop_, settings_);
  check.UserCheck();
  ASSERT_TRUE(CheckEnded(check));
  check.PressSkip();
  EXPECT_EQ(settings_.values[u"Skip Version"], u"1.10");
  EXPECT_FALSE(view_.visible);
  check.PressCancel();
  EXPECT_EQ(settings_.values[u"Skip Version"], u"0.0.0.0");
}

TEST_F(UpdateCheckTest, DownloadFilesLeftByAKilledProgramGoAfterADay) {
  Release release;
  release.advert = false;
  Publish(release);
  ASSERT_TRUE(platform::EnsurePrivateFolder(config_.download_folder));
  struct Case {
    const char* name;
    std::chrono::hours age;
    bool removed;
  };
  // Only the 25-hour-old entry is expected to go; the one-hour-old one and the package file,
  // though 100 hours old, stay.
  const Case cases[] = {
      {"tOld123", std::chrono::hours(25), true},
      {"tNew123", std::chrono::hours(1), false},
      {"Sheetmill-1.2.deb", std::chrono::hours(100), false},
  };
  for (const auto& c : cases) {
    const auto path = config_.download_folder / c.name;
    ASSERT_TRUE(platform::WriteWholeFile(path, "x"));
    // Backdates the modification time so the file counts as that old.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - c.age);
  }
  update::UpdateCheck check(config_, view_, desktop_, settings_);
  check.UserCheck();
  ASSERT_TRUE(CheckEnded(check));
  for (const auto& c : cases) {
    EXPECT_EQ(platform::PathExists(config_.download_folder / c.name), !c.removed) << c.name;
  }
}

TEST_F(UpdateCheckTest, UserCheckDuringThePictureDownloadEvaluatesItsManifest) {
  Release release;
  Publish(release);
  // Sending 16 bytes every 200 ms keeps the picture download running when the user check starts.
  server_.Set("/files/picture.png",
              Route{.body = release.picture, .drip_delay_ms = 200, .drip_chunk = 16});
  update::UpdateCheck check(config_, view_, desktop_, settings_);
  check.StartupCheck();
  ASSERT_TRUE(PumpUntil([&] { return server_.RequestsFor("/files/picture.png") == 1; }));
  check.UserCheck();
  ASSERT_TRUE(CheckEnded(check));
  EXPECT_EQ(view_.page, UpdatePage::kNewRelease);
  // The user check evaluates its own manifest, and the picture from the interrupted download is
  // neither shown nor kept.
  EXPECT_TRUE(desktop_.pictures.empty());
  EXPECT_TRUE(FilesInDownloadFolder().empty());
}

TEST_F(UpdateCheckTest, NoServerStalledServerAndAbortedDownload) {
  {
    update::UpdateCheckConfig off = config_;
    // An empty manifest address disables the check: the page is kDisabled and no request reaches
    // the server.
    off.manifest_address.clear();
    update::UpdateCheck check(off, view_, desktop_, settings_);
    EXPECT_FALSE(check.enabled());
    check.UserCheck();
    EXPECT_EQ(view_.page, UpdatePage::kDisabled);
    EXPECT_EQ(check.DownloadCount(), 0);
    EXPECT_TRUE(server_.Requests().empty());
  }
  server_.Set(kManifestPath, Route{.stall = true});
  {
    update::UpdateCheck check(config_, view_, desktop_, settings_);
    check.UserCheck();
    ASSERT_TRUE(CheckEnded(check));  // the one-second stall limit of the test policy
    EXPECT_EQ(view_.page, UpdatePage::kFailure);
  }
  Release release;
  // 400000 bytes in 1000-byte chunks with 100 ms before each take about 40 seconds, so the cancel
  // hits a transfer in progress.
  release.package = std::string(400000, 'p');
  Publish(release);
  server_.Set("/files/Sheetmill.tar.gz",
              Route{.body = release.package, .drip_delay_ms = 100, .drip_chunk = 1000});
  update::UpdateCheck check(config_, view_, desktop_, settings_);
  check.UserCheck();
  ASSERT_TRUE(CheckEnded(check));
  check.PressUpdate();
  // At least two progress updates show that bytes are flowing before the cancel.
  ASSERT_TRUE(PumpUntil([&] { return view_.progress.size() >= 2; }));
  const auto before = std::chrono::steady_clock::now();
  check.CancelDownload();
  // Cancelling must not wait for the transfer; afterwards the view is hidden and no partial file
  // is left.
  EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
  EXPECT_FALSE(view_.visible);
  EXPECT_TRUE(FilesInDownloadFolder().empty());
}

TEST(DownloadProgressTest, FiguresOfThePage) {
  struct Case {
    std::int64_t length;
    std::int64_t received;
    int speed;
    const char16_t* remaining;
    std::optional<int> percent;
  };
  // In the first case 601 bytes remain at 300 bytes per second, which is 2.003 seconds, shown as
  // 3, so time rounds up. Sizes also round up, so 600 bytes is 1 Kb and 1201 bytes is 2 Kb, while
  // the percent truncates (60000 / 1201 is 49.96, giving 49). With a zero length or zero speed the
  // time is "Unknown". The percent is empty when nothing was received or the length is 0, and it
  // is not capped, so 20 of 10 gives 200.
  const Case cases[] = {
      {1201, 600, 300, u"0 minutes 3 seconds (1 Kb / 2 Kb)", 49},
      {0, 5000, 300, u"Unknown, (5 Kb / 0 Kb)", std::nullopt},
      {10240, 1024, 0, u"Unknown, (1 Kb / 10 Kb)", 10},
      {10, 10, 5, u"0 minutes 0 seconds (1 Kb / 1 Kb)", 100},
      {100000, 0, 100, u"16 minutes 40 seconds (0 Kb / 98 Kb)", std::nullopt},
      {10, 20, 5, u"Unknown, (1 Kb / 1 Kb)", 200},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(update::RemainingText(c.length, c.received, c.speed), c.remaining) << c.length;
    EXPECT_EQ(update::ProgressPercent(c.received, c.length), c.percent) << c.length;
  }
  // Speed also rounds up: 15361 bytes per second is 15.001 Kb, shown as 16.
  EXPECT_EQ(update::SpeedText(15 * 1024 + 1), u"16 Kb / S");
  EXPECT_EQ(update::SpeedText(0), u"0 Kb / S");
}

}  // namespace
