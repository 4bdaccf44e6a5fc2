#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/drives.h"
#include "platform/image_reader.h"
#include "platform/library.h"

namespace corvane {

// The image-reader plugin, loaded by name at the first call and kept loaded. The builder's
// Windows-form paths are handed to it as host paths through the drive map; the archive name it
// reports back is given in the Windows form it was opened with. An extraction is handed over as
// the drive's root folder and the names below it, so that the plugin follows no link on the way
// out of the drive's folder.
class PluginImageReader : public ImageReader {
 public:
  PluginImageReader(LibraryLoader& loader, const DriveMap& drives, std::string library = "iso")
      : loader_(loader), drives_(drives), library_name_(std::move(library)) {}

  bool load() override;
  std::string name() const override { return loader_.file_name(library_name_); }
  void* OpenArchive(OpenArchiveData& request) override;
  int ReadHeader(void* handle, HeaderData& header) override;
  int ProcessFile(void* handle, int operation, const std::string& dest_path,
                  const std::string& dest_name) override;
  int CloseArchive(void* handle) override;

 private:
  // Host path of an 8-bit Windows-form path, in the host's own encoding.
  std::optional<std::string> host_path(const std::string& windows_path) const;
  // The same path as its drive's host root and the names below it in the code page, joined by
  // "/" (empty for the root itself); nothing when a name has no form in the code page.
  std::optional<std::pair<std::string, std::string>> below_root(const std::string& windows_path) const;

  LibraryLoader& loader_;
  const DriveMap& drives_;
  std::string library_name_;
  std::unique_ptr<Library> library_;
  OpenArchiveProc open_ = nullptr;
  ReadHeaderProc read_header_ = nullptr;
  ProcessFileProc process_file_ = nullptr;
  CloseArchiveProc close_ = nullptr;
  std::string arc_name_;       // the image as last opened, in Windows form
  std::string host_arc_name_;  // the same image as the plugin was given it
};

}  // namespace corvane
