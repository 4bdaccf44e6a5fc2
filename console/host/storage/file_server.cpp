/*
 * Dispatches each file call either to a driver registered with addDriver, picked by the text
 * before the first colon, or to a console device named by the lookup once the path is split. A
 * handle number indexes handles_, whose slots hold a console OpenFile, a driver's IopFile or a
 * folder listing; freed slots are reused. Every call asks the fault table first, so a planned
 * error returns before any device is touched.
 */
#include "storage/file_server.h"

#include <cerrno>

#include "storage/device_path.h"

namespace {

// Handle numbers run 0 to 31.
constexpr size_t kMaxHandles = 32;

// The device a path names: the part before its first ':'.
std::string deviceOf(const std::string& path) { return path.substr(0, path.find(':')); }

}  // namespace

struct FileServer::Handle {
  std::string path;  // as the program opened it
  std::unique_ptr<OpenFile> file;
  std::unique_ptr<OpenFolder> folder;
  IopFile driverFile{};  // used when the handle belongs to a registered device
};

FileServer::FileServer(DeviceLookup lookup, StorageFaults* faults) : lookup_(std::move(lookup)), faults_(faults) {}

FileServer::~FileServer() = default;

int FileServer::newHandle(std::unique_ptr<Handle> handle) {
  // The lowest empty slot is taken first: with 0 to 4 open and 2 closed, the next open gets 2
  // again.
  for (size_t i = 0; i < handles_.size(); ++i) {
    if (!handles_[i]) {
      handles_[i] = std::move(handle);
      return static_cast<int>(i);
    }
  }
  if (handles_.size() >= kMaxHandles) {
    // The driver opened its file already: it closes again, or it would stay open for good.
    if (handle->driverFile.device) handle->driverFile.device->ops->close(&handle->driverFile);
    return -EMFILE;
  }
  handles_.push_back(std::move(handle));
  return static_cast<int>(handles_.size() - 1);
}

FileServer::Handle* FileServer::handle(int number) {
  // Out-of-range numbers and closed slots both give nullptr, which callers turn into -EBADF.
  if (number < 0 || static_cast<size_t>(number) >= handles_.size()) return nullptr;
  return handles_[static_cast<size_t>(number)].get();
}

int FileServer::injected(const std::string& path, StorageCall call) {
  return faults_ ? faults_->answer(deviceOf(path), path, call) : 0;
}

namespace {

// Runs a path operation on a registered device or on a device of the console.
template <typename OnDriver, typename OnDevice>
int pathOperation(const std::map<std::string, IopDevice*>& drivers, const FileServer::DeviceLookup& lookup,
                  const std::string& path, OnDriver onDriver, OnDevice onDevice) {
  // Registered drivers are tried first by the exact text before the first colon, so one named like
  // a console device shadows it; the driver gets the rest of the path unsplit.
  const size_t colon = path.find(':');
  if (colon != std::string::npos) {
    if (auto driver = drivers.find(path.substr(0, colon)); driver != drivers.end()) {
      // A temporary IopFile for calls that keep no handle; open copies it into its handle.
      IopFile file{0, 0, driver->second, nullptr};
      return onDriver(driver->second->ops, &file, path.substr(colon + 1));
    }
  }
  const auto parsed = splitDevicePath(path);
  // No colon or a ".." component gives -ENOENT; a device the lookup does not have now, such as an
  // ejected disc, gives -ENODEV.
  if (!parsed) return -ENOENT;
  Device* device = lookup(parsed->device);
  if (device == nullptr) return -ENODEV;
  return onDevice(*device, parsed->components);
}

}  // namespace

int FileServer::open(const std::string& path, int flags) {
  // The fault check runs before a Handle is made, so an injected failure leaves the table as it
  // was.
  if (const int fault = injected(path, StorageCall::Open)) return fault;
  auto handle = std::make_unique<Handle>();
  handle->path = path;
  const int result = pathOperation(
      drivers_, lookup_, path,
      [&handle, flags](IopDeviceOps* ops, IopFile* f, const std::string& n) {
        handle->driverFile = *f;  // kept with the handle: the driver may keep its own data in it
        handle->driverFile.mode = flags;
        return ops->open(&handle->driverFile, n.c_str(), flags);
      },
      [&handle, flags](Device& d, const std::vector<std::string>& p) { return d.open(p, flags, handle->file); });
  if (result < 0) return result;
  // newHandle can still refuse with -EMFILE after the device opened the file; the handle's
  // OpenFile is then destroyed and a driver file closed there.
  return newHandle(std::move(handle));
}

int FileServer::close(int number) {
  Handle* found = handle(number);
  // Folder handles are refused here, so close and closeFolder each accept only their own kind.
  if (found == nullptr || found->folder) return -EBADF;
  if (const int fault = injected(found->path, StorageCall::Close)) return fault;
  // A driver file needs its close call; a console file closes when reset destroys its OpenFile.
  if (found->driverFile.device) found->driverFile.device->ops->close(&found->driverFile);
  handles_[static_cast<size_t>(number)].reset();
  return 0;
}

