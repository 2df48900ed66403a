#pragma once
// What the main window calls of the update check: the quiet check at start
// and "Check for Update...". The check runs on the window's event loop and
// never blocks it. The update server is the setting "Update Host" (a host
// name, optionally with ":port"); with none set the check is off and its
// dialog says so.
#include <QWidget>

#include <memory>
#include <string>
#include <string_view>

#include "update/update_check.h"

namespace update {

class UpdateService {
 public:
  virtual ~UpdateService() = default;
  // The start-up check: quiet, the dialog stays hidden unless a newer
  // release is offered. Nothing when no update server is set.
  virtual void StartupCheck() = 0;
  // The user's check: the dialog shows at once and ends on a page.
  virtual void CheckNow() = 0;
  virtual bool enabled() const = 0;
};

// The manifest's address on `host`: "https://<host>/xml/Sheetmill_Win.xml";
// empty when the host is empty or not a plain host name with an optional port.
std::u16string ManifestAddressForHost(std::u16string_view host);

// The update check with its dialog (a child of `parent`, hidden until
// needed), reading its server and its values from the program's settings.
std::unique_ptr<UpdateService> MakeUpdateService(QWidget* parent, UpdateDesktop& desktop);

// The same with the settings and configuration given.
std::unique_ptr<UpdateService> MakeUpdateService(QWidget* parent, UpdateDesktop& desktop,
                                                 std::unique_ptr<UpdateSettings> settings,
                                                 UpdateCheckConfig config);

}  // namespace update
