// The window device: presents the screen model through an SDL texture, blocks in SDL's event wait.
#include "platform/window/window.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console/screen.h"
#include "platform/options.h"
#include "platform/printable.h"
#include "platform/signals.h"
#include "platform/window/keymap.h"
#include "platform/window/layout.h"

namespace {

constexpr int flashMs = 100;
constexpr int toneHz = 800;

bool IsSet(const char* value) { return value && value[0]; }

// The displays the environment names, for the message when none of them opens.
void SayWhichDisplayIsMissing() {
  const char* x = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if (IsSet(x) && IsSet(wayland))
    SDL_SetError("no display \"%s\" nor \"%s\"", Printable(x), Printable(wayland));
  else if (IsSet(x) || IsSet(wayland))
    SDL_SetError("no display \"%s\"", Printable(IsSet(x) ? x : wayland));
  else
    SDL_SetError("no display (DISPLAY or WAYLAND_DISPLAY) to show it on");
}

// Without a Wayland display given by path, the Wayland library needs XDG_RUNTIME_DIR to find
// one, and without it only complains on standard error before SDL goes on to the next driver.
// SDL is then given its drivers without Wayland; a driver the user names still wins.
void SkipWaylandWhereItCannotConnect() {
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if (IsSet(SDL_getenv("SDL_VIDEODRIVER")) || IsSet(SDL_getenv("XDG_RUNTIME_DIR")) ||
      (wayland && wayland[0] == '/'))
    return;
  char drivers[256] = "";
  std::size_t length = 0;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    std::string_view name = SDL_GetVideoDriver(i);
    if (name == "wayland" || length + name.size() + 2 > sizeof drivers) continue;
    if (length) drivers[length++] = ',';
    name.copy(drivers + length, name.size());
    length += name.size();
    drivers[length] = '\0';
  }
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_OVERRIDE);  // over an empty one
}

// alsa-lib reports every step of a failed start on standard error: eight lines for the first
// bell on a machine without a sound card. The bell then flashes the border, which needs no
// report, so the library is told to say nothing. Looked up by name, as SDL may load it itself
// or reach the sound another way; this program reports its own failures by itself.
void SayNothing(const char*, int, const char*, int, const char*, ...) {}

void SilenceTheSoundLibrary() {
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);  // kept loaded from now on
  if (!alsa) return;
  auto setHandler =
      reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(SayNothing);
}

}  // namespace

const char* WindowDevice::Start() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // A text screen that changes a few times a second needs no graphics driver: the software
  // renderer on the window's own framebuffer starts faster and needs a sixth of the memory and
  // none of a driver's threads. SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the
  // environment still choose another.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL would turn SIGINT and SIGTERM into the close button's event, which ends with 0; caught
  // here they wake the event wait and end the program with 128 + n, as in the terminal.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  int stop[2];
  if (!CatchEndingSignals() || pipe2(stop, O_CLOEXEC) != 0) {
    SDL_SetError("%s", std::strerror(errno));
    return Fail("cannot catch signals");
  }
  stopRead = stop[0], stopWrite = stop[1];
  SkipWaylandWhereItCannotConnect();
  bool driverChosen = IsSet(SDL_getenv("SDL_VIDEODRIVER"));
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    if (!driverChosen) SayWhichDisplayIsMissing();
    return Fail("cannot open a window");
  }
  // Without a display SDL falls back to drivers that show nothing and poll; only a user who
  // asks for one by name gets it.
  std::string_view driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !driverChosen) {
    SayWhichDisplayIsMissing();
    return Fail("cannot open a window");
  }
  signalEvent = SDL_RegisterEvents(1);
  if (signalEvent != uint32_t(-1)) forwarder = SDL_CreateThread(ForwardSignals, "signals", this);
  if (!forwarder) return Fail("cannot watch for signals");
  int frameWidth = FrameWidth(screenType);

  // Twice the native width shown at 4:3, smaller where the desktop is smaller, but never smaller
  // than the native frame.
  MinimumWindowSize(frameWidth, minimumWidth, minimumHeight);
  int pictureWidth = 2 * frameWidth;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    if (pictureWidth > usable.w * 9 / 10) pictureWidth = usable.w * 9 / 10;
    if (pictureWidth * 3 / 4 > usable.h * 9 / 10) pictureWidth = usable.h * 9 / 10 * 4 / 3;
  }
  int width = 0, height = 0;
  WindowSizeAround(pictureWidth, width, height);
  window = SDL_CreateWindow("TOBUL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            width > minimumWidth ? width : minimumWidth,
                            height > minimumHeight ? height : minimumHeight,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return Fail("cannot open a window");
  SDL_SetWindowMinimumSize(window, minimumWidth, minimumHeight);
  renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) return Fail("cannot draw in the window");
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                              frameWidth, FrameHeight(screenType));
  if (!texture) return Fail("cannot draw in the window");
  // 5 ms ramps, so that the tone starts and stops without a click.
  constexpr int fade = toneRate / 200;
  for (int i = 0; i < toneSamples; ++i) {
    double ramp = std::fmin(1.0, std::fmin(i, toneSamples - 1 - i) / double(fade));
    tone[i] = int16_t(9000.0 * ramp * std::sin(2.0 * M_PI * toneHz * i / toneRate));
  }
  SDL_StartTextInput();
  return nullptr;
}

