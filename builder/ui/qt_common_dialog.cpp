#include "ui/qt_common_dialog.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QUrl>
#include <cctype>

#include "platform/drives.h"

namespace corvane::ui {

namespace {

constexpr std::int32_t kExtensionDifferent = 0x400;
constexpr std::int32_t kPathMustExist = 0x800;
constexpr std::int32_t kFileMustExist = 0x1000;
constexpr std::int32_t kBufferTooSmall =
    0x3003;  // the platform's code for a name longer than its buffer

QWidget* owner_widget(std::uintptr_t handle) {
  return handle ? QWidget::find(static_cast<WId>(handle)) : nullptr;
}

// The NUL-separated description and pattern pairs as Qt name filters. Patterns
// match without regard to case, as on Windows, so each also gets its
// lower-case form.
QStringList name_filters(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split(QChar(u'\0'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) {
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& pattern : QStringList(patterns))
      if (pattern.toLower() != pattern) patterns << pattern.toLower();
    filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return filters;
}

QString until_nul(const std::string& buffer) {
  return QString::fromStdString(buffer.substr(0, buffer.find('\0')));
}

QColor from_bgr(std::uint32_t bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
std::uint32_t to_bgr(const QColor& c) {
  return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
}

}  // namespace

QtCommonDialog::QtCommonDialog(const DriveMap& drives) : drives_(drives) {}
QtCommonDialog::~QtCommonDialog() = default;

bool QtCommonDialog::getOpenFileName(OpenFileRecord& record) { return file_dialog(record, false); }
bool QtCommonDialog::getSaveFileName(OpenFileRecord& record) { return file_dialog(record, true); }

bool QtCommonDialog::file_dialog(OpenFileRecord& record, bool save) {
  extended_error_ = 0;
  QFileDialog dialog(owner_widget(record.hwndOwner));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode((record.Flags & kFileMustExist) ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  if (!record.lpstrTitle.empty()) dialog.setWindowTitle(QString::fromStdString(record.lpstrTitle));
  const QStringList filters = name_filters(record.lpstrFilter);
  dialog.setNameFilters(filters);
  if (record.nFilterIndex >= 1 && record.nFilterIndex <= filters.size())
    dialog.selectNameFilter(filters[record.nFilterIndex - 1]);
  const QString ext = QString::fromStdString(record.lpstrDefExt);
  dialog.setDefaultSuffix(ext.startsWith(QLatin1Char('.')) ? ext.mid(1) : ext);
  if (auto dir = drives_.to_host(record.lpstrInitialDir); dir && !record.lpstrInitialDir.empty())
    dialog.setDirectory(QString::fromStdString(dir->string()));
  // The name box shows the buffer's name; names never end in blanks.
  const QString name = until_nul(record.lpstrFile).trimmed();
  if (auto host = drives_.to_host(name.toStdString()); host && !name.isEmpty()) {
    dialog.setDirectory(QString::fromStdString(host->parent_path().string()));
    dialog.selectFile(QString::fromStdString(host->filename().string()));
  } else if (!name.isEmpty()) {
    dialog.selectFile(name);
  }
  // A refused name says why and opens the dialog again.
  auto refuse = [&dialog](const QString& why) {
    QMessageBox::critical(&dialog, QStringLiteral("Error"), why);
  };
  for (;;) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const QString host_path = dialog.selectedFiles().front();
    if ((record.Flags & kPathMustExist) && !QFileInfo(host_path).dir().exists()) {
      refuse(QStringLiteral("The folder of %1 does not exist.").arg(host_path));
      continue;
    }
    auto windows = drives_.to_windows(host_path.toStdString());
    if (!windows) {
      refuse(QStringLiteral("%1 is on none of the builder's drives.").arg(host_path));
      continue;
    }
    if (windows->size() + 1 > static_cast<std::size_t>(std::max(record.nMaxFile, 0))) {
      extended_error_ = kBufferTooSmall;
      return false;
    }
    (*windows)[0] = static_cast<char>(std::toupper(static_cast<unsigned char>((*windows)[0])));
    const QString leaf = QFileInfo(host_path).fileName();
    record.lpstrFile = *windows + '\0';
    record.lpstrFileTitle = leaf.left(std::max(record.nMaxFileTitle - 1, 0)).toStdString() + '\0';
    record.nFilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (!ext.isEmpty() &&
        QFileInfo(host_path).suffix().compare(dialog.defaultSuffix(), Qt::CaseInsensitive) != 0)
      record.Flags |= kExtensionDifferent;
    return true;
  }
}

bool QtCommonDialog::chooseColor(ChooseColorRecord& record) {
  extended_error_ = 0;
  for (int i = 0; i < int(record.lpCustColors.size()); ++i)
    QColorDialog::setCustomColor(i, from_bgr(record.lpCustColors[i]));
  const QColor chosen =
      QColorDialog::getColor(from_bgr(record.rgbResult), owner_widget(record.hwndOwner));
  if (!chosen.isValid()) return false;
  record.rgbResult = to_bgr(chosen);
  return true;
}

bool QtCommonDialog::chooseFont(ChooseFontRecord& record) {
  extended_error_ = 0;
  QFont initial(QString::fromLatin1(reinterpret_cast<const char*>(record.lfFaceName.data())));
  if (record.iPointSize > 0) initial.setPointSizeF(record.iPointSize / 10.0);
  initial.setBold(record.lfWeight >= 700);
  initial.setItalic(record.lfItalic != 0);
  initial.setUnderline(record.lfUnderline != 0);
  initial.setStrikeOut(record.lfStrikeOut != 0);
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, initial, owner_widget(record.hwndOwner));
  if (!ok) return false;
  const QByteArray face = font.family().toLatin1().left(int(record.lfFaceName.size()) - 1);
  record.lfFaceName.fill(0);
  std::copy(face.begin(), face.end(), record.lfFaceName.begin());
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
  const auto host = drives_.to_host(helpFile);
  return host &&
         QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(host->string())));
}

bool QtCommonDialog::printDlg(PrintDialogRecord& record) {
  extended_error_ = 0;
  if (!printer_) printer_ = std::make_unique<QPrinter>();
  record.deviceName = printer_->printerName().toStdString();
  record.orientation = printer_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  record.duplex = static_cast<std::int16_t>(printer_->duplex());
  QPrintDialog dialog(printer_.get(), owner_widget(record.hwndOwner));
  dialog.setMinMax(record.nMinPage, record.nMaxPage);
  if (record.nFromPage > 0) dialog.setFromTo(record.nFromPage, record.nToPage);
  printer_->setCopyCount(std::max<int>(record.nCopies, 1));
  if (dialog.exec() != QDialog::Accepted) return false;
  // QPrintDialog has already made the chosen printer current, with its settings.
  record.deviceName = printer_->printerName().toStdString();
  record.nFromPage = static_cast<std::int16_t>(dialog.fromPage());
  record.nToPage = static_cast<std::int16_t>(dialog.toPage());
  record.nMinPage = static_cast<std::int16_t>(dialog.minPage());
  record.nMaxPage = static_cast<std::int16_t>(dialog.maxPage());
  record.nCopies = static_cast<std::int16_t>(printer_->copyCount());
  record.hDC = reinterpret_cast<std::uintptr_t>(printer_.get());
  return true;
}

}  // namespace corvane::ui
