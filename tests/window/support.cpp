// Helpers of the window tests: processes, PNG files, the program's screen rendered.
#include "support.h"

#include <dirent.h>
#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include "console/consolestate.h"
#include "platform/basefont.h"
#include "platform/headless/headless.h"
#include "startup/startup.h"

// Child programs start through one spawn routine that sends their output to a log file. A caller
// can wait for the end and get exit code and text together, or keep the pid and poll or stop the
// process itself. Code that must run in a separate copy of the test process is forked instead and
// hands back a string through a pipe. Pictures, whether decoded from a PNG or rendered after
// running the program in this process, end up as the same RGBA image, so tests can compare pixels
// directly.
extern char** environ;

namespace {

// The pointers lead into the strings themselves, so the vector must stay alive and unchanged until
// the spawn is done. The closing null is the end mark that argv and envp need.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

int Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
          const std::string& logPath) {
  std::vector<std::string> args = argv, env;
  // The extra entries replace the inherited ones of the same name.
  for (char** e = environ; *e; ++e) {
    std::string_view entry = *e;
    // The name is compared with its "=" included, so an extra "DISPLAY=:5" replaces "DISPLAY=:0"
    // but leaves "WAYLAND_DISPLAY=..." alone.
    bool replaced = false;
    for (const std::string& extra : environment)
      replaced |= entry.substr(0, entry.find('=') + 1) == extra.substr(0, extra.find('=') + 1);
    if (!replaced) env.emplace_back(entry);
  }
  env.insert(env.end(), environment.begin(), environment.end());
#ifdef TOBUL_LSAN_SUPPRESSIONS
  // A sanitizer build's leak check would fail the window for what the system libraries under
  // SDL keep to the end.
  if (!std::getenv("LSAN_OPTIONS"))
    env.emplace_back("LSAN_OPTIONS=print_suppressions=0:suppressions=" TOBUL_LSAN_SUPPRESSIONS);
#endif
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // Duplicating descriptor 1 after it is opened makes both streams share one file offset, so
  // errors and normal output follow each other in the log instead of overwriting.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> argp = Pointers(args), envp = Pointers(env);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Death by a signal gives -1, so a test that expects 128 + n passes only if the program caught the
// signal and exited by itself.
int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

std::string TemporaryDirectory() {
  char pattern[] = "/tmp/tobul-window-test.XXXXXX";
  const char* dir = mkdtemp(pattern);
  return dir ? dir : "/tmp";
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteWholeFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// Sorted because readdir promises no order and the tests compare whole lists. A directory that
// cannot be opened gives an empty list.
std::vector<std::string> DirectoryEntries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* entry = readdir(d)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Changes the body makes, such as to the environment, stay in the child.
std::string InChild(const std::function<std::string()>& body) {
  int channel[2];
  if (pipe(channel) != 0) return "no pipe";
  pid_t pid = fork();
  if (pid == 0) {
    close(channel[0]);
    std::string result = body();
    std::size_t done = 0;
    while (done < result.size()) {
      ssize_t n = write(channel[1], result.data() + done, result.size() - done);
      if (n <= 0) break;
      done += std::size_t(n);
    }
    // Skips the exit handlers and static destructors the child inherited from the test process.
    _exit(0);
  }
  // While the parent holds a write end, the read loop below would never see the end of the pipe.
  // Reading comes before waitpid because a child with more text than the pipe holds would block
  // until someone reads.
  close(channel[1]);
  std::string result;
  char buffer[256];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
  close(channel[0]);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  return pid > 0 && WIFEXITED(status) ? result : "child died";
}

ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment) {
  std::string log = TemporaryDirectory() + "/output";
  int pid = Spawn(argv, environment, log);
  if (pid < 0) return {-1, "cannot start " + argv[0]};
  int exitCode = -1;
  // Generous for a loaded machine; a program that never ends fails its test, not the suite.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  bool ended = ProcessEnded(pid, exitCode);
  for (; !ended && std::chrono::steady_clock::now() < deadline; ended = ProcessEnded(pid, exitCode))
    usleep(2000);
  if (!ended) StopProcess(pid);
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  return {ended ? exitCode : -1, text.str() + (ended ? "" : "\n(still running after 120 s)")};
}

int StartProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::string& logPath) {
  return Spawn(argv, environment, logPath);
}

// A true result reaps the child, so it comes once per process. Until then exitCode is left
// untouched, which lets callers preset a value such as -2 to mean "still running".
bool ProcessEnded(int pid, int& exitCode) {
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) != pid) return false;
  exitCode = ExitCodeOf(status);
  return true;
}

// Returns the program's own exit code if it has ended already or ends within 30 s of SIGTERM, and
// -1 if it had to be killed.
int StopProcess(int pid) {
  int exitCode = -1;
  if (ProcessEnded(pid, exitCode)) return exitCode;
  kill(pid, SIGTERM);
  // A program that does not end on SIGTERM fails its test, but must not hang the suite.
  for (int waited = 0; waited < 30000; waited += 50) {
    if (ProcessEnded(pid, exitCode)) return exitCode;
    usleep(50000);
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  return -1;
}

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    std::string candidate = dir + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

bool ReadPng(const std::string& path, Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  // Set between the two read calls, this makes libpng convert whatever the file stores to four
  // bytes per pixel, the layout the Rgba buffer is filled with.
  png.format = PNG_FORMAT_RGBA;
  image.width = int(png.width);
  image.height = int(png.height);
  image.pixels.assign(std::size_t(image.width) * std::size_t(image.height), Rgba{});
  bool ok = png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}

Image RenderProgram(const std::string& keys, uint8_t screenType) {
  HeadlessDevice device(screenType);
  device.Type(keys);
  StartConsole(device, BaseFontFor(screenType));
  // Whether the program returns or is stopped by the exception, its last picture remains in the
  // global screen, which is drawn below with the cursor in its on phase.
  try {
    ProgramEntry();
  } catch (const HeadlessStop&) {
  }
  Image image;
  image.width = FrameWidth(screenType);
  image.height = FrameHeight(screenType);
  image.pixels.assign(std::size_t(image.width) * std::size_t(image.height), Rgba{});
  RenderFrame(screen, true, image.pixels.data());
  return image;
}
