// corvane-console: boots the simulated console from the disc in the drive or from
// memory card 1, as the console's own menu would.
//
//   corvane-console boot-disc --disc IMAGE [options]   runs the program SYSTEM.CNF's BOOT2 names
//   corvane-console boot-mc [options]                  runs mc0:/BOOT/BOOT.ELF
//
// The options are those of every console program (README.md); the program started
// gets them all and its exit code is the command's.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run/boot_commands.h"
#include "run/options.h"
#include "storage/device_path.h"

namespace fs = std::filesystem;

namespace {

int fail(ExitCode code, const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return static_cast<int>(code);
}

// The program's console path for the command, or empty with a message.
std::string bootPath(Console& console, const std::string& command, std::string& problem) {
  if (command == "boot-mc") return "mc0:/BOOT/BOOT.ELF";
  std::vector<unsigned char> text;
  if (!readConsoleFile(console, "cdrom0:\\SYSTEM.CNF;1", text)) {
    problem = "no SYSTEM.CNF on the disc";
    return {};
  }
  const std::string path = bootPathFromSystemCnf(std::string(text.begin(), text.end()));
  if (path.empty()) problem = "SYSTEM.CNF names no BOOT2 program";
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string usage = "usage: corvane-console boot-disc|boot-mc [options of every console program]\n";
  const std::string command = argc > 1 ? argv[1] : "";
  if (command != "boot-disc" && command != "boot-mc") return fail(ExitCode::Usage, usage);
  ConsoleOptions options;
  bool help = false;
  if (std::string error = parseOptions(argc - 2, argv + 2, options, help); !error.empty() || help)
    return fail(ExitCode::Usage, error + "\n" + usage);
  options.display = DisplayChoice::Headless;  // only the files are looked at here
  options.timeline.clear();
  std::vector<unsigned char> program;
  std::string path, problem;
  try {
    Console console(options);
    path = bootPath(console, command, problem);
    if (path.empty()) return fail(ExitCode::StartFailed, "boot failed: " + problem);
    if (!readConsoleFile(console, path, program)) return fail(ExitCode::StartFailed, "boot failed: " + path);
  } catch (const RunEnded& end) {
    return fail(end.code, end.message);
  }
  const auto parsed = splitDevicePath(path);
  if (!parsed || parsed->components.empty()) return fail(ExitCode::StartFailed, "boot failed: " + path);
  const fs::path copy = fs::path(options.stateFolder) / ".boot" / parsed->components.back();
  std::error_code error;
  fs::create_directories(copy.parent_path(), error);
  std::ofstream(copy, std::ios::binary).write(reinterpret_cast<const char*>(program.data()),
                                              static_cast<std::streamsize>(program.size()));
  fs::permissions(copy, fs::perms::owner_all, fs::perm_options::add, error);
  std::vector<char*> arguments = {const_cast<char*>(copy.c_str())};
  for (int i = 2; i < argc; ++i) arguments.push_back(argv[i]);
  arguments.push_back(nullptr);
  std::printf("boot: %s\n", path.c_str());
  std::fflush(stdout);
  execv(copy.c_str(), arguments.data());
  return fail(ExitCode::Fault, "boot failed: " + path + " is not a program for this machine");
}
