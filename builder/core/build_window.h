#pragma once

#include <string>
#include <vector>

namespace corvane {

// The build window `progress` as the build drives it.
class BuildWindow {
 public:
  virtual ~BuildWindow() = default;
  virtual void set_tempdir(const std::string& text) = 0;      // the medium root
  virtual void set_currentfile(const std::string& text) = 0;  // the file being copied
  virtual void set_info(const std::string& text) = 0;         // the stage
  virtual void set_progress(int percent) = 0;                 // ProgressBar1, 0 to 100
  // Fills the sorted list box `List1` with the disc's file list.
  virtual void set_file_list(const std::vector<std::string>& lines) = 0;
  // Paints the window now.
  virtual void repaint() = 0;
  // Lets pending window events run.
  virtual void pump_events() = 0;
};

}  // namespace corvane
