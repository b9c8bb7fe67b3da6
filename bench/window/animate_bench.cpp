// The GIF of a whole HENT run from the menu: its size, and the time tobul-window takes to run
// the keys and write it. Reports figures; never fails.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "support.h"

namespace {

// Title key, "Udfør ordre", the start and the six prompts after steps 1 to 6, ESC at the end:
// the run ends on the menu, held 3 s.
const std::string wholeRun = "xU" + std::string(7, ' ') + "<esc>";
constexpr int runs = 15;

struct Figures {
  long long bytes = -1;
  double medianMs = 0, fastestMs = 0, slowestMs = 0, medianCpuMs = 0;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

Figures Measure(const std::string& screenType, const std::string& dir) {
  Figures figures;
  std::string path = dir + "/hent-" + screenType + ".gif";
  std::vector<double> wall, cpu;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    int pid = StartProcess(
        {TOBUL_WINDOW_BINARY, "--screen-type", screenType, "--animate", path, "--keys", wholeRun},
        {}, dir + "/log");
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      std::printf("tobul-window --animate failed: %s\n", ReadWholeFile(dir + "/log").c_str());
      return figures;
    }
    wall.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    cpu.push_back((usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                  (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
  }
  struct stat info;
  if (stat(path.c_str(), &info) == 0) figures.bytes = info.st_size;
  figures.medianMs = Median(wall);
  figures.fastestMs = *std::min_element(wall.begin(), wall.end());
  figures.slowestMs = *std::max_element(wall.begin(), wall.end());
  figures.medianCpuMs = Median(cpu);
  return figures;
}

}  // namespace

int main() {
  std::string dir = TemporaryDirectory();
  std::printf("tobul-window --animate FILE --keys '%s', %d runs each\n", wholeRun.c_str(), runs);
  for (const char* screenType : {"2", "0"}) {
    Figures f = Measure(screenType, dir);
    if (f.bytes < 0) continue;
    std::printf(
        "screen type %s: GIF %lld bytes (%.1f KB; goal under 60 KB); run and write: median "
        "%.0f ms wall (%.0f to %.0f), %.0f ms CPU (goal under 500 ms)\n",
        screenType, f.bytes, f.bytes / 1024.0, f.medianMs, f.fastestMs, f.slowestMs, f.medianCpuMs);
  }
  return 0;
}
