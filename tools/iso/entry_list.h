// The image's entries in listing order: every folder before its contents, depth first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image_file.h"

namespace iso {

struct Entry {
    std::string name;  // path inside the image, parts separated by "\", without the ";1" version
    std::uint32_t lba = 0;
    std::uint32_t size = 0;
    bool is_folder = false;
    bool hidden = false;
    std::uint32_t dos_time = 0;
};

enum class ListStatus { ok, bad_archive };

// Reads the primary volume descriptor and walks the directory tree from the root; a folder whose
// name does not fit a header's name field is listed but not walked. A damaged descriptor, a
// directory outside the image or a folder whose sectors overlap another folder's (a folder that
// contains one of its ancestors among them) makes the image a bad archive.
ListStatus list_entries(ImageFile& image, std::vector<Entry>& entries);

}  // namespace iso
