// The image reader, the outside component that lists and unpacks disc images, as the builder
// calls it: the four calls of the packer-plugin interface with its records. Texts are 8-bit, in
// the system's code page; paths are in Windows form.
#pragma once

#include <string>

#include "iso_plugin.h"

namespace corvane {

class ImageReader {
 public:
  virtual ~ImageReader() = default;

  // Loads the component unless it is loaded already; false when it cannot be loaded.
  virtual bool load() = 0;
  // The component's file, as a message names it.
  virtual std::string name() const = 0;

  // A handle, or null with OpenResult saying why.
  virtual void* OpenArchive(OpenArchiveData& request) = 0;
  virtual int ReadHeader(void* handle, HeaderData& header) = 0;
  // Tests (1) or extracts (2) the entry read last; an extracted entry goes to dest_name in the
  // folder dest_path, or to dest_name alone when dest_path is empty.
  virtual int ProcessFile(void* handle, int operation, const std::string& dest_path,
                          const std::string& dest_name) = 0;
  virtual int CloseArchive(void* handle) = 0;
};

}  // namespace corvane
