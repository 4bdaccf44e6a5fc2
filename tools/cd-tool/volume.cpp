/*
 * Collects the volume a script describes and writes it as raw sectors. Entries live in a deque so
 * their pointers stay valid; they are indexed by folder and name, and each create call appends an
 * item in call order. write numbers the directories in path-table order and sizes the path tables.
 * It then lets layOut place every item after the tables and writes the head and the items in that
 * same order. This keeps the running sector counter equal to each extent's laid-out address.
 */
#include "volume.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <stdexcept>
#include <unistd.h>
#include <unordered_map>

namespace cdtool {
namespace {

constexpr std::size_t kMaxIdentifier = 207;  // keeps a record with the XA field within 255 bytes
// This is 512 whole sectors. Because it is a multiple of the data size, every read pass of a large
// file except the last fills complete sectors.
constexpr std::size_t kReadChunk = 512 * kForm1DataSize;

// Rounds up: 0 bytes give 0 blocks, and one byte more than a block gives 2.
std::uint32_t blocksFor(std::uint64_t bytes) {
  return static_cast<std::uint32_t>((bytes + kLogicalBlock - 1) / kLogicalBlock);
}

std::string identifierOf(const Entry& e) {
  if (e.directory) return e.name;
  // A file gets a version, with a dot added first when the name has none: "README" becomes
  // "README.;1" and "A.TXT" becomes "A.TXT;1".
  return e.name + (e.name.find('.') == std::string::npos ? "." : "") + ";1";
}

// Records in a directory are ordered by identifier without its version.
std::string sortKey(const Entry& e) {
  const std::string id = identifierOf(e);
  // Drops a file's two-character ";1", so "README.;1" sorts as "README.".
  return e.directory ? id : id.substr(0, id.size() - 2);
}

std::vector<Entry*> sortedChildren(const Entry& dir) {
  std::vector<Entry*> sorted = dir.children;
  std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) { return sortKey(*a) < sortKey(*b); });
  return sorted;
}

void checkName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") throw std::runtime_error("invalid name '" + name + "'");
  for (unsigned char c : name)
    if (c < 0x20 || c == '/' || c == '\\' || c == ';')
      throw std::runtime_error("invalid character in name '" + name + "'");
  // The 3 leaves room for the ".;1" that identifierOf may add: a 204-byte name makes a 207-byte
  // identifier and passes, while a 205-byte name fails.
  if (name.size() + 3 > kMaxIdentifier) throw std::runtime_error("name too long: '" + name + "'");
}

}  // namespace

void Volume::setSystemArea(std::vector<SystemSector> sectors) {
  if (sectors.size() != kSystemSectors) throw std::runtime_error("the system area takes 16 sectors");
  systemArea_ = std::move(sectors);
}

Entry* Volume::setBasics(PvdFields pvd) {
  if (root_) throw std::runtime_error("iso:setbasics called twice");
  pvd_ = std::move(pvd);
  root_ = &entries_.emplace_back();
  root_->directory = true;
  root_->xa = true;  // the root's own records carry the XA field like every other directory's
  // Being its own parent gives the root's ".." record the root's own address and gives the root
  // path-table parent number 1.
  root_->parent = root_;
  items_.push_back({ItemKind::Directory, root_, SectorMode::Mode2Form1, {}});
  return root_;
}

Entry* Volume::child(Entry* parent, const std::string& name) const {
  // Names are compared byte for byte, so names that differ only in case are different entries.
  const auto found = byName_.find({parent, name});
  return found == byName_.end() ? nullptr : found->second;
}

Entry* Volume::newEntry(Entry* parent, const std::string& name, bool directory) {
  if (!parent->directory) throw std::runtime_error("'" + parent->name + "' is not a directory");
  // The name is checked before anything is added, so a rejected name leaves the volume unchanged.
  checkName(name);
  Entry& e = entries_.emplace_back();
  e.name = name;
  e.directory = directory;
  e.parent = parent;
  e.item = items_.size();
  parent->children.push_back(&e);
  byName_.emplace(std::pair<const Entry*, std::string>(parent, name), &e);
  items_.push_back({directory ? ItemKind::Directory : ItemKind::File, &e, SectorMode::Mode2Form1, {}});
  return &e;
}

