/*
 * Hands the URL to the host's default handler and returns whether Qt could open it.
 */
#include "ui/desktop_browser.h"

#include <QDesktopServices>
#include <QUrl>

namespace corvane::ui {

bool DesktopBrowser::open(const std::string& url) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

}  // namespace corvane::ui
