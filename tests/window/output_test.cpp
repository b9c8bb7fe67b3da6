// Safe output files: a failed write leaves the target as it was; devices and pipes are written
// in place and never removed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/outputfile.h"
#include "platform/signals.h"
#include "support.h"

namespace {

const std::string binary = TOBUL_WINDOW_BINARY;
constexpr uid_t nobody = 65534;

// Larger than stdio's buffer, so that a write fails part of the way, yet small enough for a
// pipe's buffer, so that the writer never waits for the reader.
std::string Payload() {
  std::string data;
  for (int i = 0; i < 60000; ++i) data += char('a' + i * 7 % 26);
  return data;
}
const std::string payload = Payload();
const std::string oldContent(100000, 'o');  // longer than the payload: a leftover tail shows

// The character device that takes nothing (/dev/full's numbers), made in dir; "" when this
// process may not make one, or the file system ignores device nodes.
std::string MakeFullDevice(const std::string& dir) {
  std::string path = dir + "/full";
  if (geteuid() != 0 || mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) return "";
  int fd = open(path.c_str(), O_WRONLY);
  if (fd < 0) return "";
  close(fd);
  return path;
}

bool IsFullDevice(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode) && info.st_rdev == makedev(1, 7);
}

// How the writing process runs.
enum class As {
  Self,
  Unprivileged,  // a user the permission bits apply to (root's rights would pass over them)
  SizeLimited,   // under a file-size limit of 4096 bytes
};

// Writes the payload to path through an OutputFile in a child process: "ok", or the reason.
std::string WriteInChild(const std::string& path, As as) {
  return InChild([&]() -> std::string {
    if (as == As::Unprivileged && geteuid() == 0) {
      if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
        return "cannot drop privileges";
    }
    if (as == As::SizeLimited) {
      signal(SIGXFSZ, SIG_IGN);
      rlimit limit{4096, 4096};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return "cannot limit";
    }
    OutputFile out;
    if (!OutputOpen(out, path.c_str())) return OutputReason(out);
    if (std::fwrite(payload.data(), 1, payload.size(), out.file) != payload.size()) {
      OutputAbandon(out);
      return OutputReason(out);
    }
    return OutputCommit(out) ? "ok" : OutputReason(out);
  });
}

// What is under the target's name afterwards.
enum class After { Payload, OldContent, Nothing, FullDevice, PipeGotPayload, Directory };

struct Target {
  std::string path;
  int pipeEnds[2] = {-1, -1};
};

