/*
 * Runs the update check as a chain of downloads moved on by the manager's connected and finished
 * events: the manifest, then its detached signature, then, after verification, an optional
 * advertisement picture. InstallerDownload separately fetches the offered package into a
 * DownloadFile. StartDownload removes every other download of UpdateCheck's manager first, and
 * tasks_ maps each task id to its kind and either an in-memory buffer or a file. Drain moves
 * received bytes out of the download while it runs and once more at finish; OnDownloadFinished
 * judges the result and switches on the kind to the next step. Nothing is kept on disk unless its
 * size and SHA-256 equal those the signed manifest named.
 */
#include "update/update_check.h"

#include <QImageReader>
#include <QString>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/settings_store.h"
#include "platform/unicode.h"
#include "update/download_progress.h"
#include "update/version_number.h"
#include "update/xml_document.h"

namespace update {

namespace {

std::string Narrow(std::u16string_view text) { return platform::Utf16ToUtf8Lenient(text); }

std::u16string Wide(std::string_view text) { return platform::Utf8ToUtf16Lenient(text); }

// Lowers ASCII letters only; used on the hexadecimal digests.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A count or size written as plain decimal digits; nothing otherwise.
std::optional<std::int64_t> ParseCount(std::u16string_view text) {
  // At most 12 digits keeps value below 10^12, far from overflow; a sign, space or empty text
  // gives nothing.
  if (text.empty() || text.size() > 12) return std::nullopt;
  std::int64_t value = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  return value;
}

// Callers treat an empty text as absent: ParseCount gives nothing and the address checks fail.
std::u16string ChildText(const JWXml::CXmlNode& root, const std::u16string& name) {
  std::u16string text;
  root.GetChild(name, false).GetText(text);
  return text;
}

// The release notes: "new1" to "new<count>", at most 50 of them, up to the
// first one missing, one per line.
std::u16string ReadNotes(const JWXml::CXmlNode& root) {
  // A missing or malformed count gives no notes; e.g. newCount 70 still reads at most
  // kMaxReleaseNotes entries.
  const std::int64_t count =
      std::min<std::int64_t>(ParseCount(ChildText(root, u"newCount")).value_or(0), kMaxReleaseNotes);
  std::u16string notes;
  for (std::int64_t i = 1; i <= count; ++i) {
    const std::string number = std::to_string(i);
    const JWXml::CXmlNode line = root.GetChild(u"new" + Wide(number), false);
    if (line.IsEmpty()) break;
    std::u16string text;
    line.GetText(text);
    // CR LF goes between notes, none after the last.
    if (i > 1) notes += u"\r\n";
    notes += text;
  }
  return notes;
}

// The name the kept package goes by: the program's name and the offered
// version, with the package's own extension when it is a known one.
std::u16string PackageName(const ReleaseOffer& offer) {
  static const char16_t* const kExtensions[] = {u".tar.gz", u".tar.xz", u".tgz", u".deb",
                                                u".rpm",    u".zip",    u".AppImage"};
  std::u16string address = offer.package_address;
  // Query and fragment are cut first, so "x.zip?v=2" still ends in .zip.
  const size_t end = address.find_first_of(u"?#");
  if (end != std::u16string::npos) address.resize(end);
  std::u16string extension;
  for (const char16_t* known : kExtensions) {
    const std::u16string_view ending(known);
    // The address must be longer than the ending, and the comparison is case-sensitive, so ".ZIP"
    // gets no extension; e.g. version 2.1 and ".../pkg.deb" give "Sheetmill-2.1.deb".
    if (address.size() > ending.size() &&
        address.compare(address.size() - ending.size(), ending.size(), ending) == 0) {
      extension = known;
      break;
    }
  }
  return u"Sheetmill-" + offer.version + extension;
}

bool IsPicture(const std::filesystem::path& path) {
  // With auto-detection the format comes from the file's content; the format must be one of four
  // and the reader must be able to read it.
  QImageReader reader(QString::fromStdString(path.string()));
  reader.setAutoDetectImageFormat(true);
  const QByteArray format = reader.format();
  return (format == "png" || format == "jpeg" || format == "gif" || format == "bmp") &&
         reader.canRead();
}

// Deletes the pictures an earlier advertisement left beside `kept`.
void RemoveOtherPictures(const std::filesystem::path& kept) {
  // Errors end the listing and are otherwise ignored; paths are collected first so the folder is
  // not changed while it is being iterated.
  std::error_code ec;
  std::vector<std::filesystem::path> older;
  for (std::filesystem::directory_iterator it(kept.parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("advert-", 0) == 0 && it->path() != kept) older.push_back(it->path());
  }
  for (const auto& path : older) std::filesystem::remove(path, ec);
}

// Deletes the download files (named "t" and six letters or digits) that a
// program killed mid-download left in `folder` more than a day ago; younger
// ones may belong to another running instance.
void RemoveAbandonedDownloads(const std::filesystem::path& folder) {
  std::error_code ec;
  const auto limit = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
  std::vector<std::filesystem::path> abandoned;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code status;
    // The test is a seven-character name, a leading 't' and a regular file.
    if (name.size() != 7 || name[0] != 't' || !it->is_regular_file(status)) continue;
    const auto written = it->last_write_time(status);
    // A file whose write time cannot be read is kept.
    if (!status && written < limit) abandoned.push_back(it->path());
  }
  for (const auto& path : abandoned) std::filesystem::remove(path, ec);
}

class StoredSettings : public UpdateSettings {
 public:
  std::u16string Read(const std::u16string& name) override { return ReadSettingString(name, false); }
  void Write(const std::u16string& name, const std::u16string& value) override {
    WriteSettingString(false, name, value);
  }
};

}  // namespace

