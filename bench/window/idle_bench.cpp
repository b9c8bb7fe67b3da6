// The real window under a virtual X server: CPU time while it waits at the menu for 10 s, and
// peak memory after one whole instruction run. Reports figures; never fails.
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support.h"
#include "xsession.h"

namespace {

// CPU time of all the process's threads so far, in nanoseconds.
long long CpuNanoseconds(int pid) {
  long long total = 0;
  std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return -1;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
    long long ns = 0;
    if (in >> ns) total += ns;
  }
  closedir(dir);
  return total;
}

// A number of /proc/PID/status, e.g. VmHWM in kB; -1 if absent.
long StatusField(int pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

// renderer "" is the device's own choice (software), else an SDL render driver.
void Measure(const XSession& x, const std::string& renderer) {
  std::vector<std::string> environment = {"DISPLAY=" + x.display, "SDL_AUDIODRIVER=dummy"};
  if (!renderer.empty())
    environment.insert(environment.end(),
                       {"SDL_RENDER_DRIVER=" + renderer, "SDL_FRAMEBUFFER_ACCELERATION=1"});
  int program = StartProcess({TOBUL_WINDOW_BINARY}, environment, x.dir + "/window.log");
  std::string id = x.FindWindow("TOBUL");
  if (id.empty()) {
    std::printf("window did not appear\n");
    StopProcess(program);
    return;
  }
  Geometry window = x.GeometryOf(id);
  x.Run({"xdotool", "windowfocus", "--sync", id});
  x.Run({"xdotool", "key", "x"});
  Image panel = RenderProgram("x", 2), shot;
  Eventually(
      [&] { return ReadFramebuffer(x.Framebuffer(), shot) && !Mismatches(shot, window, panel); });
  std::this_thread::sleep_for(std::chrono::seconds(1));
  long long start = CpuNanoseconds(program);

  long long before = CpuNanoseconds(program);
  std::this_thread::sleep_for(std::chrono::seconds(10));
  long long idle = CpuNanoseconds(program) - before;

  // One whole "HENT" run: start, the seven micro-steps, the end.
  x.Run({"xdotool", "key", "--delay", "1500", "U", "space", "space", "space", "space", "space",
         "space", "space", "space", "Escape"});
  long long run = CpuNanoseconds(program) - before - idle;
  const char* name = renderer.empty() ? "software (default)" : renderer.c_str();
  std::printf("%-18s CPU from start to the panel: %.1f ms\n", name, start / 1e6);
  std::printf("%-18s CPU idle at the menu for 10 s: %.2f ms (goal: under 20 ms)\n", "", idle / 1e6);
  std::printf("%-18s CPU for one whole HENT run: %.1f ms\n", "", run / 1e6);
  std::printf("%-18s peak memory: %ld kB, threads: %ld\n", "", StatusField(program, "VmHWM"),
              StatusField(program, "Threads"));
  StopProcess(program);
}

}  // namespace

int main() {
  if (FindProgram("Xvfb").empty() || FindProgram("xdotool").empty()) {
    std::printf("tobul_bench_window_idle: needs Xvfb and xdotool\n");
    return 0;
  }
  XSession x;
  if (!x.Start()) {
    std::printf("tobul_bench_window_idle: no virtual X server could start\n");
    return 0;
  }
  Measure(x, "");
  Measure(x, "opengl");
  return 0;
}
