// A build window that shows nothing, for builds run by tests without a display.
#pragma once

#include <string>
#include <vector>

#include "core/build_window.h"

namespace cdtool::testing {

class SilentBuildWindow : public corvane::BuildWindow {
 public:
  void set_tempdir(const std::string&) override {}
  void set_currentfile(const std::string&) override {}
  void set_info(const std::string&) override {}
  void set_progress(int) override {}
  void set_file_list(const std::vector<std::string>&) override {}
  void repaint() override {}
  void pump_events() override {}
};

}  // namespace cdtool::testing
