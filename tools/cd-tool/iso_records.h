// ISO 9660 structures with the CD-XA extension: volume descriptors, directory and path-table records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cdtool {

constexpr std::size_t kLogicalBlock = 2048;

struct VolumeDate {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, hundredths = 0;
  int offset = 0;  // from GMT, in 15-minute units
};

// The primary volume descriptor's text fields and dates, as the script sets them.
struct PvdFields {
  std::string sysid, volid, volsetid, pubid, prepid, appid, copyright, abstract, biblio;
  VolumeDate volcreat, modif, volexp, voleff;
};

// Where the structures that the descriptor points to lie.
struct VolumeGeometry {
  std::uint32_t spaceSize = 0;     // logical blocks in the volume
  std::uint32_t pathTableSize = 0;  // bytes of one path table
  std::uint32_t lPath = 0, lPathCopy = 0, mPath = 0, mPathCopy = 0;
  std::uint32_t rootLba = 0, rootSize = 0;
};

struct DirRecord {
  std::string identifier;  // "\0" for the own folder, "\1" for the parent
  std::uint32_t lba = 0;
  std::uint32_t size = 0;
  bool directory = false;
  bool xa = false;
};

std::size_t dirRecordLength(std::size_t identifierLength, bool xa);
// Appends the record to `out`; the recording date is `date` in its 7-byte form.
void appendDirRecord(std::vector<std::uint8_t>& out, const DirRecord& record, const VolumeDate& date);

// Appends one path-table record; `bigEndian` selects the M table form.
void appendPathRecord(std::vector<std::uint8_t>& out, const std::string& identifier, std::uint32_t lba,
                      std::uint16_t parent, bool bigEndian);

// Writes the 2048 bytes of the primary volume descriptor; text fields longer than their room are cut.
void writePrimaryDescriptor(std::uint8_t* block, const PvdFields& pvd, const VolumeGeometry& geometry);
void writeTerminator(std::uint8_t* block);

// Reads the text fields and dates back from a primary volume descriptor (trailing blanks removed).
PvdFields readPrimaryDescriptor(const std::uint8_t* block);
bool isPrimaryDescriptor(const std::uint8_t* block);

}  // namespace cdtool
