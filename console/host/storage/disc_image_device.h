// A disc given as an image file: a 2048-byte ISO image or a raw image of 2352-byte
// sectors, read through libiso9660. Read-only; files are read a block at a time as
// the program asks for them.
#pragma once

#include <memory>
#include <string>

#include "storage/device.h"

class DiscImageDevice : public ReadOnlyDevice {
 public:
  // nullptr when the file is not a readable ISO 9660 image.
  static std::unique_ptr<DiscImageDevice> open(const std::string& imagePath);

  int open(const std::vector<std::string>& path, int flags, std::unique_ptr<OpenFile>& file) override;
  int openFolder(const std::vector<std::string>& path, std::unique_ptr<OpenFolder>& folder) override;

  // The opened image, known only inside the device's code.
  struct Image;

 private:
  explicit DiscImageDevice(std::shared_ptr<Image> image) : image_(std::move(image)) {}
  // Shared with the files open on it, which go on reading after an eject.
  std::shared_ptr<Image> image_;
};
