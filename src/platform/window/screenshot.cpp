// The screenshot device: opens its PNG, and once the program has read the keys or ended, renders
// the screen into it.
#include "platform/window/screenshot.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/options.h"
#include "platform/printable.h"
#include "platform/signals.h"

// Both steps reach the derived device: OpenFiles is virtual, so an animation opens its GIF here
// too. The returned text lives in this object's failure buffer.
const char* ScreenshotDevice::Start() {
  EndOnSignals();
  return OpenFiles() ? nullptr : failure;
}

bool ScreenshotDevice::OpenFiles() {
  if (!path) return true;
  if (!PngBegin(png, path)) {
    CannotWrite(path, PngReason(png));
    return false;
  }
  WarnOfAnotherType(path, "PNG");
  return true;
}

void ScreenshotDevice::Present(Screen& screen) {
  // Only the pointer is kept, so the screen must outlive the run; WriteFiles draws whatever it
  // holds by then.
  shown = &screen;
  TakeDirtyRows(screen);
}

// End exits the process, so no key is returned.
Key ScreenshotDevice::ReadKey() { ScreenshotDevice::End(0); }

void ScreenshotDevice::End(int) {
  WarnOfUnusedReplayedKeys(Program::window);
  std::exit(WriteFiles() ? 0 : 1);
}

bool ScreenshotDevice::WriteFiles() {
  if (!path) return true;
  // Needs an earlier Present, as shown is null until then.
  RenderFrame(*shown, true, pixels);
  if (PngFinish(png, pixels, FrameWidth(screenType), FrameHeight(screenType))) return true;
  ReportUnwritable(path, PngReason(png));
  return false;
}

void ScreenshotDevice::AbandonFiles() {
  if (path) PngAbandon(png);
}

void ScreenshotDevice::FailWriting(const char* unwritten, const char* reason) {
  // Reported before abandoning, which can change the output state the reason was read from.
  ReportUnwritable(unwritten, reason);
  AbandonFiles();
  std::exit(1);
}

void ScreenshotDevice::CannotWrite(const char* unwritten, const char* reason) {
  std::snprintf(failure, sizeof failure, "cannot write \"%s\": %s", Printable(unwritten), reason);
}

void ReportUnwritable(const char* path, const char* reason) {
  std::fprintf(stderr, "tobul-window: cannot write \"%s\": %s\n", Printable(path), reason);
}

void WarnOfAnotherType(const char* path, const char* type) {
  // Only the last path component counts: "a.b/shot" has no type, ".png" is a bare name, and
  // "shot.PNG" matches "PNG", so all three stay silent; "shot.jpg" warns.
  const char* name = std::strrchr(path, '/');
  name = name ? name + 1 : path;
  const char* dot = std::strrchr(name, '.');
  if (!dot || dot == name || strcasecmp(dot + 1, type) == 0) return;
  std::fprintf(
      stderr,
      "tobul-window: warning: \"%s\" is named as another type, but is written as a %s file\n",
      Printable(path), type);
}
