#pragma once
// CAboutDlg: the program's picture, its name and the version it was built
// as, and the open-source libraries it is built on with their licences and
// where their source and the program's own source are to be had.
#include <QDialog>
#include <QString>

#include <vector>

namespace dialogs {

// One library the program is built on.
struct LibraryCredit {
  QString name;
  QString licence;
};

// The libraries linked into the program, in the order the About box names
// them.
const std::vector<LibraryCredit>& LibraryCredits();

// The version the build was made as ("0.1.0").
QString ProgramVersion();

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  enum ControlId : int { kPicture = 1089, kVersion = 1090, kCredits = 1091, kSources = 1092 };

  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace dialogs
