/*
 * Saves a project as its record file and project file, once every check has passed: the entry
 * count, the file name, then each entry's texts and names. Each refusal shows its own box and
 * returns false before any file is touched. Only then are both files' contents built and handed
 * together to replace_files.
 */
#include "core/project_files.h"
#include "core/record_file.h"
#include "core/text.h"
#include "core/written_names.h"
#include "code_page/code_page.h"

namespace corvane {

bool save_project(const Project& project, std::string_view name, FileSystem& fs, MsgBox& messages) {
  if (name.empty()) return false;
  const std::string project_file(name);
  if (project.rec_count > kSavedEntries) {
    messages.show("Unable to save " + project_file + std::string(kCrLf) + "The project has " +
                      std::to_string(project.rec_count) + " entries; a project file holds at most " +
                      std::to_string(kSavedEntries) + ". Please remove an entry.",
                  Buttons::Ok | Icon::Critical, "Error");
    return false;
  }
  if (refuse_unwritable(messages, unwritable_name({project_file}))) return false;
  if (refuse_unwritable(messages, project)) return false;
  const std::string record_file = project_file + ".dat";
  // The project file is two CR LF ended lines, the record file's name and the count; the name
  // "games" with 3 entries gives "games.dat", CR LF, " 3", CR LF.
  const std::string text = record_file + std::string(kCrLf) + count_text(project.rec_count) + std::string(kCrLf);
  // Both files go into one replacement together with the wholeness check, so a save stopped part
  // way can later be settled by settle_project_files through the same check.
  if (FileStatus error = fs.replace_files({{record_file, encode_record_file(project)},
                                          {project_file, to_code_page(text)}},
                                         whole_pair_file(fs, project_file))) {
    messages.show("Unable to save " + project_file + std::string(kCrLf) + error->description,
                  Buttons::Ok | Icon::Critical, "Error");
    return false;
  }
  messages.show("File " + project_file + " success saved.", Buttons::Ok | Icon::None);
  return true;
}

}  // namespace corvane
