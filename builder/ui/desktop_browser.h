// The host's default browser, reached through QDesktopServices.
#pragma once

#include "platform/browser.h"

namespace corvane::ui {

class DesktopBrowser : public Browser {
 public:
  bool open(const std::string& url) override;
};

}  // namespace corvane::ui
