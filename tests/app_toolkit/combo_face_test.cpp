// The combo face: its bitmap at the top-left corner and the current text in
// the colour of its look, kept off the arrow part.
#include <gtest/gtest.h>

#include "app/artwork/artwork.h"
#include "app/artwork/resource_ids.h"
#include "support/app/widget_probes.h"
#include "app/toolkit/combo_face.h"

namespace {

using toolkit::ComboBoxEx;

// The darkest pixel of `area` in `picture`, as its lightness.
int DarkestIn(const QImage& picture, const QRect& area) {
  int darkest = 255;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) darkest = std::min(darkest, picture.pixelColor(x, y).lightness());
  }
  return darkest;
}

struct FormatCombo {
  FormatCombo() {
    combo.addItems({QStringLiteral("Excel Workbook (.xlsx)"), QStringLiteral("Comma Separated Values (.csv)"),
                    QStringLiteral("Plain Text (.txt)")});
    combo.SetFaceBitmaps(artwork::kComboFace, artwork::kComboFaceDisabled);
    combo.SetFaceFont(QStringLiteral("Arial"), 11, false);
    combo.SetTextColours(Qt::black, QColor(183, 183, 183));
    combo.resize(180, 23);
    combo.setCurrentIndex(0);
  }
  ComboBoxEx combo;
};

TEST(ComboFace, PaintsTheFaceOfItsLookWithItsText) {
  for (bool disabledLook : {false, true}) {
    FormatCombo format;
    format.combo.SetDisabledLook(disabledLook);
    const QImage picture = testsupport::Picture(format.combo);
    const QImage face = artwork::LoadBitmap(disabledLook ? artwork::kComboFaceDisabled : artwork::kComboFace)
                            .convertToFormat(QImage::Format_RGB32);
    // The arrow part is the face bitmap untouched by text.
    const QRect arrow(180 - ComboBoxEx::kArrowMargin, 0, ComboBoxEx::kArrowMargin, 23);
    EXPECT_EQ(picture.copy(arrow), face.copy(arrow)) << "disabled look " << disabledLook;
    // Text: black strokes in the normal look, only grey ones in the disabled look.
    const int darkest = DarkestIn(picture, QRect(20, 4, 130, 15));
    if (disabledLook) {
      EXPECT_GT(darkest, 140);
      EXPECT_LT(darkest, DarkestIn(face.convertToFormat(QImage::Format_RGB32), QRect(20, 4, 130, 15)));
    } else {
      EXPECT_LT(darkest, 60);
    }
  }
}

TEST(ComboFace, FaceFontHasTheCharacterHeight) {
  FormatCombo format;
  EXPECT_EQ(format.combo.font().pixelSize(), 11);
  EXPECT_EQ(format.combo.font().family(), QStringLiteral("Arial"));
  EXPECT_FALSE(format.combo.font().underline());
  format.combo.SetFaceFont(QStringLiteral("Arial"), 15, true);
  EXPECT_EQ(format.combo.font().pixelSize(), 15);
  EXPECT_TRUE(format.combo.font().underline());
}

}  // namespace
