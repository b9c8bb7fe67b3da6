// The screen's text for screen readers, with the lamps read from their braille stand-ins, and
// the sentences a screen reader is told at a prompt.
#include "platform/web/screentext.h"

#include <cstring>
#include <iterator>

#include "console/characters.h"
#include "console/codepage.h"
#include "display/lamps.h"

namespace {

constexpr char32_t brailleLast = 0x28FF;
constexpr int firstBottomScreenRow = 23;  // rows 23 to 25: the step's texts and the prompt
constexpr LampDots dotColumns[2] = {leftLampDots, rightLampDots};

// Writes what the cell reads as, one or two characters; returns how many.
int CellCharacters(const Screen& screen, uint8_t code, char32_t out[2]) {
  char32_t shown = ShownCharacter(screen, code);
  out[0] = shown;
  if (shown < brailleBlank || shown > brailleLast || shown == brailleBlank) return 1;
  unsigned dots = unsigned(shown - brailleBlank);
  char32_t read[2] = {};
  int count = 0;
  for (const LampDots& column : dotColumns) {
    unsigned set = dots & column.lit;
    if (set == 0) continue;
    if (set == column.lit)
      read[count++] = U'1';
    else if (set == column.dark)
      read[count++] = U'0';
    else
      return 1;  // no lamp: shown as it is
  }
  for (int i = 0; i < count; ++i) out[i] = read[i];
  return count;
}

// ---- Sentences. Box-drawing and block characters draw the picture; they are not read.
constexpr bool IsDrawing(char32_t c) { return c >= 0x2500 && c <= 0x259F; }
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

bool IsBlank(char32_t c) { return c == U' ' || IsDrawing(c); }

// What a cell says: its text, where a redefined glyph other than a lamp is a picture (the
// title's logo) and reads as a blank.
int SpokenCharacters(const Screen& screen, int column, int row, char32_t out[2]) {
  uint8_t code = screen.cells[row - 1][column - 1].code;
  char32_t shown = ShownCharacter(screen, code);
  if (screen.redefined[code] && (shown <= brailleBlank || shown > brailleLast)) {
    out[0] = U' ';
    return 1;
  }
  return CellCharacters(screen, code, out);
}

// Appends the text of columns first to last of a row.
void PutCells(const Screen& screen, int row, int first, int last, Words& words) {
  for (int column = first; column <= last; ++column) {
    char32_t read[2];
    int count = SpokenCharacters(screen, column, row, read);
    for (int i = 0; i < count; ++i) {
      if (IsBlank(read[i]))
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
    int count = SpokenCharacters(screen, column, row, read);
    for (int i = 0; i < count; ++i) {
      if (!IsBlank(read[i])) {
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
  PutCells(screen, row, 20, screenColumns, words);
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
    PutCells(screen, firstBottomScreenRow + r, 1, 18, line);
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
constexpr int boxLeft = 7, boxTop = 9, boxRight = 38, boxBottom = 12;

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

void Store(const Words& words, char* out) {
  int length = 0;
  for (int i = 0; i < words.length && length + 4 < spokenPlaceCapacity; ++i)
    length += EncodeUtf8(words.chars[i], out + length);
  out[length] = '\0';
}

}  // namespace

int ScreenText(const Screen& screen, int first, int last, char* out) {
  char* end = out;
  for (int row = first; row <= last; ++row) {
    char* lastShown = end;  // past the last character that is not a blank
    for (int column = 0; column < screenColumns; ++column) {
      char32_t read[2];
      int count = CellCharacters(screen, screen.cells[row - 1][column].code, read);
      bool blank = count == 1 && read[0] == U' ';
      for (int i = 0; i < count; ++i) end += EncodeUtf8(read[i], end);
      if (!blank) lastShown = end;
    }
    if (lastShown < end) end = lastShown;
    *end++ = '\n';
  }
  *end = '\0';
  return int(end - out);
}

void ReadSpokenScreen(const Screen& screen, SpokenScreen& out) {
  Words words;
  WholeRow(screen, 4, words);
  Store(words, out.places[messageLine]);
  words.length = 0;
  QuestionBox(screen, words);
  Store(words, out.places[questionBox]);
  bool divided[3];
  for (int r = 0; r < 3; ++r) {
    int row = firstBottomScreenRow + r;
    divided[r] = IsDrawing(ShownCharacter(screen, screen.cells[row - 1][19 - 1].code));
    words.length = 0;
    if (divided[r])
      StepRow(screen, row, words);
    else
      WholeRow(screen, row, words);
    Store(words, out.places[firstBottomRow + r]);
  }
  words.length = 0;
  PromptColumn(screen, divided, words);
  Store(words, out.places[promptColumn]);
}

int Announcement(const SpokenScreen& now, const SpokenScreen& heard, char* out) {
  int length = 0;
  bool changed = false;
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
