// Writing an output file so that a failed write leaves whatever was under its name before.
#pragma once

#include <climits>
#include <cstdio>

// One file being written. A name that is a regular file or names nothing gets a temporary file
// beside it, renamed onto the name when the write is complete; it has the replaced file's mode
// and owner, and a signal that ends the process (EndOnSignals, signals.h) removes it. Anything
// else (a device, a pipe, a socket, or a symbolic link such as /dev/stdout) is opened and
// written in place, as a shell redirection would, and is never removed or replaced.
// The record must stay where it is while open: its stream refers to it.
struct OutputFile {
  FILE* file = nullptr;  // where the caller writes; null when not open
  int fd = -1;
  bool replacing = false;    // writing the temporary file
  const char* path = "";     // the name given, owned by the caller
  char temporary[PATH_MAX];  // the temporary file's name while replacing
  int error = 0;             // errno of the first failure, 0 while all went well
  // The folder refused the temporary file (its rights, a read-only file system), whether or
  // not the file itself may be written.
  bool folderRefused = false;
};

// Opens path for writing; false (nothing created, the reason in out.error) when it cannot.
bool OutputOpen(OutputFile& out, const char* path);
// Completes the file: flushes, checks every write, puts the temporary file in place. False
// when anything failed: then the output is abandoned and the reason is in out.error.
bool OutputCommit(OutputFile& out);
// Closes the output without completing it: a temporary file is removed, a device left as is.
void OutputAbandon(OutputFile& out);
// The reason of the first failure, as strerror gives it, or that the folder is not writable
// where it refused the temporary file. Valid until the next call.
const char* OutputReason(const OutputFile& out);
// Whether two output names would end as one file, the second written replacing the first: the
// same name, two names of one existing file, or two ways to one name in one directory
// ("a.png" and "./a.png"), also through a symbolic link that points to a name not made yet.
// A device (/dev/null) is no such file: it takes both.
bool SameOutputFile(const char* a, const char* b);
