// The signals that end the program: caught onto a pipe that a device's waits watch, or ending it
// at once with the files being written removed.
#include "platform/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace {

int pipeRead = -1, pipeWrite = -1;

// More than a run ever writes at once: a PNG and a GIF.
std::atomic<const char*> removedOnSignal[4];
static_assert(std::atomic<const char*>::is_always_lock_free, "read in a signal handler");

constexpr std::initializer_list<int> endingSignals = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGPIPE,  SIGALRM,
    SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR,  SIGSTKFLT};

// Only async-signal-safe calls.
void OnSignal(int signal) {
  int kept = errno;
  unsigned char number = static_cast<unsigned char>(signal);
  if (write(pipeWrite, &number, 1) < 0) {
    // a full pipe already holds a wake-up
  }
  errno = kept;
}

// Only async-signal-safe calls: unlink and _exit.
void EndAtOnce(int signal) {
  for (const auto& name : removedOnSignal)
    if (const char* path = name.load()) unlink(path);
  _exit(SignalExitCode(signal));
}

void Catch(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void CatchSignal(int signal) { Catch(signal, OnSignal); }

bool CatchEndingSignals() {
  if (pipeRead < 0) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    pipeRead = ends[0], pipeWrite = ends[1];
  }
  for (int signal : endingSignals) CatchSignal(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) CatchSignal(signal);
  return true;
}

int SignalPipe() { return pipeRead; }

int TakeSignal() {
  unsigned char number = 0;
  return pipeRead >= 0 && read(pipeRead, &number, 1) == 1 ? number : 0;
}

void EndOnSignals() {
  auto endAtOnce = [](int signal) {
    struct sigaction now {};
    if (sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) return;
    Catch(signal, EndAtOnce);
  };
  for (int signal : endingSignals)
    if (signal != SIGXFSZ) endAtOnce(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) endAtOnce(signal);
}

bool RemoveOnSignal(const char* name) {
  for (auto& slot : removedOnSignal) {
    const char* empty = nullptr;
    if (slot.compare_exchange_strong(empty, name)) return true;
  }
  return false;
}

void ForgetOnSignal(const char* name) {
  for (auto& slot : removedOnSignal) {
    const char* expected = name;
    slot.compare_exchange_strong(expected, nullptr);
  }
}
