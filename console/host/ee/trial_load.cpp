#include "ee/trial_load.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>

#include "code_page/code_page.h"
#include "ee/shared_mappings.h"

namespace {

// Longer than the system loader takes for any image that it does not get stuck in.
constexpr int kTrialLoadTimeoutMs = 10000;
// The child's exit status when the image loaded and unloaded, and when its start code made a
// console call, and when it could not give up its shared memory and loaded nothing. Any
// other status means the start code ended the child itself.
constexpr int kLoaded = 85;
constexpr int kConsoleCalled = 86;
constexpr int kStillShared = 87;
// What is read of the child's output, whose first line goes into a reason.
constexpr size_t kOutputRead = 4096;

bool inTrialChild = false;

// Waits for the child to end and collects its status; false when it had not ended after
// the timeout (where the system can watch a child with a timeout) and was killed.
bool endsInTime(pid_t child, int& status) {
  bool ended = true;
  if (const int watch = static_cast<int>(syscall(SYS_pidfd_open, child, 0)); watch >= 0) {
    pollfd ending{watch, POLLIN, 0};
    int ready;
    do ready = poll(&ending, 1, kTrialLoadTimeoutMs);
    while (ready < 0 && errno == EINTR);
    close(watch);
    ended = ready == 1;
    if (!ended) kill(child, SIGKILL);
  }
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return ended;
}

// A system call's argument equal to value, other than value, or with no bit of mask set.
scmp_arg_cmp equal(unsigned index, scmp_datum_t value) { return {index, SCMP_CMP_EQ, value, 0}; }
scmp_arg_cmp other(unsigned index, scmp_datum_t value) { return {index, SCMP_CMP_NE, value, 0}; }
scmp_arg_cmp without(unsigned index, scmp_datum_t mask) { return {index, SCMP_CMP_MASKED_EQ, mask, 0}; }

// Lets the child make only the system calls that loading and unloading an image need:
// reading and mapping files privately, memory, signals and resource limits of its own
// other than its core-file limit, writes to its standard output and error. Everything
// else fails: no file is written, made or removed, nothing is sent anywhere, no other
// process is named, and the child cannot make itself dumpable again. Where the
// filter cannot be loaded, the child goes on without it: its console calls still end it.
void restrictChild() {
  scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ERRNO(EPERM));
  if (filter == nullptr) return;
  for (const char* call :
       {"read", "pread64", "readv", "lseek", "close", "fstat", "newfstatat", "stat", "lstat", "statx", "access",
        "faccessat", "faccessat2", "readlink", "readlinkat", "getcwd", "getdents64", "mprotect", "munmap", "mremap",
        "brk", "futex", "sched_yield", "getpid", "gettid", "getuid", "geteuid", "getgid", "getegid",
        "clock_gettime", "clock_nanosleep", "nanosleep", "gettimeofday", "getrandom", "uname", "getrlimit", "sigaltstack", "rt_sigaction", "rt_sigprocmask", "rt_sigreturn", "exit", "exit_group"})
    seccomp_rule_add(filter, SCMP_ACT_ALLOW, seccomp_syscall_resolve_name(call), 0);
  // Files open for reading only, and map privately: a shared mapping would write to them.
  constexpr scmp_datum_t kWriting = O_ACCMODE | O_CREAT | O_TRUNC;
  seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(openat), 1, without(2, kWriting));
  seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(open), 1, without(1, kWriting));
  seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(mmap), 1, without(3, MAP_SHARED));
  seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(madvise), 1, other(2, MADV_REMOVE));
  for (int output : {STDOUT_FILENO, STDERR_FILENO})
    for (int call : {SCMP_SYS(write), SCMP_SYS(writev)})
      seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 1, equal(0, output));
  // Calls that name a process name the child itself; for prlimit64, 0 is the caller, and
  // the core-file limit is only read.
  const auto self = static_cast<scmp_datum_t>(getpid());
  for (int call : {SCMP_SYS(kill), SCMP_SYS(tgkill)}) seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 1, equal(0, self));
  for (scmp_datum_t process : {self, scmp_datum_t{0}}) {
    seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(prlimit64), 2, equal(0, process), other(1, RLIMIT_CORE));
    seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(prlimit64), 2, equal(0, process), equal(2, 0));
  }
  seccomp_load(filter);
  seccomp_release(filter);
}

