#include <memory>
#include <new>
#include <vector>

#include "core/project_files.h"
#include "core/record_file.h"
#include "core/text.h"
#include "code_page/code_page.h"

namespace corvane {

namespace {

const std::string kCheckHint = "Please check your Project file and dir.";

// A failure the loader reports: its message and the title of its box.
struct LoadFailure {
  std::string text;
  std::string title;
};

LoadFailure missing(const std::string& path) {
  return {"Unable to find " + path + std::string(kCrLf) + kCheckHint, std::string(kAppTitle)};
}

LoadFailure damaged(const std::string& path, const std::string& why) {
  return {"Unable to load " + path + std::string(kCrLf) + why, "Error"};
}

// Why a file the project needs is not present: it is missing, or its lookup failed.
std::optional<LoadFailure> not_present(const FileSystem& fs, const std::string& path) {
  const Lookup present = fs.is_ordinary_file(path);
  if (present.failed()) return damaged(path, present.error().description);
  if (present.no()) return missing(path);
  return std::nullopt;
}

// Reads a file as far as `limit`, or says why it cannot be read.
std::optional<LoadFailure> read_up_to(FileSystem& fs, const std::string& path, std::size_t limit, std::string& bytes) {
  if (auto failure = not_present(fs, path)) return failure;
  auto read = fs.read_file(path, limit);
  if (!read) return damaged(path, read.error().description);
  bytes = std::move(*read);
  return std::nullopt;
}

// The record file, open, when it is long enough for its 100 records; a longer one is read as far
// as they go.
std::optional<LoadFailure> open_records(FileSystem& fs, const std::string& path, std::unique_ptr<InputFile>& records) {
  if (auto failure = not_present(fs, path)) return failure;
  auto opened = fs.open_read(path);
  if (!opened) return damaged(path, opened.error().description);
  if ((*opened)->size() < kRecordFileLength) return damaged(path, "The record file is too short.");
  records = std::move(*opened);
  return std::nullopt;
}

// Settles a stopped save, then opens the record file and reads and checks the project file without
// touching the project.
std::optional<LoadFailure> read_project(FileSystem& fs, const std::string& src, std::unique_ptr<InputFile>& records,
                                        int& count) {
  if (FileStatus unsettled = settle_project_files(fs, src)) return damaged(src, unsettled->description);
  if (auto failure = open_records(fs, src + ".dat", records)) return failure;
  std::string text;
  if (auto failure = read_up_to(fs, src, kProjectFileLimit, text)) return failure;
  const auto lines = text_lines(from_code_page(text));
  if (lines.size() < 2) return damaged(src, "The project file has fewer than two lines.");
  const auto parsed = saved_count(lines[1]);
  if (!parsed) {
    return damaged(src, "The number of entries must be a number from 0 to " + std::to_string(kSavedEntries) + ".");
  }
  count = *parsed;
  return std::nullopt;
}

// read_project, with a failed allocation reported as the loader's failure instead of ending the
// builder.
std::optional<LoadFailure> read_checked(FileSystem& fs, const std::string& src, std::unique_ptr<InputFile>& records,
                                        int& count) {
  try {
    return read_project(fs, src, records, count);
  } catch (const std::bad_alloc&) {
    return damaged(src, "Out of memory");
  }
}

// The files an application names, in the order they are checked.
std::vector<std::string> named_files(const app_rec& entry) {
  std::vector<std::string> files{start_file_path(entry)};
  for (int k = 0; k < file_count(entry); ++k) files.push_back(copy_file_path(entry, k));
  if (to_upper(entry.iconsys.trimmed()) == "ICON.SYS") {
    const std::string folder = application_folder(entry) + "\\";
    files.push_back(folder + entry.iconsys.trimmed());
    files.push_back(folder + entry.iconfile.trimmed());
  }
  return files;
}

// Why the first file of the project's applications that is not present is not.
std::optional<LoadFailure> first_missing_file(const Project& project, const FileSystem& fs) {
  for (int i = 0; i < entry_count(project); ++i) {
    if (is_separator(project.rec[i])) continue;
    for (const std::string& path : named_files(project.rec[i])) {
      if (auto failure = not_present(fs, path)) return failure;
    }
  }
  return std::nullopt;
}

void finish(Project& project, const LoadContext& context) {
  reload_rec(project, context.list, context.commands);
  context.form1.unload();
}

}  // namespace

void opendat(Project& project, const std::string& src, const LoadContext& context) {
  context.form1.show();
  std::unique_ptr<InputFile> records;
  int count = 0;
  if (auto failure = read_checked(context.fs, src, records, count)) {
    context.messages.show(failure->text, Buttons::Ok | Icon::Critical, failure->title);
    return finish(project, context);
  }
  if (FileStatus failed = read_record_file(*records, project)) {
    project.rec_count = 0;  // the slots read so far stay, as unused slots
    const LoadFailure failure = damaged(src + ".dat", failed->description);
    context.messages.show(failure.text, Buttons::Ok | Icon::Critical, failure.title);
    return finish(project, context);
  }
  project.rec_count = static_cast<std::int16_t>(count);
  if (auto failure = first_missing_file(project, context.fs)) {
    project.rec_count = 0;
    context.messages.show(failure->text, Buttons::Ok | Icon::Critical, failure->title);
    return finish(project, context);
  }
  context.messages.show("File " + src + " success opened.", Buttons::Ok | Icon::None);
  finish(project, context);
}

}  // namespace corvane
