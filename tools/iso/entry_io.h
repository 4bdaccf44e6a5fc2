// Reading an entry's data through (test) and writing it out (extract), with the interface's codes.
#pragma once

#include <string>

#include "entry_list.h"
#include "image_file.h"

namespace iso {

// Reads a file entry's sectors through: ok, read_failed or bad_data.
int test_entry(ImageFile& image, const Entry& entry);

// Writes the entry to `path`: a folder is created (an existing one is fine), a file is created or
// replaced with the entry's bytes. A file that fails half-way is removed again.
int extract_entry(ImageFile& image, const Entry& entry, const std::string& path);

}  // namespace iso
