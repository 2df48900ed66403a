/*
 * Builds the update dialog's six pages as hidden widgets stacked in one layout. It serves as the
 * view of the UpdateCheck it owns and as the UpdateService the window calls. Window calls and
 * button clicks go straight to the check, and the check drives the dialog back through ShowPage,
 * ShowProgress and the show and hide calls. The two MakeUpdateService functions turn the "Update
 * Host" setting into the manifest address and build the dialog.
 */
#include "update/update_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace update {

namespace {

QString ToQString(const std::u16string& text) {
  // The length is passed explicitly, so the text needs no terminator and is copied whole.
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Repoints `layout` at the new page's own layout, so the widgets added next land on that page. The
// page starts hidden, and only ShowPage reveals it.
QWidget* MakePage(QWidget* parent, QVBoxLayout*& layout) {
  auto* page = new QWidget(parent);
  layout = new QVBoxLayout(page);
  page->hide();
  return page;
}

}  // namespace

UpdateDialog::UpdateDialog(QWidget* parent, UpdateDesktop& desktop,
                           std::unique_ptr<UpdateSettings> settings, UpdateCheckConfig config)
    : QDialog(parent), settings_(std::move(settings)) {
  setWindowTitle(QStringLiteral("Online Update"));
  setObjectName(QStringLiteral("id189"));
  setStyleSheet(QStringLiteral(
      "QDialog { background: rgb(244, 244, 244); }"
      "QLabel { color: rgb(103, 92, 92); font-family: Arial; font-size: 15px; }"));
  auto* outer = new QVBoxLayout(this);

  QVBoxLayout* layout = nullptr;
  checking_ = MakePage(this, layout);
  layout->addWidget(AddLabel(checking_, 1083, QStringLiteral("Checking for the latest version.")));
  failure_ = MakePage(this, layout);
  layout->addWidget(AddLabel(failure_, 1080, QStringLiteral("Failed, online upgrade requires Internet access,")));
  layout->addWidget(AddLabel(failure_, 1081, QStringLiteral("please check your Internet setting and try again.")));
  latest_ = MakePage(this, layout);
  layout->addWidget(AddLabel(latest_, 1082, QStringLiteral("This is the latest version.")));
  disabled_ = MakePage(this, layout);
  // An id of 0 leaves the label without an object name; see AddLabel.
  layout->addWidget(AddLabel(disabled_, 0, QStringLiteral("Online update is off: no update server is set.")));

  release_ = MakePage(this, layout);
  layout->addWidget(AddLabel(release_, 1077, QStringLiteral("New release found!")));
  title_ = AddLabel(release_, 1078, QString());
  layout->addWidget(title_);
  layout->addWidget(AddLabel(release_, 1079, QStringLiteral("What's new:")));
  notes_ = new QPlainTextEdit(release_);
  notes_->setObjectName(QStringLiteral("id1085"));
  notes_->setReadOnly(true);
  layout->addWidget(notes_);
  // Created without a parent; addLayout below hands it to the release page's layout.
  auto* buttons = new QHBoxLayout;
  auto* update = new QPushButton(QStringLiteral("Update"), release_);
  update->setObjectName(QStringLiteral("id1084"));
  auto* skip = new QPushButton(QStringLiteral("Skip This Version"), release_);
  skip->setObjectName(QStringLiteral("id1170"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), release_);
  cancel->setObjectName(QStringLiteral("id1004"));
  buttons->addWidget(update);
  buttons->addWidget(skip);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  download_ = MakePage(this, layout);
  layout->addWidget(AddLabel(download_, 0, QStringLiteral("Downloading...")));
  auto* progress_line = new QHBoxLayout;
  progress_line->addWidget(AddLabel(download_, 0, QStringLiteral("Total Progress :")));
  percent_ = AddLabel(download_, 1093, QStringLiteral("0"));
  progress_line->addWidget(percent_);
  progress_line->addWidget(AddLabel(download_, 0, QStringLiteral("%")));
  progress_line->addStretch();
  layout->addLayout(progress_line);
  bar_ = new QProgressBar(download_);
  bar_->setObjectName(QStringLiteral("id1091"));
  bar_->setRange(0, 100);
  bar_->setTextVisible(false);
  layout->addWidget(bar_);
  layout->addWidget(AddLabel(download_, 0, QStringLiteral("Current Speed:")));
  speed_ = AddLabel(download_, 1092, QString());
  layout->addWidget(speed_);
  layout->addWidget(AddLabel(download_, 0, QStringLiteral("Remain time:")));
  remaining_ = AddLabel(download_, 1094, QString());
  layout->addWidget(remaining_);
  auto* stop = new QPushButton(QStringLiteral("Cancel"), download_);
  stop->setObjectName(QStringLiteral("id1095"));
  layout->addWidget(stop, 0, Qt::AlignRight);

  // Qt layouts skip hidden widgets, so only the page ShowPage makes visible takes up room in the
  // dialog.
  for (QWidget* page : {checking_, failure_, latest_, disabled_, release_, download_}) {
    outer->addWidget(page);
  }
  resize(480, 300);

  // Created last because the check keeps references to this view and to *settings_, so both must
  // already be complete. The lambdas below capture `this`, and using `this` as the connection
  // context drops them when the dialog goes.
  check_ = std::make_unique<UpdateCheck>(std::move(config), *this, desktop, *settings_);
  connect(update, &QPushButton::clicked, this, [this] { check_->PressUpdate(); });
  connect(skip, &QPushButton::clicked, this, [this] { check_->PressSkip(); });
  connect(cancel, &QPushButton::clicked, this, [this] { check_->PressCancel(); });
  connect(stop, &QPushButton::clicked, this, [this] { check_->CancelDownload(); });
}

// Destroys the check first, while the widgets and settings it may still call into are alive.
UpdateDialog::~UpdateDialog() { check_.reset(); }

QLabel* UpdateDialog::AddLabel(QWidget* parent, int id, const QString& text) {
  auto* label = new QLabel(text, parent);
  // For example, id 1093 gives the object name "id1093".
  if (id != 0) label->setObjectName(QStringLiteral("id%1").arg(id));
  return label;
}

void UpdateDialog::ShowPage(UpdatePage page, const std::u16string& title, const std::u16string& notes) {
  // page_ is recorded for page(). kEmpty hides every page.
  page_ = page;
  checking_->setVisible(page == UpdatePage::kChecking);
  failure_->setVisible(page == UpdatePage::kFailure);
  latest_->setVisible(page == UpdatePage::kLatest);
  disabled_->setVisible(page == UpdatePage::kDisabled);
  release_->setVisible(page == UpdatePage::kNewRelease);
  download_->setVisible(page == UpdatePage::kDownload);
  // Title and notes are applied only on the new-release page; on other pages they are ignored and
  // the old text stays.
  if (page == UpdatePage::kNewRelease) {
    title_->setText(ToQString(title));
    notes_->setPlainText(ToQString(notes));
  }
}

bool UpdateDialog::IsDialogVisible() const { return isVisible(); }

void UpdateDialog::CenterAndShowDialog() {
  if (QWidget* owner = parentWidget()) {
    // Aligns the dialog's centre with the owner's. For an owner centred at (500, 400) and a
    // 480x300 dialog, whose rect centre is (239, 149), the dialog moves to (261, 251).
    move(owner->geometry().center() - rect().center());
  }
  show();
  // raise() after show() brings an already open dialog to the front.
  raise();
}

void UpdateDialog::HideDialog() { hide(); }

void UpdateDialog::ShowProgress(const DownloadProgressTexts& texts) {
  // An empty percent or an absent bar keeps the previous value, but speed and remaining are always
  // overwritten, so empty strings clear them.
  if (!texts.percent.empty()) percent_->setText(ToQString(texts.percent));
  if (texts.bar) bar_->setValue(*texts.bar);
  speed_->setText(ToQString(texts.speed));
  remaining_->setText(ToQString(texts.remaining));
}

void UpdateDialog::ShowMessage(const std::u16string& text, const std::u16string& caption) {
  // Modal: it returns only once the user closes the box.
  QMessageBox::information(this, ToQString(caption), ToQString(text));
}

void UpdateDialog::StartupCheck() { check_->StartupCheck(); }

void UpdateDialog::CheckNow() { check_->UserCheck(); }

bool UpdateDialog::enabled() const { return check_->enabled(); }

std::u16string ManifestAddressForHost(std::u16string_view host) {
  // Accepts 1 to 253 characters, port included, made of ASCII letters, digits, '.' and '-', plus
  // at most one ':' that is neither first nor last. "host.example:8443" passes; "a:b:c", ":443"
  // and "host/x" give an empty address.
  if (host.empty() || host.size() > 253) return {};
  size_t colons = 0;
  for (const char16_t c : host) {
    const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                       (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
    if (c == u':') ++colons;
    // A colon is counted above and only a character that is neither plain nor a colon fails here.
    if (!plain && c != u':') return {};
  }
  if (colons > 1 || host.front() == u':' || host.back() == u':') return {};
  return u"https://" + std::u16string(host) + u"/xml/Sheetmill_Win.xml";
}

std::unique_ptr<UpdateService> MakeUpdateService(QWidget* parent, UpdateDesktop& desktop,
                                                 std::unique_ptr<UpdateSettings> settings,
                                                 UpdateCheckConfig config) {
  // The dialog is a child of `parent`, but the service owns it: the window
  // keeps the service for its whole life.
  auto dialog = std::make_unique<UpdateDialog>(parent, desktop, std::move(settings), std::move(config));
  // Keeps the child a separate window rather than an embedded widget.
  dialog->setWindowFlag(Qt::Dialog);
  // The dialog is returned through its UpdateService base.
  return dialog;
}

std::unique_ptr<UpdateService> MakeUpdateService(QWidget* parent, UpdateDesktop& desktop) {
  std::unique_ptr<UpdateSettings> settings = ProgramSettings();
  UpdateCheckConfig config;
  // An empty or rejected host yields an empty address, so enabled() is false and the check is off.
  config.manifest_address = ManifestAddressForHost(settings->Read(u"Update Host"));
  return MakeUpdateService(parent, desktop, std::move(settings), std::move(config));
}

}  // namespace update
