#pragma once

#include "core/medium_build.h"

namespace corvane {

// Removes from the program folder the partial images that an image tool stopped part way left
// beside the image. The tool writes the image under a hidden temporary name first, "." + the
// image's name + "." + six letters or digits, and renames it to the image's name once whole; only
// regular files of exactly that form are removed, never a link or a folder. A folder that cannot
// be listed, or a file that cannot be deleted, is left for a later build to try again.
void remove_partial_images(FileSystem& fs, const BuildPaths& paths);

}  // namespace corvane