const char* WindowDevice::Fail(const char* what) {
  std::snprintf(failure, sizeof failure, "%s: %s", what, SDL_GetError());
  Stop();
  return failure;
}

int WindowDevice::ForwardSignals(void* data) {
  WindowDevice& device = *static_cast<WindowDevice*>(data);
  for (;;) {
    pollfd fds[2] = {{SignalPipe(), POLLIN, 0}, {device.stopRead, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 && errno != EINTR) return 0;
    if (fds[1].revents) return 0;
    if (int signal = TakeSignal()) {
      SDL_Event event{};
      event.type = device.signalEvent;
      event.user.code = signal;
      SDL_PushEvent(&event);
    }
  }
}

void WindowDevice::Stop() {
  if (forwarder) {
    char stop = 0;
    if (write(stopWrite, &stop, 1) == 1) SDL_WaitThread(forwarder, nullptr);
    forwarder = nullptr;
  }
  for (int* end : {&stopRead, &stopWrite})
    if (*end >= 0) close(*end), *end = -1;
  if (audio) SDL_CloseAudioDevice(audio);
  audio = 0;
  SDL_Quit();
}

void WindowDevice::Present(Screen& screen) {
  shown = &screen;
  Draw();
}

void WindowDevice::Draw() {
  if (!shown) return;
  uint64_t now = SDL_GetTicks64();
  StopToneIfDone(now);
  uint32_t rows = UpdateFrame(frame, *shown, CursorBlinksOn(now));
  if (redrawAll) rows = allRows, redrawAll = false;
  if (rows) {
    int first = __builtin_ctz(rows), last = 31 - __builtin_clz(rows);
    int cellHeight = CellHeight(screenType), width = FrameWidth(screenType);
    SDL_Rect band{0, first * cellHeight, width, (last - first + 1) * cellHeight};
    SDL_UpdateTexture(texture, &band, frame.pixels + band.y * width, width * int(sizeof(Rgba)));
    needsShow = true;
  }
  bool flash = now < flashUntil;
  if (flash != drawnFlash) needsShow = true, drawnFlash = flash;
  if (!needsShow) return;

  int outputWidth, outputHeight;
  SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
  PictureRect picture = PictureIn(outputWidth, outputHeight, FrameWidth(screenType));
  SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
  Rgba border = flash ? palette[7] : palette[0];
  SDL_SetRenderDrawColor(renderer, border.r, border.g, border.b, 0xFF);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, &target);
  SDL_RenderPresent(renderer);
  needsShow = false;
}

