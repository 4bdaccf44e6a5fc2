// The console's file calls for the fuzz targets: one file, held in memory, opens under one path;
// every other open fails, and writes go nowhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

// Makes `data` the contents of the file at `path` until the next call.
void serveFile(const std::string& path, const uint8_t* data, size_t size);

// Every open file has been closed.
bool allClosed();

}  // namespace fuzzing
