#pragma once
// The window's resource numbers: every bitmap, icon and cursor is found by
// its number, as the controls and the main window name them.
namespace artwork {

enum ResourceId : int {
  // Icons.
  kAppIcon = 128,
  kFileRowIcon = 142,    // 24 x 24, a PDF file in the list
  kLockedRowIcon = 147,  // 24 x 24, a file that needs a password
  kCheckIconNormal = 226,  // 16 x 16 check-box faces
  kCheckIconChecked = 227,
  kCheckIconDisabledChecked = 228,
  kCheckIconDisabled = 229,

  // Frame of the main window.
  kTitleBarLeft = 212,    // 202 x 32
  kTitleBarRight = 164,   // 107 x 32
  kTitleBarMiddle = 161,  // 1 x 32, stretched
  kLeftBorder = 157,      // first pixel only
  kSeparator = 160,       // first pixel only
  kPreviewStatusStrip = 159,  // first pixel only
  kRightBorder = 163,     // first pixel only
  kNavigationSides = 181,    // first pixel only
  kBelowPanelPicture = 182,  // first pixel only
  kLeftPanelBottom = 156,    // 464 x 27
  kSizeGrip = 162,           // 20 x 22
  kToolRowBackground = 253,  // 1 x 32, stretched
  kNavigationCentre = 183,   // 278 x 62
  kLowerPanelPicture = 184,  // 458 x 283
  kWindowCorners = 205,      // 10 x 5, cyan outside the rounded corners

  // Four-state button strips (normal, pressed, hover, disabled side by side).
  kAddButton = 165,  // 456 x 62
  kConvertButton = 167,
  kCancelButton = 202,
  kClearButton = 166,
  kRemoveButton = 168,
  kPrevPageButton = 170,  // 104 x 26
  kNextPageButton = 169,
  kZoomOutButton = 172,
  kZoomInButton = 171,
  kHelpButton = 174,  // 80 x 20
  kMinimizeButton = 153,
  kMaximizeButton = 176,
  kRestoreButton = 175,
  kCloseButton = 173,
  kOcrOptionButton = 238,  // 344 x 23
  kOptionButton = 180,
  kOpenFolderButton = 179,  // 272 x 23
  kBrowseFolderButton = 178,
  kRecognizeTool = 258,  // 112 x 32
  kDrawTableTool = 260,
  kDrawImageTool = 261,
  kDeleteAreaTool = 257,
  kAddRowLineTool = 268,
  kAddColumnLineTool = 271,
  kDeleteLineTool = 267,
  kMergeCellsTool = 269,
  kSplitCellsTool = 270,
  kRotateLeftTool = 241,
  kRotateRightTool = 242,
  kToolHelpButton = 256,

  // Radio strips (unchecked, checked, disabled unchecked, disabled checked).
  kAllPagesRadio = 230,   // 264 x 16
  kPageRangeRadio = 234,  // 528 x 16

  // Other controls.
  kProgressEmpty = 145,  // 292 x 10
  kProgressFull = 146,
  kComboFace = 219,  // 180 x 23
  kComboFaceDisabled = 217,
  kScrollBarSkin = 131,  // 135 x 45: 9 x 3 cells of 15
  kHeaderMiddle = 133,   // 1 x 32 each
  kHeaderSeparator = 134,
  kHeaderRightEdge = 132,

  // Pictures.
  kLockedFilePicture = 201,  // 306 x 370
  kMakerLogo = 275,          // 180 x 55
  kProductLogo = 287,        // 128 x 128
  kAdvertHideSpot = 279,     // 20 x 20
  kAboutPicture = 207,       // 393 x 273

  // Cursors.
  kGridLineCursor = 266,  // 32 x 32, hot spot (15, 15)
};

}  // namespace artwork
