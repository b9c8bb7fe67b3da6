// The screen's text for screen readers, with the lamps read from their braille stand-ins and
// the pictures left out, the sentences a screen reader is told at a prompt, and the prompts
// that take any key.
#include "platform/web/screentext.h"

#include <cstring>
#include <iterator>

#include "console/characters.h"
#include "console/codepage.h"
#include "console/places.h"
#include "display/lamps.h"
#include "texts/texts.h"

namespace {

constexpr char32_t brailleLast = 0x28FF;
constexpr LampDots dotColumns[2] = {leftLampDots, rightLampDots};

// Box-drawing and block characters draw the picture; they are not read.
constexpr bool IsDrawing(char32_t c) { return c >= 0x2500 && c <= 0x259F; }
constexpr bool IsBraille(char32_t c) { return c >= brailleBlank && c <= brailleLast; }

// The lamps a braille stand-in shows, as their digits; 0 for a pattern that is no lamp.
int LampDigits(char32_t shown, char32_t out[2]) {
  unsigned dots = unsigned(shown - brailleBlank);
  int count = 0;
  for (const LampDots& column : dotColumns) {
    unsigned set = dots & column.lit;
    if (set == 0) continue;
    if (set == column.lit)
      out[count++] = U'1';
    else if (set == column.dark)
      out[count++] = U'0';
    else
      return 0;
  }
  return count;
}

// Writes what the cell reads as, one or two characters; returns how many. A lamp reads as its
// digits; a picture (a redefined glyph other than a lamp) and a character that draws read as a
// blank.
int CellCharacters(const Screen& screen, uint8_t code, char32_t out[2]) {
  char32_t shown = ShownCharacter(screen, code);
  if (IsBraille(shown) && shown != brailleBlank) {
    int count = LampDigits(shown, out);
    if (count > 0) return count;
  }
  out[0] = screen.redefined[code] || IsBraille(shown) || IsDrawing(shown) ? U' ' : shown;
  return 1;
}

uint8_t Background(const Cell& cell) { return (cell.attribute >> 4) & 7; }
bool IsBlankCell(const Cell& cell) { return cell.code == ' ' || cell.code == 0; }

// The menu bar's highlighted item, drawn in the inverse colours: the one run of cells on row 3
// in another background than the rest of the row, without its blanks. False where the row has
// no such run or more than one, and where the title bar has no title: no menu bar is on show,
// and a run's row 3 holds the predict mode's choices, the one taken in the inverse colours.
bool HighlightedItem(const Screen& screen, int& first, int& last) {
  bool titled = false;
  for (int column = titleLeft; column <= titleRight; ++column)
    titled = titled || !IsBlankCell(screen.cells[titleRow - 1][column - 1]);
  if (!titled) return false;
  const Cell* row = screen.cells[menuBarRow - 1];
  int counts[8] = {};
  for (int c = 0; c < screenColumns; ++c) ++counts[Background(row[c])];
  int usual = 0;
  for (int b = 1; b < 8; ++b)
    if (counts[b] > counts[usual]) usual = b;
  first = last = 0;
  for (int column = 1; column <= screenColumns; ++column) {
    if (Background(row[column - 1]) == usual) continue;
    if (last != 0 && column != last + 1) return false;
    if (first == 0) first = column;
    last = column;
  }
  while (first != 0 && first <= last && IsBlankCell(row[first - 1])) ++first;
  while (first != 0 && last >= first && IsBlankCell(row[last - 1])) --last;
  return first != 0 && first <= last;
}

// Whether the row, without its trailing blanks, ends in the text without its outer blanks.
bool RowEndsWith(const Screen& screen, int row, Text text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const Cell* cells = screen.cells[row - 1];
  int end = screenColumns;
  while (end > 0 && IsBlankCell(cells[end - 1])) --end;
  if (text.empty() || std::size_t(end) < text.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (cells[end - int(text.size()) + int(i)].code != uint8_t(text[i])) return false;
  return true;
}

// ---- Sentences.
constexpr bool IsLower(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
}
constexpr bool IsUpper(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}
constexpr char32_t Upper(char32_t c) { return IsLower(c) ? c - 0x20 : c; }
constexpr char32_t Lower(char32_t c) { return IsUpper(c) ? c + 0x20 : c; }

// A place's text as it is put together, its runs of blanks kept to one.
struct Words {
  char32_t chars[3 * screenColumns * 2 + 32];
  int length = 0;

  void Put(char32_t c) {
    if (length < int(std::size(chars))) chars[length++] = c;
  }
  void Blank() {
    if (length > 0 && chars[length - 1] != U' ') Put(U' ');
  }
  void TrimEnd() {
    while (length > 0 && chars[length - 1] == U' ') --length;
  }
  int Find(char32_t c, int from) const {
    for (int i = from; i < length; ++i)
      if (chars[i] == c) return i;
    return -1;
  }
};

// Appends the text of columns first to last of a row.
void PutCells(const Screen& screen, int row, int first, int last, Words& words) {
  for (int column = first; column <= last; ++column) {
    char32_t read[2];
    int count = CellCharacters(screen, screen.cells[row - 1][column - 1].code, read);
    for (int i = 0; i < count; ++i) {
      if (read[i] == U' ')
        words.Blank();
      else
        words.Put(read[i]);
    }
  }
}

// A new sentence starts after a blank; returns where.
int BeginSentence(Words& words) {
  words.Blank();
  return words.length;
}

// The sentence from start on begins with a capital and ends in a full stop; an empty one goes.
void EndSentence(Words& words, int start) {
  words.TrimEnd();
  if (words.length <= start) return;
  words.chars[start] = Upper(words.chars[start]);
  char32_t& last = words.chars[words.length - 1];
  if (last == U':')
    last = U'.';
  else if (last != U'.' && last != U'?' && last != U'!')
    words.Put(U'.');
}

// A caption written in capitals reads in sentence case.
void CaptionCase(Words& words, int start, int end) {
  for (int i = start; i < end; ++i)
    if (IsLower(words.chars[i])) return;
  for (int i = start + 1; i < end; ++i) words.chars[i] = Lower(words.chars[i]);
}

// A row without the divider: its runs of text, apart by three blanks or more, as sentences.
void WholeRow(const Screen& screen, int row, Words& words) {
  int start = -1, blanks = 0;
  for (int column = 1; column <= screenColumns; ++column) {
    char32_t read[2];
    int count = CellCharacters(screen, screen.cells[row - 1][column - 1].code, read);
    for (int i = 0; i < count; ++i) {
      if (read[i] != U' ') {
        if (start < 0) start = BeginSentence(words);
        blanks = 0;
        words.Put(read[i]);
      } else if (start < 0) {
        continue;  // between sentences
      } else if (++blanks >= 3) {
        EndSentence(words, start);
        start = -1;
      } else {
        words.Blank();
      }
    }
  }
  if (start >= 0) EndSentence(words, start);
}

// Right of the divider: a caption and its text, one sentence, or nothing without a text.
void StepRow(const Screen& screen, int row, Words& words) {
  PutCells(screen, row, dividerColumn + 1, screenColumns, words);
  words.TrimEnd();
  int colon = words.Find(U':', 0);
  if (colon >= 0) {
    if (colon + 1 >= words.length) {
      words.length = 0;
      return;
    }
    CaptionCase(words, 0, colon);
  }
  EndSentence(words, 0);
}

// The left column's lines below the panel: a line ending in a colon goes on in the next.
void PromptColumn(const Screen& screen, const bool divided[3], Words& words) {
  int start = -1;
  for (int r = 0; r < 3; ++r) {
    if (!divided[r]) continue;
    Words line;
    PutCells(screen, firstLowerRow + r, promptLeft, promptRight, line);
    line.TrimEnd();
    if (line.length == 0) continue;
    bool first = start < 0;
    if (first) start = BeginSentence(words);
    words.Blank();
    int lineStart = words.length;
    for (int i = 0; i < line.length; ++i) words.Put(line.chars[i]);
    if (line.chars[line.length - 1] == U':') {
      if (first) CaptionCase(words, lineStart, words.length);
      continue;
    }
    EndSentence(words, start);
    start = -1;
  }
  if (start >= 0) EndSentence(words, start);
}

// The quit question's box: its frame's corners where the box stands, and the text inside.
constexpr int boxLeft = messageBoxLeft + 1, boxTop = messageBoxTop, boxRight = messageBoxRight - 1,
              boxBottom = messageBoxBottom;

void QuestionBox(const Screen& screen, Words& words) {
  if (screen.cells[boxTop - 1][boxLeft - 1].code != cp::doubleTopLeft ||
      screen.cells[boxBottom - 1][boxRight - 1].code != cp::doubleBottomRight)
    return;
  int start = BeginSentence(words);
  for (int row = boxTop; row <= boxBottom; ++row) {
    PutCells(screen, row, boxLeft + 1, boxRight - 1, words);
    words.Blank();
  }
  EndSentence(words, start);
}

void Store(const Words& words, char* out, int capacity) {
  int length = 0;
  for (int i = 0; i < words.length && length + 4 < capacity; ++i)
    length += EncodeUtf8(words.chars[i], out + length);
  out[length] = '\0';
}

// The menu bar's title and highlighted item, or nothing where it does not show.
void MenuBar(const Screen& screen, SpokenScreen& out) {
  out.menuTitle[0] = out.menuItem[0] = '\0';
  int first, last;
  if (!HighlightedItem(screen, first, last)) return;
  Words words;
  PutCells(screen, titleRow, titleLeft, titleRight, words);
  words.TrimEnd();
  CaptionCase(words, 0, words.length);
  Store(words, out.menuTitle, rowTextCapacity);
  words.length = 0;
  PutCells(screen, menuBarRow, first, last, words);
  words.TrimEnd();
  Store(words, out.menuItem, rowTextCapacity);
}

}  // namespace

int ScreenText(const Screen& screen, int first, int last, char* out) {
  int highlightFirst = 0, highlightLast = 0;
  if (!HighlightedItem(screen, highlightFirst, highlightLast)) highlightFirst = 0;
  char* end = out;
  for (int row = first; row <= last; ++row) {
    char* lastShown = end;  // past the last character that is not a blank
    bool highlighted = row == menuBarRow && highlightFirst != 0;
    for (int column = 1; column <= screenColumns; ++column) {
      if (highlighted && column == highlightFirst) *end++ = highlightStart;
      char32_t read[2];
      int count = CellCharacters(screen, screen.cells[row - 1][column - 1].code, read);
      bool blank = count == 1 && read[0] == U' ';
      for (int i = 0; i < count; ++i) end += EncodeUtf8(read[i], end);
      if (highlighted && column == highlightLast) *end++ = highlightEnd, blank = false;
      if (!blank) lastShown = end;
    }
    if (lastShown < end) end = lastShown;
    *end++ = '\n';
  }
  *end = '\0';
  return int(end - out);
}

bool AsksForAnyKey(const Screen& screen) {
  return RowEndsWith(screen, titlePromptRow, texts->titlePrompt) ||
         RowEndsWith(screen, messageRow, texts->pressAKey);
}

void ReadSpokenScreen(const Screen& screen, SpokenScreen& out) {
  Words words;
  int first, last;
  const bool menuBar = HighlightedItem(screen, first, last);
  for (int row = firstStatusRow; row < messageRow; ++row)
    if (row != menuBarRow || !menuBar) WholeRow(screen, row, words);
  Store(words, out.places[statusRows], spokenPlaceCapacity);
  words.length = 0;
  WholeRow(screen, messageRow, words);
  Store(words, out.places[messageLine], spokenPlaceCapacity);
  words.length = 0;
  QuestionBox(screen, words);
  Store(words, out.places[questionBox], spokenPlaceCapacity);
  bool divided[3];
  for (int r = 0; r < 3; ++r) {
    int row = firstLowerRow + r;
    divided[r] = IsDrawing(ShownCharacter(screen, screen.cells[row - 1][dividerColumn - 1].code));
    words.length = 0;
    if (divided[r])
      StepRow(screen, row, words);
    else
      WholeRow(screen, row, words);
    Store(words, out.places[firstBottomRow + r], spokenPlaceCapacity);
  }
  words.length = 0;
  PromptColumn(screen, divided, words);
  Store(words, out.places[promptColumn], spokenPlaceCapacity);
  MenuBar(screen, out);
}

bool MenuChanged(const SpokenScreen& now, const SpokenScreen& heard) {
  return std::strcmp(now.menuTitle, heard.menuTitle) != 0 ||
         std::strcmp(now.menuItem, heard.menuItem) != 0;
}

int Announcement(const SpokenScreen& now, const SpokenScreen& heard, char* out) {
  int length = 0;
  bool changed = MenuChanged(now, heard);
  for (int place = 0; place < spokenPlaceCount; ++place) {
    const char* text = now.places[place];
    if (std::strcmp(text, heard.places[place]) == 0) continue;
    changed = true;
    if (!*text) continue;
    if (length > 0) out[length++] = ' ';
    std::size_t size = std::strlen(text);
    std::memcpy(out + length, text, size);
    length += int(size);
  }
  out[length] = '\0';
  return changed ? length : -1;
}
