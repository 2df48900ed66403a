#pragma once
// The update and advertisement check, without a window: it fetches the
// update manifest and its detached signature, reads the manifest only once
// the signature holds under the release key, offers a newer release on the
// update dialog's pages, fetches the welcome page's advertisement picture,
// and downloads a release's package when the user asks for it.
//
// What the manifest names is trusted only as far as it is signed: each
// further download must arrive with the size and SHA-256 the manifest gives,
// into a new private file, or it is deleted. Nothing downloaded is run: a
// checked package is kept and its folder shown. Only https links are kept or
// opened, the picture is named by the program, versions compare as numbers,
// and each download's kind travels with its task id.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "update/download_manager.h"
#include "update/release_signature.h"
#include "update/transport_policy.h"

namespace update {

enum class UpdatePage {
  kEmpty,       // no page control shown
  kChecking,    // "Checking for the latest version."
  kFailure,     // "Failed, online upgrade requires Internet access," ...
  kLatest,      // "This is the latest version."
  kNewRelease,  // "New release found!" with title and notes
  kDownload,    // the installer download page
  kDisabled,    // no update server is set
};

struct DownloadProgressTexts {
  std::u16string percent;  // empty: unchanged
  std::optional<int> bar;  // nothing: the bar stays where it is
  std::u16string speed;
  std::u16string remaining;
};

// What the update dialog shows. The dialog's widgets implement it; tests
// record it.
class UpdateView {
 public:
  virtual ~UpdateView() = default;
  virtual void ShowPage(UpdatePage page, const std::u16string& title, const std::u16string& notes) = 0;
  virtual bool IsDialogVisible() const = 0;
  virtual void CenterAndShowDialog() = 0;
  virtual void HideDialog() = 0;
  virtual void ShowProgress(const DownloadProgressTexts& texts) = 0;
  virtual void ShowMessage(const std::u16string& text, const std::u16string& caption) = 0;
};

// What the check asks of the rest of the program.
class UpdateDesktop {
 public:
  virtual ~UpdateDesktop() = default;
  // Shows `picture` on the welcome page; a click opens `link` (https).
  virtual void SetAdvertPicture(const std::filesystem::path& picture, const std::u16string& link) = 0;
  // Shows a local folder in the user's file manager.
  virtual void ShowFolder(const std::filesystem::path& folder) = 0;
};

// The settings the check reads and writes, by name.
class UpdateSettings {
 public:
  virtual ~UpdateSettings() = default;
  virtual std::u16string Read(const std::u16string& name) = 0;
  virtual void Write(const std::u16string& name, const std::u16string& value) = 0;
};

struct UpdateCheckConfig {
  // The manifest's address; its signature is the same address plus ".sig".
  // Empty: the check is off.
  std::u16string manifest_address;
  std::filesystem::path download_folder = DefaultDownloadFolder();
  PublicKey release_key = BuiltInReleaseKey();
  TransportPolicy policy;
  std::u16string own_version;  // empty: this program's version
};

constexpr std::int64_t kMaxManifestBytes = 64 * 1024;
constexpr std::int64_t kMaxSignatureBytes = 1024;
constexpr std::int64_t kMaxPictureBytes = 2 * 1024 * 1024;
constexpr std::int64_t kMaxPackageBytes = std::int64_t{1} << 30;
constexpr int kMaxReleaseNotes = 50;

// A release offered by a signed manifest.
struct ReleaseOffer {
  std::u16string version;
  std::u16string package_address;
  std::int64_t package_size = 0;
  std::string package_sha256;  // lower-case hexadecimal
};

class UpdateCheck;

// The installer download page's logic: downloads the offered package into a
// private file, shows the progress, and keeps the package only when its size
// and hash are the signed ones.
class InstallerDownload : public FCHttpDownloadManager {
 public:
  InstallerDownload(UpdateCheck& check, const TransportPolicy& policy);
  bool Start(const ReleaseOffer& offer);
  void Cancel();
  const std::filesystem::path& kept_package() const { return kept_package_; }

 protected:
  void OnDownloadConnected(FCHttpDownload& download) override;
  void OnDownloadFinished(FCHttpDownload& download) override;

 private:
  void Progress(int task_id);

  UpdateCheck& check_;
  ReleaseOffer offer_;
  std::unique_ptr<DownloadFile> file_;
  std::unique_ptr<CDownloadMonitor> monitor_;
  std::filesystem::path kept_package_;
};

class UpdateCheck : public FCHttpDownloadManager {
 public:
  UpdateCheck(UpdateCheckConfig config, UpdateView& view, UpdateDesktop& desktop,
              UpdateSettings& settings);
  ~UpdateCheck() override;

  bool enabled() const { return !config_.manifest_address.empty(); }

  // The quiet check at start: the dialog stays hidden unless a newer
  // release is offered (and not skipped).
  void StartupCheck();
  // "Check for Update...": the dialog is shown at once and ends on a page.
  void UserCheck();

  // The new-release page's buttons and the download page's Cancel.
  void PressUpdate();
  void PressSkip();
  void PressCancel();
  void CancelDownload();

  const std::optional<ReleaseOffer>& offer() const { return offer_; }
  const std::filesystem::path& kept_package() const { return installer_.kept_package(); }

 protected:
  void OnDownloadConnected(FCHttpDownload& download) override;
  void OnDownloadFinished(FCHttpDownload& download) override;

 private:
  friend class InstallerDownload;
  enum class Kind { kManifest, kSignature, kPicture };
  struct Task {
    Kind kind = Kind::kManifest;
    std::string bytes;                   // manifest and signature
    std::unique_ptr<DownloadFile> file;  // picture
  };
  struct Advert {
    std::u16string picture_address;
    std::u16string link;
    std::int64_t size = 0;
    std::string sha256;
  };

  void StartCheck();
  bool StartDownload(const std::u16string& address, Kind kind, std::int64_t max_bytes);
  void Drain(int task_id);
  void Evaluate(const std::string& manifest);
  void EvaluateAdvert();
  bool StartPicture();
  void PictureEnded();
  void PictureArrived(Task& task, const DownloadJudgement& judged);
  std::filesystem::path AdvertPath() const;

  UpdateCheckConfig config_;
  UpdateView& view_;
  UpdateDesktop& desktop_;
  UpdateSettings& settings_;

  std::map<int, Task> tasks_;
  std::unique_ptr<CDownloadMonitor> monitor_;
  std::string manifest_;  // the manifest bytes, until their signature is checked
  bool advert_check_pending_ = true;
  bool advert_download_ = false;
  bool show_after_advert_ = false;
  std::optional<Advert> advert_;
  std::optional<ReleaseOffer> offer_;
  InstallerDownload installer_;
};

// The settings store the program keeps its values in.
std::unique_ptr<UpdateSettings> ProgramSettings();

}  // namespace update
