/*
 * Carries out the console SDK calls against the shared fake::Console record. Pad calls answer from
 * scripted queues. File calls map "mc0:/" paths onto a host folder through stdio and
 * std::filesystem, and most of them first ask the fault plan whether to fail. Open files and open
 * folders take handles from one counter, so they never share a number. reset must run before each
 * test: it closes leftover files, empties both handle tables, replaces the record and recreates an
 * empty card folder.
 */
#include "fake_console.h"

#include <sdk/fileio.h>
#include <sdk/filexio.h>
#include <sdk/kernel.h>
#include <sdk/memcard.h>
#include <sdk/pad.h>
#include <sdk/usbmass.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <unistd.h>

namespace fake {

Console console;

namespace {

// A snapshot of the listing taken at fioDopen; next is the index of the entry the next fioDread
// hands out.
struct OpenFolder {
  std::vector<std::pair<std::string, uint32_t>> entries;
  std::size_t next = 0;
};

std::map<int, FILE*> files;
std::map<int, OpenFolder> folders;
// Shared by fioOpen and fioDopen, and reset leaves it running, so handle numbers keep rising
// across tests.
int nextHandle = 3;

// Removes the card folder when the test program ends.
struct CardCleanup {
  // Runs at static destruction and uses the error_code overload, so a failed removal cannot throw
  // while the program ends.
  ~CardCleanup() {
    std::error_code error;
    if (!console.card.empty()) std::filesystem::remove_all(console.card, error);
  }
} cardCleanup;

// Counts a file call: the error a planned fault gives it, or 0.
int injected(const std::string& call) {
  // The counter rises before the match, so nth is 1-based and a failing call still counts; with
  // {"fioDread", 7, -5} the seventh fioDread answers -5.
  const int count = ++console.calls[call];
  for (const Fault& fault : console.faults)
    if (fault.call == call && fault.nth == count) return fault.error;
  return 0;
}

// The stdio mode for open flags: a file is emptied only when the flags ask for it, and made
// only when they allow it.
const char* openMode(int flags, bool exists) {
  if (!(flags & FIO_WRONLY)) return "rb";
  if (flags & FIO_TRUNC) return "wb";
  // Without FIO_CREAT a missing file gets "r+b", so fopen fails and fioOpen answers -2; an
  // existing file keeps its contents.
  return exists || !(flags & FIO_CREAT) ? "r+b" : "wb";
}

std::filesystem::path hostPath(const std::string& path) {
  const std::string prefix = "mc0:/";
  // rfind at position 0 is a starts-with test; any other device gives an empty path, which every
  // caller treats as failure.
  if (path.rfind(prefix, 0) != 0) return {};
  return console.card / path.substr(prefix.size());
}

}  // namespace

void reset() {
  for (auto& [handle, file] : files) std::fclose(file);
  files.clear();
  folders.clear();
  console = Console{};
  // The process id in the name keeps test processes running at once apart; remove_all clears
  // whatever the folder still holds.
  console.card = std::filesystem::temp_directory_path() / ("corvane-common-" + std::to_string(::getpid()));
  std::filesystem::remove_all(console.card);
  std::filesystem::create_directories(console.card);
}

}  // namespace fake

using fake::console;

void eeIdleLoop(uint32_t iterations) { console.idleLoops.push_back(iterations); }

// An empty script or a nullopt entry answers 0 and leaves *status untouched. Otherwise the word is
// stored low byte first: 0xFFEF puts 0xEF in bytes[2] and 0xFF in bytes[3].
int padRead(int, int, PadButtonStatus* status) {
  if (console.padReads.empty()) return 0;
  const std::optional<uint16_t> read = console.padReads.front();
  console.padReads.pop_front();
  if (!read) return 0;
  *status = PadButtonStatus{};
  status->bytes[2] = static_cast<uint8_t>(*read);
  status->bytes[3] = static_cast<uint8_t>(*read >> 8);
  return 1;
}

int padGetState(int, int) {
  ++console.padStateCalls;
  if (console.padStates.empty()) return PAD_STATE_STABLE;
  const int state = console.padStates.front();
  console.padStates.pop_front();
  return state;
}

int padInfoMode(int, int, int info, int index) {
  if (info == PAD_INFO_MODE_TABLE)
    return index < 0 ? static_cast<int>(console.modeTable.size()) : console.modeTable.at(index);
  if (info == PAD_INFO_CURRENT_EXTENDED_ID) return console.extendedId;
  return 0;
}

