// Benchmark of loading a program image, run by scripts/bench-packed-image.sh (not by ctest):
// the check of its headers and tables, the system loader's load alone, and the whole load
// that corvane-console does (the check, the trial load in a child process, then the load),
// each the mean of many loads and unloads of the image. The process holds shared mappings
// as a window run does, which the trial load's child gives up; what giving them up costs
// is measured on its own too.
//   program_image_bench IMAGE...
#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ee/program_image.h"
#include "ee/program_image_check.h"
#include "ee/shared_mappings.h"

namespace {

constexpr int kLoads = 50;

// As many shared mappings as a window run may hold (its graphics driver's files and
// buffers, the window's image).
constexpr int kSharedMappings = 32;

void holdSharedMappings() {
  for (int i = 0; i < kSharedMappings; ++i)
    mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
}

template <typename Step>
double meanMs(Step step) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kLoads; ++i) step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kLoads;
}

// The system loader's load and unload of the image from an in-memory file, as
// ProgramImage::load hands it over, without the check and the trial load.
void loadAlone(const std::vector<uint8_t>& bytes) {
  const int file = memfd_create("bench-image", MFD_CLOEXEC);
  if (write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) {
    if (void* handle = dlopen(("/proc/self/fd/" + std::to_string(file)).c_str(), RTLD_NOW | RTLD_LOCAL))
      dlclose(handle);
  }
  close(file);
}

bool report(const char* path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::string problem;
  if (!ProgramImage::load(bytes, problem)) {
    std::fprintf(stderr, "cannot load %s: %s\n", path, problem.c_str());
    return false;
  }
  holdSharedMappings();
  const double check = meanMs([&] { imageProblem(bytes.data(), bytes.size()); });
  const double alone = meanMs([&] { loadAlone(bytes); });
  const double whole = meanMs([&] { ProgramImage::load(bytes, problem); });
  const double givingUp = meanMs([] {
    holdSharedMappings();
    dropSharedMappings();
  });
  std::printf("%s (%zu bytes): check %.3f ms; system loader alone %.3f ms; console's load with the check and the "
              "trial load in a child %.3f ms, so the trial load costs %.3f ms, of which giving up %d shared "
              "mappings %.3f ms\n",
              path, bytes.size(), check, alone, whole, whole - check - alone, kSharedMappings, givingUp);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: program_image_bench IMAGE...\n", stderr);
    return 2;
  }
  for (int i = 1; i < argc; ++i)
    if (!report(argv[i])) return 1;
  return 0;
}
