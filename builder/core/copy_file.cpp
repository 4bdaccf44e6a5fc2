/*
 * Copies one file and reports each failure to the user. First it checks that the source is an
 * ordinary file and opens it. It refuses to touch the destination when it is the same file as the
 * source. Otherwise it creates the destination and moves the bytes in kCopyBlock chunks, updating
 * the progress bar and letting window events run after each chunk. Every failure path shows a
 * message box and returns -1.
 */
#include "core/copy_file.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/text.h"

namespace corvane {

namespace {

std::int64_t report_missing(const CopyContext& context, std::string_view source) {
  context.messages.show("Unable to find " + std::string(source) + std::string(kCrLf) +
                            "Please check your Project file and dir.",
                        Buttons::Ok | Icon::Critical);
  return -1;
}

std::int64_t report_copy_error(const CopyContext& context) {
  context.messages.show("Errore while copying!", Buttons::Ok | Icon::None);
  return -1;
}

// Percent copied, from the bytes still left, with integer division truncating: for length 3000 and
// 976 left, 97600 / 3000 is 32, so 68 is shown. It is only called inside the copy loop, which runs
// only when length is above zero.
int share_copied(std::uint64_t left, std::uint64_t length) {
  return 100 - static_cast<int>(left * 100 / length);
}

// Moves the bytes block by block; the destination is empty at the start.
FileStatus copy_blocks(const CopyContext& context, InputFile& in, OutputFile& out) {
  const std::uint64_t length = in.size();
  std::array<char, kCopyBlock> buffer{};
  for (std::uint64_t left = length; left > 0;) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, kCopyBlock));
    if (FileStatus status = in.read(buffer.data(), n)) return status;
    if (FileStatus status = out.write({buffer.data(), n})) return status;
    // What is left is taken from the destination's size rather than by subtracting n. For 2500
    // bytes the blocks are 1024, 1024 and 452, and progress reads 40, 81 and 100.
    left = length - out.size();
    context.set_progress(share_copied(left, length));
    context.pump_events();
  }
  return std::nullopt;
}

}  // namespace

std::int64_t CopyFile(const CopyContext& context, std::string_view source, std::string_view destination) {
  const Lookup present = context.fs.is_ordinary_file(source);
  if (present.failed()) return report_copy_error(context);
  if (present.no()) return report_missing(context, source);
  auto in = context.fs.open_read(source);
  if (!in) return report_copy_error(context);
  const auto length = static_cast<std::int64_t>((*in)->size());
  // Emptying the destination would lose the source; when that cannot be told, neither is touched.
  const Lookup one_file = context.fs.same_file(source, destination);
  if (one_file.failed()) return report_copy_error(context);
  // When both names are the same file, nothing is written and the copy counts as complete with the
  // source's length.
  if (one_file.yes()) {
    context.set_progress(100);
    return length;
  }
  auto out = context.fs.create_file(destination);
  if (!out) return report_copy_error(context);
  // A zero-length source never enters the block loop, so progress is set to 100 here.
  if (length == 0) context.set_progress(100);
  FileStatus failure = copy_blocks(context, **in, **out);
  // The file is closed even after a failed copy. A failed close also counts as a failure, so the
  // partial destination is deleted.
  FileStatus closed = (*out)->close();
  if (failure || closed) {
    context.fs.delete_file(destination);
    return report_copy_error(context);
  }
  return length;
}

}  // namespace corvane