std::unique_ptr<UpdateSettings> ProgramSettings() { return std::make_unique<StoredSettings>(); }

InstallerDownload::InstallerDownload(UpdateCheck& check, const TransportPolicy& policy)
    : FCHttpDownloadManager(policy), check_(check) {}

// Any earlier installer download and its file are dropped first.
bool InstallerDownload::Start(const ReleaseOffer& offer) {
  Cancel();
  offer_ = offer;
  kept_package_.clear();
  // A refused address ends here, before any file is made.
  if (!IsAllowedAddress(Narrow(offer.package_address), policy())) {
    check_.view_.ShowMessage(u"URL error", u"Error");
    check_.view_.ShowPage(UpdatePage::kEmpty, {}, {});
    return false;
  }
  file_ = DownloadFile::Create(check_.config_.download_folder);
  if (!file_) {
    check_.view_.ShowMessage(u"The download folder cannot be used.", u"Download Status");
    check_.view_.ShowPage(UpdatePage::kEmpty, {}, {});
    return false;
  }
  FCHttpDownload::CRequestParam request;
  request.url = offer.package_address;
  // The cap is the manifest's declared size, so a longer body fails the read.
  request.max_bytes = offer.package_size;
  const int task_id = AddDownload(request);
  monitor_ = std::make_unique<CDownloadMonitor>(task_id, [this](int id) { Progress(id); });
  return true;
}

void InstallerDownload::Cancel() {
  RemoveAll();
  monitor_.reset();
  file_.reset();
}

// Moves the bytes into the file and refreshes the progress texts; when the download or the file is
// gone, the monitor is stopped.
void InstallerDownload::Progress(int task_id) {
  FCHttpDownload* download = DownloadAt(FindDownload(task_id));
  if (download == nullptr || !file_) {
    monitor_.reset();
    return;
  }
  file_->Append(download->TakeReceivedData());
  const std::int64_t total = download->TotalBytes();
  const int speed = download->CurrentSpeed();
  const std::int64_t length = download->response().content_length;
  DownloadProgressTexts texts;
  texts.speed = SpeedText(speed);
  texts.remaining = RemainingText(length, total, speed);
  if (const auto percent = ProgressPercent(total, length)) {
    const std::string number = std::to_string(*percent);
    texts.percent = Wide(number);
    // The bar only takes 0 to 100, while the percent text may pass 100 when the server declared
    // too little.
    if (*percent <= 100) texts.bar = *percent;
  }
  check_.view_.ShowProgress(texts);
}

void InstallerDownload::OnDownloadConnected(FCHttpDownload& download) {
  // Status 0 means no response; any other status waits for the finished event, which judges it.
  if (download.response().status_code != 0) return;
  const int task_id = download.task_id();
  check_.view_.ShowMessage(u"cannot connect to server", u"Error");
  // Destroying the download here means no finished event follows for it.
  RemoveDownloadAt(FindDownload(task_id));
}

