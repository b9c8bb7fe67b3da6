// The step back: the executor's prompts read from the screen, and the restart at the step before.
#include "platform/stepback.h"

#include <initializer_list>

#include "console/characters.h"
#include "console/journaldevice.h"
#include "console/keys.h"
#include "console/places.h"
#include "texts/texts.h"

namespace {

constexpr int promptWidth = promptRight - promptLeft + 1;

// The text stands at the start of the prompt's field on the row, and the field is blank after it.
bool PromptIs(const Screen& screen, int row, Text text) {
  const Cell* cells = screen.cells[row - 1];
  if (text.size() > std::size_t(promptWidth)) return false;
  for (int column = 0; column < promptWidth; ++column) {
    const uint8_t expected = std::size_t(column) < text.size() ? uint8_t(text[column]) : ' ';
    if (cells[promptLeft - 1 + column].code != expected) return false;
  }
  return true;
}

bool TextAt(const Screen& screen, int column, int row, Text text) {
  if (column - 1 + int(text.size()) > screenColumns) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (screen.cells[row - 1][column - 1 + int(i)].code != uint8_t(text[i])) return false;
  return true;
}

// The row holds the texts one after the other from column 1, and blanks after them.
bool RowIs(const Screen& screen, int row, std::initializer_list<Text> texts) {
  int column = 1;
  for (Text text : texts) {
    if (!TextAt(screen, column, row, text)) return false;
    column += int(text.size());
  }
  for (; column <= screenColumns; ++column)
    if (screen.cells[row - 1][column - 1].code != ' ') return false;
  return true;
}

}  // namespace

bool AtExecutorPrompt(const Screen& screen) {
  if (!TextAt(screen, captionColumn, transferRow, texts->busCaption)) return false;
  if (PromptIs(screen, promptRow, texts->endedPrompt))
    return PromptIs(screen, promptSecondRow, texts->escapePrompt);
  return PromptIs(screen, promptRow, texts->spacePrompt) &&
         (PromptIs(screen, promptSecondRow, texts->startPrompt) ||
          PromptIs(screen, promptSecondRow, texts->nextPrompt));
}

bool AtStepError(const Screen& screen) {
  return TextAt(screen, captionColumn, transferRow, texts->busCaption) &&
         RowIs(screen, messageRow,
               {texts->programmingError, texts->divideByZero, texts->pressAKey});
}

int StepBack(Key key, const Screen& shown) {
  if (key.code != cp::backspace || key.scan != scan::backspace ||
      !(AtExecutorPrompt(shown) || AtStepError(shown)))
    return noRestart;
  return BackTarget(journal, ScreenSignature(shown));
}
