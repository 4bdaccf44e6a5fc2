#pragma once

#include <string>

#include "platform/file_system.h"
#include "platform/message_box.h"

namespace corvane {

// Removes leading and trailing blanks from `path` itself and returns it with a trailing
// "\" (unchanged when it has one). An empty path gives "\".
std::string AddBackslash(std::string& path);

// Deletes a folder with everything in it; `path` is trimmed in place. Returns false,
// without a message, when `path` names no folder. Each failing deletion shows one message
// with the error; the deletion goes on with the next file, and gives up with false once a
// file or folder stays in place, so a failure never repeats. Hidden and system entries are
// never deleted, so a folder holding one cannot be removed. Symbolic links are deleted as
// files, never followed, the folder itself among them: a `path` that is a link is deleted as a
// link and gives true. The folder is found in its parent's listing, and each entry below it is
// reached by its own name and entered only as the real folder it is, never by a path made from it
// and never through a link, whatever a listing said; so no name ("a\..\..", " ") leads the
// deletion out of the folder or back into it. A listing that fails for another reason than a
// missing folder shows its error and ends the deletion with false.
bool VbDelTree(std::string& path, FileSystem& fs, MsgBox& messages);

}  // namespace corvane
