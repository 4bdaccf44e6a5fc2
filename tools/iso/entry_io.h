// Reading an entry's data through (test) and writing it out (extract), with the interface's codes.
#pragma once

#include <string>

#include "entry_list.h"
#include "image_file.h"
#include "target_path.h"

namespace iso {

// Reads a file entry's sectors through: ok, read_failed or bad_data.
int test_entry(ImageFile& image, const Entry& entry);

// Writes the entry to `target`: a folder is created (an existing one is fine), a file is created or
// replaced with the entry's bytes. A symbolic link on the way or in the entry's place is followed
// while it leads to a place inside the target's folder; one that leads out of it, or anything but a
// folder or a regular file in the entry's place, fails with create_failed. A file that fails
// half-way is removed again.
int extract_entry(ImageFile& image, const Entry& entry, const TargetPath& target);

}  // namespace iso