Entry* Volume::createDir(Entry* parent, const std::string& name) {
  if (Entry* existing = child(parent, name)) {
    if (!existing->directory) throw std::runtime_error("'" + name + "' is already a file");
    return existing;  // a second directory of the same name is the same directory
  }
  return newEntry(parent, name, true);
}

Entry* Volume::createFile(Entry* parent, const std::string& name, FileSource source) {
  Entry* e = child(parent, name);
  if (e && e->directory) throw std::runtime_error("'" + name + "' is already a directory");
  if (e) {  // a second file of the same name replaces the first
    // layOut and write skip the old extent. The entry keeps its place in its folder, but its data
    // moves to the position of this latest call.
    items_[e->item].kind = ItemKind::Dropped;
    e->item = items_.size();
    items_.push_back({ItemKind::File, e, SectorMode::Mode2Form1, {}});
  } else {
    e = newEntry(parent, name, false);
  }
  e->source = std::move(source);
  return e;
}

void Volume::createSector(SectorMode mode, std::vector<std::uint8_t> data) {
  // A formless sector holds 2336 bytes and a Form 1 sector 2048; shorter data is zero-padded when
  // written.
  const std::size_t room = mode == SectorMode::Mode2 ? kFormlessDataSize : kForm1DataSize;
  if (data.size() > room) throw std::runtime_error("sector data longer than " + std::to_string(room) + " bytes");
  items_.push_back({ItemKind::Sector, nullptr, mode, std::move(data)});
}

void Volume::setXa(Entry* entry) { entry->xa = true; }

// Path-table order: by depth, then by parent number, then by name.
std::vector<Entry*> Volume::directoriesInPathOrder() const {
  // Works breadth-first: each directory's subdirectories are appended in name order when it is
  // reached, so a parent always comes before its children. For example, a root holding B and A,
  // with A holding C, gives root, A, B, C.
  std::vector<Entry*> dirs{root_};
  for (std::size_t i = 0; i < dirs.size(); ++i)
    for (Entry* c : sortedChildren(*dirs[i]))
      if (c->directory) dirs.push_back(c);
  return dirs;
}

std::vector<std::uint8_t> Volume::pathTable(const std::vector<Entry*>& dirs, bool bigEndian) const {
  std::unordered_map<const Entry*, std::size_t> number;  // path-table numbers count from 1
  // The root gets number 1; since the root is its own parent, its parent number is 1 as well.
  for (const Entry* d : dirs) number.emplace(d, number.size() + 1);
  std::vector<std::uint8_t> table;
  for (const Entry* d : dirs) {
    const std::size_t parent = number.at(d->parent);
    if (parent > 0xFFFF) throw std::runtime_error("too many directories");
    appendPathRecord(table, d == root_ ? std::string(1, '\0') : d->name, d->lba, static_cast<std::uint16_t>(parent),
                     bigEndian);
  }
  return table;
}

// The records of a directory: its own, its parent's, then its entries; no record crosses a
// sector boundary.
std::vector<std::uint8_t> Volume::directoryExtent(const Entry& dir) const {
  std::vector<std::uint8_t> extent;
  auto add = [&](const DirRecord& r) {
    // A record that would cross the block end starts the next block instead. With 40 bytes left
    // and a 48-byte record, 40 zero bytes are added first.
    const std::size_t used = extent.size() % kLogicalBlock;
    if (used + dirRecordLength(r.identifier.size(), r.xa) > kLogicalBlock) extent.resize(extent.size() + kLogicalBlock - used, 0);
    appendDirRecord(extent, r, pvd_.volcreat);
  };
  // Padding depends only on identifier length and the xa flag, so layOut can measure a directory
  // before the addresses and sizes in its records are final.
  add({std::string(1, '\0'), dir.lba, dir.size, true, dir.xa});
  add({std::string(1, '\1'), dir.parent->lba, dir.parent->size, true, dir.parent->xa});
  for (const Entry* c : sortedChildren(dir)) add({identifierOf(*c), c->lba, c->size, c->directory, c->xa});
  extent.resize(std::max<std::size_t>(blocksFor(extent.size()), 1) * kLogicalBlock, 0);
  return extent;
}

