#include "storage/disc_image_device.h"

#include <cdio/bytesex.h>
#include <cdio/iso9660.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>

struct DiscImageDevice::Image {
  iso9660_t* iso = nullptr;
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
// the walk.
template <typename Visit>
bool forEachEntry(iso9660_t* iso, const Entry& folder, Visit visit) {
  Block block;
  for (uint32_t b = 0; b < blocksFor(folder.size); ++b) {
    if (!readBlock(iso, folder, b, block)) return false;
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
      if (!matched && name != "." && name != ".." && sameNameIgnoringCase(listedName(name), wanted)) {
        matched = true;
        next = entry;
      }
    });
    if (!matched) return false;
    found = next;
  }
  return true;
}

}  // namespace

std::unique_ptr<DiscImageDevice> DiscImageDevice::open(const std::string& imagePath) {
  iso9660_t* iso = iso9660_open_fuzzy(imagePath.c_str(), kFuzz);
  if (iso == nullptr) return nullptr;
  return std::unique_ptr<DiscImageDevice>(new DiscImageDevice(new Image{iso}));
}

DiscImageDevice::~DiscImageDevice() {
  iso9660_close(image_->iso);
  delete image_;
}

int DiscImageDevice::open(const std::vector<std::string>& path, int flags, std::unique_ptr<OpenFile>& file) {
  if ((flags & FIO_RDWR) != FIO_RDONLY || (flags & (FIO_CREAT | FIO_TRUNC))) return -EROFS;
  Entry entry{};
  if (!findEntry(image_->iso, path, entry)) return -ENOENT;
  if (entry.isFolder) return -EISDIR;
  // Grown block by block, so that a size beyond the image's end fails at its first
  // missing block instead of claiming that much memory.
  std::vector<unsigned char> bytes;
  Block block;
  for (uint32_t b = 0; b < blocksFor(entry.size); ++b) {
    if (!readBlock(image_->iso, entry, b, block)) return -EIO;
    bytes.insert(bytes.end(), block.begin(), block.end());
  }
  bytes.resize(entry.size);
  file = std::make_unique<MemoryFile>(std::move(bytes));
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