struct Case {
  const char* name;
  // Makes the target in dir; false when this machine cannot (the case is skipped).
  bool (*prepare)(const std::string& dir, Target& target);
  As as;
  int error;  // 0: the write succeeds
  After after;
  std::vector<std::string> entries;  // the directory's names afterwards
  bool folderRefused = false;        // the reason is the folder's, which refused the temporary file
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case cases[] = {
    {"NewFile",
     [](const std::string& dir, Target& t) {
       t.path = dir + "/out";
       return true;
     },
     As::Self,
     0,
     After::Payload,
     {"out"}},
    {"ExistingFileReplacedWhole",
     [](const std::string& dir, Target& t) {
       WriteWholeFile(t.path = dir + "/out", oldContent);
       return true;
     },
     As::Self,
     0,
     After::Payload,
     {"out"}},
    {"MissingDirectory",
     [](const std::string& dir, Target& t) {
       t.path = dir + "/missing/out";
       return true;
     },
     As::Self,
     ENOENT,
     After::Nothing,
     {}},
    {"Directory",
     [](const std::string& dir, Target& t) {
       return mkdir((t.path = dir + "/sub").c_str(), 0755) == 0;
     },
     As::Self,
     EISDIR,
     After::Directory,
     {"sub"}},
    {"ReadOnlyDirectory",
     [](const std::string& dir, Target& t) {
       // The file itself may be written; the directory forbids the temporary file beside it.
       WriteWholeFile(t.path = dir + "/out", oldContent);
       return chmod(t.path.c_str(), 0666) == 0 && chmod(dir.c_str(), 0555) == 0;
     },
     As::Unprivileged,
     EACCES,
     After::OldContent,
     {"out"},
     true},
    {"NewFileInAReadOnlyDirectory",
     [](const std::string& dir, Target& t) {
       t.path = dir + "/out";
       return chmod(dir.c_str(), 0555) == 0;
     },
     As::Unprivileged,
     EACCES,
     After::Nothing,
     {},
     true},
    {"ReadOnlyFile",
     [](const std::string& dir, Target& t) {
       WriteWholeFile(t.path = dir + "/out", oldContent);
       return chmod(t.path.c_str(), 0444) == 0 && chmod(dir.c_str(), 0777) == 0;
     },
     As::Unprivileged,
     EACCES,
     After::OldContent,
     {"out"}},
    {"FileSizeLimit",
     [](const std::string& dir, Target& t) {
       WriteWholeFile(t.path = dir + "/out", oldContent);
       return true;
     },
     As::SizeLimited,
     EFBIG,
     After::OldContent,
     {"out"}},
    {"FullDevice",
     [](const std::string& dir, Target& t) { return !(t.path = MakeFullDevice(dir)).empty(); },
     As::Self,
     ENOSPC,
     After::FullDevice,
     {"full"}},
    {"Pipe",
     [](const std::string&, Target& t) {
       if (pipe(t.pipeEnds) != 0) return false;
       t.path = "/dev/fd/" + std::to_string(t.pipeEnds[1]);
       return true;
     },
     As::Self,
     0,
     After::PipeGotPayload,
     {}},
    {"SymbolicLinkWrittenThrough",  // as /dev/stdout is: the link stays, its file is written
     [](const std::string& dir, Target& t) {
       WriteWholeFile(dir + "/real", oldContent);
       return symlink("real", (t.path = dir + "/link").c_str()) == 0;
     },
     As::Self,
     0,
     After::Payload,
     {"link", "real"}},
};

class OutputTarget : public testing::TestWithParam<Case> {};

TEST_P(OutputTarget, LeavesTheTargetWholeAndNoStrayFile) {
  const Case& c = GetParam();
  std::string dir = TemporaryDirectory();
  chmod(dir.c_str(), 0755);  // reachable by the unprivileged user
  Target target;
  if (!c.prepare(dir, target)) GTEST_SKIP() << "this machine cannot make the target";
  std::string result = WriteInChild(target.path, c.as);
  if (result == "cannot drop privileges") GTEST_SKIP() << result;
  chmod(dir.c_str(), 0755);

  const std::string reason = c.error ? std::strerror(c.error) : "ok";
  EXPECT_EQ(result, c.folderRefused ? "the folder \"" + dir + "\" is not writable (" + reason + ")"
                                    : reason);
  switch (c.after) {
    case After::Payload:
      EXPECT_TRUE(ReadWholeFile(target.path) == payload);
      break;
    case After::OldContent:
      EXPECT_TRUE(ReadWholeFile(target.path) == oldContent);
      break;
    case After::Nothing:
      EXPECT_NE(access(target.path.c_str(), F_OK), 0);
      break;
    case After::FullDevice:
      EXPECT_TRUE(IsFullDevice(target.path));
      break;
    case After::Directory:
      EXPECT_EQ(DirectoryEntries(target.path).size(), 0u);
      break;
    case After::PipeGotPayload: {
      close(target.pipeEnds[1]);
      std::string received;
      char buffer[4096];
      for (ssize_t n; (n = read(target.pipeEnds[0], buffer, sizeof buffer)) > 0;)
        received.append(buffer, std::size_t(n));
      close(target.pipeEnds[0]);
      EXPECT_TRUE(received == payload) << received.size() << " bytes";
      break;
    }
  }
  EXPECT_EQ(DirectoryEntries(dir), c.entries);
}

INSTANTIATE_TEST_SUITE_P(Output, OutputTarget, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// --help and --version of both programs into a device that takes nothing: a message and exit 1,
// never a silent 0.
TEST(OptionsOutput, HelpAndVersionIntoAFullDeviceFailWithAMessage) {
  std::string dir = TemporaryDirectory(), device = MakeFullDevice(dir);
  if (device.empty()) GTEST_SKIP() << "making a device node needs root and a device-capable /tmp";
  struct Program {
    std::string path, name;
  };
  std::vector<Program> programs = {{binary, "tobul-window"}};
#ifdef TOBUL_TERMINAL_BINARY
  programs.push_back({TOBUL_TERMINAL_BINARY, "tobul"});
#endif
  for (const Program& program : programs)
    for (const char* option : {"--help", "--version"}) {
      // Standard output to the device, standard error to the log that RunProcess reads.
      ProcessResult run =
          RunProcess({"/bin/sh", "-c", "exec \"$0\" \"$1\" >\"$2\"", program.path, option, device});
      EXPECT_EQ(run.exitCode, 1) << program.name << " " << option;
      EXPECT_EQ(run.output,
                program.name + ": cannot write to standard output: " + strerror(ENOSPC) + "\n")
          << program.name << " " << option;
    }
  EXPECT_TRUE(IsFullDevice(device));
}

TEST(Output, NewFileGetsTheModeTheUmaskLeaves) {
  std::string path = TemporaryDirectory() + "/out";
  mode_t old = umask(027);
  OutputFile out;
  bool ok = OutputOpen(out, path.c_str()) && OutputCommit(out);
  umask(old);
  ASSERT_TRUE(ok) << OutputReason(out);
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(Output, AbandonedFileLeavesTheOldOneAndNoTemporary) {
  std::string dir = TemporaryDirectory(), path = dir + "/out";
  WriteWholeFile(path, oldContent);
  OutputFile out;
  ASSERT_TRUE(OutputOpen(out, path.c_str()));
  std::fwrite(payload.data(), 1, payload.size(), out.file);
  OutputAbandon(out);
  EXPECT_TRUE(ReadWholeFile(path) == oldContent);
  EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{"out"});
}

// A replaced file keeps its mode, and its owner and group where the writer may give them;
// where it may not, the set-user-ID and set-group-ID bits go, which would be the writer's.
TEST(Output, AReplacedFileKeepsItsModeAndOwner) {
  constexpr unsigned self = ~0u;
  struct Case {
    const char* name;
    mode_t mode;
    unsigned owner, group;  // self: the writer's
    As as;
    mode_t modeAfter;
    unsigned ownerAfter, groupAfter;
  } cases[] = {
      {"Private", 0600, self, self, As::Self, 0600, self, self},
      {"GroupWritable", 0664, self, self, As::Self, 0664, self, self},
      {"OtherOwner", 0640, nobody, nobody, As::Self, 0640, nobody, nobody},
      {"OwnerNotGiven", 04666, 0, 0, As::Unprivileged, 0666, nobody, nobody},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (geteuid() != 0 && (c.owner != self || c.as == As::Unprivileged)) {
      std::printf("%s: skipped, giving a file to another owner needs root\n", c.name);
      continue;
    }
    std::string dir = TemporaryDirectory(), path = dir + "/old.png";
    WriteWholeFile(path, oldContent);
    if (c.owner != self) {
      ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0);
    }
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    mode_t mask = umask(022);
    std::string result = WriteInChild(path, c.as);
    umask(mask);
    ASSERT_EQ(result, "ok");
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.modeAfter);
    EXPECT_EQ(info.st_uid, c.ownerAfter == self ? geteuid() : c.ownerAfter);
    EXPECT_EQ(info.st_gid, c.groupAfter == self ? getegid() : c.groupAfter);
    EXPECT_TRUE(ReadWholeFile(path) == payload);
  }
}