void WindowDevice::Wait(bool untilKey, uint64_t deadline) {
  for (;;) {
    Draw();
    if (untilKey && keys.count > 0) return;
    uint64_t now = SDL_GetTicks64();
    if (deadline && now >= deadline) return;
    // The next moment something changes by itself; none means sleep until an event.
    uint64_t wake = deadline;
    auto sooner = [&](uint64_t t) {
      if (t > now && (wake == 0 || t < wake)) wake = t;
    };
    if (shown && !(shown->cursorShape & cursorHidden))
      sooner((now / cursorBlinkMs + 1) * cursorBlinkMs);
    if (drawnFlash) sooner(flashUntil);
    if (audio) sooner(audioStopAt);
    SDL_Event event;
    int timeout = wake ? int(wake - now) : -1;
    if (SDL_WaitEventTimeout(&event, timeout)) {
      Handle(event);
      while (SDL_PollEvent(&event)) Handle(event);
    }
  }
}

// A window manager keeps the window at its minimum size; without one (or against one that
// ignores it) the window is set back to it, but only once for a size that comes back at once,
// so that a manager that insists on it is not fought. The picture keeps its native size anyway.
void WindowDevice::KeepMinimumSize() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (fullScreen || (width >= minimumWidth && height >= minimumHeight)) {
    refusedWidth = refusedHeight = 0;
    return;
  }
  if (width == refusedWidth && height == refusedHeight) return;
  refusedWidth = width, refusedHeight = height;
  SDL_SetWindowSize(window, width > minimumWidth ? width : minimumWidth,
                    height > minimumHeight ? height : minimumHeight);
}

void WindowDevice::Handle(const SDL_Event& event) {
  if (event.type == signalEvent) Quit(SignalExitCode(event.user.code));
  switch (event.type) {
    case SDL_QUIT:
      Quit(0);  // nothing to save: the close button ends the program at once
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          KeepMinimumSize();
          needsShow = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          needsShow = true;
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      redrawAll = true;  // the texture's content may be gone
      needsShow = true;
      break;
    case SDL_KEYDOWN: {
      SDL_Keycode sym = event.key.keysym.sym;
      uint16_t modifiers = event.key.keysym.mod;
      if (IsFullScreenToggle(sym, modifiers)) {
        if (event.key.repeat) break;
        fullScreen = !fullScreen;
        SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        needsShow = true;
        break;
      }
      Key key;
      if (MapKeyDown(sym, modifiers, key)) keys.Push(key);
      break;
    }
    case SDL_TEXTINPUT: {
      Key typed[SDL_TEXTINPUTEVENT_TEXT_SIZE];
      int count = MapTextInput(event.text.text, typed, SDL_TEXTINPUTEVENT_TEXT_SIZE);
      for (int i = 0; i < count; ++i) keys.Push(typed[i]);
      break;
    }
  }
}

Key WindowDevice::ReadKey() {
  Wait(true, 0);
  return keys.Pop();
}

bool WindowDevice::KeyWaiting() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  return keys.count > 0;
}

void WindowDevice::Pause(int ms) {
  if (ms > 0) Wait(false, SDL_GetTicks64() + uint64_t(ms));
}

// The audio device is opened for each tone and closed after it: an open device keeps a thread
// waking even in silence.
bool WindowDevice::PlayTone() {
  if (audioFailed) return false;
  if (!audio) {
    SilenceTheSoundLibrary();
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      audioFailed = true;
      return false;
    }
    SDL_AudioSpec want{};
    want.freq = toneRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!audio) {
      audioFailed = true;
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    SDL_PauseAudioDevice(audio, 0);
  }
  if (SDL_QueueAudio(audio, tone, sizeof tone) != 0) return false;
  audioStopAt = SDL_GetTicks64() + toneMs + 150;
  return true;
}

void WindowDevice::StopToneIfDone(uint64_t now) {
  if (!audio || now < audioStopAt) return;
  if (SDL_GetQueuedAudioSize(audio) > 0) {
    audioStopAt = now + 50;
    return;
  }
  SDL_CloseAudioDevice(audio);
  audio = 0;
}

// The flash shows from the next wait on, which follows the bell at once.
void WindowDevice::Bell() {
  if (!PlayTone()) flashUntil = SDL_GetTicks64() + flashMs;
}

void WindowDevice::End(int exitCode) { Quit(exitCode); }

// However the program ends (its own end, the close button, a signal), keys of --keys that did
// nothing are a warning, as with --screenshot.
void WindowDevice::Quit(int exitCode) {
  Stop();
  WarnOfUnusedReplayedKeys(Program::window);
  std::exit(exitCode);
}
