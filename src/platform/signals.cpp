// The signals that end the program, caught onto a pipe that a device's waits watch.
#include "platform/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace {

int pipeRead = -1, pipeWrite = -1;

// Only async-signal-safe calls.
void OnSignal(int signal) {
  int kept = errno;
  unsigned char number = static_cast<unsigned char>(signal);
  if (write(pipeWrite, &number, 1) < 0) {
    // a full pipe already holds a wake-up
  }
  errno = kept;
}

}  // namespace

void CatchSignal(int signal) {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

bool CatchEndingSignals() {
  if (pipeRead < 0) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    pipeRead = ends[0], pipeWrite = ends[1];
  }
  for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM,
                     SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO, SIGPWR, SIGSTKFLT})
    CatchSignal(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) CatchSignal(signal);
  return true;
}

int SignalPipe() { return pipeRead; }

int TakeSignal() {
  unsigned char number = 0;
  return pipeRead >= 0 && read(pipeRead, &number, 1) == 1 ? number : 0;
}
