/*
 * Writes ISO 9660 structures byte by byte: directory and path-table records, the primary volume
 * descriptor with its CD-XA mark, and the set terminator. It also reads the descriptor's text and
 * date fields back. Fields stored in both byte orders use the putBoth helpers, little-endian
 * first. Text is space-padded and cut at its room, and dates are clamped so no value can spill
 * past its field. Directory records are appended to a byte vector, and packing them into blocks is
 * left to the caller.
 */
#include "iso_records.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace cdtool {
namespace {

void putLe16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void putBe16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 8);
  p[1] = static_cast<std::uint8_t>(v);
}
void putLe32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void putBe32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * (3 - i)));
}
// For example, 0x1234 is written as the bytes 34 12 12 34.
void putBoth16(std::uint8_t* p, std::uint16_t v) {
  putLe16(p, v);
  putBe16(p + 2, v);
}
void putBoth32(std::uint8_t* p, std::uint32_t v) {
  putLe32(p, v);
  putBe32(p + 4, v);
}

// Fixed-length text: blank-padded, cut at its room like the fields of other mastering tools.
void putText(std::uint8_t* p, std::size_t room, const std::string& text) {
  // Text longer than its room is cut without notice. "PLAYSTATION" in a 32-byte field is followed
  // by 21 spaces.
  std::memset(p, ' ', room);
  std::memcpy(p, text.data(), std::min(room, text.size()));
}

std::string getText(const std::uint8_t* p, std::size_t room) {
  std::string text(reinterpret_cast<const char*>(p), room);
  // For an all-space field find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
  // empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::uint8_t clampByte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

void putVolumeDate(std::uint8_t* p, const VolumeDate& d) {
  char digits[17];
  // Clamping keeps the output to exactly 16 digits, YYYYMMDDHHMMSS plus hundredths. The 17-byte
  // buffer leaves room for snprintf's terminator, which is not copied.
  std::snprintf(digits, sizeof digits, "%04d%02d%02d%02d%02d%02d%02d", std::clamp(d.year, 0, 9999),
                std::clamp(d.month, 0, 99), std::clamp(d.day, 0, 99), std::clamp(d.hour, 0, 99),
                std::clamp(d.minute, 0, 99), std::clamp(d.second, 0, 99), std::clamp(d.hundredths, 0, 99));
  std::memcpy(p, digits, 16);
  // The offset is stored as a signed byte in 15-minute steps, and -48..52 covers −12 h to +13 h.
  p[16] = static_cast<std::uint8_t>(static_cast<std::int8_t>(std::clamp(d.offset, -48, 52)));
}

VolumeDate getVolumeDate(const std::uint8_t* p) {
  auto num = [p](int at, int len) {
    int v = 0;
    // Non-digit bytes count as 0, so a blank date field reads as all zeros.
    for (int i = 0; i < len; ++i) v = v * 10 + ((p[at + i] >= '0' && p[at + i] <= '9') ? p[at + i] - '0' : 0);
    return v;
  };
  return {num(0, 4), num(4, 2), num(6, 2), num(8, 2), num(10, 2), num(12, 2), num(14, 2),
          static_cast<std::int8_t>(p[16])};
}

void putRecordDate(std::uint8_t* p, const VolumeDate& d) {
  // The year is stored as years since 1900 in one byte. For example, 2005 gives 105, years before
  // 1900 clamp to 0 and years after 2155 clamp to 255.
  p[0] = clampByte(d.year - 1900);
  p[1] = clampByte(d.month);
  p[2] = clampByte(d.day);
  p[3] = clampByte(d.hour);
  p[4] = clampByte(d.minute);
  p[5] = clampByte(d.second);
  p[6] = static_cast<std::uint8_t>(static_cast<std::int8_t>(std::clamp(d.offset, -48, 52)));
}

constexpr std::uint16_t kXaFile = 0x0D55;       // mode 2 form 1, readable and executable by all
constexpr std::uint16_t kXaDirectory = 0x8D55;  // the same, plus the directory bit

}  // namespace

std::size_t dirRecordLength(std::size_t identifierLength, bool xa) {
  // A record is 33 fixed bytes plus the identifier. A pad byte is added when the identifier length
  // is even, so the record length stays even, and XA adds 14 bytes. For example, a 1-byte
  // identifier gives 34, or 48 with XA, and a 2-byte identifier gives 36.
  return 33 + identifierLength + (identifierLength % 2 == 0 ? 1 : 0) + (xa ? 14 : 0);
}

