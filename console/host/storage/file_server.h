// The file server behind the console's file I/O calls: it parses each path, finds
// the device and keeps the handle table of open files and folders. Devices come
// from the console's state at each call (a card taken out, a disc ejected), and
// devices registered on the I/O processor are reached through their operations. Calls that
// the console's storage faults name fail with their error before they reach the device.
#pragma once

#include <sdk/fileio.h>
#include <sdk/iop.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "storage/device.h"
#include "storage/storage_faults.h"

class FileServer {
 public:
  // The device of that name as things stand, or nullptr.
  using DeviceLookup = std::function<Device*(const std::string& name)>;
  explicit FileServer(DeviceLookup lookup, StorageFaults* faults = nullptr);
  ~FileServer();

  int open(const std::string& path, int flags);
  int close(int handle);
  int read(int handle, void* buffer, int size);
  int write(int handle, const void* buffer, int size);
  int seek(int handle, int offset, int whence);
  int makeFolder(const std::string& path);
  int openFolder(const std::string& path);
  int readFolder(int handle, FioDirent* entry);
  int closeFolder(int handle);
  int remove(const std::string& path);
  int removeFolder(const std::string& path);

  // The I/O manager's device registrations.
  int addDriver(IopDevice* device);
  int deleteDriver(const std::string& name);
  // Everything on the I/O processor goes at its reboot: registrations and handles.
  void dropAll();

 private:
  struct Handle;
  int newHandle(std::unique_ptr<Handle> handle);
  Handle* handle(int number);
  // The planned failure of that call at the path (a program's path with its device), or 0.
  int injected(const std::string& path, StorageCall call);

  DeviceLookup lookup_;
  StorageFaults* faults_;
  std::map<std::string, IopDevice*> drivers_;
  std::vector<std::unique_ptr<Handle>> handles_;
};
