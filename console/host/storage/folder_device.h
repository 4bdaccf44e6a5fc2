// A device whose root is a host folder: memory cards, USB storage, a disc given as a
// folder. Paths never leave the root (see device_path.h), and no symbolic link inside
// it is followed: links are absent from listings and refused by every call.
#pragma once

#include <filesystem>
#include <functional>

#include "storage/device.h"
#include "storage/host_folder.h"
#include "storage/storage_faults.h"

struct FolderDeviceRules {
  bool caseInsensitive = false;  // names match without regard to case
  bool readOnly = false;
  uint32_t fileMode = FIO_MODE_FILE;      // mode word of files in listings
  uint32_t folderMode = FIO_MODE_FOLDER;  // and of folders
  // Free kilobytes left, for a device that can fill up, or a negative error when they cannot
  // be counted; empty: no limit.
  std::function<int()> freeKB;
  // The planned failure of one of the device's own steps (StorageCall::OpenCheck), or 0.
  std::function<int(StorageCall)> faults;
};

class FolderDevice : public Device {
 public:
  FolderDevice(std::filesystem::path root, FolderDeviceRules rules);

  int open(const std::vector<std::string>& path, int flags, std::unique_ptr<OpenFile>& file) override;
  int openFolder(const std::vector<std::string>& path, std::unique_ptr<OpenFolder>& folder) override;
  int makeFolder(const std::vector<std::string>& path) override;
  int remove(const std::vector<std::string>& path) override;
  int removeFolder(const std::vector<std::string>& path) override;

 private:
  // Opens the folder that holds the path's last name and finds that name in it.
  int place(const std::vector<std::string>& path, HostDescriptor& parent, std::string& name) const;

  std::filesystem::path root_;
  FolderDeviceRules rules_;
};
