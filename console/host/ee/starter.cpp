/*
 * Turns a program's path or bytes into the exception that ends the console's run: a failed start,
 * a hand-over, or a ProgramStart carrying the image's bytes and the device that "host:" stands
 * for. Paths are read whole by readConsoleFile and passed to handOver, which sorts the bytes with
 * classifyImage. Images already in main memory are sized by imageInMemory and copied out. The
 * start functions return only by throwing.
 */
#include "ee/starter.h"

#include <sdk/fileio.h>
#include <sdk/module_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ee/program_image.h"
#include "ee/program_image_check.h"
#include "run/console.h"
#include "storage/device_path.h"
#include "storage/subfolder_device.h"

namespace {

// Ends the run or hands over, as the kind of the program's file says; path is the program's
// path as messages show it.
[[noreturn]] void handOver(Console& console, const std::string& path, std::vector<uint8_t> bytes,
                           std::shared_ptr<Device> host, bool announce) {
  // startFailed and the throws leave the switch, so no case falls into the next; a NotElf file is
  // refused with what imageProblem finds in its bytes.
  switch (classifyImage(bytes.data(), bytes.size())) {
    case ImageKind::NotElf: startFailed(path, imageProblem(bytes.data(), bytes.size()));
    case ImageKind::Foreign: throw RunEnded{ExitCode::Handover, "start: " + path};
    case ImageKind::ConsoleProgram: break;
  }
  // Even an image this console could run is handed over when the console does not load images
  // itself.
  if (!console.loadsImages) throw RunEnded{ExitCode::Handover, "start: " + path};
  if (announce && console.report) console.report("start: " + path);
  throw ProgramStart{path, std::make_shared<const std::vector<uint8_t>>(std::move(bytes)), std::move(host)};
}

// The folder that holds the program at path, as a device for "host:".
std::shared_ptr<Device> folderOf(Console& console, const DevicePath& path) {
  // Drops the last component, the program file's own name, leaving the folder that holds it.
  std::vector<std::string> folder(path.components.begin(), path.components.end() - 1);
  if (path.device == "host") {
    std::shared_ptr<Device> outer = console.host();
    // The host device is fetched now and the capture keeps it alive for as long as the subfolder
    // device lives.
    return std::make_shared<SubfolderDevice>([outer] { return outer.get(); }, std::move(folder));
  }
  // The lambda holds the console by reference and looks the device up by name when called, so the
  // console must outlive the returned device.
  return std::make_shared<SubfolderDevice>([&console, name = path.device] { return console.device(name); },
                                           std::move(folder));
}

}  // namespace

void startFailed(const std::string& shownPath, const std::string& reason) {
  throw RunEnded{ExitCode::StartFailed, "start failed: " + shownPath + ": " + reason};
}

std::string whyNotRead(int error) {
  if (error == -ENOENT) return "no such file";
  if (error == -EFBIG) return "it is larger than main memory";
  return std::strerror(-error);
}

bool startsStarter(Console& console, uint32_t entry) {
  // The entry must fall in [kStarterLow, kStarterHigh), so 0x100000 qualifies but 0x200000 does
  // not, and the starter's tag must be found in that range too.
  return entry >= kStarterLow && entry < kStarterHigh && console.memory.holds(kStarterTag, kStarterLow, kStarterHigh);
}

int readConsoleFile(Console& console, const std::string& path, uint32_t limit, std::vector<uint8_t>& bytes) {
  const int handle = console.files.open(path, FIO_RDONLY);
  if (handle < 0) return handle;
  const int size = console.files.seek(handle, 0, FIO_SEEK_END);
  // The size comes from seeking to the end; a failed seek there, or a failed rewind to the start,
  // gives -EIO.
  int result = size < 0 || console.files.seek(handle, 0, FIO_SEEK_SET) != 0 ? -EIO : 0;
  if (result == 0 && static_cast<uint32_t>(size) > limit) result = -EFBIG;
  if (result == 0) {
    bytes.resize(static_cast<size_t>(size));
    // An empty file leaves bytes empty, makes no read and returns 0.
    if (!bytes.empty() && console.files.read(handle, bytes.data(), size) != size) result = -EIO;
  }
  console.files.close(handle);
  return result;
}

void runStarter(Console& console, int argc, char** argv) {
  if (argc < 1 || argv == nullptr || argv[0] == nullptr) fault("program starter started without a program path");
  startProgramAt(console, argv[0], true);
}

void startProgramAt(Console& console, const std::string& path, bool announce) {
  const auto parsed = splitDevicePath(path);
  std::vector<uint8_t> bytes;
  const std::string shown = shownDevicePath(path);
  const int read = parsed && !parsed->components.empty() ? readConsoleFile(console, path, MainMemory::kSize, bytes)
                                                          : -ENOENT;
  if (read < 0) startFailed(shown, whyNotRead(read));
  // parsed is safe to dereference here: a failed parse or an empty component list sets read to
  // -ENOENT, and startFailed has already thrown.
  handOver(console, shown, std::move(bytes), folderOf(console, *parsed), announce);
}

void startProgram(const std::string& shownPath, std::vector<uint8_t> bytes, std::shared_ptr<Device> host) {
  handOver(Console::current(), shownPath, std::move(bytes), std::move(host), false);
}

namespace {

// How many bytes the program image at entry spans, or 0 when there is none.
size_t imageInMemory(Console& console, uint32_t entry) {
  const uint8_t* start = console.memory.at(entry, 0);
  if (start == nullptr) return 0;
  // The span is bounded by what is left of main memory past entry, so a header can never make the
  // image run past its end.
  const size_t extent = imageExtent(start, MainMemory::kSize - entry);
  return extent != 0 && classifyImage(start, extent) == ImageKind::ConsoleProgram ? extent : 0;
}

}  // namespace

bool holdsProgramImage(Console& console, uint32_t entry) { return imageInMemory(console, entry) != 0; }

void startProgramInMemory(Console& console, uint32_t entry) {
  const size_t extent = imageInMemory(console, entry);
  if (extent == 0) fault("ExecPS2 to an entry that holds no program");
  const uint8_t* start = console.memory.at(entry, 0);
  char name[40];
  std::snprintf(name, sizeof name, "main memory at 0x%08X", static_cast<unsigned>(entry));
  // The image's bytes are copied out of main memory, named for the entry, such as "main memory at
  // 0x00100000" for 0x100000, and given no "host:" device.
  throw ProgramStart{name, std::make_shared<const std::vector<uint8_t>>(start, start + extent), nullptr};
}
