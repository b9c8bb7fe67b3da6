// The window device: the screen model drawn pixel for pixel in an SDL2 window.
#pragma once

#include <SDL.h>

#include "console/device.h"
#include "platform/keyqueue.h"
#include "platform/render.h"

class WindowDevice : public Device {
 public:
  // Opens the window; without a display it says which it could not open and exits with 1.
  explicit WindowDevice(uint8_t screenType);

  void Present(Screen& screen) override;
  Key ReadKey() override;
  bool KeyWaiting() override;
  void Pause(int ms) override;
  // A short tone; without audio a flash of the border.
  void Bell() override;
  [[noreturn]] void End(int exitCode) override;

 private:
  // Draws what changed on the shown screen since the last call and shows it, if anything did.
  void Draw();
  // Sleeps in SDL's event wait until a key is queued (untilKey) or the deadline (0: none)
  // passes, waking only for events, the cursor's blink and the end of a bell.
  void Wait(bool untilKey, uint64_t deadline);
  void Handle(const SDL_Event& event);
  void KeepMinimumSize();
  bool PlayTone();
  void StopToneIfDone(uint64_t now);
  [[noreturn]] void Quit(int exitCode);

  Screen* shown = nullptr;  // the screen the console last handed over
  bool redrawAll = false;   // the texture lost its content
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  Frame* frame = nullptr;  // the picture at native size, allocated once
  bool fullScreen = false;
  int minimumWidth = 0, minimumHeight = 0;  // the native frame at 4:3 with its border
  int refusedWidth = 0, refusedHeight = 0;  // the too small size last set back, if it stayed
  bool needsShow = true;                    // the window must be redrawn even if no cell changed
  uint64_t flashUntil = 0;
  bool drawnFlash = false;
  SDL_AudioDeviceID audio = 0;
  bool audioFailed = false;
  uint64_t audioStopAt = 0;
  KeyQueue<64> keys;
};
