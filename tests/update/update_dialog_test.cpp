/*
 * Checks how the update service builds its manifest address from a host and how its dialog behaves
 * when no server is configured. The address may only come from a host name with an optional port.
 * A service with no server stays silent at start-up and explains itself only when a check is asked
 * for.
 */
#include "update/update_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "update_fakes.h"

namespace {

TEST(UpdateDialogTest, ServerAddressComesFromAPlainHostOnly) {
  struct Case {
    const char16_t* host;
    const char16_t* address;
  };
  // Anything beyond a host and one non-empty port yields an empty address: a path, a query, user
  // information, an empty port or a second colon.
  const Case cases[] = {
      {u"updates.example.com", u"https://updates.example.com/xml/Sheetmill_Win.xml"},
      {u"updates.example.com:8443", u"https://updates.example.com:8443/xml/Sheetmill_Win.xml"},
      {u"", u""},
      {u"evil.example/x?", u""},
      {u"user@host", u""},
      {u"host:", u""},
      {u"a:1:2", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(update::ManifestAddressForHost(c.host), c.address);
  }
}

TEST(UpdateDialogTest, WithoutServerTheDialogSaysTheCheckIsOff) {
  QWidget window;
  testsupport::FakeDesktop desktop;
  auto service = update::MakeUpdateService(&window, desktop, std::make_unique<testsupport::MemorySettings>(),
                                           update::UpdateCheckConfig{});
  EXPECT_FALSE(service->enabled());
  service->StartupCheck();
  // The service object is itself the dialog, so the cast must succeed.
  auto* dialog = dynamic_cast<update::UpdateDialog*>(service.get());
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->isVisible());  // the start-up check stays quiet
  EXPECT_EQ(dialog->page(), update::UpdatePage::kDisabled);
  service->CheckNow();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->findChild<QLabel*>(QStringLiteral("id1083"))->isVisibleTo(dialog));
  bool off_said = false;
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    if (label->isVisibleTo(dialog) && label->text().contains(QStringLiteral("no update server"))) {
      off_said = true;
    }
  }
  EXPECT_TRUE(off_said);
}

}  // namespace
