// Writing an output file through a temporary file beside it, or in place for a device or pipe.
#include "platform/outputfile.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/printable.h"
#include "platform/signals.h"

namespace {

// Keeps the first failure: the later ones are its consequences.
void Fail(OutputFile& out, int error) {
  if (!out.error) out.error = error;
}

bool Failed(OutputFile& out, int error) {
  Fail(out, error);
  return false;
}

// The stream writes straight to the descriptor through these, so that the first failure keeps
// its errno (stdio itself keeps only a flag) and nothing is written after it.
ssize_t WriteAll(void* cookie, const char* data, size_t size) {
  OutputFile& out = *static_cast<OutputFile*>(cookie);
  size_t done = 0;
  while (done < size && !out.error) {
    ssize_t written = write(out.fd, data + done, size - done);
    if (written > 0)
      done += size_t(written);
    else if (written < 0 && errno != EINTR)
      Fail(out, errno);
    else if (written == 0)
      Fail(out, EIO);
  }
  return ssize_t(done);
}

int CloseDescriptor(void* cookie) {
  OutputFile& out = *static_cast<OutputFile*>(cookie);
  int result = close(out.fd);
  out.fd = -1;
  // After EINTR the descriptor is closed all the same on Linux.
  if (result != 0 && errno != EINTR) {
    Fail(out, errno);
    return -1;
  }
  return 0;
}

// Removes the temporary file, and only then its name from the signals' list, so that no moment
// is left where a signal would leave it behind.
void RemoveTemporary(OutputFile& out) {
  if (!out.temporary[0]) return;
  unlink(out.temporary);
  ForgetOnSignal(out.temporary);
  out.temporary[0] = '\0';
}

// Gives the temporary file the mode and owner of the file it replaces, as cp -p does: an owner
// or group this process may not give stays its own, and then the set-user-ID or set-group-ID
// bit that would lend the writer's rights is dropped. A new file gets what the umask leaves.
int TakeModeAndOwner(int fd, const struct stat* old) {
  if (!old) {
    mode_t mask = umask(0);
    umask(mask);
    return fchmod(fd, 0666 & ~mask);
  }
  mode_t mode = old->st_mode & 07777;
  struct stat now;
  if (fchown(fd, old->st_uid, old->st_gid) != 0) {
    if (fchown(fd, uid_t(-1), old->st_gid) != 0) {
      // the group stays the writer's too
    }
    if (fstat(fd, &now) != 0) return -1;
    if (now.st_uid != old->st_uid) mode &= ~mode_t(S_ISUID);
    if (now.st_gid != old->st_gid) mode &= ~mode_t(S_ISGID);
  }
  return fchmod(fd, mode);
}

// Creates ".NAME.XXXXXX" beside the target with the mode the replaced file had (old), or that a
// new file would get (no old one), and has a signal that ends the process remove it; -1 with
// errno.
int CreateTemporary(OutputFile& out, const struct stat* old) {
  const char* slash = std::strrchr(out.path, '/');
  std::size_t dirLength = slash ? std::size_t(slash - out.path) + 1 : 0;
  const char* name = out.path + dirLength;
  // A long name is shortened so that the temporary name stays within NAME_MAX.
  std::size_t nameLength = std::min<std::size_t>(std::strlen(name), 200);
  if (nameLength == 0) {
    errno = EISDIR;
    return -1;
  }
  if (dirLength + nameLength + 9 > sizeof out.temporary) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::snprintf(out.temporary, sizeof out.temporary, "%.*s.%.*s.XXXXXX", int(dirLength), out.path,
                int(nameLength), name);
  // No signal between the file's creation and its name's registration.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);
  int fd = mkostemp(out.temporary, O_CLOEXEC);
  int error = errno;
  if (fd >= 0) RemoveOnSignal(out.temporary);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (fd < 0) {
    out.temporary[0] = '\0';
    errno = error;
    return -1;
  }
  if (TakeModeAndOwner(fd, old) != 0) {
    error = errno;
    close(fd);
    RemoveTemporary(out);
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace

bool OutputOpen(OutputFile& out, const char* path) {
  out.file = nullptr;
  out.fd = -1;
  out.replacing = false;
  out.path = path;
  out.temporary[0] = '\0';
  out.error = 0;
  out.folderRefused = false;
  // Past the file-size limit a write then fails with EFBIG like any other failed write, instead
  // of the signal ending the process with the temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);

  if (path[0] == '\0') return Failed(out, ENOENT);
  struct stat info;
  bool exists = lstat(path, &info) == 0;
  if (!exists && errno != ENOENT) return Failed(out, errno);
  if (exists && S_ISDIR(info.st_mode)) return Failed(out, EISDIR);
  out.replacing = !exists || S_ISREG(info.st_mode);
  if (out.replacing) {
    // A file its owner made read-only stays as it is, as it would for a write in place.
    if (exists && faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0) return Failed(out, errno);
    out.fd = CreateTemporary(out, exists ? &info : nullptr);
    out.folderRefused = out.fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS);
  } else {
    out.fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
  }
  if (out.fd < 0) return Failed(out, errno);

  cookie_io_functions_t io{nullptr, WriteAll, nullptr, CloseDescriptor};
  out.file = fopencookie(&out, "w", io);
  if (!out.file) {
    Fail(out, errno);
    close(out.fd);
    out.fd = -1;
    OutputAbandon(out);
    return false;
  }
  return true;
}

bool OutputCommit(OutputFile& out) {
  if (!out.file) return Failed(out, EBADF);
  if (std::fflush(out.file) != 0 || std::ferror(out.file)) Fail(out, EIO);
  // On disk before it takes the name, so that a crash cannot leave an empty file under it.
  if (!out.error && out.replacing && fsync(out.fd) != 0) Fail(out, errno);
  if (std::fclose(out.file) != 0) Fail(out, EIO);
  out.file = nullptr;
  if (!out.error && out.replacing && rename(out.temporary, out.path) != 0) Fail(out, errno);
  if (!out.error) {
    // After the rename: a signal before it still removes the temporary file.
    if (out.temporary[0]) ForgetOnSignal(out.temporary);
    out.temporary[0] = '\0';
    return true;
  }
  OutputAbandon(out);
  return false;
}

void OutputAbandon(OutputFile& out) {
  if (out.file) {
    // Nothing buffered is written any more: the reason stays the caller's, or "cancelled".
    Fail(out, ECANCELED);
    std::fclose(out.file);
    out.file = nullptr;
  }
  if (out.replacing) RemoveTemporary(out);
  out.temporary[0] = '\0';
}

const char* OutputReason(const OutputFile& out) {
  if (!out.folderRefused) return std::strerror(out.error);
  static char reason[4 * PATH_MAX + 128];
  const char* slash = std::strrchr(out.path, '/');
  std::string_view folder = !slash ? ""
                            : slash == out.path
                                ? "/"
                                : std::string_view(out.path, std::size_t(slash - out.path));
  if (folder.empty())
    std::snprintf(reason, sizeof reason, "the current folder is not writable (%s)",
                  std::strerror(out.error));
  else
    std::snprintf(reason, sizeof reason, "the folder \"%s\" is not writable (%s)",
                  Printable(folder), std::strerror(out.error));
  return reason;
}

namespace {

// The directory a name is in, and the name in it; false when the path is too long.
bool SplitPath(const char* path, char (&directory)[PATH_MAX], const char*& name) {
  const char* slash = std::strrchr(path, '/');
  name = slash ? slash + 1 : path;
  std::size_t length = slash ? std::size_t(slash - path) + 1 : 0;
  if (length >= sizeof directory) return false;
  std::memcpy(directory, path, length);
  directory[length] = '\0';
  if (length == 0) std::strcpy(directory, ".");
  return true;
}

bool SameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The name a file would be made under for a name that names nothing yet: the name itself, or
// through symbolic links that point nowhere, where the last of them points, as opening it to
// write would follow them. False for a loop or a name too long.
bool NameToBeMade(const char* path, char (&name)[PATH_MAX]) {
  if (std::strlen(path) >= sizeof name) return false;
  std::strcpy(name, path);
  for (int links = 0; links < 40; ++links) {
    struct stat info;
    if (lstat(name, &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    char target[PATH_MAX];
    ssize_t length = readlink(name, target, sizeof target - 1);
    if (length < 0) return false;
    target[length] = '\0';
    // A relative target is read from the link's own directory.
    const char* slash = std::strrchr(name, '/');
    std::size_t directory = target[0] == '/' || !slash ? 0 : std::size_t(slash - name) + 1;
    if (directory + std::size_t(length) >= sizeof name) return false;
    std::memcpy(name + directory, target, std::size_t(length) + 1);
  }
  return false;
}

}  // namespace

bool SameOutputFile(const char* a, const char* b) {
  struct stat infoA, infoB;
  bool existsA = stat(a, &infoA) == 0, existsB = stat(b, &infoB) == 0;
  // A device takes each write as it comes (/dev/null both): only a file would be replaced.
  const bool same = existsA && existsB && SameInode(infoA, infoB);
  if (same && S_ISCHR(infoA.st_mode)) return false;
  if (std::strcmp(a, b) == 0) return true;
  if (existsA || existsB) return same;
  char madeA[PATH_MAX], madeB[PATH_MAX], directoryA[PATH_MAX], directoryB[PATH_MAX];
  const char *nameA, *nameB;
  if (!NameToBeMade(a, madeA) || !NameToBeMade(b, madeB)) return false;
  return SplitPath(madeA, directoryA, nameA) && SplitPath(madeB, directoryB, nameB) &&
         std::strcmp(nameA, nameB) == 0 && stat(directoryA, &infoA) == 0 &&
         stat(directoryB, &infoB) == 0 && SameInode(infoA, infoB);
}
