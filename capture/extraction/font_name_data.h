/*
 * The rows are plain constant data: font_names.cpp copies each into a FontNameRow once
 * (FontNameRows) and lays their two names side by side in one search list, so a row's position
 * here is both its priority and its index, recovered as the found name's index divided by two. A
 * match searches the PDF font name with any six-letter subset prefix removed, so
 * "ABCDEF+Arial-BoldMT" reaches the Arial row through "Arial". The row found gives the family
 * written for the word and, through its face flags, whether the requested bold or italic look
 * survives.
 */
#pragma once
// The font-name substitution table, in match order: the first row whose
// first name (as usually written, with blanks) or second name (the
// PostScript form) occurs in a PDF font name wins. Longer names come before
// the names they contain ("Arial Black" before "Arial", "Miriam Fixed"
// before "Miriam", "Times New Roman" before "Times"). Segoe UI Symbol is
// matched by its own PostScript name, SegoeUISymbol, so that SegoeUI and
// SegoeUI-Bold reach Segoe UI.
//
// Besides the Windows families, the table names the standard PDF fonts
// (Helvetica, Times, Courier) and the free faces that stand in for them or
// share their widths (Liberation, Arimo/Tinos/Cousine, the Nimbus and TeX Gyre
// faces, GNU FreeFont, DejaVu), and writes them as the Windows family they
// replace: without a row a sans-serif face would be written in the serif
// default. DejaVu Sans, wider than Arial, is written as Verdana, the Windows
// sans-serif face of about its widths (and the face fontconfig resolves
// Verdana to where Verdana is missing); DejaVu Serif likewise as Georgia.
#include <string_view>

// Face flags are single bits combined with |. RowFromData tests each with & and fills the matching
// face name with the output family only when the bit is set; an empty face name means the family
// lacks that face. A row with 0, such as Latha, keeps only its regular face, so both bold and
// italic requests are dropped for it.
inline constexpr unsigned kHasBoldFace = 1;
// With italic alone (Andalus, value 2), a word asked to be bold loses its bold and stays regular,
// while an italic word keeps its italic.
inline constexpr unsigned kHasItalicFace = 2;
// Bold italic is its own bit, not implied by the other two: when both bold and italic are asked,
// DropMissingFaces looks only at this face. Comic Sans MS (1 | 2 = 3) therefore loses both, while
// Lucida Console (2 | 4 = 6) keeps a bold italic word but drops bold alone.
inline constexpr unsigned kHasBoldItalicFace = 4;

// One row. Its names are views of string literals with static storage, which lets the whole table
// be a constant expression that allocates nothing until RowFromData copies the names into strings.
struct FontNameData {
  // Searched for as a substring, so it also matches inside longer names; that is why the order of
  // rows matters. The search's match order is the row order of the table.
  std::u16string_view firstName;
  // Added to the search list right after its row's first name, at position 2 × row + 1, so it maps
  // back to the same row. Where it equals the first name, the name is simply listed twice, and
  // both copies lead to the same row.
  std::u16string_view secondName;
  // What the writers receive, whichever name matched; it also becomes the row's regular face and
  // each face its flags declare. Several rows share one value, such as Helvetica, Arimo, FreeSans
  // and the Liberation, Nimbus and TeX Gyre sans faces, all written as Arial.
  std::u16string_view outputFamily;
  // Any combination of the three bits, from 0 to 7.
  unsigned faces;  // the kHas...Face flags of the faces the family has
};

