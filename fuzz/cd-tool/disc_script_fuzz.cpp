// cd-tool running a random disc script over a small working folder: a template image, the dummy
// file, a disc program and one application folder. Images are capped at 32 MiB by a file-size
// limit, which the tool reports as a failed write.
#include <cstddef>
#include <cstdint>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "run.h"

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Sixteen raw Mode 2 Form 1 sectors: a system area the template can hand to `iso:foreword`.
std::string templateImage() {
  std::string sector(2352, '\0');
  sector.replace(1, 10, 10, '\xFF');
  sector[15] = 2;
  sector[18] = sector[22] = 0x08;
  std::string image;
  for (int i = 0; i < 16; ++i) image += sector;
  return image;
}

const fs::path& workingFolder() {
  static const fs::path folder = fs::temp_directory_path() / ("disc-script-fuzz-" + std::to_string(getpid()));
  return folder;
}

// Makes the working folder, removed again when the fuzzer ends.
bool makeWorkingFolder() {
  const fs::path& folder = workingFolder();
  fs::create_directories(folder / "APP" / "DATA");
  writeFile(folder / "iso-template.bin", templateImage());
  writeFile(folder / "0.00", std::string(16, '\0'));
  writeFile(folder / "CORVANE.ELF", std::string(3000, 'E'));
  writeFile(folder / "INSTALL.DAT", "* Corvane\r\n");
  writeFile(folder / "APP" / "APP.ELF", std::string(5000, 'A'));
  writeFile(folder / "APP" / "DATA" / "LEVEL.BIN", std::string(10, 'L'));
  std::atexit([] { fs::remove_all(workingFolder()); });
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit fileSize{32u << 20, 32u << 20};
  return setrlimit(RLIMIT_FSIZE, &fileSize) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = makeWorkingFolder();
  if (!ready) return 0;
  // The tool runs in its working folder; the fuzzer's own paths are relative to where it started.
  const fs::path start = fs::current_path();
  fs::current_path(workingFolder());
  cdtool::Options options;
  options.templatePath = "iso-template.bin";
  options.outputPath = "corvane.bin";
  options.expressions = {std::string(reinterpret_cast<const char*>(data), size)};
  std::ostringstream err;
  cdtool::run(options, err, {1u << 20, 200'000});
  fs::current_path(start);
  return 0;
}
