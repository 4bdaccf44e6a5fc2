// Windows-form folder paths as the drive, folder and file lists report them.
#pragma once

#include <QString>

namespace corvane::ui {

// A folder in normal form: upper-case drive letter, "\" separators, and no
// trailing "\" except at a drive root ("C:\", "C:\HOMEBREW").
QString normal_folder(QString path);
// The drive root of a path or drive text ("e: [PEN]" -> "E:\").
QString drive_root(const QString& path_or_drive);
// A name inside a folder.
QString child_path(const QString& folder, const QString& name);

}  // namespace corvane::ui
