/*
 * Sends each call to the device that base_ gives at that moment, with the folder's names put
 * before the call's path. The other device's own rules then apply, such as staying inside its
 * root, refusing links and its read-only and room checks.
 */
#include "storage/subfolder_device.h"

#include <cerrno>

int SubfolderDevice::forward(const std::vector<std::string>& path,
                             const std::function<int(Device&, const std::vector<std::string>&)>& operation) const {
  // With no device at the moment, for example a card that was pulled, every call fails with
  // -ENODEV.
  Device* base = base_();
  if (base == nullptr) return -ENODEV;
  std::vector<std::string> inside = folder_;
  // Example: folder {"APPS","GAME"} and path {"SAVE.DAT"} give {"APPS","GAME","SAVE.DAT"}; an
  // empty path names the folder itself.
  inside.insert(inside.end(), path.begin(), path.end());
  return operation(*base, inside);
}

int SubfolderDevice::open(const std::vector<std::string>& path, int flags, std::unique_ptr<OpenFile>& file) {
  return forward(path, [&](Device& base, const auto& inside) { return base.open(inside, flags, file); });
}

int SubfolderDevice::openFolder(const std::vector<std::string>& path, std::unique_ptr<OpenFolder>& folder) {
  return forward(path, [&](Device& base, const auto& inside) { return base.openFolder(inside, folder); });
}

int SubfolderDevice::makeFolder(const std::vector<std::string>& path) {
  return forward(path, [](Device& base, const auto& inside) { return base.makeFolder(inside); });
}

// The folder itself stays: it is the device's root.
int SubfolderDevice::remove(const std::vector<std::string>& path) {
  if (path.empty()) return -EPERM;
  return forward(path, [](Device& base, const auto& inside) { return base.remove(inside); });
}

int SubfolderDevice::removeFolder(const std::vector<std::string>& path) {
  // An empty path would name the root folder, so it is refused here as well.
  if (path.empty()) return -EPERM;
  return forward(path, [](Device& base, const auto& inside) { return base.removeFolder(inside); });
}
