// The device of `--screenshot`: keys from a script, no window, the last screen written as a PNG.
#pragma once

#include "console/device.h"
#include "console/screen.h"

// Also what the device of `--animate` builds on: the scripted keys, the fixed time of day and
// the end that writes the files.
class ScreenshotDevice : public Device {
 public:
  // keys stays owned by the caller for the whole run. path is the PNG's, or null for a run
  // that writes none (an animation alone).
  ScreenshotDevice(uint8_t screenType, const Key* keys, int keyCount, const char* path)
      : Device(screenType), keys(keys), keyCount(keyCount), path(path) {}

  void Present(Screen& screen) override;
  // The keys are typed one at a time as the program asks for them, as a person would after
  // watching each step, so none is ever waiting ahead. With no key left the run is over: the
  // files are written and the process exits with 0.
  Key ReadKey() override;
  bool KeyWaiting() override { return false; }
  void Pause(int) override {}  // virtual time: a screenshot does not wait
  void Bell() override {}
  // The scripted runs' fixed time of day, so that the same keys always give the same picture.
  TimeOfDay Now() override { return scriptedTimeOfDay; }
  // Writes the files and exits with the code, or with 1 when a write failed.
  [[noreturn]] void End(int exitCode) override;

 protected:
  bool KeysLeft() const { return next < keyCount; }
  // Writes what the run leaves behind; false, having said why, when a write failed.
  virtual bool WriteFiles();

 private:
  const Key* keys;
  int keyCount;
  int next = 0;
  const char* path;
  Screen* shown = nullptr;  // the screen the console last handed over
};

// Says on standard error that the file could not be written, and why.
void ReportUnwritable(const char* path, const char* reason);