void InstallerDownload::OnDownloadFinished(FCHttpDownload& download) {
  // The final drain comes first, so the file holds every byte before it is judged.
  Progress(download.task_id());
  monitor_.reset();
  if (!file_) return;
  const DownloadJudgement judged = JudgeDownload(download, file_->size());
  // Success from JudgeDownload is not enough: the size must equal the manifest's exactly, and only
  // then is the digest finished and compared.
  const bool whole = judged.success && !file_->failed() && file_->size() == offer_.package_size;
  const bool matches = whole && file_->FinishSha256() == offer_.package_sha256;
  const std::filesystem::path folder = check_.config_.download_folder;
  const std::filesystem::path target = folder / Narrow(PackageName(offer_));
  // When the digest matches but KeepAs fails, the file goes the same way as a mismatch, deleted
  // below.
  if (matches && file_->KeepAs(target)) {
    kept_package_ = target;
    file_.reset();
    check_.view_.ShowPage(UpdatePage::kEmpty, {}, {});
    check_.view_.ShowMessage(u"The new release was downloaded and checked: " + Wide(target.string()),
                             u"Download Status");
    check_.desktop_.ShowFolder(folder);
    return;
  }
  file_.reset();  // deleted: nothing unchecked is kept
  check_.view_.ShowMessage(
      judged.success ? u"The download does not match the release and was deleted." : judged.error,
      u"Download Status");
  check_.view_.ShowPage(UpdatePage::kEmpty, {}, {});
}

UpdateCheck::UpdateCheck(UpdateCheckConfig config, UpdateView& view, UpdateDesktop& desktop,
                         UpdateSettings& settings)
    : FCHttpDownloadManager(config.policy),
      config_(std::move(config)),
      view_(view),
      desktop_(desktop),
      settings_(settings),
      installer_(*this, config_.policy) {
  // An empty own version is filled in from the running program.
  if (config_.own_version.empty()) config_.own_version = OwnVersion();
}

UpdateCheck::~UpdateCheck() {
  // The installer goes first, so its partial file is deleted too.
  installer_.Cancel();
  RemoveAll();
}

void UpdateCheck::StartupCheck() {
  // Only the startup check asks for the advertisement to be looked at.
  advert_check_pending_ = true;
  StartCheck();
}

void UpdateCheck::UserCheck() {
  view_.CenterAndShowDialog();
  StartCheck();
}

void UpdateCheck::StartCheck() {
  installer_.Cancel();
  // Whatever an earlier check left running is over: its picture download
  // included, so that no later download is taken for the picture.
  RemoveAll();
  tasks_.clear();
  monitor_.reset();
  advert_download_ = false;
  offer_.reset();
  if (!enabled()) {
    view_.ShowPage(UpdatePage::kDisabled, {}, {});
    return;
  }
  view_.ShowPage(UpdatePage::kChecking, {}, {});
  // Done before the first new download file is created.
  RemoveAbandonedDownloads(config_.download_folder);
  if (!StartDownload(config_.manifest_address, Kind::kManifest, kMaxManifestBytes)) {
    view_.ShowPage(UpdatePage::kFailure, {}, {});
  }
}

// Ends every download of this manager first, so a late event of an older task finds no task in
// tasks_ and is ignored.
bool UpdateCheck::StartDownload(const std::u16string& address, Kind kind, std::int64_t max_bytes) {
  RemoveAll();
  tasks_.clear();
  monitor_.reset();
  // Refused before any file is made, so nothing is left on disk.
  if (!IsAllowedAddress(Narrow(address), policy())) return false;
  Task task;
  task.kind = kind;
  // Only pictures go to a file; the manifest and signature stay in memory in task.bytes.
  if (kind == Kind::kPicture) {
    task.file = DownloadFile::Create(config_.download_folder);
    if (!task.file) return false;
  }
  FCHttpDownload::CRequestParam request;
  request.url = address;
  request.max_bytes = max_bytes;
  const int task_id = AddDownload(request);
  tasks_[task_id] = std::move(task);
  monitor_ = std::make_unique<CDownloadMonitor>(task_id, [this](int id) { Drain(id); });
  return true;
}

void UpdateCheck::Drain(int task_id) {
  FCHttpDownload* download = DownloadAt(FindDownload(task_id));
  const auto task = tasks_.find(task_id);
  // A download or task gone means nothing is left to drain, so the monitor stops.
  if (download == nullptr || task == tasks_.end()) {
    monitor_.reset();
    return;
  }
  const std::string bytes = download->TakeReceivedData();
  if (task->second.file) {
    task->second.file->Append(bytes);
  } else {
    task->second.bytes += bytes;
  }
}