int FileServer::read(int number, void* buffer, int size) {
  Handle* found = handle(number);
  if (found == nullptr || found->folder) return -EBADF;
  if (const int fault = injected(found->path, StorageCall::Read)) return fault;
  // Driver operations get the IopFile stored in the handle, the one their open filled in.
  if (found->driverFile.device) return found->driverFile.device->ops->read(&found->driverFile, buffer, size);
  return found->file->read(buffer, size);
}

int FileServer::write(int number, const void* buffer, int size) {
  Handle* found = handle(number);
  if (found == nullptr || found->folder) return -EBADF;
  if (const int fault = injected(found->path, StorageCall::Write)) return fault;
  if (found->driverFile.device)
    return found->driverFile.device->ops->write(&found->driverFile, const_cast<void*>(buffer), size);
  return found->file->write(buffer, size);
}

int FileServer::seek(int number, int offset, int whence) {
  Handle* found = handle(number);
  if (found == nullptr || found->folder) return -EBADF;
  if (const int fault = injected(found->path, StorageCall::Seek)) return fault;
  if (found->driverFile.device) return found->driverFile.device->ops->lseek(&found->driverFile, offset, whence);
  return found->file->seek(offset, whence);
}

int FileServer::makeFolder(const std::string& path) {
  if (const int fault = injected(path, StorageCall::MakeFolder)) return fault;
  return pathOperation(
      drivers_, lookup_, path, [](IopDeviceOps* ops, IopFile* f, const std::string& n) { return ops->mkdir(f, n.c_str()); },
      [](Device& d, const std::vector<std::string>& p) { return d.makeFolder(p); });
}

int FileServer::remove(const std::string& path) {
  if (const int fault = injected(path, StorageCall::Remove)) return fault;
  return pathOperation(
      drivers_, lookup_, path, [](IopDeviceOps* ops, IopFile* f, const std::string& n) { return ops->remove(f, n.c_str()); },
      [](Device& d, const std::vector<std::string>& p) { return d.remove(p); });
}

int FileServer::removeFolder(const std::string& path) {
  if (const int fault = injected(path, StorageCall::RemoveFolder)) return fault;
  return pathOperation(
      drivers_, lookup_, path, [](IopDeviceOps* ops, IopFile* f, const std::string& n) { return ops->rmdir(f, n.c_str()); },
      [](Device& d, const std::vector<std::string>& p) { return d.removeFolder(p); });
}

int FileServer::openFolder(const std::string& path) {
  if (const int fault = injected(path, StorageCall::OpenFolder)) return fault;
  auto handle = std::make_unique<Handle>();
  handle->path = path;
  const int result = pathOperation(
      drivers_, lookup_, path, [](IopDeviceOps* ops, IopFile* f, const std::string& n) { return ops->dopen(f, n.c_str()); },
      [&handle](Device& d, const std::vector<std::string>& p) { return d.openFolder(p, handle->folder); });
  if (result < 0) return result;
  if (!handle->folder) return -ENOTSUP;  // registered devices list nothing here
  return newHandle(std::move(handle));
}

int FileServer::readFolder(int number, FioDirent* entry) {
  Handle* found = handle(number);
  if (found == nullptr || !found->folder || entry == nullptr) return -EBADF;
  if (const int fault = injected(found->path, StorageCall::ReadFolder)) return fault;
  return found->folder->next(*entry);
}

int FileServer::closeFolder(int number) {
  Handle* found = handle(number);
  if (found == nullptr || !found->folder) return -EBADF;
  if (const int fault = injected(found->path, StorageCall::CloseFolder)) return fault;
  // The listing was copied when the folder opened, so the device has nothing to release.
  handles_[static_cast<size_t>(number)].reset();
  return 0;
}

int FileServer::addDriver(IopDevice* device) {
  if (device == nullptr || device->name == nullptr || device->ops == nullptr) return -EINVAL;
  // A name already registered gives -EEXIST before the new driver's init runs.
  if (drivers_.count(device->name)) return -EEXIST;
  // A driver whose init fails is not registered, and the call answers -EIO whatever init returned.
  if (device->ops->init && device->ops->init(device) < 0) return -EIO;
  drivers_[device->name] = device;
  return 0;
}

int FileServer::deleteDriver(const std::string& name) {
  auto found = drivers_.find(name);
  if (found == drivers_.end()) return -ENODEV;
  // deinit is optional; the registration goes either way.
  if (found->second->ops->deinit) found->second->ops->deinit(found->second);
  drivers_.erase(found);
  return 0;
}

void FileServer::dropAll() {
  // Handles go without any driver close call, and drivers without deinit.
  drivers_.clear();
  handles_.clear();
}
