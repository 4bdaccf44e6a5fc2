#include "storage/disc_image_device.h"

#include <cdio/iso9660.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string_view>

struct DiscImageDevice::Image {
  iso9660_t* iso = nullptr;
};

namespace {

// How far into a raw image the reader looks for the volume descriptor.
constexpr uint16_t kFuzz = 32;

std::string listedName(const char* isoName) {
  std::string name = isoName;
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

// Calls visit for every entry of the folder at the on-disc path.
template <typename Visit>
bool forEachEntry(iso9660_t* iso, const std::string& folder, Visit visit) {
  CdioISO9660FileList_t* list = iso9660_ifs_readdir(iso, folder.c_str());
  if (list == nullptr) return false;
  CdioListNode_t* node;
  _CDIO_LIST_FOREACH(node, list) {
    const auto* stat = static_cast<iso9660_stat_t*>(_cdio_list_node_data(node));
    visit(stat->filename, Entry{stat->type == iso9660_stat_s::_STAT_DIR, stat->size, stat->lsn});
  }
  iso9660_filelist_free(list);
  return true;
}

// Finds the entry that the path names, matching names without regard to case or
// version; rawPath gets its path on the disc.
bool findEntry(iso9660_t* iso, const std::vector<std::string>& path, Entry& found, std::string& rawPath) {
  rawPath.assign(1, '/');
  found = Entry{true, 0, 0};
  for (const std::string& wanted : path) {
    if (!found.isFolder) return false;
    std::string match;
    Entry next{};
    forEachEntry(iso, rawPath, [&](const char* name, const Entry& entry) {
      const std::string_view raw = name;
      if (match.empty() && raw != "." && raw != ".." && sameNameIgnoringCase(listedName(name), wanted)) {
        match = name;
        next = entry;
      }
    });
    if (match.empty()) return false;
    if (rawPath.size() > 1) rawPath += '/';
    rawPath += match;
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
  std::string rawPath;
  if (!findEntry(image_->iso, path, entry, rawPath)) return -ENOENT;
  if (entry.isFolder) return -EISDIR;
  // One block at a time: in a raw image each block's data stands inside its own sector.
  const long blocks = (entry.size + ISO_BLOCKSIZE - 1) / ISO_BLOCKSIZE;
  std::vector<unsigned char> bytes(static_cast<size_t>(blocks) * ISO_BLOCKSIZE);
  for (long block = 0; block < blocks; ++block) {
    if (iso9660_iso_seek_read(image_->iso, bytes.data() + block * ISO_BLOCKSIZE, entry.start + static_cast<lsn_t>(block),
                              1) != ISO_BLOCKSIZE)
      return -EIO;
  }
  bytes.resize(entry.size);
  file = std::make_unique<MemoryFile>(std::move(bytes));
  return 0;
}

int DiscImageDevice::openFolder(const std::vector<std::string>& path, std::unique_ptr<OpenFolder>& folder) {
  Entry entry{};
  std::string rawPath;
  if (!findEntry(image_->iso, path, entry, rawPath)) return -ENOENT;
  if (!entry.isFolder) return -ENOTDIR;
  std::vector<FioDirent> entries;
  forEachEntry(image_->iso, rawPath, [&entries](const char* name, const Entry& found) {
    entries.push_back(makeDirent(found.isFolder ? FIO_MODE_FOLDER : FIO_MODE_FILE, found.isFolder ? 0 : found.size,
                                 listedName(name)));
  });
  folder = std::make_unique<OpenFolder>(std::move(entries));
  return 0;
}

int DiscImageDevice::makeFolder(const std::vector<std::string>&) { return -EROFS; }
int DiscImageDevice::remove(const std::vector<std::string>&) { return -EROFS; }
int DiscImageDevice::removeFolder(const std::vector<std::string>&) { return -EROFS; }
