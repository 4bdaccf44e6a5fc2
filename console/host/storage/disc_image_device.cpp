#include "storage/disc_image_device.h"

#include <cdio/bytesex.h>
#include <cdio/iso9660.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include "code_page/code_page.h"

struct DiscImageDevice::Image {
  explicit Image(iso9660_t* opened) : iso(opened) {}
  ~Image() { iso9660_close(iso); }
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  iso9660_t* iso;
};

namespace {

// How far into a raw image the reader looks for the volume descriptor.
constexpr uint16_t kFuzz = 32;

std::string listedName(std::string name) {
  if (name == "." || name == "..") return name;
  const size_t version = name.rfind(';');
  if (version != std::string::npos) name.erase(version);
  if (!name.empty() && name.back() == '.') name.pop_back();
  return name;
}

struct Entry {
  bool isFolder;
  uint32_t size;
  lsn_t start;
};

// Offsets inside a directory record.
constexpr size_t kRecordExtent = offsetof(iso9660_dir_t, extent);
constexpr size_t kRecordSize = offsetof(iso9660_dir_t, size);
constexpr size_t kRecordFlags = offsetof(iso9660_dir_t, file_flags);
constexpr size_t kRecordNameLength = offsetof(iso9660_dir_t, filename);
constexpr size_t kRecordName = kRecordNameLength + 1;

uint32_t field733(const unsigned char* at) {
  uint64_t both;
  std::memcpy(&both, at, sizeof both);
  return from_733(both);
}

// The name as recorded; the records of the folder itself and of its parent are "." and "..".
std::string recordName(const unsigned char* record) {
  const size_t length = record[kRecordNameLength];
  if (length == 1 && record[kRecordName] <= 1) return record[kRecordName] == 0 ? "." : "..";
  return std::string(reinterpret_cast<const char*>(record + kRecordName), length);
}

using Block = std::array<unsigned char, ISO_BLOCKSIZE>;

uint32_t blocksFor(uint32_t size) { return size / ISO_BLOCKSIZE + (size % ISO_BLOCKSIZE != 0); }

// Reads the block'th block of an extent. Always one block at a time: libiso9660 reads
// several blocks in one piece, which in a raw image runs into the headers and error
// codes between the sectors.
bool readBlock(iso9660_t* iso, const Entry& extent, uint32_t block, Block& into) {
  return iso9660_iso_seek_read(iso, into.data(), extent.start + static_cast<lsn_t>(block), 1) == ISO_BLOCKSIZE;
}

// Calls visit for every entry of the folder. A record that does not fit its block ends
// the walk, and so does a block without records: every block of a folder begins with
// one, so a recorded size that runs into empty blocks is not walked to its end.
template <typename Visit>
bool forEachEntry(iso9660_t* iso, const Entry& folder, Visit visit) {
  Block block;
  for (uint32_t b = 0; b < blocksFor(folder.size); ++b) {
    if (!readBlock(iso, folder, b, block)) return false;
    if (block[0] == 0) return true;
    for (size_t at = 0; at + kRecordName <= block.size();) {
      const unsigned char* record = block.data() + at;
      const size_t length = record[0];
      if (length == 0) break;  // the rest of the block is padding
      if (length < kRecordName + record[kRecordNameLength] || at + length > block.size()) return false;
      visit(recordName(record), Entry{(record[kRecordFlags] & ISO_DIRECTORY) != 0, field733(record + kRecordSize),
                                      static_cast<lsn_t>(field733(record + kRecordExtent))});
      at += length;
    }
  }
  return true;
}

Entry rootFolder(const iso9660_t* iso) {
  iso9660_pvd_t pvd;
  if (!iso9660_ifs_read_pvd(iso, &pvd)) return Entry{true, 0, 0};
  const auto* record = reinterpret_cast<const unsigned char*>(&pvd.root_directory_record);
  return Entry{true, field733(record + kRecordSize), static_cast<lsn_t>(field733(record + kRecordExtent))};
}

// Finds the entry that the path names, matching names without regard to case or
// version.
bool findEntry(iso9660_t* iso, const std::vector<std::string>& path, Entry& found) {
  found = rootFolder(iso);
  for (const std::string& wanted : path) {
    if (!found.isFolder) return false;
    bool matched = false;
    Entry next{};
    forEachEntry(iso, found, [&](const std::string& name, const Entry& entry) {
      if (!matched && name != "." && name != ".." && corvane::same_ignoring_case(listedName(name), wanted)) {
        matched = true;
        next = entry;
      }
    });
    if (!matched) return false;
    found = next;
  }
  return true;
}

// A file on the disc, read block by block as the program reads it; one block is kept.
class DiscFile : public OpenFile {
 public:
  DiscFile(std::shared_ptr<const DiscImageDevice::Image> image, const Entry& extent)
      : image_(std::move(image)), extent_(extent) {}

