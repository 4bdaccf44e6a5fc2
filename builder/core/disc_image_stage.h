#pragma once

#include "core/medium_build.h"

namespace corvane {

// The last stage of a disc build, with the staging folder complete and INSTALL.DAT written:
// lists the disc's files, writes `corvane.lua`, asks whether to make the image, runs the
// image tool in the staging folder, and writes `corvane.cue` beside the image it made.
// Failures show their message; the caller's clean-up follows in every case.
void make_disc_image(const Project& project, const BuildPaths& paths, const BuildContext& context);

}  // namespace corvane
