/*
 * Turns folder texts into the normal Windows form that the lists share, and lists such a folder.
 * normal_folder is the last step of typed_path, and child_path joins a name onto a folder in that
 * form. list_or_say reports a folder that cannot be listed through the message box and then
 * returns nothing, so callers only need to check the optional.
 */
#include "ui/folder_path.h"

#include <QStringList>

#include "platform/message_box.h"

namespace corvane::ui {

QString normal_folder(QString path) {
  path.replace(QLatin1Char('/'), QLatin1Char('\\'));
  if (path.size() >= 2 && path[1] == QLatin1Char(':')) path[0] = path[0].toUpper();
  while (path.size() > 3 && path.endsWith(QLatin1Char('\\'))) path.chop(1);
  // A bare "c:" comes out as "C:\".
  if (path.size() == 2 && path[1] == QLatin1Char(':')) path += QLatin1Char('\\');
  return path;
}

QString drive_root(const QString& path_or_drive) {
  return path_or_drive.left(1).toUpper() + QStringLiteral(":\\");
}

QString typed_path(const QString& folder, QString typed) {
  typed.replace(QLatin1Char('/'), QLatin1Char('\\'));
  QString whole;
  if (typed.size() >= 2 && typed[1] == QLatin1Char(':'))
    whole = typed.left(2) + QLatin1Char('\\') + typed.mid(2);
  else if (typed.startsWith(QLatin1Char('\\')))
    whole = folder.left(2) + typed;
  else
    whole = folder + QLatin1Char('\\') + typed;
  QStringList names;
  // Everything after the three-character drive prefix is resolved. For folder "C:\PROJ" and typed
  // "..\..\demo", the first ".." drops PROJ, the second has nothing left to drop, and the result
  // is "C:\demo".
  for (const QString& name : whole.mid(3).split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
    if (name == QStringLiteral("..")) {
      if (!names.isEmpty()) names.removeLast();
    } else if (name != QStringLiteral(".")) {
      names << name;
    }
  }
  return normal_folder(whole.left(2) + QLatin1Char('\\') + names.join(QLatin1Char('\\')));
}

QString child_path(const QString& folder, const QString& name) {
  // A drive root already ends in "\", so it gets no second one.
  return folder.endsWith(QLatin1Char('\\')) ? folder + name : folder + QLatin1Char('\\') + name;
}

std::optional<std::vector<FolderEntry>> list_or_say(const FileSystem& files, MsgBox& msgbox,
                                                    const QString& folder) {
  auto listing = files.list_folder(folder.toStdString());
  if (listing) return std::move(*listing);
  msgbox.show("Path not found: " + folder.toStdString(), Buttons::Ok | Icon::Critical, "Error");
  return std::nullopt;
}

}  // namespace corvane::ui
