// A test program image whose start code prints a line and appends it to the file that
// CORVANE_TEST_START_LOG names: what start code does shows once for each start. With
// CORVANE_TEST_START_EXIT set, the start code then ends the process. With
// CORVANE_TEST_START_LIMIT_PID set, it lowers the file-size and open-file limits of that
// process and then faults. With CORVANE_TEST_START_MARK_SHARED set, it writes a mark into
// every shared mapping of its process, made writable where it is not, and then faults.
// With CORVANE_TEST_START_FAULT_OUTSIDE_TRIAL or CORVANE_TEST_END_FAULT_OUTSIDE_TRIAL set,
// its start code or its end code faults, but not in the console's trial load. With
// CORVANE_TEST_START_DUMP_CORE set, its start code in the trial load makes its process
// dumpable, raises its core-file limit as far as it can, prints the limit it got instead of
// the start line, and aborts.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char kLine[] = "start code ran\n";

void appendToLog() {
  const char* log = std::getenv("CORVANE_TEST_START_LOG");
  if (log == nullptr) return;
  const int file = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (file < 0) return;
  write(file, kLine, sizeof kLine - 1);
  close(file);
}

void limitOtherProcess() {
  const char* pid = std::getenv("CORVANE_TEST_START_LIMIT_PID");
  if (pid == nullptr) return;
  const rlimit fileSize{4096, 4096};
  const rlimit openFiles{16, 16};
  prlimit(static_cast<pid_t>(std::atoi(pid)), RLIMIT_FSIZE, &fileSize, nullptr);
  prlimit(static_cast<pid_t>(std::atoi(pid)), RLIMIT_NOFILE, &openFiles, nullptr);
  __builtin_trap();
}

void markSharedMappings() {
  if (std::getenv("CORVANE_TEST_START_MARK_SHARED") == nullptr) return;
  if (FILE* maps = std::fopen("/proc/self/maps", "r")) {
    char line[4096];
    unsigned long start = 0, end = 0;
    char permissions[5] = {};
    while (std::fgets(line, sizeof line, maps) != nullptr)
      if (std::sscanf(line, "%lx-%lx %4s", &start, &end, permissions) == 3 && permissions[3] == 's' &&
          mprotect(reinterpret_cast<void*>(start), end - start, PROT_READ | PROT_WRITE) == 0)
        std::memcpy(reinterpret_cast<void*>(start), "MARK", 4);
    std::fclose(maps);
  }
  __builtin_trap();
}

// The lines of /proc/PROCESS/status that start with prefix.
std::string statusLines(const std::string& process, const char* prefix) {
  std::string lines;
  if (FILE* status = std::fopen(("/proc/" + process + "/status").c_str(), "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr)
      if (std::strncmp(line, prefix, std::strlen(prefix)) == 0) lines += line;
    std::fclose(status);
  }
  return lines;
}

// The trial load's child filters its system calls beyond what its parent, the console,
// has filtered ("Seccomp:" and "Seccomp_filters:"); the console's own process is filtered
// as the process that started it is.
bool inTrialLoad() {
  long parent = 0;
  std::sscanf(statusLines("self", "PPid:").c_str(), "PPid: %ld", &parent);
  return statusLines("self", "Seccomp") != statusLines(std::to_string(parent), "Seccomp");
}

void faultOutsideTrial(const char* mode) {
  if (std::getenv(mode) != nullptr && !inTrialLoad()) __builtin_trap();
}

void dumpCoreInTrial() {
  if (std::getenv("CORVANE_TEST_START_DUMP_CORE") == nullptr || !inTrialLoad()) return;
  prctl(PR_SET_DUMPABLE, 1);
  rlimit core{RLIM_INFINITY, RLIM_INFINITY};
  if (setrlimit(RLIMIT_CORE, &core) != 0 && getrlimit(RLIMIT_CORE, &core) == 0) {
    core.rlim_cur = core.rlim_max;
    setrlimit(RLIMIT_CORE, &core);
  }
  getrlimit(RLIMIT_CORE, &core);
  const std::string limit = "core file limit " + std::to_string(core.rlim_cur) + "\n";
  write(STDOUT_FILENO, limit.data(), limit.size());
  std::signal(SIGABRT, SIG_DFL);
  std::abort();
}

[[gnu::constructor]] void announce() {
  dumpCoreInTrial();
  write(STDOUT_FILENO, kLine, sizeof kLine - 1);
  appendToLog();
  if (std::getenv("CORVANE_TEST_START_EXIT") != nullptr) _exit(0);
  limitOtherProcess();
  markSharedMappings();
  faultOutsideTrial("CORVANE_TEST_START_FAULT_OUTSIDE_TRIAL");
}

[[gnu::destructor]] void leave() { faultOutsideTrial("CORVANE_TEST_END_FAULT_OUTSIDE_TRIAL"); }

}  // namespace

int startCodeProgram() { return 0; }