// A signal that ends a writing process removes its temporary file and leaves the old file; one
// the process was started with ignored stays ignored.
TEST(Output, AnEndingSignalRemovesTheTemporaryFile) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    std::string dir = TemporaryDirectory(), path = dir + "/old.png";
    WriteWholeFile(path, oldContent);
    pid_t pid = fork();
    if (pid == 0) {
      EndOnSignals();
      OutputFile out;
      if (!OutputOpen(out, path.c_str())) _exit(1);
      std::fwrite(payload.data(), 1, payload.size(), out.file);
      raise(signal);
      _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal) << strsignal(signal);
    EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{"old.png"}) << strsignal(signal);
    EXPECT_TRUE(ReadWholeFile(path) == oldContent);
  }
  std::string ignored = InChild([] {
    signal(SIGHUP, SIG_IGN);
    EndOnSignals();
    raise(SIGHUP);
    return std::string("went on");
  });
  EXPECT_EQ(ignored, "went on");
}

// The screenshot and the animation on the same failures, through the real binary.

struct Written {
  const char* name;
  std::vector<std::string> option;  // the option before the path
  const char* file;                 // the file's name in a test's directory
};

void PrintTo(const Written& w, std::ostream* os) { *os << w.name; }

const Written writtenFiles[] = {
    {"Screenshot", {"--screenshot"}, "shot.png"},
#ifdef TOBUL_WINDOW_GIF
    {"Animation", {"--animate"}, "run.gif"},
    {"AnimationAtSpeed", {"--speed", "4", "--animate"}, "run.gif"},
#endif
};