  int read(void* buffer, int size) override {
    if (size < 0) return -EINVAL;
    auto* into = static_cast<unsigned char*>(buffer);
    const uint64_t end = std::min<uint64_t>(extent_.size, position_ + static_cast<uint64_t>(size));
    int done = 0;
    while (position_ < end) {
      const auto block = static_cast<uint32_t>(position_ / ISO_BLOCKSIZE);
      if (block != heldBlock_) {
        if (!readBlock(image_->iso, extent_, block, held_)) return done > 0 ? done : -EIO;
        heldBlock_ = block;
      }
      const uint64_t offset = position_ % ISO_BLOCKSIZE;
      const auto count = static_cast<size_t>(std::min<uint64_t>(ISO_BLOCKSIZE - offset, end - position_));
      std::memcpy(into + done, held_.data() + offset, count);
      position_ += count;
      done += static_cast<int>(count);
    }
    return done;
  }

  int write(const void*, int) override { return -EROFS; }
  int seek(int offset, int whence) override { return seekPosition(position_, extent_.size, offset, whence); }

 private:
  std::shared_ptr<const DiscImageDevice::Image> image_;
  Entry extent_;
  uint64_t position_ = 0;
  Block held_{};
  uint32_t heldBlock_ = UINT32_MAX;
};

}  // namespace

std::unique_ptr<DiscImageDevice> DiscImageDevice::open(const std::string& imagePath) {
  iso9660_t* iso = iso9660_open_fuzzy(imagePath.c_str(), kFuzz);
  if (iso == nullptr) return nullptr;
  return std::unique_ptr<DiscImageDevice>(new DiscImageDevice(std::make_shared<Image>(iso)));
}

int DiscImageDevice::open(const std::vector<std::string>& path, int flags, std::unique_ptr<OpenFile>& file) {
  if ((flags & FIO_RDWR) != FIO_RDONLY || (flags & (FIO_CREAT | FIO_TRUNC))) return -EROFS;
  Entry entry{};
  if (!findEntry(image_->iso, path, entry)) return -ENOENT;
  if (entry.isFolder) return -EISDIR;
  // A recorded size that runs past the image's end fails here, at its last block.
  Block last;
  if (entry.size > 0 && !readBlock(image_->iso, entry, blocksFor(entry.size) - 1, last)) return -EIO;
  file = std::make_unique<DiscFile>(image_, entry);
  return 0;
}

int DiscImageDevice::openFolder(const std::vector<std::string>& path, std::unique_ptr<OpenFolder>& folder) {
  Entry entry{};
  if (!findEntry(image_->iso, path, entry)) return -ENOENT;
  if (!entry.isFolder) return -ENOTDIR;
  std::vector<FioDirent> entries;
  forEachEntry(image_->iso, entry, [&entries](const std::string& name, const Entry& found) {
    entries.push_back(makeDirent(found.isFolder ? FIO_MODE_FOLDER : FIO_MODE_FILE, found.isFolder ? 0 : found.size,
                                 listedName(name)));
  });
  folder = std::make_unique<OpenFolder>(std::move(entries));
  return 0;
}
