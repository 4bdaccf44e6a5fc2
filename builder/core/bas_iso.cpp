/*
 * Unpacks a disc image in two passes through the image reader. The test pass reads every header,
 * tests each entry and sums the unpacked sizes into total_. The image is then reopened, and the
 * extract pass writes each entry and moves the bar by done_ against total_. Both passes share the
 * header_ and request_ records and arc_name_, whose buffer request_.ArcName points into. Every
 * reader result goes through CheckArchiveError, and keep_going closes the image when told to stop.
 */
#include "core/bas_iso.h"

#include <cstring>

#include "core/archive_errors.h"
#include "core/text.h"
#include "core/written_names.h"
#include "code_page/code_page.h"

namespace corvane {

namespace {

// A text field's value: its bytes up to the first NUL.
template <std::size_t N>
std::string field_text(const char (&field)[N]) {
  // strnlen stops at N, so a field filling all N bytes without a NUL is taken whole.
  return std::string(field, strnlen(field, N));
}

// Whether an entry name stays inside the folder it is unpacked into: no ".." part and no drive or
// stream (":"). "\" and "/" both separate parts.
bool stays_inside(std::string_view name) {
  if (name.find(':') != std::string_view::npos) return false;
  std::size_t start = 0;
  // The loop also runs when start equals the size, so the last part is tested: "a\..\b" splits
  // into "a", "..", "b" and is refused, while "..." passes.
  while (start <= name.size()) {
    // npos becomes the size, so the last part ends at the string's end.
    const std::size_t end = std::min(name.find_first_of("\\/", start), name.size());
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

basISO::basISO(ImageReader& reader, FileSystem& fs, MsgBox& messages,
               std::function<void()> pump_events)
    : reader_(reader), fs_(fs), messages_(messages), pump_events_(std::move(pump_events)) {}

std::string basISO::entry_name() const { return field_text(header_.FileName); }

bool basISO::CheckArchiveError(int code) {
  const ArchiveError error = archive_error(code, from_code_page(field_text(header_.ArcName)),
                                           from_code_page(entry_name()));
  // An empty text shows no box, yet its go_on verdict still decides.
  if (!error.text.empty()) messages_.show(error.text, Buttons::Ok | error.icon);
  return error.go_on;
}

bool basISO::ExtractImage(std::string& dest, const std::string& image, StatusLine& status,
                          ProgressBar& bar) {
  // The image reader takes both paths in the code page: it reads the image and writes the pen.
  if (refuse_unreadable(messages_, unwritable_name({image})) || refuse_unwritable(messages_, unwritable_name({dest})))
    return false;
  // A missing image is reported but counts as tried, so the result is true.
  if (!fs_.is_ordinary_file(image).yes()) {
    messages_.show("Archive " + image + " not found!", Buttons::Ok | Icon::Critical);
    return true;
  }
  // dest is the caller's string, so the added "\" is seen by the caller too.
  if (dest.empty() || dest.back() != '\\') dest += '\\';
  if (!reader_.load()) {
    messages_.show("Error: loading image reader: " + reader_.name(), Buttons::Ok | Icon::Critical);
    return true;
  }
  // Kept in a member because request_.ArcName keeps pointing into it through both opens.
  arc_name_ = to_code_page(image);
  void* handle = open(IsoPlugin::open_list);
  // A failed test pass stops before anything is extracted; the image is reopened for extraction
  // because the test pass closes its handle.
  if (handle == nullptr || !test_pass(handle, dest, status)) return true;
  handle = open(IsoPlugin::open_extract);
  if (handle != nullptr) extract_pass(handle, dest, status, bar);
  return true;
}

void* basISO::open(int mode) {
  request_.ArcName = arc_name_.data();
  request_.OpenMode = mode;
  void* handle = reader_.OpenArchive(request_);
  if (handle == nullptr)
    messages_.show("Error: opening archive: " + from_code_page(arc_name_),
                   Buttons::Ok | Icon::Critical);
  return handle;
}

bool basISO::keep_going(void* handle, int code) {
  if (CheckArchiveError(code)) return true;
  (void)reader_.CloseArchive(handle);
  return false;
}

bool basISO::test_pass(void* handle, const std::string& dest, StatusLine& status) {
  const std::string dest8 = to_code_page(dest);
  total_ = 0;
  done_ = 0;
  int code = 0;
  // A nonzero header code ends the loop either way: keep_going closes and returns on a stop, and
  // otherwise continue jumps to the while test, which fails, so the close after the loop runs.
  do {
    code = reader_.ReadHeader(handle, header_);
    if (code != 0) {
      if (!keep_going(handle, code)) return false;
      continue;
    }
    const std::string name = entry_name();
    status.set_caption("testing - " + to_lower(from_code_page(name)));
    const int tested = reader_.ProcessFile(handle, IsoPlugin::test, dest8, dest8 + name);
    if (tested != 0 && !keep_going(handle, tested)) return false;
    // The size is added even after a test error that was allowed to go on, so total_ counts every
    // header read.
    total_ += header_.UnpSize;
    pump_events_();
  } while (code == 0);
  // The close result goes through the same table; a result found in no row lets extraction
  // proceed.
  return CheckArchiveError(reader_.CloseArchive(handle));
}

void basISO::extract_pass(void* handle, const std::string& dest, StatusLine& status,
                          ProgressBar& bar) {
  // total_ stays as the test pass left it, so the bar measures against the tested sum.
  done_ = 0;
  int code = 0;
  do {
    code = reader_.ReadHeader(handle, header_);
    if (code != 0) {
      if (!keep_going(handle, code)) return;
      continue;
    }
    status.set_caption(to_lower(from_code_page(entry_name())));
    const int written = extract_entry(handle, dest);
    if (written != 0 && !keep_going(handle, written)) return;
    done_ += header_.UnpSize;
    // For example 50 bytes done of 200 sets the bar to 25.
    bar.set_value(progress_percent(done_, total_));
    pump_events_();
  } while (code == 0);
  CheckArchiveError(reader_.CloseArchive(handle));
}

int basISO::extract_entry(void* handle, const std::string& dest) {
  const std::string name = entry_name();
  // A name that would leave the drive is refused as the reader refuses what it cannot create.
  if (!stays_inside(name)) return IsoPlugin::create_failed;
  const std::string dest8 = to_code_page(dest);
  const auto p = static_cast<std::size_t>(FindLastBackslash(name));
  // p is 1 when no "\" follows the first character, and the entry is extracted straight into dest.
  if (p == 1) return reader_.ProcessFile(handle, IsoPlugin::extract, dest8, name);
  // p counts from 1, so the folder keeps its trailing "\": for "dir\a.bin" p is 4, the folder is
  // "dir\" and the file part "a.bin".
  const std::string folder = name.substr(0, p);
  const std::string path = dest + from_code_page(folder);
  // The folder path joins dest with the folder converted back from the code page, and creation is
  // tried only when it is missing.
  if (!FolderExists(fs_, path)) CreateFolder(fs_, path);
  return reader_.ProcessFile(handle, IsoPlugin::extract, dest8 + folder, name.substr(p));
}

}  // namespace corvane
