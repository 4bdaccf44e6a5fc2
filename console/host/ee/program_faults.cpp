#include "ee/program_faults.h"

#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>

#include "run/run_end.h"

namespace {

// More than the images a run keeps loaded at once (see LoadedPrograms).
constexpr int kSlots = 16;
// Where fault handlers run when the thread has no alternate stack yet: a program that
// overflows its stack faults with no stack left.
constexpr size_t kAlternateStackSize = 64 * 1024;

// Read by the handler: an empty slot has end 0, so a slot is filled end last and
// emptied end first.
struct WatchedCode {
  std::atomic<uintptr_t> start{0};
  std::atomic<uintptr_t> end{0};
  std::atomic<uintptr_t> bias{0};
};
WatchedCode watched[kSlots];
// What the system loader is doing to an image while a LoaderWatch lives, or nullptr.
std::atomic<const char*> loaderWork{nullptr};

struct Fault {
  int signal;
  const char* name;
  struct sigaction before;
};
Fault faults[] = {{SIGSEGV, "SIGSEGV", {}}, {SIGBUS, "SIGBUS", {}}, {SIGILL, "SIGILL", {}}, {SIGFPE, "SIGFPE", {}}};

uintptr_t faultingInstruction(const void* context) {
  const auto& machine = static_cast<const ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
  return static_cast<uintptr_t>(machine.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return machine.pc;
#else
#error "the faulting instruction is read for x86-64 and AArch64"
#endif
}

// A fault's line, "fault: SIGSEGV" and where, put together without allocating, as a signal
// handler must.
struct Line {
  char text[96];
  size_t size = 0;

  explicit Line(const Fault& fault) {
    add("fault: ");
    add(fault.name);
  }
  void add(const char* part) {
    while (*part != 0 && size < sizeof text) text[size++] = *part++;
  }
  void addHex(uintptr_t value) {
    char digits[2 * sizeof value];
    size_t count = 0;
    do digits[count++] = "0123456789abcdef"[value & 15];
    while ((value >>= 4) != 0);
    add("0x");
    while (count > 0 && size < sizeof text) text[size++] = digits[--count];
  }
};

[[noreturn]] void endRun(const Line& line) {
  write(STDERR_FILENO, line.text, line.size);
  _exit(static_cast<int>(ExitCode::Fault));
}

[[noreturn]] void endInCode(const Fault& fault, uintptr_t address) {
  Line line(fault);
  line.add(" at ");
  line.addHex(address);
  line.add(" in the program image\n");
  endRun(line);
}

// work is "loaded" or "unloaded".
[[noreturn]] void endInLoader(const Fault& fault, const char* work) {
  Line line(fault);
  line.add(" while the program image was being ");
  line.add(work);
  line.add("\n");
  endRun(line);
}

void onFault(int signal, siginfo_t* info, void* context) {
  Fault* fault = faults;
  while (fault->signal != signal) ++fault;
  const bool sent = info->si_code <= 0;  // by kill() or raise(), not by an instruction
  const uintptr_t at = faultingInstruction(context);
  if (!sent) {
    for (const WatchedCode& code : watched)
      if (at >= code.start && at < code.end) endInCode(*fault, at - code.bias);
    if (const char* work = loaderWork) endInLoader(*fault, work);
  }
  // Not the program's fault: handled as before, when the instruction faults again or,
  // for a signal sent, once the handler returns.
  sigaction(signal, &fault->before, nullptr);
  if (sent) raise(signal);
}

void handleFaults() {
  static bool handling = false;
  if (handling) return;
  handling = true;
  stack_t current;
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
    static char alternate[kAlternateStackSize];
    stack_t own{};
    own.ss_sp = alternate;
    own.ss_size = sizeof alternate;
    sigaltstack(&own, nullptr);
  }
  struct sigaction action {};
  action.sa_sigaction = onFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (Fault& fault : faults) sigaction(fault.signal, &action, &fault.before);
}

}  // namespace

int watchProgramCode(uintptr_t start, uintptr_t end, uintptr_t bias) {
  handleFaults();
  for (int slot = 0; slot < kSlots; ++slot) {
    if (watched[slot].end != 0) continue;
    watched[slot].start = start;
    watched[slot].bias = bias;
    watched[slot].end = end;
    return slot;
  }
  return -1;
}

void forgetProgramCode(int slot) {
  if (slot >= 0) watched[slot].end = 0;
}

LoaderWatch::LoaderWatch(Work work) : before_(loaderWork) {
  handleFaults();
  loaderWork = work == Loading ? "loaded" : "unloaded";
}

LoaderWatch::~LoaderWatch() { loaderWork = before_; }
