// Helpers of the window tests: running processes, reading PNG files, rendering the program's
// screen.
#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "platform/render.h"

struct ProcessResult {
  int exitCode;        // -1 when the process died of a signal
  std::string output;  // standard output and standard error together
};

// Runs a program with its arguments and waits for it, for at most two minutes (then it is
// stopped, and its output says so); extra environment as "NAME=value".
ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment = {});

// Starts a program in the background, output into logPath; returns its process id.
int StartProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::string& logPath);
// Ends a started process (SIGTERM, then waits; SIGKILL after 30 s) unless it has ended; returns
// its exit code, or -1 when it died of a signal.
int StopProcess(int pid);
// Whether the started process has ended, with its exit code.
bool ProcessEnded(int pid, int& exitCode);

// Repeats the check every 100 ms until it holds or the generous limit passes; a slow machine
// only makes a test slower, never makes it fail.
template <typename Check>
bool Eventually(Check check, int seconds = 60) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!check()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

// The program found on PATH, or "".
std::string FindProgram(const std::string& name);

struct Image {
  int width = 0, height = 0;
  std::vector<Rgba> pixels;
  const Rgba& At(int x, int y) const {
    return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
  }
};
bool ReadPng(const std::string& path, Image& image);

// Sends the X window the message that its title bar's close button sends; false without the
// display.
bool PressCloseButton(const std::string& display, unsigned long windowId);

// A fresh temporary directory for one test.
std::string TemporaryDirectory();

// A file's whole content ("" when it cannot be read), and writing one.
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& content);
// The names in a directory, sorted, without "." and "..".
std::vector<std::string> DirectoryEntries(const std::string& dir);

// Runs body in a forked child process, so that what it changes about the process (a limit, the
// user it runs as) ends with it, and returns the text it returned ("child died" if it did not).
std::string InChild(const std::function<std::string()>& body);

// Pixel art as one text: the rows, each ending in a line feed.
inline std::string Lines(std::initializer_list<const char*> rows) {
  std::string text;
  for (const char* row : rows) (text += row) += '\n';
  return text;
}

// Runs the whole program on the scripted test device with the window's base font and renders
// the screen it ends on (cursor in its on phase).
Image RenderProgram(const std::string& keys, uint8_t screenType);
