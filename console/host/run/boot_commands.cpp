/*
 * Carries out the three start commands, each ending by handing over to a program through
 * startProgramAt or startProgram; every failure leaves as a RunEnded exception. A disc boot reads
 * SYSTEM.CNF from cdrom0, takes the BOOT2 path out of its text and boots it. A card boot boots the
 * fixed mc0 path and, when that start fails because the file is missing, adds install advice to
 * the message. A host run reads the host file itself and hands it over with its own folder as a
 * device.
 */
#include "run/boot_commands.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "ee/starter.h"
#include "run/console.h"
#include "storage/device_path.h"
#include "storage/folder_device.h"

namespace fs = std::filesystem;

namespace {

// More than any SYSTEM.CNF holds.
constexpr uint32_t kSystemCnfLimit = 64 * 1024;

[[noreturn]] void bootFailed(const std::string& problem) {
  throw RunEnded{ExitCode::StartFailed, "boot failed: " + problem};
}

[[noreturn]] void boot(const std::string& path) {
  Console& console = Console::current();
  if (console.report) console.report("boot: " + shownDevicePath(path));
  startProgramAt(console, path, false);
}

constexpr char kCardBootProgram[] = "mc0:/BOOT/BOOT.ELF";
// How to install the boot program, naming the card's folder so that a mistyped --state shows.
std::string installBootFirst(const std::string& stateFolder) {
  const fs::path given = fs::path(stateFolder) / "mc0";
  std::error_code error;
  // When absolute fails, the path as given is shown; otherwise it is normalised, so dots in
  // --state do not hide which folder was used.
  const fs::path card = fs::absolute(given, error);
  return "memory card 1 (" + shownHostText((card.empty() ? given : card.lexically_normal()).string()) +
         ") has no boot program: install it first with boot-disc --disc IMAGE and the same --state";
}

bool missingOnCard(const std::string& path) {
  Console& console = Console::current();
  const int handle = console.files.open(path, FIO_RDONLY);
  // Only a missing file counts: a successful open or any other error leaves the start failure's
  // message as it was.
  if (handle >= 0) console.files.close(handle);
  return handle == -ENOENT;
}

// The bytes of the program file given to run: a regular file (a pipe or a device could give
// bytes without end) that fits into main memory. shown is the path as messages show it.
std::vector<uint8_t> readProgramFile(const std::string& path, const std::string& shown) {
  std::error_code error;
  const fs::file_status kind = fs::status(path, error);
  // A missing file goes through startFailed, while an existing path that is no regular file is a
  // usage error; any other status error falls through to file_size, whose error is reported.
  if (kind.type() == fs::file_type::not_found) startFailed(shown, whyNotRead(-ENOENT));
  if (fs::exists(kind) && !fs::is_regular_file(kind)) throw RunEnded{ExitCode::Usage, "not a regular file: " + shown};
  const auto size = fs::file_size(path, error);
  if (error) startFailed(shown, error.message());
  // A file larger than main memory could never load, so it is refused before any bytes are
  // allocated.
  if (size > MainMemory::kSize) startFailed(shown, whyNotRead(-EFBIG));
  std::vector<uint8_t> bytes(size);
  std::ifstream file(path, std::ios::binary);
  // A failed read is told apart from a failed open, which shows the system's reason from errno.
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    startFailed(shown, file.is_open() ? "it cannot be read" : std::string("it does not open: ") + std::strerror(errno));
  return bytes;
}

}  // namespace

std::string bootPathFromSystemCnf(const std::string& text) {
  size_t at = 0;
  // Each BOOT2 is tried in turn; one not followed by '=' after blanks, such as BOOT2X, is skipped.
  // E.g. "BOOT2 = cdrom0:\MAIN.ELF;1\r\n" yields the text from 'c' up to the '\r'.
  while ((at = text.find("BOOT2", at)) != std::string::npos) {
    size_t value = text.find_first_not_of(" \t", at + 5);
    at += 5;
    if (value == std::string::npos || text[value] != '=') continue;
    value = text.find_first_not_of(" \t", value + 1);
    // Only blanks after the '=' mean no path, and the search stops there rather than trying a
    // later BOOT2.
    if (value == std::string::npos) return {};
    const size_t end = text.find_first_of("\r\n", value);
    std::string path = text.substr(value, end == std::string::npos ? std::string::npos : end - value);
    while (!path.empty() && std::isspace(static_cast<unsigned char>(path.back()))) path.pop_back();
    return path;
  }
  return {};
}

int bootFromDisc() {
  // The drive is checked first, so an empty drive gets its own message rather than the missing
  // SYSTEM.CNF one.
  if (Console::current().device("cdrom0") == nullptr) bootFailed("no disc in the drive (give one with --disc PATH)");
  std::vector<uint8_t> text;
  if (readConsoleFile(Console::current(), "cdrom0:\\SYSTEM.CNF;1", kSystemCnfLimit, text) != 0)
    bootFailed("no SYSTEM.CNF on the disc");
  const std::string path = bootPathFromSystemCnf(std::string(text.begin(), text.end()));
  if (path.empty()) bootFailed("SYSTEM.CNF names no BOOT2 program");
  boot(path);
}

int bootFromCard() {
  try {
    boot(kCardBootProgram);
  } catch (const RunEnded& end) {
    // Only a failed start whose boot file is missing gets the install hint; any other end, a fault
    // or a start that failed for another reason, is rethrown untouched.
    if (end.code != ExitCode::StartFailed || !missingOnCard(kCardBootProgram)) throw;
    throw RunEnded{end.code, end.message + "\n" + installBootFirst(Console::current().options.stateFolder)};
  }
}

std::function<int()> runHostFile(const std::string& path) {
  // The file is read only when the returned function runs, not when runHostFile is called; the
  // path is captured by value.
  return [path]() -> int {
    const std::string shown = shownHostText(path);
    std::vector<uint8_t> bytes = readProgramFile(path, shown);
    // The program's own folder, made absolute, becomes a FolderDevice with default rules, handed
    // over with the program.
    const fs::path folder = fs::absolute(path).parent_path();
    startProgram(shown, std::move(bytes), std::make_shared<FolderDevice>(folder, FolderDeviceRules{}));
  };
}