// The kernel writes no core file of the child, whatever its start code does, also in a
// console run as root, which could raise a hard limit again: the child is not dumpable
// and its core-file limit is 0, and the filter keeps both so.
void leaveNoCoreFile() {
  prctl(PR_SET_DUMPABLE, 0);
  const rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

// Points fd at a file opened anew by the child alone.
void reopen(int fd, const char* path) {
  const int own = open(path, O_RDONLY | O_CLOEXEC);
  if (own < 0) return;
  dup2(own, fd);
  close(own);
}

// Loads the image in the child with its output going to output. No open file is shared
// with the console, whose file positions the child could move: the files it has open
// (cards, USB, disc) are closed, and its input and the image are opened anew. No memory is
// shared either: the child unmaps what it shares with the console or a file, which the
// filter cannot keep it from storing into. Nor does its end leave a core file.
[[noreturn]] void loadInChild(int file, const std::string& name, int output) {
  inTrialChild = true;
  leaveNoCoreFile();
  dup2(output, STDOUT_FILENO);
  dup2(output, STDERR_FILENO);
  close_range(STDERR_FILENO + 1, file - 1, 0);
  close_range(file + 1, ~0u, 0);
  reopen(STDIN_FILENO, "/dev/null");
  reopen(file, name.c_str());
  if (!dropSharedMappings()) _exit(kStillShared);
  restrictChild();
  if (void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL)) dlclose(handle);
  _exit(kLoaded);
}

// The first line of what the child printed, such as the system loader's message, cut
// short and with control characters shown as "?".
std::string firstLine(int output) {
  char text[kOutputRead];
  ssize_t got;
  do got = read(output, text, sizeof text);
  while (got < 0 && errno == EINTR);
  const std::string_view said(text, static_cast<size_t>(std::max<ssize_t>(got, 0)));
  return corvane::shown_text(said.substr(0, said.find('\n')), {.bytes = kLoaderMessageLimit});
}

std::string failure(bool ended, int status, const std::string& said) {
  if (!ended) return "the system loader got stuck on it";
  if (WIFEXITED(status) && WEXITSTATUS(status) == kStillShared)
    return "cannot try the image: its child cannot give up the memory it shares with the console";
  if (WIFEXITED(status) && WEXITSTATUS(status) == kConsoleCalled)
    return "its start code calls the console while it is being loaded";
  if (WIFEXITED(status)) return "its start code ends the program while it is being loaded";
  return said.empty() ? "the system loader crashed on it" : "the system loader crashed on it: " + said;
}

}  // namespace

bool loadsInChild(int file, const std::string& name, std::string& problem) {
  // The child's output goes to a pipe that never blocks it: what does not fit is lost.
  int output[2];
  if (pipe2(output, O_CLOEXEC | O_NONBLOCK) != 0) {
    problem = std::string("cannot try the image: ") + std::strerror(errno);
    return false;
  }
  const pid_t child = fork();
  if (child == 0) loadInChild(file, name, output[1]);
  const int forkError = errno;
  close(output[1]);
  if (child < 0) {
    close(output[0]);
    problem = std::string("cannot try the image: ") + std::strerror(forkError);
    return false;
  }
  int status = 0;
  const bool ended = endsInTime(child, status);
  const std::string said = firstLine(output[0]);
  close(output[0]);
  if (ended && WIFEXITED(status) && WEXITSTATUS(status) == kLoaded) return true;
  problem = failure(ended, status, said);
  return false;
}

void endIfTrialLoad() {
  if (inTrialChild) _exit(kConsoleCalled);
}