void appendDirRecord(std::vector<std::uint8_t>& out, const DirRecord& r, const VolumeDate& date) {
  const std::size_t length = dirRecordLength(r.identifier.size(), r.xa);
  const std::size_t at = out.size();
  // Zero-filling leaves the extended-attribute length, file unit size, interleave gap and pad byte
  // at 0.
  out.resize(at + length, 0);
  std::uint8_t* p = out.data() + at;
  p[0] = static_cast<std::uint8_t>(length);
  putBoth32(p + 2, r.lba);
  putBoth32(p + 10, r.size);
  putRecordDate(p + 18, date);
  // 0x02 is the directory bit of the file-flags byte.
  p[25] = r.directory ? 0x02 : 0x00;
  // Volume sequence number 1, in both byte orders.
  putBoth16(p + 28, 1);
  p[32] = static_cast<std::uint8_t>(r.identifier.size());
  std::memcpy(p + 33, r.identifier.data(), r.identifier.size());
  if (r.xa) {
    // The XA area is the last 14 bytes of the record. Its first four bytes stay zero, the
    // attributes go big-endian at offset 4, and then comes the "XA" signature.
    std::uint8_t* xa = p + length - 14;
    putBe16(xa + 4, r.directory ? kXaDirectory : kXaFile);
    xa[6] = 'X';
    xa[7] = 'A';
  }
}

void appendPathRecord(std::vector<std::uint8_t>& out, const std::string& identifier, std::uint32_t lba,
                      std::uint16_t parent, bool bigEndian) {
  const std::size_t at = out.size();
  // An 8-byte header, then the identifier, then a pad byte when the identifier length is odd. For
  // example, identifier "A" takes 10 bytes.
  out.resize(at + 8 + identifier.size() + identifier.size() % 2, 0);
  std::uint8_t* p = out.data() + at;
  p[0] = static_cast<std::uint8_t>(identifier.size());
  // The L table is little-endian and the M table big-endian. The extended-attribute byte at 1
  // stays zero.
  if (bigEndian) {
    putBe32(p + 2, lba);
    putBe16(p + 6, parent);
  } else {
    putLe32(p + 2, lba);
    putLe16(p + 6, parent);
  }
  std::memcpy(p + 8, identifier.data(), identifier.size());
}

void writePrimaryDescriptor(std::uint8_t* b, const PvdFields& pvd, const VolumeGeometry& g) {
  // Clearing the whole block leaves every reserved or unset field zero.
  std::memset(b, 0, kLogicalBlock);
  b[0] = 1;
  std::memcpy(b + 1, "CD001", 5);
  b[6] = 1;
  putText(b + 8, 32, pvd.sysid);
  putText(b + 40, 32, pvd.volid);
  putBoth32(b + 80, g.spaceSize);
  // The volume set size and the sequence number are both 1.
  putBoth16(b + 120, 1);
  putBoth16(b + 124, 1);
  putBoth16(b + 128, kLogicalBlock);
  putBoth32(b + 132, g.pathTableSize);
  putLe32(b + 140, g.lPath);
  putLe32(b + 144, g.lPathCopy);
  putBe32(b + 148, g.mPath);
  putBe32(b + 152, g.mPathCopy);
  std::vector<std::uint8_t> root;
  // The root record names itself with a single zero byte and carries no XA area. That makes it
  // exactly 34 bytes, which fills offsets 156 to 189.
  appendDirRecord(root, {std::string(1, '\0'), g.rootLba, g.rootSize, true, false}, pvd.volcreat);
  std::memcpy(b + 156, root.data(), root.size());
  putText(b + 190, 128, pvd.volsetid);
  putText(b + 318, 128, pvd.pubid);
  putText(b + 446, 128, pvd.prepid);
  putText(b + 574, 128, pvd.appid);
  putText(b + 702, 37, pvd.copyright);
  putText(b + 739, 37, pvd.abstract);
  putText(b + 776, 37, pvd.biblio);
  putVolumeDate(b + 813, pvd.volcreat);
  putVolumeDate(b + 830, pvd.modif);
  putVolumeDate(b + 847, pvd.volexp);
  putVolumeDate(b + 864, pvd.voleff);
  // File structure version 1.
  b[881] = 1;
  std::memcpy(b + 1024, "CD-XA001", 8);  // marks the volume as CD-XA
}

void writeTerminator(std::uint8_t* b) {
  std::memset(b, 0, kLogicalBlock);
  // Type 255 ends the volume descriptor set.
  b[0] = 0xFF;
  std::memcpy(b + 1, "CD001", 5);
  b[6] = 1;
}

// Checks only the type byte and the "CD001" identifier.
bool isPrimaryDescriptor(const std::uint8_t* b) { return b[0] == 1 && std::memcmp(b + 1, "CD001", 5) == 0; }

// Reads back only the text and date fields. Sizes, path-table locations and the root record are
// not parsed.
PvdFields readPrimaryDescriptor(const std::uint8_t* b) {
  PvdFields f;
  f.sysid = getText(b + 8, 32);
  f.volid = getText(b + 40, 32);
  f.volsetid = getText(b + 190, 128);
  f.pubid = getText(b + 318, 128);
  f.prepid = getText(b + 446, 128);
  f.appid = getText(b + 574, 128);
  f.copyright = getText(b + 702, 37);
  f.abstract = getText(b + 739, 37);
  f.biblio = getText(b + 776, 37);
  f.volcreat = getVolumeDate(b + 813);
  f.modif = getVolumeDate(b + 830);
  f.volexp = getVolumeDate(b + 847);
  f.voleff = getVolumeDate(b + 864);
  return f;
}

}  // namespace cdtool
