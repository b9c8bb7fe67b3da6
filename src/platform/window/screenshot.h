// The device of `--screenshot`: keys from a script, no window, the last screen written as a PNG.
#pragma once

#include "platform/device.h"
#include "platform/screen.h"

class ScreenshotDevice : public Device {
 public:
  // keys stays owned by the caller for the whole run.
  ScreenshotDevice(uint8_t screenType, const Key* keys, int keyCount, const char* path)
      : Device(screenType), keys(keys), keyCount(keyCount), path(path) {}

  void Present(Screen& screen) override;
  // The keys are typed one at a time as the program asks for them, as a person would after
  // watching each step, so none is ever waiting ahead. With no key left the run is over: the
  // screen is written and the process exits with 0.
  Key ReadKey() override;
  bool KeyWaiting() override { return false; }
  void Pause(int) override {}  // virtual time: a screenshot does not wait
  void Bell() override {}
  // A fixed time of day (the scripted test device's), so that the same keys always give the
  // same picture.
  TimeOfDay Now() override { return {12, 34, 56, 78}; }
  [[noreturn]] void End(int exitCode) override;

 private:
  [[noreturn]] void Finish(int exitCode);

  const Key* keys;
  int keyCount;
  int next = 0;
  const char* path;
  Screen* shown = nullptr;  // the screen the console last handed over
};