class FailedOutput : public testing::TestWithParam<Written> {
 protected:
  // Runs tobul-window writing to path (through the shell's command when given).
  ProcessResult Write(const std::string& path, const std::string& shell = "") {
    std::vector<std::string> argv;
    if (!shell.empty()) argv = {"/bin/sh", "-c", shell + " && exec \"$0\" \"$@\""};
    argv.push_back(binary);
    argv.insert(argv.end(), GetParam().option.begin(), GetParam().option.end());
    argv.insert(argv.end(), {path, "--keys", "xU<space>"});
    return RunProcess(argv);
  }
  static void ExpectReported(const ProcessResult& run, const std::string& path, int error) {
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(run.output, "tobul-window: cannot write \"" + path + "\": " + strerror(error) + "\n");
  }
};

TEST_P(FailedOutput, LeavesAFullDeviceInPlace) {
  std::string dir = TemporaryDirectory(), device = MakeFullDevice(dir);
  if (device.empty()) GTEST_SKIP() << "making a device node needs root and a device-capable /tmp";
  ExpectReported(Write(device), device, ENOSPC);
  EXPECT_TRUE(IsFullDevice(device));
  EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{"full"});
}

TEST_P(FailedOutput, KeepsTheOldFileUnderAFileSizeLimit) {
  std::string dir = TemporaryDirectory(), path = dir + "/" + GetParam().file;
  WriteWholeFile(path, oldContent.substr(0, 100));
  // A limit of one 512-byte block, far below the picture's size, with SIGXFSZ as the shell
  // leaves it: the program must turn it into an error of its own.
  ExpectReported(Write(path, "ulimit -f 1"), path, EFBIG);
  EXPECT_EQ(ReadWholeFile(path), oldContent.substr(0, 100));
  EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{GetParam().file});
}

TEST_P(FailedOutput, LeavesNothingInAMissingDirectory) {
  std::string dir = TemporaryDirectory(), path = dir + "/missing/" + GetParam().file;
  ExpectReported(Write(path), path, ENOENT);
  EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Output, FailedOutput, testing::ValuesIn(writtenFiles),
                         [](const testing::TestParamInfo<Written>& info) {
                           return info.param.name;
                         });

// Both files are opened before the first key, so that a name that cannot be written fails at
// once, whichever it is and in whichever order the options come, and nothing is written.
TEST(Output, BothFilesAreOpenedBeforeTheRun) {
  struct Case {
    std::vector<std::string> arguments;  // "D" stands for the test's directory
    const char* unwritable;
  } cases[] = {
      {{"--animate", "D/ok.gif", "--screenshot", "D/no/x.png"}, "D/no/x.png"},
      {{"--screenshot", "D/no/x.png", "--animate", "D/ok.gif"}, "D/no/x.png"},
      {{"--animate", "D/no/x.gif", "--screenshot", "D/ok.png"}, "D/no/x.gif"},
      {{"--screenshot", "D/ok.png", "--animate", "D/no/x.gif"}, "D/no/x.gif"},
  };
  for (const Case& c : cases) {
    std::string dir = TemporaryDirectory();
    auto inDir = [&](std::string text) {
      if (text.rfind("D/", 0) == 0) text.replace(0, 1, dir);
      return text;
    };
    std::vector<std::string> argv = {binary, "--keys", "xU<space><space>"};
    for (const std::string& argument : c.arguments) argv.push_back(inDir(argument));
#ifndef TOBUL_WINDOW_GIF
    if (std::find(argv.begin(), argv.end(), "--animate") != argv.end()) continue;
#endif
    ProcessResult run = RunProcess(argv);
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "tobul-window: cannot write \"" + inDir(c.unwritable) +
                              "\": " + strerror(ENOENT) + "\n");
    EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{});
  }
}

