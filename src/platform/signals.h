// Signals as a device sees them: numbers on a pipe that its waits watch, and the exit they give.
#pragma once

// Creates the pipe (once) and catches every signal whose default is to end the process, the
// crash signals aside (a device restores the terminal for those and lets them go on). False,
// with errno set, when the pipe cannot be made.
bool CatchEndingSignals();
// Catches one more signal the same way (a terminal's resize, say).
void CatchSignal(int signal);
// The pipe's read end, for poll; -1 before CatchEndingSignals.
int SignalPipe();
// The number of the next signal that has arrived, or 0.
int TakeSignal();
// A signal ends the program with 128 + its number, as a shell reports a process it killed.
constexpr int SignalExitCode(int signal) { return 128 + signal; }

// For a run that never waits, and so never reads the pipe (the scripted devices): the signals
// CatchEndingSignals catches end the process at once with 128 + n instead, after removing the
// files given to RemoveOnSignal. A signal this process was started with ignored stays ignored
// (as under nohup), and SIGXFSZ is left to the output files, which make it a failed write.
void EndOnSignals();
// The file (a temporary file being written) is removed when a signal ends the process, until
// ForgetOnSignal; the name must stay unchanged until then. False when too many are given.
bool RemoveOnSignal(const char* name);
void ForgetOnSignal(const char* name);
