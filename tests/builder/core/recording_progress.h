// A status line and a progress bar that remember everything they were told.
#pragma once

#include <string>
#include <vector>

#include "core/bas_iso.h"

namespace corvane::testing {

struct RecordingStatus : StatusLine {
  void set_caption(const std::string& caption) override { captions.push_back(caption); }
  std::vector<std::string> captions;
};

struct RecordingBar : ProgressBar {
  void set_value(int value) override { values.push_back(value); }
  std::vector<int> values;
};

}  // namespace corvane::testing
