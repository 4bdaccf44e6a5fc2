#include "ui/folder_list.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "ui/folder_path.h"

namespace corvane::ui {

namespace {

constexpr int kPathRole = Qt::UserRole;

constexpr int kIndent = 8;
constexpr int kIconSide = 16;

// A folder's icon moved right by its depth; every item's picture is as wide
// as the deepest one's, so the list shows the folders as a tree.
QListWidgetItem* folder_item(const QString& text, const QString& path, int depth, int max_depth,
                             bool open) {
  const QStyle* style = QApplication::style();
  QPixmap picture(kIndent * max_depth + kIconSide, kIconSide);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  style->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon)
      .paint(&painter, kIndent * depth, 0, kIconSide, kIconSide);
  painter.end();
  auto* item = new QListWidgetItem(QIcon(picture), text);
  item->setData(kPathRole, path);
  return item;
}

}  // namespace

FolderList::FolderList(const FileSystem& files, MsgBox& msgbox, QWidget* parent)
    : QListWidget(parent), files_(files), msgbox_(msgbox) {
  connect(this, &QListWidget::itemActivated, this, &FolderList::open_item);
}

void FolderList::open_item(QListWidgetItem* item) { set_path(item->data(kPathRole).toString()); }

bool FolderList::set_path(const QString& folder) {
  const QString target = normal_folder(folder);
  const auto listing = list_or_say(files_, msgbox_, target);
  if (!listing) return false;
  clear();
  // The drive root, each folder on the way down, then the current folder open.
  const QStringList parts = target.mid(3).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
  const int deepest = int(parts.size()) + 1;
  setIconSize(QSize(kIndent * deepest + kIconSide, kIconSide));
  QString walked = target.left(3);
  addItem(folder_item(walked.toLower(), walked, 0, deepest, true));
  for (int i = 0; i < parts.size(); ++i) {
    walked = child_path(walked, parts[i]);
    addItem(folder_item(parts[i], walked, i + 1, deepest, true));
  }
  setCurrentRow(count() - 1);
  for (const FolderEntry& entry : *listing) {
    if (!entry.folder || entry.hidden || !is_windows_name(entry.name)) continue;
    const QString name = QString::fromStdString(entry.name);
    addItem(folder_item(name, child_path(target, name), deepest, deepest, false));
  }
  path_ = target;
  emit path_changed();
  return true;
}

}  // namespace corvane::ui
