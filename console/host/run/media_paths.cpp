/*
 * Checks and opens host paths as disc and USB devices, a bad path being a usage error. A disc
 * folder becomes a read-only, case-insensitive FolderDevice, a regular file is opened as a disc
 * image, and a USB folder becomes a case-insensitive FolderDevice without the read-only rule.
 */
#include "run/media_paths.h"

#include <filesystem>

#include "run/run_end.h"
#include "storage/device_path.h"
#include "storage/disc_image_device.h"
#include "storage/folder_device.h"

namespace fs = std::filesystem;

std::string discPathProblem(const std::string& path) {
  std::error_code error;
  const fs::file_status kind = fs::status(path, error);
  if (kind.type() == fs::file_type::not_found) return "no such disc image or folder: " + shownHostText(path);
  // A status error other than not found leaves a status that is neither folder nor regular file,
  // so that path is refused here too.
  if (!fs::is_directory(kind) && !fs::is_regular_file(kind)) return "not a disc image or folder: " + shownHostText(path);
  return {};
}

std::string usbPathProblem(const std::string& path) {
  std::error_code error;
  // A path whose status cannot be read counts as no folder.
  return fs::is_directory(path, error) ? std::string() : "not a folder for USB storage: " + shownHostText(path);
}

std::unique_ptr<Device> openDisc(const std::string& path) {
  if (std::string problem = discPathProblem(path); !problem.empty()) usageError(problem);
  std::error_code error;
  if (fs::is_directory(path, error)) {
    FolderDeviceRules rules;
    rules.caseInsensitive = true;
    rules.readOnly = true;
    return std::make_unique<FolderDevice>(path, rules);
  }
  std::unique_ptr<Device> image = DiscImageDevice::open(path);
  // A regular file that the image reader does not take is a usage error.
  if (!image) usageError("not a disc image: " + shownHostText(path));
  return image;
}

std::unique_ptr<Device> openUsb(const std::string& folder) {
  if (std::string problem = usbPathProblem(folder); !problem.empty()) usageError(problem);
  FolderDeviceRules rules;
  rules.caseInsensitive = true;
  return std::make_unique<FolderDevice>(folder, rules);
}