// clang-format off
inline constexpr FontNameData kFontNameData[] = {
    {u"Aharoni", u"Aharoni", u"Aharoni", kHasBoldFace | kHasBoldItalicFace},
    {u"Andalus", u"Andalus", u"Andalus", kHasItalicFace},
    {u"Angsana New", u"AngsanaNew", u"Angsana New", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"AngsanaUPC", u"AngsanaUPC", u"AngsanaUPC", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Aparajita", u"Aparajita", u"Aparajita", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Arabic Transparent", u"ArabicTransparent", u"Arabic Transparent", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Arabic Typesetting", u"ArabicTypesetting", u"Arabic Typesetting", kHasItalicFace},
    {u"Arial Black", u"Arial-Black", u"Arial Black", kHasItalicFace},
    {u"Arial", u"Arial", u"Arial", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Arimo", u"Arimo", u"Arial", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Browallia New", u"BrowalliaNew", u"Browallia New", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"BrowalliaUPC", u"Browallia UPC", u"BrowalliaUPC", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Calibri", u"Calibri", u"Calibri", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Cambria", u"Cambria", u"Cambria", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Candara", u"Candara", u"Candara", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Comic Sans MS", u"ComicSansMS", u"Comic Sans MS", kHasBoldFace | kHasItalicFace},
    {u"Consolas", u"Consolas", u"Consolas", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Constantia", u"Constantia", u"Constantia", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Corbel", u"Corbel", u"Corbel", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Cordia New", u"CordiaNew", u"Cordia New", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"CordiaUPC", u"CordiaUPC", u"CordiaUPC", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Courier New", u"CourierNew", u"Courier New", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Courier", u"Courier", u"Courier New", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Cousine", u"Cousine", u"Courier New", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"DaunPenh", u"DaunPenh", u"DaunPenh", kHasItalicFace},
    {u"DejaVu Sans Mono", u"DejaVuSansMono", u"Courier New", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"DejaVu Sans", u"DejaVuSans", u"Verdana", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"DejaVu Serif", u"DejaVuSerif", u"Georgia", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"David", u"David", u"David", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"DilleniaUPC", u"DilleniaUPC", u"DilleniaUPC", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Ebrima", u"Ebrima", u"Ebrima", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Estrangelo Edessa", u"EstrangeloEdessa", u"Estrangelo Edessa", kHasItalicFace},
    {u"EucrosiaUPC", u"EucrosiaUPC", u"EucrosiaUPC", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Euphemia", u"Euphemia", u"Euphemia", kHasItalicFace},
    {u"Franklin Gothic Medium", u"FranklinGothic-Medium", u"Franklin Gothic Medium", kHasItalicFace},
    {u"FrankRuehl", u"FrankRuehl", u"FrankRuehl", kHasItalicFace},
    {u"FreesiaUPC", u"FreesiaUPC", u"FreesiaUPC", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"FreeMono", u"FreeMono", u"Courier New", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"FreeSans", u"FreeSans", u"Arial", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"FreeSerif", u"FreeSerif", u"Times New Roman", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Gautami", u"Gautami", u"Gautami", kHasBoldFace | kHasItalicFace},
    {u"Georgia", u"Georgia", u"Georgia", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Gisha", u"Gisha", u"Gisha", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Helvetica", u"Helvetica", u"Arial", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Impact", u"Impact", u"Impact", kHasItalicFace},
    {u"IrisUPC", u"IrisUPC", u"IrisUPC", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Iskoola Pota", u"IskoolaPota", u"Iskoola Pota", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Jasmine UPC", u"JasmineUPC", u"JasmineUPC", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Kalinga", u"Kalinga", u"Kalinga", kHasItalicFace},
    {u"Kartika", u"Kartika", u"Kartika", kHasItalicFace},
    {u"Khmer UI", u"KhmerUI", u"Khmer UI", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Kodchiang UPC", u"KodchiangUPC", u"KodchiangUPC", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Kokila", u"Kokila", u"Kokila", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"LaoMN", u"LaoUI", u"Lao UI", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Latha", u"Latha", u"Latha", 0},
    {u"Leelawadee", u"Leelawadee", u"Leelawadee", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Levenim MT", u"LevenimMT", u"Levenim MT", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Liberation Mono", u"LiberationMono", u"Courier New", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Liberation Sans", u"LiberationSans", u"Arial", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Liberation Serif", u"LiberationSerif", u"Times New Roman", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"LilyUPC", u"LilyUPC", u"LilyUPC", kHasItalicFace},
    {u"Lucida Console", u"LucidaConsole", u"Lucida Console", kHasItalicFace | kHasBoldItalicFace},
    {u"Lucida Sans Unicode", u"LucidaSansUnicode", u"Lucida Sans Unicode", kHasItalicFace},
    {u"Mangal", u"Mangal", u"Mangal", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Microsoft Himalaya", u"MicrosoftHimalaya", u"Microsoft Himalaya", kHasItalicFace},
    {u"Microsoft New Tai Lue", u"MicrosoftNewTaiLue", u"Microsoft New Tai Lue", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Microsoft PhagsPa", u"MicrosoftPhagsPa", u"Microsoft PhagsPa", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Microsoft Sans Serif", u"MicrosoftSansSerif", u"Microsoft Sans Serif", kHasItalicFace},
    {u"Microsoft Tai Le", u"MicrosoftTaiLe", u"Microsoft Tai Le", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Microsoft Uighur", u"MicrosoftUighur", u"Microsoft Uighur", kHasItalicFace},
    {u"Microsoft Yi Baiti", u"Microsoft-Yi-Baiti", u"Microsoft Yi Baiti", kHasItalicFace},
    {u"Miriam Fixed", u"MiriamFixed", u"Miriam Fixed", kHasItalicFace},
    {u"Miriam", u"Miriam", u"Miriam", kHasItalicFace},
    {u"Mongolian Baiti", u"MongolianBaiti", u"Mongolian Baiti", kHasItalicFace},
    {u"MoolBoran", u"MoolBoran", u"MoolBoran", kHasItalicFace},
    {u"MV Boli", u"MVBoli", u"MV Boli", kHasItalicFace},
    {u"Nimbus Mono", u"NimbusMon", u"Courier New", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Nimbus Roman", u"NimbusRom", u"Times New Roman", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Nimbus Sans", u"NimbusSan", u"Arial", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Narkisim", u"Narkisim", u"Narkisim", kHasItalicFace},
    {u"Nyala", u"Nyala", u"Nyala", kHasItalicFace},
    {u"Palatino Linotype", u"PalatinoLinotype-Roman", u"Palatino Linotype", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Plantagenet Cherokee", u"PlantagenetCherokee", u"Plantagenet Cherokee", kHasItalicFace},
    {u"Raavi", u"Raavi", u"Raavi", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Sakkal Majalla", u"SakkalMajalla", u"Sakkal Majalla", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Segoe Print", u"SegoePrint", u"Segoe Print", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Segoe Script", u"SegoeScript", u"Segoe Script", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Segoe UI Light", u"SegoeUI-Light", u"Segoe UI Light", kHasItalicFace},
    {u"Segoe UI Semibold", u"SegoeUISemibold", u"Segoe UI Semibold", kHasItalicFace},
    {u"Segoe UI Symbol", u"SegoeUISymbol", u"Segoe UI Symbol", kHasItalicFace},
    {u"Segoe UI", u"SegoeUI", u"Segoe UI", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Shonar Bangla", u"ShonarBangla", u"Shonar Bangla", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Simplified Arabic Fixed", u"SimplifiedArabicFixed", u"Simplified Arabic Fixed", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Simplified Arabic", u"SimplifiedArabic", u"Simplified Arabic", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Sylfaen", u"Sylfaen", u"Sylfaen", kHasItalicFace},
    {u"Symbol", u"Symbol", u"Symbol", kHasItalicFace},
    {u"TeX Gyre Cursor", u"TeXGyreCursor", u"Courier New", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"TeX Gyre Heros", u"TeXGyreHeros", u"Arial", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"TeX Gyre Termes", u"TeXGyreTermes", u"Times New Roman", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Times New Roman", u"TimesNewRoman", u"Times New Roman", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Times", u"Times", u"Times New Roman", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Tinos", u"Tinos", u"Times New Roman", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Traditional Arabic", u"TraditionalArabic", u"Traditional Arabic", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Trebuchet MS", u"TrebuchetMS", u"Trebuchet MS", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Tunga", u"Tunga", u"Tunga", kHasItalicFace},
    {u"Utsaah", u"Utsaah", u"Utsaah", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Vani", u"Vani", u"Vani", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Verdana", u"Verdana", u"Verdana", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Vijaya", u"Vijaya", u"Vijaya", kHasBoldFace | kHasItalicFace | kHasBoldItalicFace},
    {u"Vrinda", u"Vrinda", u"Vrinda", kHasItalicFace},
};
// clang-format on