// Gives every extent its place from `first` on; returns the block after the last.
std::uint32_t Volume::layOut(std::uint32_t first) {
  // Held in 64 bits so that passing the 32-bit limit is caught below, before any address is
  // truncated.
  std::uint64_t next = first;
  for (Item& item : items_) {
    if (item.kind == ItemKind::Dropped) continue;
    // A raw sector item takes one block.
    std::uint32_t blocks = 1;
    if (item.kind == ItemKind::Directory) {
      item.entry->lba = static_cast<std::uint32_t>(next);
      blocks = blocksFor(directoryExtent(*item.entry).size());
      item.entry->size = blocks * static_cast<std::uint32_t>(kLogicalBlock);
    } else if (item.kind == ItemKind::File) {
      const auto& src = item.entry->source;
      item.entry->size = std::holds_alternative<InputFile>(src)
                             ? std::get<InputFile>(src).size
                             : static_cast<std::uint32_t>(std::get<std::vector<std::uint8_t>>(src).size());
      item.entry->lba = static_cast<std::uint32_t>(next);
      // An empty file takes 0 blocks: its lba equals the start of the next extent, and write emits
      // no sector for it.
      blocks = blocksFor(item.entry->size);
    }
    next += blocks;
    if (next > std::numeric_limits<std::uint32_t>::max()) throw std::runtime_error("the image is too large");
  }
  return static_cast<std::uint32_t>(next);
}

void Volume::write(OutputImage& image) {
  if (!root_) throw std::runtime_error("iso:setbasics was not called");
  const std::vector<Entry*> dirs = directoriesInPathOrder();
  // The byte count of the little-endian table goes into the geometry and sizes all four table
  // slots.
  const std::size_t tableBytes = pathTable(dirs, false).size();
  const std::uint32_t tableBlocks = std::max<std::uint32_t>(blocksFor(tableBytes), 1);
  // Blocks 0 to 15 are the system area, block 16 is the descriptor and block 17 is the terminator.
  const std::uint32_t firstTable = 18;
  // Four tables follow. With one block each they take blocks 18 to 21, and the first extent starts
  // at 22.
  const std::uint32_t end = layOut(firstTable + 4 * tableBlocks);
  // Directory sizes are known only now, so the records are built after the layout.
  const VolumeGeometry geometry{end, static_cast<std::uint32_t>(tableBytes), firstTable, firstTable + tableBlocks,
                                firstTable + 2 * tableBlocks, firstTable + 3 * tableBlocks, root_->lba, root_->size};
  // Each helper advances lba once per sector it writes, so each item ends at the address layOut
  // gave the next one.
  std::uint32_t lba = 0;
  writeHead(image, lba, geometry, dirs, tableBlocks);
  std::vector<std::uint8_t> chunk;  // one read buffer for every input file, grown as they need
  RawSector zeroForm1;
  // Built once; writeSector copies it for every empty Form 1 sector instead of recomputing EDC and
  // parity.
  encodeForm1(zeroForm1.data(), 0, {}, {});
  for (const Item& item : items_) {
    if (item.kind == ItemKind::Directory) writeBlocks(image, lba, directoryExtent(*item.entry));
    if (item.kind == ItemKind::File) writeFile(image, lba, *item.entry, chunk);
    if (item.kind == ItemKind::Sector) writeSector(image, lba, item, zeroForm1);
  }
}

// System area (blank without a foreword), descriptor, terminator and the four path tables.
void Volume::writeHead(OutputImage& image, std::uint32_t& lba, const VolumeGeometry& geometry,
                       const std::vector<Entry*>& dirs, std::uint32_t tableBlocks) const {
  // Without a set system area, 16 default sectors are written: Form 1, with zeroed data and a data
  // submode.
  for (const SystemSector& s : systemArea_.empty() ? std::vector<SystemSector>(kSystemSectors) : systemArea_)
    (s.form2 ? encodeForm2 : encodeForm1)(image.nextSector(), lba++, s.subheader, s.data);
  std::vector<std::uint8_t> block(kLogicalBlock);
  writePrimaryDescriptor(block.data(), pvd_, geometry);
  writeBlocks(image, lba, block, submode::kData | submode::kEndOfRecord);  // the descriptor: end of record only
  writeTerminator(block.data());
  writeBlocks(image, lba, block);
  for (bool bigEndian : {false, false, true, true}) {
    std::vector<std::uint8_t> table = pathTable(dirs, bigEndian);
    // Padding each table to tableBlocks keeps it at the address the geometry gives.
    table.resize(tableBlocks * kLogicalBlock, 0);
    writeBlocks(image, lba, table);
  }
}

