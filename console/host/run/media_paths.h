// The media a run puts into the console from host paths: a disc image or folder in the disc
// drive, a folder as USB storage.
#pragma once

#include <memory>
#include <string>

#include "storage/device.h"

// Why the path cannot go into the disc drive, or empty: it must be a folder or a regular
// file, since only a regular file is read as an image (a pipe would keep the read waiting).
std::string discPathProblem(const std::string& path);
// Why the path cannot be plugged in as USB storage, or empty.
std::string usbPathProblem(const std::string& path);

// The disc for an image or folder; throws RunEnded (usage) when the path holds neither.
std::unique_ptr<Device> openDisc(const std::string& path);
// USB storage for a folder; throws RunEnded (usage) when the path is none.
std::unique_ptr<Device> openUsb(const std::string& folder);
