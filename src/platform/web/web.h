// The web device: the screen model drawn into the page's canvas; every wait suspends the
// program until the page's event arrives.
#pragma once

#include "console/device.h"
#include "platform/render.h"
#include "platform/web/screentext.h"

class WebDevice : public Device {
 public:
  // Hands the page the frame it draws from.
  explicit WebDevice(uint8_t screenType);

  // Draws the changed rows into the canvas and gives the page the cursor and the screen's text.
  void Present(Screen& screen) override;
  // Tells the page what a screen reader is to hear at this prompt, then suspends until the
  // page has a key.
  Key ReadKey() override;
  bool KeyWaiting() override;
  void Pause(int ms) override;  // suspends for one timer of the page
  // A short tone once the page may play sound, else a flash of the border.
  void Bell() override;
  // Tells the page, which keeps the last screen and offers a fresh start; this instance of the
  // program stays suspended for good.
  [[noreturn]] void End(int exitCode) override;

 private:
  // Takes the page's keys until one has a PC code, which then waits in next.
  bool TakeKey();
  // Hands the page the sentences of the screen that the listener has not heard yet.
  void Announce();
  // Hands the page the keys the journal has recorded since it last did, in the key notation,
  // what a link and a step back from this prompt need (its seed time and numbers), and whether
  // any key goes on here.
  void ShareJournal();
  // Hands the page the predict mode's question, choices and tallies at this prompt.
  void SharePredictions();

  Key next{};
  bool hasNext = false;
  const Screen* shown = nullptr;  // as the last Present was given it
  int sharedKeys = 0;             // of the journal, handed to the page
  Frame frame;  // the picture the canvas is drawn from; the page reads it in place
  char allText[ScreenTextCapacity(screenRows)];
  SpokenScreen spoken{};  // as the screen was last presented
  SpokenScreen heard{};   // as it was last announced
  char announcement[announcementCapacity];
};

struct Options;

// When the page's address asks for options that the program refuses: the page shows why.
void RefuseOptions(const Options& options);

// Why the page's address cannot give the moment it asks for; the program starts at the title.
enum class MomentNote { badTime, givenTwice };
// option: "keys" or "time"; value as given; other: the second value of an option given twice.
void NoteMoment(MomentNote note, const char* option, const char* value,
                const char* other = nullptr);
// A key script that cannot be read: what is wrong, where, and the key names there are.
void NoteBadKeys(const char* script);
// More keys than the journal holds: a link to a moment past them could not be given.
void NoteTooManyKeys(int limit);
