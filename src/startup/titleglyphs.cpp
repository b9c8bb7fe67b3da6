// The title glyphs of both cell sizes, cut at compile time from the logo pieces' and picture's art.
#include "startup/titleglyphs.h"

#include <cstddef>

#include "console/characters.h"

namespace {

// The drawable pixels of a cell. The column after them stays clear and every bit below it set,
// as in every glyph the system shows; rows below the cell hold only those set bits.
struct CellFormat {
  // The width leaves out the clear column, so one cell takes width + 1 characters of an art row: 8
  // for the small cell and 10 for the large one.
  int width, height;
  // The starting value of a glyph row, with the drawable bits and the clear column's bit at zero;
  // drawn pixels are only ever added to it.
  uint16_t fill;
};
// Bit 15 is the leftmost pixel. Seven pixels take bits 15 to 9, bit 8 is the clear column and bits
// 7 to 0 make 0x00FF; nine pixels take bits 15 to 7, bit 6 is clear and bits 5 to 0 make 0x003F. A
// changed width needs a changed fill, which no assertion below checks.
constexpr CellFormat smallCell{7, 10, 0x00FF}, largeCell{9, 14, 0x003F};

// Art is cells side by side: '#' a drawn pixel, '.' a blank one, and a space for the clear
// column after each cell, so that the art shows the gaps that the screen shows.
// The logo pieces in code order: four rounded corners and the plain stroke.
constexpr std::string_view smallPieces[] = {
    "....### ###.... ####### ####### ####### ", "..##### #####.. ####### ####### ####### ",
    ".###### ######. ####### ####### ####### ", "####### ####### ####### ####### ####### ",
    "####### ####### ####### ####### ####### ", "####### ####### ####### ####### ####### ",
    "####### ####### ####### ####### ####### ", "####### ####### .###### ######. ####### ",
    "####### ####### ..##### #####.. ####### ", "####### ####### ....### ###.... ####### ",
};

// The same pieces for the large cell.
constexpr std::string_view largePieces[] = {
    "......### ###...... ######### ######### ######### ",
    "...###### ######... ######### ######### ######### ",
    "..####### #######.. ######### ######### ######### ",
    ".######## ########. ######### ######### ######### ",
    ".######## ########. ######### ######### ######### ",
    "######### ######### ######### ######### ######### ",
    "######### ######### ######### ######### ######### ",
    "######### ######### ######### ######### ######### ",
    "######### ######### ######### ######### ######### ",
    "######### ######### .######## ########. ######### ",
    "######### ######### .######## ########. ######### ",
    "######### ######### ..####### #######.. ######### ",
    "######### ######### ...###### ######... ######### ",
    "######### ######### ......### ###...... ######### ",
};

// The computer: monitor, stand, system box with two drive slots and a lamp, keyboard.
constexpr std::string_view smallPicture[] = {
    "....... ....... ....... ....... ", ".###### ####### ####### ####### ",
    ".###### ####### ####### ####### ", ".###### ####### ####### ####### ",
    ".###... ....... ....... ....### ", ".###... ....... ....... ....### ",
    ".###.## ####### ###.... ....### ", ".###... ....... ....... ....### ",
    ".###... ....... ....... ....### ", ".###.## ####### ####### #...### ",
    ".###... ....... ....... ....### ", ".###... ....... ....... ....### ",
    ".###.## ####### ....... ....### ", ".###... ....... ....... ....### ",
    ".###... ....... ....... ....### ", ".###.## ####### ######. ....### ",
    ".###... ....... ....... ....### ", ".###... ....... ....... ....### ",
    ".###.## ....... ....... ....### ", ".###... ....... ....... ....### ",
    ".###### ####### ####### ####### ", ".###### ####### ####### ##..### ",
    ".###### ####### ####### ####### ", ".###### ####### ####### ####### ",
    "....... ...#### #####.. ....... ", "....... ...#### #####.. ....... ",
    "....... ...#### #####.. ....... ", "....... ####### ####### #...... ",
    "....... ....... ....... ....... ", "....... ....... ....... ....... ",
    "####### ####### ####### ####### ", "####### ####### ####### ####### ",
    "####### ####### #...... ......# ", "####### ####### ####### ####### ",
    "####### ####### ####### ####### ", "####### ####### #...... ......# ",
    "####### ####### ####### ####### ", "##....# ####### ####### ####### ",
    "####### ####### ####### ####### ", "####### ####### ####### ####### ",
    "....... ....... ....... ....... ", "....... ....... ....... ....... ",
    "....### ####### ####### ####... ", "....### ####### ####### ####... ",
    "....... ....... ....... ....... ", "...#### ####### ####### #####.. ",
    "...#### ####### ####### #####.. ", "....... ....... ....... ....... ",
    "..##### ####### ####### ######. ", "..##### ####### ####### ######. ",
    "....... ....... ....... ....... ", ".###### ####### ####### ####### ",
    ".###### ####### ####### ####### ", "....... ....... ....... ....... ",
    "####### ####### ####### ####### ", "####### ####### ####### ####### ",
    "....... ....... ....... ....... ", "....... ....... ....... ....... ",
    "....... ....... ....... ....... ", "....... ....... ....... ....... ",
};

// The same computer for the large cell.
constexpr std::string_view largePicture[] = {
    "......... ......... ......... ......... ", "......... ......... ......... ......... ",
    ".######## ######### ######### ######### ", ".######## ######### ######### ######### ",
    ".######## ######### ######### ######### ", ".######## ######### ######### ######### ",
    ".###..... ......... ......... .....#### ", ".###..... ......... ......... .....#### ",
    ".###..... ......... ......... .....#### ", ".###..### ######### ####..... .....#### ",
    ".###..... ......... ......... .....#### ", ".###..... ......... ......... .....#### ",
    ".###..... ......... ......... .....#### ", ".###..### ######### ######### #....#### ",
    ".###..... ......... ......... .....#### ", ".###..... ......... ......... .....#### ",
    ".###..... ......... ......... .....#### ", ".###..### ######### ......... .....#### ",
    ".###..... ......... ......... .....#### ", ".###..... ......... ......... .....#### ",
    ".###..... ......... ......... .....#### ", ".###..### ######### #######.. .....#### ",
    ".###..### ######### #######.. .....#### ", ".###..... ......... ......... .....#### ",
    ".###..... ......... ......... .....#### ", ".###..### ......... ......... .....#### ",
    ".###..### ......... ......... .....#### ", ".###..... ......... ......... .....#### ",
    ".###..... ......... ......... .....#### ", ".######## ######### ######### ######### ",
    ".######## ######### ######### ##..##### ", ".######## ######### ######### ######### ",
    ".######## ######### ######### ######### ", ".######## ######### ######### ######### ",
    "......... ....##### ######... ......... ", "......... ....##### ######... ......... ",
    "......... ....##### ######... ......... ", "......... ....##### ######... ......... ",
    "......... ######### ######### #........ ", "......... ######### ######### #........ ",
    "......... ......... ......... ......... ", "......... ......... ......... ......... ",
    "......... ......... ......... ......... ", "######### ######### ######### ######### ",
    "######### ######### ######### ######### ", "######### ######### ######### ######### ",
    "######### ######### ######### ######### ", "######### ######### #........ .......## ",
    "######### ######### #........ .......## ", "######### ######### ######### ######### ",
    "######### ######### ######### ######### ", "######### ######### ######### ######### ",
    "######### ######### #........ .......## ", "######### ######### #........ .......## ",
    "###....## ######### ######### ######### ", "######### ######### ######### ######### ",
    "......... ......... ......... ......... ", "......... ......... ......... ......... ",
    "......... ......... ......... ......... ", "......... ......... ......... ......... ",
    "....##### ######### ######### ######... ", "....##### ######### ######### ######... ",
    "......... ......... ......... ......... ", "...###### ######### ######### #######.. ",
    "...###### ######### ######### #######.. ", "......... ......... ......... ......... ",
    "..####### ######### ######### ########. ", "..####### ######### ######### ########. ",
    "......... ......... ......... ......... ", ".######## ######### ######### ######### ",
    ".######## ######### ######### ######### ", "......... ......... ......... ......... ",
    "######### ######### ######### ######### ", "######### ######### ######### ######### ",
    "......... ......... ......... ......... ", "......... ......... ......... ......... ",
    "......... ......... ......... ......... ", "......... ......... ......... ......... ",
    "......... ......... ......... ......... ", "......... ......... ......... ......... ",
    "......... ......... ......... ......... ", "......... ......... ......... ......... ",
    "......... ......... ......... ......... ", "......... ......... ......... ......... ",
};

// One description for all four drawings, so that the check and the cutting need no template. It
// only points at the rows, which must outlive it; the arrays above are static.
struct Art {
  const std::string_view* rows;
  int rowCount, cellsAcross, cellsDown;
  CellFormat cell;
};

// N comes from the array itself, so rowCount is the number of rows really drawn, and WellFormed
// can hold it against the number that the cells call for.
template <std::size_t N>
constexpr Art MakeArt(const std::string_view (&rows)[N], int cellsAcross, int cellsDown,
                      CellFormat cell) {
  return {rows, int(N), cellsAcross, cellsDown, cell};
}

// Both the number of cells across the piece art and the number of codes, counted from
// firstTitleCode, that TitleGlyph fills from it. The order of pieces in the art is therefore the
// order of their codes.
constexpr int pieceCount = 5;

// The index is the glyph set, 0 for the small cell and 1 for the large; ShowTitleScreen picks
// between the finished sets by the same numbers. All five pieces stand in a single row of cells.
constexpr Art pieces[2] = {MakeArt(smallPieces, pieceCount, 1, smallCell),
                           MakeArt(largePieces, pieceCount, 1, largeCell)};
// Indexed by set like the pieces. Both sizes have the same grid of cells, as one code must mean
// the same part of the picture in either set.
constexpr Art pictures[2] = {MakeArt(smallPicture, pictureColumns, pictureRows, smallCell),
                             MakeArt(largePicture, pictureColumns, pictureRows, largeCell)};

// Rows of exactly the cells, pixels only in drawable columns and a space after every cell.
constexpr bool WellFormed(const Art& art) {
  // The distance from one cell's first column to the next one's, with the clear column counted in.
  int pitch = art.cell.width + 1;
  // The small picture has 60 rows for 6 cells of 10, the large one 84 for 6 cells of 14. A missing
  // or doubled row would shift every cell below it.
  if (art.rowCount != art.cell.height * art.cellsDown) return false;
  for (int y = 0; y < art.rowCount; ++y) {
    std::string_view row = art.rows[y];
    // Checked before the row is indexed. A small piece row is 5 cells of 8 characters, 40 in all,
    // and the space after the last cell counts too.
    if (int(row.size()) != pitch * art.cellsAcross) return false;
    for (int x = 0; x < int(row.size()); ++x) {
      // With a pitch of 8, columns 7, 15, 23 and so on are gaps. A pixel drawn there would be
      // lost, since Cut reads only the drawable columns.
      bool gap = x % pitch == art.cell.width;
      if (gap ? row[x] != ' ' : row[x] != '#' && row[x] != '.') return false;
    }
  }
  return true;
}
// Cut looks up rows and columns without a check of its own and takes every character other than
// '#' as blank, so a slip in the art has to stop the build here.
static_assert(WellFormed(pieces[0]) && WellFormed(pieces[1]));
static_assert(WellFormed(pictures[0]) && WellFormed(pictures[1]));

constexpr Glyph BlankGlyph(CellFormat cell) {
  Glyph glyph{};
  // This covers the rows below the cell's height as well, which Cut never touches.
  for (uint16_t& row : glyph.rows) row = cell.fill;
  return glyph;
}

// Cuts one cell out of the art, both positions counted in cells from 0. The small picture's cell
// in row 2, column 1 comes from art rows 20 to 29, characters 8 to 14.
constexpr Glyph Cut(const Art& art, int cellRow, int cellColumn) {
  // Starting from the blank glyph keeps the fill bits, as the pixels are joined to them with OR.
  // The top row of the first small piece, "....###", gives 0x0E00 and with the fill 0x0EFF.
  Glyph glyph = BlankGlyph(art.cell);
  for (int r = 0; r < art.cell.height; ++r) {
    std::string_view row = art.rows[cellRow * art.cell.height + r];
    // Stopping at the width keeps the clear column clear: the last pixel is 0x0200 in the small
    // cell and 0x0080 in the large one, just above the clear bit.
    for (int x = 0; x < art.cell.width; ++x)
      if (row[cellColumn * (art.cell.width + 1) + x] == '#')
        glyph.rows[r] |= uint16_t(0x8000u >> x);
  }
  return glyph;
}

// The logo pieces come first, the picture last; the codes between them are not shown and
// stay blank.
constexpr Glyph TitleGlyph(int set, int index) {
  // Negative for codes before the picture, which is why it is tested before the division below.
  int picture = firstTitleCode + index - firstPictureCode;
  if (index < pieceCount) return Cut(pieces[set], 0, index);
  // Codes run along a row of cells and then down, four to a row, so picture code 6 is row 1,
  // column 2. DrawTitle counts its codes the same way and has to stay in step.
  if (picture >= 0) return Cut(pictures[set], picture / pictureColumns, picture % pictureColumns);
  return BlankGlyph(pieces[set].cell);
}

// The logo as its source reads: ╭ ╮ ╰ ╯ stand for the rounded corner pieces and ┃ for the plain
// stroke; the block characters are the code page's own.
constexpr int logoWidth = 28;
// One character here is one screen column. The rows may differ in length: the first two have 25
// characters, the third 28, which is all that logoWidth allows.
constexpr std::u32string_view logoArt[logoRows] = {
    U"▀▀█▀▀ ╭▀▀▀╮ █▀▀╮  ┃   ┃ █",
    U"  █   ┃   ┃ █▀▀▀╮ ┃   ┃ █",
    U"  █   ╰▄▄▄╯ █▄▄▄╯ ╰▄▄▄╯ █▄▄▄",
};

constexpr char LogoByte(char32_t c) {
  // The position in this string is the piece's offset from firstTitleCode, so it must follow the
  // order of the cells in the piece art: ╰ is at 2 and gets firstTitleCode + 2, the third piece.
  constexpr std::u32string_view pieceNames = U"╭╮╰╯┃";
  if (std::size_t piece = pieceNames.find(c); piece != pieceNames.npos)
    return char(firstTitleCode + piece);
  switch (c) {
    case U' ':
      return ' ';
    case U'█':
      return char(cp::fullBlock);
    case U'▄':
      return char(cp::lowerHalf);
    case U'▀':
      return char(cp::upperHalf);
  }
  throw "a logo character without a code";  // stops the compilation
}

// The size goes with the bytes because a full row of 28 leaves no room for a terminating zero.
struct LogoRow {
  char bytes[logoWidth];
  std::size_t size;
};

constexpr LogoRow EncodeLogoRow(std::u32string_view art) {
  // Tested before anything is written; in a constant expression the throw stops the compilation,
  // as in LogoByte.
  if (art.size() > std::size_t(logoWidth)) throw "the logo row is too wide";
  LogoRow row{};
  for (char32_t c : art) row.bytes[row.size++] = LogoByte(c);
  return row;
}
// These must stay in static storage, as the views in titleLogo point into them.
constexpr LogoRow logoBytes[logoRows] = {EncodeLogoRow(logoArt[0]), EncodeLogoRow(logoArt[1]),
                                         EncodeLogoRow(logoArt[2])};

// Both sets, every glyph cut from its art at compile time.
struct TitleGlyphSets {
  // A function cannot return a plain array, so the struct carries both sets out of CutTitleGlyphs.
  Glyph sets[2][titleGlyphCount];
};
constexpr TitleGlyphSets CutTitleGlyphs() {
  TitleGlyphSets all{};
  for (int set = 0; set < 2; ++set)
    for (int i = 0; i < titleGlyphCount; ++i) all.sets[set][i] = TitleGlyph(set, i);
  return all;
}
// Being constexpr, the sets are finished before the program runs, and ShowTitleScreen has only to
// copy them.
constexpr TitleGlyphSets titleGlyphSets = CutTitleGlyphs();

}  // namespace

