// Benchmark of the boot program's installer: a 20 MB application installed from a raw disc image
// made by the builder's disc build, on the simulated console, against cp of the same files taken
// out of the image's 2048-byte form. Prints both times and their ratio.
#include <boot/install_script.h>
#include <boot/installer.h>

#include <common/devices.h>
#include <common/settings.h>
#include <common/startup.h>

#include <sdk/memcard.h>
#include <sdk/sif.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "builder_script.h"
#include "core/install_script.h"
#include "core/project.h"
#include "run/run_program.h"

namespace fs = std::filesystem;
using namespace cdtool::testing;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFiles = 5;
// kFiles times kFileSize is the 20 MB that the final report prints, shifted down by 20 bits.
constexpr size_t kFileSize = 4 * 1024 * 1024;  // five files of 4 MB: 20 MB
constexpr int kRounds = 5;
constexpr size_t kRawSector = 2352;
constexpr size_t kUserData = 2048;
// Of each 2352-byte raw sector only bytes 24 to 2071 are kept, and the trailing 280 are dropped.
constexpr size_t kUserDataOffset = 24;  // sync, header and subheader of a Mode 2 Form 1 sector

// File 0 is the start file; files 1 to 4 are DATA1.BIN to DATA4.BIN.
std::string fileName(int i) { return i == 0 ? "BENCH.ELF" : "DATA" + std::to_string(i) + ".BIN"; }

std::vector<StagedFile> applicationFiles() {
  std::vector<StagedFile> files;
  for (int i = 0; i < kFiles; ++i) {
    std::vector<std::uint8_t> bytes(kFileSize);
    // The bytes are a fixed function of offset and file index, so every run builds the same image.
    for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<std::uint8_t>((k * 2654435761u + i) >> 13);
    files.push_back({"BENCH", fileName(i), std::move(bytes)});
  }
  return files;
}

std::string installScript() {
  corvane::Project project;
  corvane::app_rec& app = project.rec[0];
  app.title.store("Bench");
  app.description.store("Twenty megabytes");
  app.fullpath.store("C:\\");
  app.apppath.store("bench");
  app.elffile.store(fileName(0));
  // The start file is named separately, so the four data files fill slots 0 to 3 and nfiles is 4.
  for (int i = 1; i < kFiles; ++i) app.files[i - 1].store(fileName(i));
  app.nfiles = kFiles - 1;
  project.rec_count = 1;
  return corvane::install_script_text(project);
}

// The 2048-byte form of a raw image: the user data of every sector.
void writeUserData(const fs::path& raw, const fs::path& iso) {
  std::ifstream in(raw, std::ios::binary);
  std::ofstream out(iso, std::ios::binary);
  std::vector<char> sector(kRawSector);
  // A trailing piece shorter than a sector fails the read and is not written.
  while (in.read(sector.data(), static_cast<std::streamsize>(sector.size())))
    out.write(sector.data() + kUserDataOffset, kUserData);
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One install on a fresh console with a card large enough for the application.
double timeInstall(const fs::path& image, const fs::path& state) {
  // A fresh state each round keeps the previous round's files from turning this install into an
  // upgrade.
  fs::remove_all(state);
  fs::create_directories(state / "mc0/BOOT");
  ConsoleOptions options;
  options.stateFolder = state.string();
  options.disc = image.string();
  options.display = DisplayChoice::Headless;
  // 30000 KB is above the 20480 KB of the five files.
  options.cards[0].freeKB = 30000;
  double elapsed = 0;
  // This stays -99 if the body never reaches the install, and the check below then reports that as
  // a failed install.
  int32_t result = -99;
  runProgram(options, [&] {
    sbv_patch_enable_lmb();
    sbv_patch_disable_prefix_check();
    loadConfig();
    loadModules();
    setupDevices();
    int type = 0, formatted = 0, command = 0, sync = 0;
    // Puts memory card 1's free space into the device table, as InstallConsole::measureCard1 does.
    mcGetInfo(0, 0, &type, &DeviceTable[kDeviceCard1].freeKB, &formatted);
    mcSync(MC_WAIT, &command, &sync);
    readInstallScript("cdrom0:\\");
    // Only installApplication is timed, not the start-up calls above.
    const Clock::time_point start = Clock::now();
    result = installApplication(0, "cdrom0:\\", 0);
    elapsed = seconds(Clock::now() - start);
    return 0;
  });
  if (result != kCopyDone) {
    std::fprintf(stderr, "install failed: %d\n", result);
    std::exit(1);
  }
  return elapsed;
}

double timeCp(const fs::path& extract, const fs::path& target) {
  fs::remove_all(target);
  fs::create_directories(target);
  std::string output;
  const Clock::time_point start = Clock::now();
  // The time includes starting the shell that runs cp.
  if (runShell("cp -r '" + (extract / "BENCH").string() + "' '" + target.string() + "/'", output) != 0) {
    std::fprintf(stderr, "cp failed: %s\n", output.c_str());
    std::exit(1);
  }
  return seconds(Clock::now() - start);
}

}  // namespace

int main() {
  TempFolder work;
  const fs::path staging = work.path / "tmpdir";
  // The builder's run leaves the raw image corvane.bin in work.path, next to the staging folder.
  stage(staging, CORVANE_TOOL_DIR, {'d', 'i', 's', 'c'}, installScript(), applicationFiles());
  std::string err;
  if (runBuilderCommand(staging, err) != 0) {
    std::fprintf(stderr, "cd-tool failed: %s\n", err.c_str());
    return 1;
  }
  const fs::path image = work.path / "corvane.bin";
  writeUserData(image, work.path / "corvane.iso");
  fs::create_directories(work.path / "extract/BENCH");
  for (int i = 0; i < kFiles; ++i) {
    std::string output;
    const std::string name = "/BENCH/" + fileName(i);
    // Each file is pulled from the 2048-byte image by its ISO 9660 name with the version suffix
    // ;1.
    if (runShell("iso-read -i '" + (work.path / "corvane.iso").string() + "' -e '" + name + ";1' -o '" +
                     (work.path / "extract").string() + name + "'",
                 output) != 0) {
      std::fprintf(stderr, "iso-read failed: %s\n", output.c_str());
      return 1;
    }
  }
  // Starting at 1e9 lets the first round set both minimums; the best of five rounds is reported
  // for each.
  double install = 1e9, copy = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    install = std::min(install, timeInstall(image, work.path / "state"));
    copy = std::min(copy, timeCp(work.path / "extract", work.path / "copy"));
  }
  std::printf("install of %d MB from a raw disc image: %.3f s\n", static_cast<int>(kFiles * kFileSize >> 20), install);
  std::printf("cp of the same files from the 2048-byte extract: %.3f s\n", copy);
  // The target is only printed; the exit code is 0 whatever the ratio.
  std::printf("ratio install / cp: %.2f (target: at most 3)\n", install / copy);
  return 0;
}
