// The device of `--screenshot`: no window and no keyboard, the last screen written as a PNG.
#pragma once

#include <climits>

#include "console/device.h"
#include "console/screen.h"
#include "platform/render.h"
#include "platform/window/png.h"

// Also what the device of `--animate` builds on: no keyboard, the fixed time of day, the files
// opened before the run and the end that writes them. Its keys are the journal device's replay
// of --keys: the run ends when the program asks for a key beyond them. Large (a frame of
// pixels): keep it in static storage.
class ScreenshotDevice : public Device {
 public:
  // path is the PNG's, or null for a run that writes none (an animation alone).
  ScreenshotDevice(uint8_t screenType, const char* path) : Device(screenType), path(path) {}

  // Has the ending signals end the run at once, removing what is open, and opens the files (as
  // their temporary files), so that a bad name fails before the first key. Null when the run can
  // go on, else why not, with nothing left behind. Warns of a name that says another type.
  const char* Start();

  void Present(Screen& screen) override;
  // The keys replayed are all read: the run is over.
  Key ReadKey() override;
  bool KeyWaiting() override { return false; }
  void Pause(int) override {}  // virtual time: a screenshot does not wait
  void Bell() override {}
  // The scripted runs' fixed time of day, so that the same keys always give the same picture.
  TimeOfDay Now() override { return scriptedTimeOfDay; }
  // Writes the files and exits with 0, however the program ended, or with 1 when a write
  // failed: a script that makes pictures asks whether they were made. Keys the program never
  // read, and keys that changed nothing, are a warning.
  [[noreturn]] void End(int exitCode) override;

 protected:
  // Opens what the run writes; false, having said why in failure and left nothing, when it
  // cannot.
  virtual bool OpenFiles();
  // Writes what the run leaves behind; false, having said why and left nothing of what was not
  // written, when a write failed.
  virtual bool WriteFiles();
  // Removes whatever is open.
  virtual void AbandonFiles();
  // Says why path cannot be written, abandons every file and exits with 1.
  [[noreturn]] void FailWriting(const char* path, const char* reason);
  // Keeps the reason Start gives: cannot write "path": reason.
  void CannotWrite(const char* path, const char* reason);

 private:
  const char* path;
  Screen* shown = nullptr;  // the screen the console last handed over
  PngFile png;
  Rgba pixels[maxFrameWidth * maxFrameHeight];
  char failure[4 * PATH_MAX + 4096] = "";  // room for an escaped name and its reason
};

// Says on standard error that the file could not be written, and why.
void ReportUnwritable(const char* path, const char* reason);
// Warns on standard error when the name ends in another type than the one written ("PNG" or
// "GIF", in any case); a name without a type, such as /dev/stdout, says nothing.
void WarnOfAnotherType(const char* path, const char* type);
