// The console ROM's file device "rom0:", which programs read "ROMVER" from.
#pragma once

#include "storage/device.h"

class RomDevice : public ReadOnlyDevice {
 public:
  explicit RomDevice(char region) : region_(region) {}

  int open(const std::vector<std::string>& path, int flags, std::unique_ptr<OpenFile>& file) override;
  int openFolder(const std::vector<std::string>& path, std::unique_ptr<OpenFolder>& folder) override;

 private:
  char region_;
};
