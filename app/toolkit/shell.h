#pragma once
// The desktop shell as the window uses it: open a converted file or a folder
// in the user's own programs, open a web page or a mail address, start the
// program again. Tests replace it with a recording fake.
#include <QString>

namespace toolkit {

// The maker's web site, without a trailing slash: the Help menu, the dialogs
// and the welcome page open paths on it. One address for the whole window.
inline constexpr char kMakerSite[] = "https://www.quillmoor.example";
inline constexpr char kSupportMail[] = "mailto:support@quillmoor.example";

class Shell {
 public:
  virtual ~Shell() = default;

  // Opens a local file with the user's program for its type.
  virtual bool OpenFile(const QString& path) = 0;

  // Shows a local folder in the user's file manager.
  virtual bool OpenFolder(const QString& path) = 0;

  // Opens an http or https address in the browser, or a mailto address in
  // the mail program. Anything else is refused (false) and nothing starts.
  virtual bool OpenWebPage(const QString& address) = 0;

  // Starts a new instance of this program, without arguments.
  virtual bool RestartProgram() = 0;
};

// True for the addresses OpenWebPage accepts: an absolute http, https or
// mailto address (scheme in any letter case) with something after the scheme.
bool IsWebOrMailAddress(const QString& address);
// True for an absolute http or https address with a host (scheme in any
// letter case): the only addresses a picture or link from outside may open.
bool IsWebAddress(const QString& address);

}  // namespace toolkit
