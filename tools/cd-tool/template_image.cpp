/*
 * Reads at most 17 raw sectors of a template image and rejects any sector that lacks the sync
 * pattern. The first 16 become system-area sectors with their subheader, form and user data. The
 * 17th, when present and holding 2048 Form 1 or Mode 1 bytes that form a primary descriptor, fills
 * the descriptor fields; otherwise those fields stay default.
 */
#include "template_image.h"

#include "sector.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace cdtool {
namespace {

constexpr std::uint8_t kSync[12] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

// The user data of a raw sector, as its mode byte and subheader say.
SystemSector userData(const RawSector& raw) {
  SystemSector s;
  const std::uint8_t* p = raw.data();
  // Mode 2 takes its form from the first subheader copy. Mode 1 keeps the default subheader. Any
  // other mode yields empty data, which the volume later writes as a zeroed sector.
  if (p[15] == 2) {
    s.subheader = {p[16], p[17], p[18], p[19]};
    s.form2 = (p[18] & submode::kForm2) != 0;
    s.data.assign(p + 24, p + 24 + (s.form2 ? kForm2DataSize : kForm1DataSize));
  } else if (p[15] == 1) {
    s.data.assign(p + 16, p + 16 + kForm1DataSize);
  }
  return s;
}

}  // namespace

TemplateImage TemplateImage::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open template '" + path + "': " + std::strerror(errno));
  TemplateImage t;
  RawSector raw;
  for (std::size_t i = 0; i <= Volume::kSystemSectors; ++i) {
    if (!in.read(reinterpret_cast<char*>(raw.data()), raw.size())) {
      if (i == Volume::kSystemSectors) break;  // a bare system area has no descriptor
      throw std::runtime_error("template '" + path + "' is shorter than 16 raw sectors");
    }
    if (std::memcmp(raw.data(), kSync, sizeof kSync) != 0)
      throw std::runtime_error("template '" + path + "' is not a raw image of 2352-byte sectors");
    SystemSector s = userData(raw);
    if (i < Volume::kSystemSectors) {
      t.systemArea_.push_back(std::move(s));
    } else if (!s.form2 && s.data.size() == kForm1DataSize && isPrimaryDescriptor(s.data.data())) {
      t.pvd_ = readPrimaryDescriptor(s.data.data());
    }
  }
  return t;
}

}  // namespace cdtool
