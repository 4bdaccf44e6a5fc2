#pragma once

#include "core/medium_build.h"

namespace corvane {

// The last stage of a disc build, with the staging folder complete and INSTALL.DAT written:
// lists the disc's files, writes `corvane.lua`, asks whether to make the image, runs the
// image tool in the staging folder, and writes `corvane.cue` beside the image it made.
// Failures show their message; the caller's clean-up follows in every case. The CUE sheet is
// replaced whole: a failure or a stop leaves the old sheet or the new one.
void make_disc_image(const Project& project, const BuildPaths& paths, const BuildContext& context);

// Clears what a stage stopped part way left in the program folder: the image tool's partial
// images, and a new CUE sheet not yet in place, which goes into place when whole. What cannot be
// cleared is left for a later build; the build goes on.
void clear_stopped_image_stage(const BuildPaths& paths, FileSystem& fs);

}  // namespace corvane