// A file's name is shown in every message as the user's locale prints it: what it cannot read or
// print, and control characters, as escapes, so that no name can move the terminal's cursor.
TEST(Output, NamesAreShownAsTheLocalePrintsThem) {
  const std::string dir = TemporaryDirectory();
  struct Case {
    const char* locale;
    std::vector<std::string> arguments;  // "D" stands for the test's directory
    int exitCode;
    std::string says;  // the whole output, "D" for the directory
  } cases[] = {
      {"LC_ALL=C.UTF-8",
       {"--screenshot", "D/no/\x1b]0;x\x07\n.png"},
       1,
       "tobul-window: cannot write \"D/no/\\x1b]0;x\\x07\\n.png\": No such file or directory\n"},
      {"LC_ALL=C.UTF-8",
       {"--screenshot", "D/no/æ.png"},
       1,
       "tobul-window: cannot write \"D/no/æ.png\": No such file or directory\n"},
      {"LC_ALL=C",
       {"--screenshot", "D/no/æ.png"},
       1,
       "tobul-window: cannot write \"D/no/\\xc3\\xa6.png\": No such file or directory\n"},
      {"LC_ALL=C.UTF-8",
       {"--screenshot", "D/\t.gif"},
       0,
       "tobul-window: warning: \"D/\\t.gif\" is named as another type, but is written as a PNG "
       "file\n"},
  };
  for (const Case& c : cases) {
    auto inDir = [&](std::string text) {
      for (std::size_t at = 0; (at = text.find("D/", at)) != std::string::npos; at += dir.size())
        text.replace(at, 1, dir);
      return text;
    };
    std::vector<std::string> argv = {binary, "--keys", "x"};
    for (const std::string& argument : c.arguments) argv.push_back(inDir(argument));
    ProcessResult run = RunProcess(argv, {c.locale});
    SCOPED_TRACE(c.locale + (" " + c.arguments[1]));
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.output, inDir(c.says));
  }
}

// A signal that ends a writing run removes the files being written and ends it with 128 + n.
// The run is held up by a named pipe as its second file, which blocks until a reader comes,
// while the first is already being written.
TEST(Output, ASignalEndsAWritingRunWithoutLeavingAnything) {
#ifndef TOBUL_WINDOW_GIF
  GTEST_SKIP() << "the animation is not built";
#endif
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    std::string dir = TemporaryDirectory(), fifo = dir + "/fifo.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    int pid = StartProcess(
        {binary, "--animate", dir + "/run.gif", "--screenshot", fifo, "--keys", "xU<space>"}, {},
        TemporaryDirectory() + "/log");
    ASSERT_GT(pid, 0);
    bool writing = Eventually([&] { return DirectoryEntries(dir).size() == 2; });
    std::vector<std::string> entries = DirectoryEntries(dir);
    EXPECT_TRUE(writing && entries[0].rfind(".run.gif.", 0) == 0) << entries.size();
    kill(pid, signal);
    int exitCode = -2;
    EXPECT_TRUE(Eventually([&] { return ProcessEnded(pid, exitCode); })) << strsignal(signal);
    if (exitCode == -2) StopProcess(pid);
    EXPECT_EQ(exitCode, 128 + signal) << strsignal(signal);
    EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{"fifo.png"}) << strsignal(signal);
  }
}

TEST(ScreenshotOutput, WritesToStandardOutputThroughAPipe) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  posix_spawn_file_actions_addclose(&actions, ends[1]);
  std::vector<std::string> args = {binary, "--screenshot", "/dev/stdout", "--keys", "x"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  std::string png;
  char buffer[4096];
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
    png.append(buffer, std::size_t(n));
  close(ends[0]);
  ASSERT_EQ(spawned, 0);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size())) << png.size();
  image.format = PNG_FORMAT_RGBA;
  std::vector<Rgba> pixels(std::size_t(image.width) * image.height);
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
  EXPECT_TRUE(pixels == RenderProgram("x", 2).pixels);
}

}  // namespace