void UpdateCheck::OnDownloadConnected(FCHttpDownload& download) {
  // Status 0: the address was not reached. A picture failure ends quietly, while a manifest or
  // signature failure shows the failure page.
  if (download.response().status_code != 0) return;
  const int task_id = download.task_id();
  const auto task = tasks_.find(task_id);
  const bool picture = task != tasks_.end() && task->second.kind == Kind::kPicture;
  if (task != tasks_.end()) tasks_.erase(task);
  RemoveDownloadAt(FindDownload(task_id));
  if (picture) {
    PictureEnded();
  } else {
    view_.ShowPage(UpdatePage::kFailure, {}, {});
  }
}

void UpdateCheck::OnDownloadFinished(FCHttpDownload& download) {
  const int task_id = download.task_id();
  Drain(task_id);
  monitor_.reset();
  const auto found = tasks_.find(task_id);
  if (found == tasks_.end()) return;
  Task task = std::move(found->second);
  tasks_.erase(found);
  // Counted from where the bytes went, so JudgeDownload compares against what was actually kept.
  const std::int64_t received = task.file ? task.file->size() : static_cast<std::int64_t>(task.bytes.size());
  const DownloadJudgement judged = JudgeDownload(download, received);
  // The download may be deleted from here on (a new download replaces it).
  switch (task.kind) {
    case Kind::kManifest:
      if (!judged.success) {
        view_.ShowPage(UpdatePage::kFailure, {}, {});
        return;
      }
      // Kept until the signature arrives; the signature's address is the manifest's with ".sig"
      // appended.
      manifest_ = std::move(task.bytes);
      if (!StartDownload(config_.manifest_address + u".sig", Kind::kSignature, kMaxSignatureBytes)) {
        view_.ShowPage(UpdatePage::kFailure, {}, {});
      }
      return;
    case Kind::kSignature: {
      // Moved out so that no later check reuses this manifest.
      const std::string manifest = std::move(manifest_);
      manifest_.clear();
      // The signature is checked over the exact bytes received, before any XML is parsed.
      if (!judged.success || !VerifyReleaseSignature(manifest, task.bytes, config_.release_key)) {
        view_.ShowPage(UpdatePage::kFailure, {}, {});
        return;
      }
      Evaluate(manifest);
      return;
    }
    case Kind::kPicture:
      PictureArrived(task, judged);
      return;
  }
}

void UpdateCheck::Evaluate(const std::string& manifest) {
  JWXml::CXml document;
  if (!document.LoadBytes(manifest)) {
    view_.ShowPage(UpdatePage::kFailure, {}, {});
    return;
  }
  const JWXml::CXmlNode root = document.GetRoot();

  Advert advert;
  advert.picture_address = ChildText(root, u"PictureR");
  advert.link = ChildText(root, u"WebURLR");
  advert.size = ParseCount(ChildText(root, u"imagesizeR")).value_or(0);
  advert.sha256 = Lower(Narrow(ChildText(root, u"PictureSHA256R")));
  // An advertisement counts only with an allowed picture address, an https link, a size from 1 to
  // kMaxPictureBytes and a well-formed digest; otherwise the pending advertisement check is
  // dropped.
  const bool has_advert = IsAllowedAddress(Narrow(advert.picture_address), policy()) &&
                          IsHttpsAddress(Narrow(advert.link)) && advert.size > 0 &&
                          advert.size <= kMaxPictureBytes && IsSha256Hex(advert.sha256);
  if (!has_advert) {
    advert_check_pending_ = false;
  } else {
    advert_ = advert;
    if (advert_check_pending_) EvaluateAdvert();
  }

  const std::u16string offered = ChildText(root, u"Version");
  // Not newer: the picture download, when one is wanted, still starts, and a start that fails
  // clears the wish.
  if (!IsNewerVersion(offered, config_.own_version)) {
    if (advert_download_ && !StartPicture()) advert_download_ = false;
    view_.ShowPage(UpdatePage::kLatest, {}, {});
    return;
  }
  ReleaseOffer offer;
  offer.version = offered;
  offer.package_address = ChildText(root, u"url");
  offer.package_size = ParseCount(ChildText(root, u"urlSize")).value_or(0);
  offer.package_sha256 = Lower(Narrow(ChildText(root, u"urlSHA256")));
  if (!IsAllowedAddress(Narrow(offer.package_address), policy()) || offer.package_size <= 0 ||
      offer.package_size > kMaxPackageBytes || !IsSha256Hex(offer.package_sha256)) {
    // An offer whose package cannot be checked is no offer.
    view_.ShowPage(UpdatePage::kFailure, {}, {});
    return;
  }
  offer_ = offer;
  // e.g. Product "Sheetmill" and Version 2.1 give the title "Sheetmill V2.1".
  view_.ShowPage(UpdatePage::kNewRelease, ChildText(root, u"Product") + u" V" + offered, ReadNotes(root));
  if (view_.IsDialogVisible()) return;  // the user's own check: the page is on screen

  // Startup path: a version at or below the skipped one shows no dialog; when CompareVersions
  // gives nothing, the dialog is shown.
  const std::u16string skipped = settings_.Read(u"Skip Version");
  const auto order = CompareVersions(offered, skipped);
  if (order && *order <= 0) {
    if (advert_download_ && !StartPicture()) advert_download_ = false;
    return;
  }
  // With a picture to fetch, the dialog waits: PictureEnded shows it once the picture download
  // succeeds or fails.
  if (advert_download_ && StartPicture()) {
    show_after_advert_ = true;
    return;
  }
  advert_download_ = false;
  view_.CenterAndShowDialog();
}

