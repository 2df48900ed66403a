/*
 * Builds the About box: a picture painted for the screen, a bold version heading, a bulleted list
 * of the linked libraries with their licences, and a muted note on where the sources are to be
 * had. The credit list comes from one static table that the constructor walks in order. The
 * picture's logical width sets the width of both text blocks, so they line up under it.
 */
#include "app/dialogs/about_dialog.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "app/artwork/artwork.h"
#include "app/artwork/resource_ids.h"
#include "app/artwork/style.h"
#include "app/dialogs/dialog_look.h"
#include "app/toolkit/control_id.h"

namespace dialogs {

// Built on the first call and kept for the life of the program; every caller gets a reference to
// the same vector, in the order the About box lists the libraries.
const std::vector<LibraryCredit>& LibraryCredits() {
  static const std::vector<LibraryCredit> credits = {
      {QStringLiteral("MuPDF"), QStringLiteral("GNU Affero General Public License 3.0 or later")},
      {QStringLiteral("Qt 6"), QStringLiteral("GNU Lesser General Public License 3.0")},
      {QStringLiteral("Tesseract OCR"), QStringLiteral("Apache License 2.0")},
      {QStringLiteral("Leptonica"), QStringLiteral("BSD 2-Clause License")},
      {QStringLiteral("FreeType"), QStringLiteral("FreeType License")},
      {QStringLiteral("HarfBuzz"), QStringLiteral("MIT License")},
      {QStringLiteral("Fontconfig"), QStringLiteral("MIT License")},
      {QStringLiteral("jbig2dec"), QStringLiteral("GNU Affero General Public License 3.0 or later")},
      {QStringLiteral("OpenJPEG"), QStringLiteral("BSD 2-Clause License")},
      {QStringLiteral("libjpeg-turbo"), QStringLiteral("IJG License and BSD 3-Clause License")},
      {QStringLiteral("MuJS"), QStringLiteral("ISC License")},
      {QStringLiteral("Gumbo"), QStringLiteral("Apache License 2.0")},
      {QStringLiteral("zlib and minizip"), QStringLiteral("zlib License")},
  };
  return credits;
}

// The version text is whatever the build defines as its version macro; nothing is read at run
// time.
QString ProgramVersion() { return QStringLiteral(SHEETMILL_VERSION); }

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(8);
  layout->setContentsMargins(16, 16, 16, 14);

  auto* picture = new QLabel;
  toolkit::SetControlId(*picture, kPicture);
  // Painted for the screen's pixels, so that it stays sharp when scaled.
  const QImage bitmap = artwork::LoadBitmap(artwork::kAboutPicture, devicePixelRatioF());
  picture->setPixmap(QPixmap::fromImage(bitmap));
  layout->addWidget(picture);
  // The picture's logical width is its pixels divided by the bitmap's ratio: 800 pixels at ratio
  // 2.0 give 400, the width the two text blocks below are held to.
  const int width = qRound(bitmap.width() / bitmap.devicePixelRatio());

  QLabel* version = AddHeading(*layout, QStringLiteral("Sheetmill %1").arg(ProgramVersion()), kVersion);
  version->setFont(artwork::StyleFont(15, true));

  QString credits = QStringLiteral("Built on these open-source libraries:\n");
  for (const LibraryCredit& credit : LibraryCredits()) {
    credits += QStringLiteral("\u2022 %1 \u2014 %2\n").arg(credit.name, credit.licence);
  }
  // Drops the newline the loop leaves after the last entry, so the label ends on its final credit.
  credits.chop(1);
  QLabel* list = AddLabel(*layout, credits, kCredits, true);
  list->setFont(artwork::StyleFont(12));
  list->setFixedWidth(width);

  QLabel* sources = AddLabel(
      *layout,
      QStringLiteral("MuPDF and jbig2dec are licensed under the GNU Affero General Public License. Their source "
                     "code is available from Debian as the source packages \u201Cmupdf\u201D and \u201Cjbig2dec\u201D "
                     "(apt-get source mupdf jbig2dec, or sources.debian.org). The source code of this program is "
                     "available from the program's source repository."),
      kSources, true);
  sources->setFont(artwork::StyleFont(12));
  sources->setFixedWidth(width);
  QPalette muted = sources->palette();
  muted.setColor(QPalette::WindowText, artwork::colour::kMutedText);
  sources->setPalette(muted);

  AddClosingButtons(*this, *layout, false);
  // SetDialogLook comes last because it fixes the size of the layout already installed on the
  // dialog; called earlier, there would be no layout to fix.
  SetDialogLook(*this, QStringLiteral("About Quillmoor Sheetmill"), Qt::white);
}

}  // namespace dialogs
