#include "ui/file_list.h"

#include <QCollator>
#include <QRegularExpression>
#include <algorithm>

#include "ui/folder_path.h"

namespace corvane::ui {

namespace {

// Whether a name matches one of the ";"-separated patterns as on Windows: without regard
// to case, and a pattern ending in ".*" also takes names without an extension ("*.*" is all).
bool matches(const QString& patterns, const QString& name) {
  for (const QString& pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QRegularExpression whole = QRegularExpression::fromWildcard(pattern.trimmed(), Qt::CaseInsensitive);
    if (whole.match(name).hasMatch() || (pattern.endsWith(QStringLiteral(".*")) && whole.match(name + '.').hasMatch()))
      return true;
  }
  return false;
}

}  // namespace

FileList::FileList(const FileSystem& files, MsgBox& msgbox, const QString& pattern,
                   QAbstractItemView::SelectionMode mode, QWidget* parent)
    : QListWidget(parent), files_(files), msgbox_(msgbox), pattern_(pattern) {
  setSelectionMode(mode);
}

bool FileList::set_path(const QString& folder) {
  const QString target = normal_folder(folder);
  // The list stands for the new folder also when it cannot be listed: it then offers nothing, so
  // no name or selection of the folder before can be taken for one of this folder.
  clear();
  path_ = target;
  const auto listing = list_or_say(files_, msgbox_, target);
  if (!listing) return false;
  QStringList names;
  for (const FolderEntry& entry : *listing) {
    const QString name = QString::fromStdString(entry.name);
    if (entry.folder || entry.hidden || !is_windows_name(entry.name) || !matches(pattern_, name)) continue;
    if (files_.is_ordinary_file(child_path(target, name).toStdString()).yes()) names << name;
  }
  QCollator order;
  order.setCaseSensitivity(Qt::CaseInsensitive);
  std::sort(names.begin(), names.end(), order);
  addItems(names);
  return true;
}

void FileList::set_pattern(const QString& pattern) {
  pattern_ = pattern;
  if (!path_.isEmpty()) set_path(path_);
}

QString FileList::file_name() const {
  const QList<QListWidgetItem*> chosen = selectedItems();
  return chosen.isEmpty() ? QString() : chosen.front()->text();
}

}  // namespace corvane::ui