// Gives the sets a name outside this file's unnamed namespace. The reference is bound at compile
// time, so it does not depend on the order in which static objects are initialised.
const Glyph (&titleGlyphs)[2][titleGlyphCount] = titleGlyphSets.sets;

// Quadrant blocks show the rounded corners; the picture keeps its monitor, box and keyboard.
constexpr char32_t titleStandIns[titleGlyphCount] = {
    U'▟', U'▙', U'▜', U'▛', U'█',                                            // logo pieces
    U' ', U' ', U' ', U' ', U' ', U' ', U' ', U' ', U' ', U' ', U' ', U' ',  // unused
    U'▛', U'▀', U'▀', U'▜',                                                  // monitor top
    U'▌', U'≡', U'≡', U'▐',                                                  // screen
    U'▀', U'▜', U'▛', U'▀',  // monitor foot and stand
    U'█', U'█', U'▓', U'▓',  // system box with its drives
    U'▗', U'▄', U'▄', U'▖',  // keyboard
    U'▀', U'▀', U'▀', U'▀',
};

// Each view ends at the row's own size, so the first row shows 25 bytes and not the 3 unused zeros
// after them.
constexpr std::string_view titleLogo[logoRows] = {
    {logoBytes[0].bytes, logoBytes[0].size},
    {logoBytes[1].bytes, logoBytes[1].size},
    {logoBytes[2].bytes, logoBytes[2].size},
};
