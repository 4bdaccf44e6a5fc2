// A disc given as an image file: a 2048-byte ISO image or a raw image of 2352-byte
// sectors, read through libiso9660. Read-only.
#pragma once

#include <memory>
#include <string>

#include "storage/device.h"

class DiscImageDevice : public ReadOnlyDevice {
 public:
  // nullptr when the file is not a readable ISO 9660 image.
  static std::unique_ptr<DiscImageDevice> open(const std::string& imagePath);
  ~DiscImageDevice() override;

  int open(const std::vector<std::string>& path, int flags, std::unique_ptr<OpenFile>& file) override;
  int openFolder(const std::vector<std::string>& path, std::unique_ptr<OpenFolder>& folder) override;

 private:
  struct Image;
  explicit DiscImageDevice(Image* image) : image_(image) {}
  Image* image_;
};
