// The names of the applications as a medium carries them back to the console: the install script
// names each folder and file by its path on the medium, and the console looks for it there. A name
// that would not come back as the script names it is refused by name before a build writes
// anything, so that a medium reported made installs as made.
#pragma once

#include "core/project.h"
#include "platform/message_box.h"

namespace corvane {

// Refuses, in the build's box for names, the first folder or file name of the project's
// applications that a medium cannot carry back: one that is not a plain name of one folder or file
// (empty, "." or "..", or holding "\", "/" or ":", which would place a file outside its folder),
// and one that ends in a dot, which the disc's records lose on one side only (the disc tool records
// "X" and "X." alike as "X.;1", and the console's disc reader drops that dot but not the one of the
// name it looks for) and which a FAT pen drops. An empty folder name is the medium root. Refuses,
// in a box of its own, a start or file-to-copy path longer than the console's reader takes whole.
// Tells whether it refused.
bool refuse_uncarried_names(MsgBox& messages, const Project& project);

}  // namespace corvane