std::filesystem::path UpdateCheck::AdvertPath() const {
  // The name carries the first 16 hex digits of the expected digest, so a changed picture gets a
  // new name; advert_ must be set.
  return config_.download_folder / ("advert-" + advert_->sha256.substr(0, 16));
}

// advert_download_ stays true unless the stored setting names this very picture and either the
// user turned it off or the file on disk still matches size and digest, in which case it is shown
// from disk.
void UpdateCheck::EvaluateAdvert() {
  advert_check_pending_ = false;
  advert_download_ = true;
  const std::u16string stored = settings_.Read(u"Advertise Image");
  const std::u16string show = settings_.Read(u"Show Advertise");
  // An unset setting counts as wanted.
  const bool wanted = show.empty() || show == u"Show";
  const std::filesystem::path path = AdvertPath();
  if (stored != Wide(path.filename().string())) return;  // a new picture
  if (!wanted) {
    advert_download_ = false;
    return;
  }
  std::string bytes;
  if (platform::ReadWholeFile(path, bytes) && static_cast<std::int64_t>(bytes.size()) == advert_->size &&
      Sha256Hex(bytes) == advert_->sha256) {
    advert_download_ = false;
    desktop_.SetAdvertPicture(path, advert_->link);
  }
}

bool UpdateCheck::StartPicture() {
  // The manifest's size is the byte cap, so a longer picture fails the read.
  return advert_ && StartDownload(advert_->picture_address, Kind::kPicture, advert_->size);
}

void UpdateCheck::PictureEnded() {
  advert_download_ = false;
  if (show_after_advert_) view_.CenterAndShowDialog();
}

void UpdateCheck::PictureArrived(Task& task, const DownloadJudgement& judged) {
  // Keeps the picture only when whole, equal to the expected digest and readable as one of the
  // accepted formats.
  const bool whole = judged.success && advert_ && task.file && !task.file->failed() &&
                     task.file->size() == advert_->size;
  if (whole && task.file->FinishSha256() == advert_->sha256 && IsPicture(task.file->path())) {
    const std::filesystem::path path = AdvertPath();
    if (task.file->KeepAs(path)) {
      RemoveOtherPictures(path);
      // The settings name the kept file, so EvaluateAdvert at the next startup can show it without
      // a download.
      settings_.Write(u"Advertise Image", Wide(path.filename().string()));
      settings_.Write(u"Advertise URL", advert_->link);
      settings_.Write(u"Show Advertise", u"Show");
      desktop_.SetAdvertPicture(path, advert_->link);
    }
  }
  task.file.reset();  // a picture not kept is deleted
  PictureEnded();
}

void UpdateCheck::PressUpdate() {
  // Nothing happens without an offer that passed Evaluate's checks.
  if (!offer_) return;
  view_.ShowPage(UpdatePage::kDownload, {}, {});
  if (installer_.Start(*offer_)) {
    DownloadProgressTexts texts;
    texts.percent = u"0";
    texts.bar = 0;
    view_.ShowProgress(texts);
  }
}

void UpdateCheck::PressSkip() {
  // Startup checks then stay quiet until a newer version is offered.
  if (offer_) settings_.Write(u"Skip Version", offer_->version);
  RemoveAll();
  tasks_.clear();
  monitor_.reset();
  view_.HideDialog();
}

void UpdateCheck::PressCancel() {
  RemoveAll();
  tasks_.clear();
  monitor_.reset();
  view_.HideDialog();
  settings_.Write(u"Skip Version", u"0.0.0.0");
}

void UpdateCheck::CancelDownload() {
  // Also ends a running installer download and deletes its file.
  installer_.Cancel();
  RemoveAll();
  tasks_.clear();
  monitor_.reset();
  view_.HideDialog();
}

}  // namespace update
