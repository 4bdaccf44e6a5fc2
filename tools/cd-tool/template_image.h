// The template image named by -f: a raw 2352-byte image whose first 16 sectors become the
// system area of the new image and whose primary volume descriptor, if any, seeds `createpvd`.
#pragma once

#include "iso_records.h"
#include "volume.h"

#include <string>
#include <vector>

namespace cdtool {

class TemplateImage {
 public:
  static TemplateImage load(const std::string& path);  // throws std::runtime_error naming the cause

  const std::vector<SystemSector>& systemArea() const { return systemArea_; }
  const PvdFields& pvd() const { return pvd_; }

 private:
  std::vector<SystemSector> systemArea_;
  PvdFields pvd_;
};

}  // namespace cdtool
