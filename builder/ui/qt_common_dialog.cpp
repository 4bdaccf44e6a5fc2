/*
 * Serves the common-dialog calls with Qt dialogs. Each call takes a Windows-style record, opens
 * the matching dialog over the owner window and writes the user's choice back into the record. It
 * returns false on cancel. For the file dialogs, the record becomes a DriveFileDialog request
 * whose start folder comes from the record, from the folder chosen last, or from the first
 * existing drive root. The folder the user chooses is kept for the next call. Colours pass as
 * 0x00BBGGRR values and font sizes in tenths of a point. Each call first clears extended_error_,
 * which only a path too long for the record's buffer sets.
 */
#include "ui/qt_common_dialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFontDialog>
#include <QPrintDialog>
#include <QUrl>
#include <algorithm>

#include "core/paths.h"
#include "platform/drives.h"
#include "platform/file_system.h"
#include "ui/drive_file_dialog.h"
#include "ui/folder_path.h"

namespace corvane::ui {

namespace {

// Bits of the record's Flags word: file_dialog reads the two must-exist bits and sets the
// extension bit.
constexpr std::int32_t kExtensionDifferent = 0x400;
constexpr std::int32_t kPathMustExist = 0x800;
constexpr std::int32_t kFileMustExist = 0x1000;
constexpr std::int32_t kBufferTooSmall =
    0x3003;  // the platform's code for a name longer than its buffer

// The dialogs stand over the window that opened them.
QWidget* owner_widget(std::uintptr_t handle) {
  // A zero handle skips the lookup; a handle that names no Qt window also falls back to the active
  // window.
  QWidget* owner = handle ? QWidget::find(static_cast<WId>(handle)) : nullptr;
  return owner != nullptr ? owner : QApplication::activeWindow();
}

// The NUL-separated description and pattern pairs, up to the first empty description.
QList<QPair<QString, QString>> file_types(const std::string& filter) {
  // "Text\0*.txt\0All\0*.*\0\0" gives the pairs (Text, *.txt) and (All, *.*) and stops at the
  // empty part; a last description without a pattern is dropped.
  const QStringList parts = QString::fromStdString(filter).split(QChar(u'\0'));
  QList<QPair<QString, QString>> types;
  for (int i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) types.append({parts[i], parts[i + 1]});
  return types;
}

QString until_nul(const std::string& buffer) {
  // With no NUL, find gives npos and the whole string is kept.
  return QString::fromStdString(buffer.substr(0, buffer.find('\0')));
}

// "C:\A\b.txt" gives "C:\A\" before normal_folder; a path with no backslash gives an empty string.
QString folder_of(const QString& path) { return normal_folder(path.left(path.lastIndexOf(QLatin1Char('\\')) + 1)); }

// Needs a drive letter, a colon and at least one more character: "C:\" passes, "C:" and "\A\b" do
// not.
bool is_whole_path(const QString& path) { return path.size() >= 3 && path[1] == QLatin1Char(':'); }

QColor from_bgr(std::uint32_t bgr) {
  // 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
std::uint32_t to_bgr(const QColor& c) {
  return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
}

}  // namespace

QtCommonDialog::QtCommonDialog(const DriveMap& drives, const FileSystem& files, MsgBox& msgbox)
    : drives_(drives), files_(files), msgbox_(msgbox) {}
QtCommonDialog::~QtCommonDialog() = default;

bool QtCommonDialog::getOpenFileName(OpenFileRecord& record) { return file_dialog(record, false); }
bool QtCommonDialog::getSaveFileName(OpenFileRecord& record) { return file_dialog(record, true); }

QString QtCommonDialog::start_folder(const OpenFileRecord& record) const {
  const QString name = until_nul(record.lpstrFile).trimmed();
  const QString initial = normal_folder(QString::fromStdString(record.lpstrInitialDir));
  // Candidates in order; an empty candidate fails is_whole_path and is skipped.
  for (const QString& folder : {is_whole_path(name) ? folder_of(name) : QString(), initial, last_folder_})
    if (is_whole_path(folder) && files_.folder_exists(folder.toStdString()).yes()) return folder;
  for (const Drive& drive : drives_.drives()) {
    const QString root = drive_root(QString(QLatin1Char(drive.letter)));
    if (files_.folder_exists(root.toStdString()).yes()) return root;
  }
  // Used even when that root does not exist, so the dialog always gets a folder.
  return drive_root(QStringLiteral("c"));
}

bool QtCommonDialog::file_dialog(OpenFileRecord& record, bool save) {
  extended_error_ = 0;
  DriveFileDialog::Request request;
  request.title = record.lpstrTitle.empty() ? (save ? QStringLiteral("Save As") : QStringLiteral("Open"))
                                            : QString::fromStdString(record.lpstrTitle);
  request.types = file_types(record.lpstrFilter);
  // nFilterIndex counts from 1; 0 or less selects the first type.
  request.type = std::max(record.nFilterIndex, 1) - 1;
  request.folder = start_folder(record);
  // The name box shows the name without its folder; names never end in blanks.
  const QString name = until_nul(record.lpstrFile).trimmed();
  // "C:\A\b.txt" shows as "b.txt"; a name with no backslash shows whole.
  request.name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
  const QString ext = QString::fromStdString(record.lpstrDefExt);
  // ".txt" and "txt" both become "txt".
  request.default_ext = ext.startsWith(QLatin1Char('.')) ? ext.mid(1) : ext;
  request.path_must_exist = (record.Flags & kPathMustExist) != 0;
  request.file_must_exist = (record.Flags & kFileMustExist) != 0;
  DriveFileDialog dialog(drives_, files_, msgbox_, request, owner_widget(record.hwndOwner));
  if (dialog.exec() != QDialog::Accepted) return false;
  const std::string path = dialog.chosen().toStdString();
  // The buffer must hold the path and its NUL: with nMaxFile 10, a 10-character path fails. A
  // negative size counts as 0. On failure, the record's name is left as it was.
  if (path.size() + 1 > static_cast<std::size_t>(std::max(record.nMaxFile, 0))) {
    extended_error_ = kBufferTooSmall;
    return false;
  }
  const std::string leaf = leaf_name(path);
  record.lpstrFile = path + '\0';
  // Cut to nMaxFileTitle - 1 characters plus a NUL: with 5, "b.txt" becomes "b.tx".
  record.lpstrFileTitle = leaf.substr(0, static_cast<std::size_t>(std::max(record.nMaxFileTitle - 1, 0))) + '\0';
  // Back to counting from 1; 0 when the filter named no types.
  record.nFilterIndex = request.types.isEmpty() ? 0 : dialog.type() + 1;
  const auto dot = leaf.rfind('.');
  const QString suffix = dot == std::string::npos ? QString() : QString::fromStdString(leaf.substr(dot + 1));
  // A name with no dot counts as a different extension. The flag is only ever set here, never
  // cleared.
  if (!request.default_ext.isEmpty() && suffix.compare(request.default_ext, Qt::CaseInsensitive) != 0)
    record.Flags |= kExtensionDifferent;
  // start_folder tries this folder on later calls.
  last_folder_ = folder_of(dialog.chosen());
  return true;
}

bool QtCommonDialog::chooseColor(ChooseColorRecord& record) {
  extended_error_ = 0;
  for (int i = 0; i < int(record.lpCustColors.size()); ++i)
    QColorDialog::setCustomColor(i, from_bgr(record.lpCustColors[i]));
  const QColor chosen =
      QColorDialog::getColor(from_bgr(record.rgbResult), owner_widget(record.hwndOwner));
  // An invalid colour means the dialog was cancelled.
  if (!chosen.isValid()) return false;
  record.rgbResult = to_bgr(chosen);
  return true;
}

bool QtCommonDialog::chooseFont(ChooseFontRecord& record) {
  extended_error_ = 0;
  // The face name is read up to its first NUL, as Latin-1.
  QFont initial(QString::fromLatin1(reinterpret_cast<const char*>(record.lfFaceName.data())));
  // 120 tenths make 12.0 points; 0 or less keeps the default size.
  if (record.iPointSize > 0) initial.setPointSizeF(record.iPointSize / 10.0);
  // A weight of 700 or more counts as bold; it is written back as 700 or 400.
  initial.setBold(record.lfWeight >= 700);
  initial.setItalic(record.lfItalic != 0);
  initial.setUnderline(record.lfUnderline != 0);
  initial.setStrikeOut(record.lfStrikeOut != 0);
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, initial, owner_widget(record.hwndOwner));
  if (!ok) return false;
  // Cut to leave room for a NUL; the fill clears any longer old name.
  const QByteArray face = font.family().toLatin1().left(int(record.lfFaceName.size()) - 1);
  record.lfFaceName.fill(0);
  std::copy(face.begin(), face.end(), record.lfFaceName.begin());
  // 10.5 points become 105; fractions of a tenth are dropped.
  record.iPointSize = int(font.pointSizeF() * 10);
  record.lfWeight = font.bold() ? 700 : 400;
  record.lfItalic = font.italic();
  record.lfUnderline = font.underline();
  record.lfStrikeOut = font.strikeOut();
  return true;
}

bool QtCommonDialog::winHelp(std::uintptr_t, const std::string& helpFile, std::int32_t,
                             std::int32_t) {
  extended_error_ = 0;
  // A help file that the drive map cannot turn into a host path returns false without opening
  // anything; command and data are not used.
  const auto host = drives_.to_host(helpFile);
  return host &&
         QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(host->string())));
}

