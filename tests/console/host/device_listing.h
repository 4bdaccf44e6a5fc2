// What a program sees of a device's folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "storage/device.h"

// The names a folder lists, "." and ".." included; "<none>" when it does not open.
inline std::vector<std::string> listing(Device& device, const std::vector<std::string>& path) {
  std::unique_ptr<OpenFolder> folder;
  std::vector<std::string> names;
  if (device.openFolder(path, folder) < 0) return {"<none>"};
  FioDirent entry{};
  while (folder->next(entry) == 1) names.push_back(entry.name);
  return names;
}
