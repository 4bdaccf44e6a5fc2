#include "storage/disc_image_device.h"

#include <cdio/iso9660.h>

#include <algorithm>
#include <cerrno>

struct DiscImageDevice::Image {
  iso9660_t* iso = nullptr;
};

namespace {

// How far into a raw image the reader looks for the volume descriptor.
constexpr uint16_t kFuzz = 32;

std::string joinPath(const std::vector<std::string>& path) {
  std::string joined = "/";
  for (size_t i = 0; i < path.size(); ++i) joined += (i ? "/" : "") + path[i];
  return joined;
}

std::string listedName(const char* isoName) {
  std::string name = isoName;
  const size_t version = name.rfind(';');
  if (version != std::string::npos) name.erase(version);
  if (!name.empty() && name.back() == '.') name.pop_back();
  return name;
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
  iso9660_stat_t* stat = iso9660_ifs_stat_translate(image_->iso, joinPath(path).c_str());
  if (stat == nullptr) return -ENOENT;
  const bool isFile = stat->type == iso9660_stat_s::_STAT_FILE;
  const uint32_t size = stat->size;
  const lsn_t start = stat->lsn;
  iso9660_stat_free(stat);
  if (!isFile) return -EISDIR;
  const long blocks = (size + ISO_BLOCKSIZE - 1) / ISO_BLOCKSIZE;
  std::vector<unsigned char> bytes(static_cast<size_t>(blocks) * ISO_BLOCKSIZE);
  if (blocks && iso9660_iso_seek_read(image_->iso, bytes.data(), start, blocks) != blocks * ISO_BLOCKSIZE) return -EIO;
  bytes.resize(size);
  file = std::make_unique<MemoryFile>(std::move(bytes));
  return 0;
}

int DiscImageDevice::openFolder(const std::vector<std::string>& path, std::unique_ptr<OpenFolder>& folder) {
  CdioISO9660FileList_t* list = iso9660_ifs_readdir(image_->iso, joinPath(path).c_str());
  if (list == nullptr) return -ENOENT;
  std::vector<FioDirent> entries;
  CdioListNode_t* node;
  _CDIO_LIST_FOREACH(node, list) {
    const auto* stat = static_cast<iso9660_stat_t*>(_cdio_list_node_data(node));
    const bool isFolder = stat->type == iso9660_stat_s::_STAT_DIR;
    std::string name = listedName(stat->filename);
    if (name == "\1") name = "..";
    if (name.empty() || name == std::string(1, '\0')) name = ".";
    entries.push_back(makeDirent(isFolder ? FIO_MODE_FOLDER : FIO_MODE_FILE, isFolder ? 0 : stat->size, name));
  }
  iso9660_filelist_free(list);
  folder = std::make_unique<OpenFolder>(std::move(entries));
  return 0;
}

int DiscImageDevice::makeFolder(const std::vector<std::string>&) { return -EROFS; }
int DiscImageDevice::remove(const std::vector<std::string>&) { return -EROFS; }
int DiscImageDevice::removeFolder(const std::vector<std::string>&) { return -EROFS; }