bool QtCommonDialog::printDlg(PrintDialogRecord& record) {
  extended_error_ = 0;
  // The printer is made on first use and kept, so settings from one print dialog carry to the
  // next.
  if (!printer_) printer_ = std::make_unique<QPrinter>();
  record.deviceName = printer_->printerName().toStdString();
  record.orientation = printer_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  record.duplex = static_cast<std::int16_t>(printer_->duplex());
  QPrintDialog dialog(printer_.get(), owner_widget(record.hwndOwner));
  // The page limits are set before the range; a from-page of 0 leaves the range unset.
  dialog.setMinMax(record.nMinPage, record.nMaxPage);
  if (record.nFromPage > 0) dialog.setFromTo(record.nFromPage, record.nToPage);
  // Asks for at least one copy.
  printer_->setCopyCount(std::max<int>(record.nCopies, 1));
  if (dialog.exec() != QDialog::Accepted) return false;
  // QPrintDialog has already made the chosen printer current, with its settings.
  record.deviceName = printer_->printerName().toStdString();
  // The dialog's values are narrowed to the record's 16-bit fields.
  record.nFromPage = static_cast<std::int16_t>(dialog.fromPage());
  record.nToPage = static_cast<std::int16_t>(dialog.toPage());
  record.nMinPage = static_cast<std::int16_t>(dialog.minPage());
  record.nMaxPage = static_cast<std::int16_t>(dialog.maxPage());
  record.nCopies = static_cast<std::int16_t>(printer_->copyCount());
  // hDC carries the QPrinter pointer, which this object keeps owning.
  record.hDC = reinterpret_cast<std::uintptr_t>(printer_.get());
  return true;
}

}  // namespace corvane::ui