int padSetMainMode(int, int, int mode, int lock) {
  console.mainModeCalls.emplace_back(mode, lock);
  return 1;
}

int usb_mass_bindRpc() { return console.usbBind; }
int mcInit(int type) {
  console.mcInitCalls.push_back(type);
  return 0;
}

int fioOpen(const char* path, int flags) {
  // Logged before the fault check, so opens that fail are listed too.
  console.opened.push_back(std::string(path) + "|" + std::to_string(flags));
  if (const int error = fake::injected("fioOpen")) return error;
  const std::filesystem::path host = fake::hostPath(path);
  if (host.empty()) return -19;
  std::error_code error;
  // Existence is checked with an error_code, so a path that cannot be examined counts as missing
  // instead of throwing.
  FILE* file = std::fopen(host.c_str(), fake::openMode(flags, std::filesystem::exists(host, error)));
  if (!file) return -2;
  fake::files[fake::nextHandle] = file;
  return fake::nextHandle++;
}

int fioClose(int handle) {
  const auto file = fake::files.find(handle);
  if (file == fake::files.end()) return -9;
  std::fclose(file->second);
  fake::files.erase(file);
  return 0;
}

int fioRead(int handle, void* buffer, int size) {
  if (const int error = fake::injected("fioRead")) return error;
  // at() throws for a handle that is not open; the result is the byte count fread gives, 0 at the
  // end of the file.
  return static_cast<int>(std::fread(buffer, 1, static_cast<std::size_t>(size), fake::files.at(handle)));
}

int fioWrite(int handle, const void* buffer, int size) {
  if (const int error = fake::injected("fioWrite")) return error;
  return static_cast<int>(std::fwrite(buffer, 1, static_cast<std::size_t>(size), fake::files.at(handle)));
}

int fioDopen(const char* path) {
  if (const int error = fake::injected("fioDopen")) return error;
  const std::filesystem::path host = fake::hostPath(path);
  std::error_code error;
  if (host.empty() || !std::filesystem::is_directory(host, error)) return -2;
  fake::OpenFolder folder;
  // "." and ".." come first, as the listing in the emptying tests expects.
  folder.entries = {{".", FIO_MODE_FOLDER}, {"..", FIO_MODE_FOLDER}};
  std::vector<std::pair<std::string, uint32_t>> names;
  for (const auto& entry : std::filesystem::directory_iterator(host))
    names.emplace_back(entry.path().filename().string(), entry.is_directory() ? FIO_MODE_FOLDER : FIO_MODE_FILE);
  // Sorting by name in byte order fixes the read order: ".", "..", A.DAT, B.DAT, SUB.
  std::sort(names.begin(), names.end());
  folder.entries.insert(folder.entries.end(), names.begin(), names.end());
  fake::folders[fake::nextHandle] = folder;
  return fake::nextHandle++;
}

int fioDread(int handle, FioDirent* entry) {
  // The fault is counted before the handle lookup, so the nth read fails even on the last entry.
  if (const int error = fake::injected("fioDread")) return error;
  fake::OpenFolder& folder = fake::folders.at(handle);
  // 0 marks the end; each earlier call answers 1 with the next entry.
  if (folder.next == folder.entries.size()) return 0;
  const auto& [name, mode] = folder.entries[folder.next++];
  *entry = FioDirent{};
  entry->stat.mode = mode;
  // snprintf cuts a name longer than the field and always ends it with a terminator.
  std::snprintf(entry->name, sizeof entry->name, "%s", name.c_str());
  return 1;
}

int fioDclose(int handle) { return fake::folders.erase(handle) == 1 ? 0 : -9; }

int fileXioRemove(const char* path) {
  console.removed.push_back(path);
  if (const int error = fake::injected("fileXioRemove")) return error;
  std::error_code error;
  const std::filesystem::path host = fake::hostPath(path);
  // Only a regular file is removed; a folder or a missing path answers -2.
  return !host.empty() && std::filesystem::is_regular_file(host, error) && std::filesystem::remove(host, error) ? 0 : -2;
}

int fileXioRmdir(const char* path) {
  console.removed.push_back(path);
  if (const int error = fake::injected("fileXioRmdir")) return error;
  std::error_code error;
  const std::filesystem::path host = fake::hostPath(path);
  if (host.empty() || !std::filesystem::is_directory(host, error)) return -2;
  return std::filesystem::remove(host, error) ? 0 : -39;  // fails when not empty
}