// Form 1 data sectors; the last one is marked `lastSubmode` (by default end of record and of file).
void Volume::writeBlocks(OutputImage& image, std::uint32_t& lba, const std::vector<std::uint8_t>& bytes,
                         std::uint8_t lastSubmode) const {
  // Empty bytes write no sector. Every sector except the last gets the default data submode, and
  // encodeForm1 zero-pads a short last slice.
  const std::size_t blocks = blocksFor(bytes.size());
  for (std::size_t i = 0; i < blocks; ++i) {
    const std::size_t at = i * kLogicalBlock;
    Subheader sub;
    if (i + 1 == blocks) sub.submode = lastSubmode;
    encodeForm1(image.nextSector(), lba++, sub,
                std::span(bytes).subspan(at, std::min(kLogicalBlock, bytes.size() - at)));
  }
}

void Volume::writeFile(OutputImage& image, std::uint32_t& lba, const Entry& file, std::vector<std::uint8_t>& chunk) const {
  if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&file.source)) {
    writeBlocks(image, lba, *bytes);
    return;
  }
  const InputFile& in = std::get<InputFile>(file.source);
  // The buffer is shared across files and only grows, up to kReadChunk. A file larger than that is
  // therefore read in passes of exactly kReadChunk bytes.
  if (chunk.size() < std::min<std::size_t>(in.size, kReadChunk)) chunk.resize(std::min<std::size_t>(in.size, kReadChunk));
  const int fd = open(in.hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot read input '" + in.scriptPath + "': " + std::strerror(errno));
  std::uint32_t left = in.size;
  std::string error;
  while (left > 0 && error.empty()) {
    const std::size_t want = std::min<std::size_t>(left, chunk.size());
    std::size_t got = 0;
    // Short reads continue and EINTR retries. Reaching end of file before in.size bytes is an
    // error, and bytes beyond in.size are never read.
    while (got < want) {
      const ssize_t n = read(fd, chunk.data() + got, want - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error = n < 0 ? std::strerror(errno) : "the file became shorter";
        break;
      }
      got += static_cast<std::size_t>(n);
    }
    if (!error.empty()) break;
    left -= static_cast<std::uint32_t>(want);
    for (std::size_t at = 0; at < want; at += kForm1DataSize) {
      Subheader sub;
      // Marks the file's final sector. A 3000-byte file is read in one pass and gets sectors at
      // offsets 0 and 2048; the second holds 952 bytes and gets kLastDataSector.
      if (left == 0 && at + kForm1DataSize >= want) sub.submode = kLastDataSector;
      encodeForm1(image.nextSector(), lba++, sub,
                  std::span(chunk).subspan(at, std::min(kForm1DataSize, want - at)));
    }
  }
  // The descriptor is closed before the error is thrown, so a failed read leaves no descriptor
  // open.
  close(fd);
  if (!error.empty()) throw std::runtime_error("cannot read input '" + in.scriptPath + "': " + error);
}

void Volume::writeSector(OutputImage& image, std::uint32_t& lba, const Item& item, const RawSector& zeroForm1) const {
  std::uint8_t* sector = image.nextSector();
  if (item.mode == SectorMode::Mode2) {
    encodeFormless(sector, lba++, item.data);
  } else if (item.data.empty()) {
    // The parity of a Form 1 sector does not depend on its address: reuse the blank one.
    std::memcpy(sector, zeroForm1.data(), kRawSectorSize);
    // The EDC also starts at byte 16, so only the sync and header differ from the copied blank
    // sector.
    writeSyncAndHeader(sector, lba++);
  } else {
    encodeForm1(sector, lba++, {}, item.data);
  }
}

}  // namespace cdtool
