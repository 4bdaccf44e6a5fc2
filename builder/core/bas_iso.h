// basISO: unpacks a disc image through the image reader into a folder, with a test pass that adds
// up the entries' sizes and an extract pass that shows each entry and the share done.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/image_reader.h"
#include "platform/message_box.h"

namespace corvane {

// A label that shows the entry at work; a new caption is painted at once.
class StatusLine {
 public:
  virtual ~StatusLine() = default;
  virtual void set_caption(const std::string& caption) = 0;
};

// A progress bar from 0 to 100.
class ProgressBar {
 public:
  virtual ~ProgressBar() = default;
  virtual void set_value(int value) = 0;
};

// Position, counted from 1, of the last "\" from the second character on; 1 when there is none.
int FindLastBackslash(std::string_view name);
// Creates one folder; a failure passes unnoticed.
void CreateFolder(FileSystem& fs, std::string_view path);
// Whether `path` names an existing folder; false for a file, a missing path and on any error.
bool FolderExists(const FileSystem& fs, std::string_view path);

// The bar's value for `done` bytes of `total`: the percentage rounded halves to even, kept
// within 0 to 100. An image of empty entries (a total of 0) is all done at once.
int progress_percent(std::int64_t done, std::int64_t total);

class basISO {
 public:
  // `pump_events` lets pending window events run once.
  basISO(ImageReader& reader, FileSystem& fs, MsgBox& messages, std::function<void()> pump_events);

  // Unpacks `image` into the folder `dest`, which gets a trailing "\" when it lacks one.
  // Returns false, having touched nothing, when it refused the image's path or `dest` for a
  // character without a Windows-1252 form; true once it has tried, whatever came of it.
  bool ExtractImage(std::string& dest, const std::string& image, StatusLine& status,
                    ProgressBar& bar);
  // Tells the user about an error code of the image reader; true to go on, false to stop.
  bool CheckArchiveError(int code);

 private:
  // The image opened for a pass, or null after telling the user.
  void* open(int mode);
  bool test_pass(void* handle, const std::string& dest, StatusLine& status);
  void extract_pass(void* handle, const std::string& dest, StatusLine& status, ProgressBar& bar);
  // Writes the entry read last into `dest`, creating its folder first.
  int extract_entry(void* handle, const std::string& dest);
  // CheckArchiveError's verdict on a code; after a stop the image is closed, without a message.
  bool keep_going(void* handle, int code);
  std::string entry_name() const;

  ImageReader& reader_;
  FileSystem& fs_;
  MsgBox& messages_;
  std::function<void()> pump_events_;
  // One instance of each record for the whole run, as the image reader last filled them.
  OpenArchiveData request_{};
  HeaderData header_{};
  std::string arc_name_;  // the 8-bit image path request_.ArcName points at
  // Sums of the entries' sizes, wide enough for any image.
  std::int64_t total_ = 0;
  std::int64_t done_ = 0;
};

}  // namespace corvane
