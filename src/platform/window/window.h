// The window device: the screen model drawn pixel for pixel in an SDL2 window.
#pragma once

#include <SDL.h>

#include "platform/device.h"
#include "platform/window/render.h"

class WindowDevice : public Device {
 public:
  // Opens the window; without a display it says so and exits with 1.
  explicit WindowDevice(uint8_t screenType);

  uint8_t ScreenType() override { return screenType; }
  Key ReadKey() override;
  bool KeyWaiting() override;
  void Pause(int ms) override;
  // A short tone; without audio a flash of the border.
  void Bell() override;
  TimeOfDay Now() override;
  [[noreturn]] void End(int exitCode) override;

 private:
  struct CursorState {
    int column, row;
    uint16_t shape;
    bool on;
    friend bool operator==(const CursorState&, const CursorState&) = default;
  };

  // Draws what changed since the last call and shows it, if anything did.
  void Present();
  // Sleeps in SDL's event wait until a key is queued (untilKey) or the deadline (0: none)
  // passes, waking only for events, the cursor's blink and the end of a bell.
  void Wait(bool untilKey, uint64_t deadline);
  void Handle(const SDL_Event& event);
  void Push(Key key);
  bool PlayTone();
  void StopToneIfDone(uint64_t now);
  [[noreturn]] void Quit(int exitCode);

  uint8_t screenType;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  Rgba* pixels = nullptr;  // the frame at native size, allocated once
  bool fullScreen = false;
  bool needsShow = true;  // the window must be redrawn even if no cell changed
  CursorState drawnCursor{0, 0, 0, false};
  uint64_t flashUntil = 0;
  bool drawnFlash = false;
  SDL_AudioDeviceID audio = 0;
  bool audioFailed = false;
  uint64_t audioStopAt = 0;

  static constexpr int queueCapacity = 64;
  Key queue[queueCapacity];
  int queueHead = 0, queueCount = 0;
};
