// The window device: the screen model drawn pixel for pixel in an SDL2 window.
#pragma once

#include <SDL.h>

#include "console/device.h"
#include "platform/keyqueue.h"
#include "platform/render.h"

// Large (a frame of pixels): keep it in static storage.
class WindowDevice : public Device {
 public:
  explicit WindowDevice(uint8_t screenType) : Device(screenType) {}

  // Opens the window. Null when it is open, else why not (with no display, the displays the
  // environment names), with SDL shut down again.
  const char* Start();

  void Present(Screen& screen) override;
  Key ReadKey() override;
  bool KeyWaiting() override;
  void Pause(int ms) override;
  // A short tone; without audio a flash of the border.
  void Bell() override;
  [[noreturn]] void End(int exitCode) override;

 private:
  static constexpr int toneRate = 44100, toneMs = 100;
  static constexpr int toneSamples = toneRate * toneMs / 1000;

  // Keeps the reason Start gives, "what: SDL's error", and shuts down what was opened.
  const char* Fail(const char* what);
  // Draws what changed on the shown screen since the last call and shows it, if anything did.
  void Draw();
  // Sleeps in SDL's event wait until a key is queued (untilKey) or the deadline (0: none)
  // passes, waking only for events, the cursor's blink and the end of a bell.
  void Wait(bool untilKey, uint64_t deadline);
  void Handle(const SDL_Event& event);
  void KeepMinimumSize();
  bool PlayTone();
  void StopToneIfDone(uint64_t now);
  // The signal thread's body: each signal from the signal pipe into the event wait.
  static int ForwardSignals(void* device);
  // Stops and joins the signal thread, closes the audio and shuts SDL down.
  void Stop();
  [[noreturn]] void Quit(int exitCode);

  Screen* shown = nullptr;  // the screen the console last handed over
  bool redrawAll = false;   // the texture lost its content
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  Frame frame{};  // the picture at native size
  bool fullScreen = false;
  int minimumWidth = 0, minimumHeight = 0;  // the native frame at 4:3 with its border
  int refusedWidth = 0, refusedHeight = 0;  // the too small size last set back, if it stayed
  bool needsShow = true;                    // the window must be redrawn even if no cell changed
  uint64_t flashUntil = 0;
  bool drawnFlash = false;
  SDL_AudioDeviceID audio = 0;
  bool audioFailed = false;
  uint64_t audioStopAt = 0;
  int16_t tone[toneSamples];
  // SDL's event wait goes back to sleep when a signal interrupts it, so a thread of its own
  // sleeps on the signal pipe and hands each signal to the wait as an event of this type.
  uint32_t signalEvent = uint32_t(-1);
  SDL_Thread* forwarder = nullptr;
  int stopRead = -1, stopWrite = -1;  // a byte here ends the signal thread
  KeyQueue<64> keys;
  char failure[256] = "";
};
