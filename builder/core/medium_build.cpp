#include "core/medium_build.h"

#include <cctype>
#include <optional>

#include "core/build_messages.h"
#include "core/copy_file.h"
#include "core/disc_image_stage.h"
#include "core/disc_script.h"
#include "core/install_script.h"
#include "core/makedir.h"
#include "core/medium_names.h"
#include "core/medium_paths.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/written_names.h"

namespace corvane {

namespace {

// Build components in the tool folder.
constexpr std::string_view kDiscProgram = "corvane.elf";
constexpr std::string_view kDiscTool = "cd-tool";
constexpr std::string_view kTemplate = "iso-template.bin";
constexpr std::string_view kDiscComponents[] = {kDiscTool, kTemplate, kDiscProgram};
constexpr std::string_view kDummyFile = "0.00";
// Every name the build gives a file of its own in a medium root: the staging folder's, the pen's
// or the disc's.
constexpr std::string_view kOwnRootNames[] = {kDiscTool, kTemplate, kDiscProgram, kDummyFile,
                                              kInstallScriptName, kDiscScriptName, kBootFileName};

constexpr std::string_view kInfoDummy = "MAKING DUMMY FILE...PLEASE WAIT";
constexpr std::string_view kInfoDirectory = "MAKING DIRECTORY STRUCTURE...PLEASE WAIT";

// "X:" followed by nothing or by a path from the drive's root.
bool is_drive_path(const std::string& path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
         (path.size() == 2 || path[2] == '\\');
}

class MediumBuild {
 public:
  MediumBuild(const Project& project, const BuildPaths& paths, const BuildContext& context)
      : project_(project), paths_(paths), context_(context), window_(context.window) {}

  void run() {
    // A name or text the media cannot hold stops the build before anything is touched, and so
    // does one that would not come back to the console as the install script names it.
    if (refuse_unwritable(context_.messages, project_) || refuse_entry_starts(context_.messages, project_) ||
        refuse_uncarried_names(context_.messages, project_))
      return;
    // So does a path of the medium that two different files, or a file and a folder, would take.
    if (refuse_clash(context_.messages, medium_path_clash(project_, kOwnRootNames, context_.fs))) return;
    if (project_.make_mode == kMakePen) {
      if (drive_ready(project_.pen_drive)) build_pen();
    } else if (program_folder_reachable()) {
      build_disc();
    }
    clean_up();
  }

 private:
  void build_disc() {
    const std::string root = paths_.staging();
    window_.repaint();
    window_.set_tempdir(root);
    clear_stopped_image_stage(paths_, context_.fs);
    const Lookup left_over = context_.fs.folder_exists(root);
    if (left_over.failed()) return show_create_failure(context_.messages, "folder", root, left_over.error());
    if (left_over.yes()) delete_tree(root);
    if (!make_folder(root)) return;
    for (std::string_view name : kDiscComponents)
      if (!copy_component(name, root)) return;
    window_.set_info(std::string(kInfoDummy));
    window_.set_currentfile(std::string(kDummyFile));  // it lies in the medium root, under no folder
    window_.repaint();
    if (!copy_component(kDummyFile, root)) return;
    if (!fill_medium(root)) return;
    make_disc_image(project_, paths_, context_);
  }

  void build_pen() {
    const std::string root = project_.pen_drive + "\\";
    window_.repaint();
    window_.set_tempdir(root);
    if (!copy_component(kDiscProgram, root)) return;
    if (!fill_medium(root)) return;
    context_.messages.show("PEN CREATED", Buttons::Ok | Icon::None);
  }

  // A build works only inside folders of the builder's drives: never on an empty path or
  // one that names no drive, which the host would take relative to somewhere else.
  bool program_folder_reachable() {
    if (is_drive_path(paths_.program) && context_.fs.folder_exists(paths_.program + "\\").yes()) return true;
    show_program_folder_unreachable(context_.messages);
    return false;
  }

  bool drive_ready(const std::string& drive) {
    if (drive.size() == 2 && is_drive_path(drive) && context_.fs.folder_exists(drive + "\\").yes()) return true;
    show_drive_not_ready(context_.messages, drive);
    return false;
  }

  // Writes INSTALL.DAT and the application folders into the medium root.
  bool fill_medium(const std::string& root) {
    window_.set_info(std::string(kInfoDirectory));
    const std::string script_path = join_path(root, kInstallScriptName);
    auto script = InstallScript::open(context_.fs, root);
    if (!script) {
      show_create_failure(context_.messages, "file", script_path, script.error());
      return false;
    }
    for (int i = 0; i < entry_count(project_); ++i)
      if (!add_entry(project_.rec[i], *script, root)) return false;
    if (FileStatus status = script->write()) {
      // A script cut short would name files by parts of their paths: leave it empty instead,
      // as a build that fails before the script is written leaves it.
      if (auto emptied = context_.fs.create_file(script_path)) (*emptied)->close();
      show_write_failure(context_.messages, script_path, *status);
      return false;
    }
    return true;
  }

  bool add_entry(const app_rec& entry, InstallScript& script, const std::string& root) {
    if (is_separator(entry)) {
      script.add_entry(entry);
      return true;
    }
    const std::string folder = join_path(root, to_upper(entry.apppath.trimmed()));
    if (!folder_there(folder)) return false;
    script.add_entry(entry);
    if (!copy_application_file(entry, entry.elffile.trimmed(), folder)) return false;
    for (int k = 0; k < file_count(entry); ++k) {
      script.add_copy(entry, k);
      if (!copy_application_file(entry, entry.files[k].trimmed(), folder)) return false;
    }
    return true;
  }

  bool copy_application_file(const app_rec& entry, const std::string& name, const std::string& folder) {
    window_.set_currentfile(entry.apppath.trimmed() + "\\" + name);
    window_.repaint();
    window_.pump_events();
    const std::string source = application_folder(entry) + "\\" + name;
    return copy(source, join_path(folder, to_upper(name)));
  }

  bool copy_component(std::string_view name, const std::string& root) {
    if (copy(join_path(paths_.tool(), name), join_path(root, name))) return true;
    show_component_message(context_.messages);
    return false;
  }

  bool copy(const std::string& source, const std::string& destination) {
    const CopyContext copying{context_.fs, context_.messages, [this](int percent) { window_.set_progress(percent); },
                              [this] { window_.pump_events(); }};
    return CopyFile(copying, source, destination) != -1;
  }

  // Makes a folder unless it is there already.
  bool folder_there(const std::string& path) {
    const Lookup there = context_.fs.folder_exists(path);
    if (there.failed()) {
      show_create_failure(context_.messages, "folder", path, there.error());
      return false;
    }
    return there.yes() || make_folder(path);
  }

  bool make_folder(const std::string& path) {
    if (FileStatus status = context_.fs.create_folder(path)) {
      show_create_failure(context_.messages, "folder", path, *status);
      return false;
    }
    return true;
  }

  void delete_tree(std::string path) { VbDelTree(path, context_.fs, context_.messages); }

  void clean_up() {
    if (context_.fs.folder_exists(paths_.staging()).yes()) delete_tree(paths_.staging());
  }

  const Project& project_;
  const BuildPaths& paths_;
  const BuildContext& context_;
  BuildWindow& window_;
};

}  // namespace

void run_build(const Project& project, const BuildPaths& paths, const BuildContext& context) {
  MediumBuild(project, paths, context).run();
}

}  // namespace corvane
