// Resolves a path that a script passes to `Input`: relative to the working folder, with '\' or
// '/' between parts, matched without regard to case like the file system the builder runs on,
// and never leading outside the working folder. The script names files in Windows-1252; the
// host folder holds them under UTF-8 names.
#pragma once

#include "volume.h"

#include <string>

namespace cdtool {

InputFile resolveInput(const std::string& scriptPath);  // throws std::runtime_error naming the cause

}  // namespace cdtool
