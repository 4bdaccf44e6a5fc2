// The console's disc drive on a crafted image: every folder is listed and every file opened,
// read in pieces and sought, as a program on the console would.
//
// Input: the image from sector 16 on (sectors 0 to 15 are blank), in 2048-byte sectors.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "storage/disc_image_device.h"

namespace {

constexpr int kMaxDepth = 8;
constexpr int kMaxEntries = 2000;  // per input, so that a crafted tree cannot take forever
constexpr int kMaxReadPieces = 64;

void readFile(Device& disc, const std::vector<std::string>& path) {
  std::unique_ptr<OpenFile> file;
  if (disc.open(path, FIO_RDONLY, file) < 0) return;
  char piece[4096];
  for (int i = 0; i < kMaxReadPieces && file->read(piece, sizeof piece) > 0; ++i) {
  }
  file->seek(-1, FIO_SEEK_END);
  file->read(piece, 1);
  file->seek(1 << 30, FIO_SEEK_SET);
  file->read(piece, sizeof piece);
}

void walk(Device& disc, std::vector<std::string>& path, int& entries) {
  std::unique_ptr<OpenFolder> folder;
  if (path.size() > kMaxDepth || disc.openFolder(path, folder) < 0) return;
  FioDirent entry{};
  while (entries < kMaxEntries && folder->next(entry) == 1) {
    ++entries;
    const std::string name = entry.name;
    if (name == "." || name == "..") continue;
    path.push_back(name);
    if (entry.stat.mode & FIO_MODE_FOLDER) walk(disc, path, entries);
    else readFile(disc, path);
    path.pop_back();
  }
}

// The image file each input is written to, removed when the run ends.
struct ScratchImage {
  ScratchImage() {
    const char* folder = std::getenv("TMPDIR");
    path = std::string(folder ? folder : "/tmp") + "/disc_image_fuzz-" + std::to_string(getpid()) + ".iso";
  }
  ~ScratchImage() { ::unlink(path.c_str()); }
  std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchImage scratch;
  const std::string& image = scratch.path;
  {
    std::ofstream out(image, std::ios::binary | std::ios::trunc);
    out << std::string(16 * 2048, '\0');
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  if (auto disc = DiscImageDevice::open(image)) {
    std::vector<std::string> path;
    int entries = 0;
    walk(*disc, path, entries);
  }
  return 0;
}
