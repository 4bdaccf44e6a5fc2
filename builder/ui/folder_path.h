// Windows-form folder paths as the drive, folder and file lists report them,
// and the listing of such a folder.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/file_system.h"

namespace corvane {
class MsgBox;
}

namespace corvane::ui {

// A folder in normal form: upper-case drive letter, "\" separators, and no
// trailing "\" except at a drive root ("C:\", "C:\HOMEBREW").
QString normal_folder(QString path);
// The drive root of a path or drive text ("e: [PEN]" -> "E:\").
QString drive_root(const QString& path_or_drive);
// The full path that a name typed in `folder` names: a whole Windows-form path
// ("c:\PROJ\demo"), a path from the drive's root ("\PROJ\demo") or a name
// relative to the folder ("demo", "..\demo"); "/" separates like "\", "." and
// ".." are resolved and never climb above the root. Upper-case drive letter.
QString typed_path(const QString& folder, QString typed);
// A name inside a folder.
QString child_path(const QString& folder, const QString& name);
// The entries of a folder in normal form; nothing, after a message, when the
// folder cannot be listed.
std::optional<std::vector<FolderEntry>> list_or_say(const FileSystem& files, MsgBox& msgbox,
                                                    const QString& folder);

}  // namespace corvane::ui
