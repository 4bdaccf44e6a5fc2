// The volume a script builds: system area, descriptor, directory tree and the extents in the
// order the script creates them. Nothing is written until `write`, which lays the volume out
// (so every directory gets the sectors its records need) and writes the whole image.
#pragma once

#include "iso_records.h"
#include "output_image.h"
#include "sector.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace cdtool {

// A file of the working folder, read when the image is written.
struct InputFile {
  std::string scriptPath;  // as the script named it, in UTF-8 for messages
  std::string hostPath;
  std::uint32_t size = 0;
};

using FileSource = std::variant<std::vector<std::uint8_t>, InputFile>;

// Sector modes a script can ask for; the values are those of the script constants.
enum class SectorMode { Mode2 = 2, Mode2Form1 = 3 };

struct SystemSector {
  Subheader subheader;
  bool form2 = false;
  std::vector<std::uint8_t> data;
};

struct Entry {
  std::string name;
  bool directory = false;
  bool xa = false;
  Entry* parent = nullptr;
  std::vector<Entry*> children;  // directories: in creation order
  FileSource source;             // files
  std::size_t item = 0;          // its extent among the volume's items
  std::uint32_t lba = 0;
  std::uint32_t size = 0;
};

// Submode of the last sector of a file, a directory or a path table.
constexpr std::uint8_t kLastDataSector = submode::kData | submode::kEndOfRecord | submode::kEndOfFile;

class Volume {
 public:
  static constexpr std::size_t kSystemSectors = 16;

  void setSystemArea(std::vector<SystemSector> sectors);
  Entry* setBasics(PvdFields pvd);  // returns the root directory
  Entry* createDir(Entry* parent, const std::string& name);
  Entry* createFile(Entry* parent, const std::string& name, FileSource source);
  void createSector(SectorMode mode, std::vector<std::uint8_t> data);
  void setXa(Entry* entry);

  void write(OutputImage& image);  // throws std::runtime_error naming the cause

 private:
  enum class ItemKind { Directory, File, Sector, Dropped };
  struct Item {
    ItemKind kind;
    Entry* entry = nullptr;
    SectorMode mode = SectorMode::Mode2Form1;
    std::vector<std::uint8_t> data;
  };

  Entry* child(Entry* parent, const std::string& name) const;
  Entry* newEntry(Entry* parent, const std::string& name, bool directory);
  std::vector<Entry*> directoriesInPathOrder() const;
  std::vector<std::uint8_t> pathTable(const std::vector<Entry*>& dirs, bool bigEndian) const;
  std::vector<std::uint8_t> directoryExtent(const Entry& dir) const;
  std::uint32_t layOut(std::uint32_t first);

  void writeHead(OutputImage& image, std::uint32_t& lba, const VolumeGeometry& geometry,
                 const std::vector<Entry*>& dirs, std::uint32_t tableBlocks) const;
  void writeBlocks(OutputImage& image, std::uint32_t& lba, const std::vector<std::uint8_t>& bytes,
                   std::uint8_t lastSubmode = kLastDataSector) const;
  void writeFile(OutputImage& image, std::uint32_t& lba, const Entry& file, std::vector<std::uint8_t>& chunk) const;
  void writeSector(OutputImage& image, std::uint32_t& lba, const Item& item, const RawSector& zeroForm1) const;

  std::vector<SystemSector> systemArea_;
  PvdFields pvd_;
  std::deque<Entry> entries_;
  std::map<std::pair<const Entry*, std::string>, Entry*> byName_;  // every entry by its folder and name
  Entry* root_ = nullptr;
  std::vector<Item> items_;
};

}  // namespace cdtool
