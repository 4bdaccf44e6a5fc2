/*
 * Runs the image stage of a disc build. It lists the files, writes the disc script into the
 * staging folder, asks the user, runs the image tool and then replaces the CUE sheet. Each helper
 * reports its own failure and returns false, so make_disc_image simply stops at the first failed
 * step. clear_stopped_image_stage removes what an interrupted stage left behind.
 */
#include "core/disc_image_stage.h"

#include "core/build_messages.h"
#include "core/cue_sheet_file.h"
#include "core/disc_script.h"
#include "core/partial_images.h"
#include "core/paths.h"
#include "code_page/code_page.h"

namespace corvane {

namespace {

// Creates a file, writes its text in the 8-bit code page and closes it; false after the
// failure's message, with a file written in part deleted again.
bool write_text_file(const BuildContext& context, const std::string& path, const std::string& text) {
  auto file = context.fs.create_file(path);
  if (!file) {
    show_create_failure(context.messages, "file", path, file.error());
    return false;
  }
  FileStatus status = (*file)->write(to_code_page(text));
  // The file is closed even after a failed write. When both the write and the close fail, the
  // write's error is the one shown.
  FileStatus closed = (*file)->close();
  if (status || closed) {
    context.fs.delete_file(path);
    show_write_failure(context.messages, path, status ? *status : *closed);
    return false;
  }
  return true;
}

std::vector<std::string> list_lines(const std::vector<DiscFile>& files) {
  std::vector<std::string> lines;
  for (const DiscFile& file : files) lines.push_back(file.line());
  return lines;
}

// Runs the image tool and tells whether it made the image.
bool run_disc_tool(const BuildPaths& paths, const BuildContext& context) {
  // Waits for the tool, called with its own path, the command line and the staging folder.
  const ProcessEnd end =
      context.processes.exec_wait({paths.disc_tool(), std::string(kDiscToolCommand), paths.staging()});
  // An exit status of 0 alone is not enough: the image must also exist as an ordinary file.
  // Otherwise the message shows how the process ended.
  if (end.status == 0 && context.fs.is_ordinary_file(paths.image()).yes()) return true;
  show_tool_failure(context.messages, paths.image(), end);
  return false;
}

}  // namespace

void clear_stopped_image_stage(const BuildPaths& paths, FileSystem& fs) {
  // Neither step's result is checked, so clearing never stops the build.
  remove_partial_images(fs, paths);
  settle_cue_sheet(fs, paths.cue_sheet());
}

void make_disc_image(const Project& project, const BuildPaths& paths, const BuildContext& context) {
  const std::vector<DiscFile> files = disc_file_list(project);
  context.window.set_file_list(list_lines(files));
  if (!write_text_file(context, join_path(paths.staging(), kDiscScriptName), disc_script_text(files))) return;
  const Answer answer = context.messages.show("ALL FILE IS READY. Do you want to make .CUE + .BIN image file?",
                                              Buttons::YesNo | Icon::None);
  // Any answer but Yes ends the stage with the script written and no image made.
  if (answer != Answer::Yes) return;
  context.window.set_info("MAKING BIN IMAGE FILE...PLEASE WAIT");
  // Repainting before the tool runs puts the wait message on screen for the length of the wait.
  context.window.repaint();
  if (!run_disc_tool(paths, context)) return;
  // The CUE sheet is written only after the tool has made the image.
  if (FileStatus status = replace_cue_sheet(context.fs, paths.cue_sheet())) {
    show_write_failure(context.messages, paths.cue_sheet(), *status);
    return;
  }
  context.messages.show("ISO CREATED", Buttons::Ok | Icon::None);
}

}  // namespace corvane
