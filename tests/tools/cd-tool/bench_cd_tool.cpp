// Benchmark (run by hand, see README): the disc build of a project of about 50 MB through
// cd-tool, with a script of the builder's form, against genisoimage making a 2048-byte ISO of
// the same files. Prints both times and their ratio.
#include "builder_script.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

namespace {
namespace fs = std::filesystem;
using namespace cdtool::testing;

std::vector<StagedFile> projectFiles() {
  std::mt19937 random(42);
  std::vector<StagedFile> files;
  for (int app = 0; app < 10; ++app) {
    const std::string folder = "APP" + std::to_string(app);
    for (int n = 0; n < 6; ++n) {
      // 0.3 to 1.4 MB per file, about 50 MB in all
      std::vector<std::uint8_t> bytes(300000 + random() % 1100000);
      for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
      files.push_back({folder, "FILE" + std::to_string(n) + (n == 0 ? ".ELF" : ".DAT"), std::move(bytes)});
    }
  }
  return files;
}

// The disc's files without the tool's own, for genisoimage: hard links into the staging folder.
void layDiscRoot(const fs::path& staging, const fs::path& root, const std::vector<StagedFile>& files) {
  fs::create_directories(root);
  for (const char* name : {"0.00", "INSTALL.DAT"}) fs::create_hard_link(staging / name, root / name);
  fs::create_hard_link(staging / "corvane.elf", root / "CORVANE.ELF");
  const std::string cnf = systemCnf();
  writeFile(root / "SYSTEM.CNF", {cnf.begin(), cnf.end()});
  for (const StagedFile& f : files) {
    fs::create_directories(root / f.folder);
    fs::create_hard_link(staging / f.folder / f.name, root / f.folder / f.name);
  }
}

double seconds(const std::string& command) {
  std::string output;
  const auto start = std::chrono::steady_clock::now();
  const int status = runShell(command, output);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (status != 0) throw std::runtime_error(command + " failed: " + output);
  return took.count();
}

double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  try {
    TempFolder folder;
    const fs::path staging = folder.path / "tmpdir", root = folder.path / "disc";
    const std::vector<StagedFile> files = projectFiles();
    std::uint64_t total = 0;
    for (const StagedFile& f : files) total += f.bytes.size();
    stage(staging, CORVANE_TOOL_DIR, std::vector<std::uint8_t>(200000, 0x5A), "* Corvane\r\n", files);
    layDiscRoot(staging, root, files);

    // Runs alternate, so that both tools meet the same load on the machine; the medians count.
    const std::string cdToolCommand = builderShellCommand(staging);
    const std::string genisoimageCommand =
        "genisoimage -quiet -o '" + (folder.path / "genisoimage.iso").string() + "' '" + root.string() + "'";
    const int runs = 11;
    std::vector<double> cdToolTimes, genisoimageTimes;
    for (int i = 0; i < runs; ++i) {
      cdToolTimes.push_back(seconds(cdToolCommand));
      genisoimageTimes.push_back(seconds(genisoimageCommand));
    }
    const double cdTool = median(cdToolTimes), genisoimage = median(genisoimageTimes);
    std::printf("project: %zu files, %.1f MB\n", files.size(), total / 1e6);
    std::printf("cd-tool (raw 2352-byte image, EDC and ECC, %.1f MB): %.3f s\n",
                fs::file_size(folder.path / "corvane.bin") / 1e6, cdTool);
    std::printf("genisoimage (2048-byte ISO, %.1f MB): %.3f s\n", fs::file_size(folder.path / "genisoimage.iso") / 1e6,
                genisoimage);
    std::printf("ratio cd-tool / genisoimage: %.2f (medians of %d runs each)\n", cdTool / genisoimage, runs);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cd-tool-bench: %s\n", e.what());
    return 1;
  }
}
