/*
 * Composes the text of each message that ends a build and shows it as a critical box with one OK
 * button; separate parts sit on separate lines joined by kCrLf.
 */
#include "core/build_messages.h"

#include <string>

#include "core/install_script.h"
#include "core/text.h"
#include "code_page/code_page.h"

namespace corvane {

namespace {

// How much of a tool's error line a box shows, in characters.
constexpr std::size_t kShownErrorLength = 200;

// Every message here goes through this one call, so all share the same button and icon.
void show_critical(MsgBox& messages, const std::string& text) { messages.show(text, Buttons::Ok | Icon::Critical); }

// The file error's description follows on a line of its own.
std::string with_cause(std::string text, const FileError& error) {
  return text + std::string(kCrLf) + error.description;
}

}  // namespace

void show_program_folder_unreachable(MsgBox& messages) {
  show_critical(messages, "The folder of corvane-pc is on none of the builder's drives." + std::string(kCrLf) +
                              "Please map a drive letter to it in CORVANE_DRIVES.");
}

void show_drive_not_ready(MsgBox& messages, std::string_view drive) {
  // An empty drive means none was chosen, which gets its own wording instead of naming a drive.
  show_critical(messages, drive.empty() ? std::string("No drive was chosen for the USB pen.")
                                        : "Drive " + std::string(drive) + " is not ready.");
}

void show_component_message(MsgBox& messages) {
  show_critical(messages, "Unable to find component of Corvane." + std::string(kCrLf) + "Please reinstall Corvane pc.");
}

void show_create_failure(MsgBox& messages, std::string_view kind, std::string_view path, const FileError& error) {
  show_critical(messages, with_cause("Unable to create " + std::string(kind) + " " + std::string(path), error));
}

void show_write_failure(MsgBox& messages, std::string_view path, const FileError& error) {
  show_critical(messages, with_cause("Unable to write file " + std::string(path), error));
}

void show_name_failure(MsgBox& messages, std::string_view name, std::string_view why) {
  // With no reason the name line leads straight into the closing request; otherwise the reason
  // takes a line of its own.
  const std::string reason = why.empty() ? "" : std::string(why) + std::string(kCrLf);
  show_critical(messages, "Invalid file or folder name: " + std::string(name) + std::string(kCrLf) + reason +
                              "Please check your Project file and dir.");
}

void show_path_failure(MsgBox& messages, std::string_view path) {
  show_critical(messages, "Path too long for the console, which reads at most " + std::to_string(kMaxScriptPath) +
                              " characters: " + std::string(path) + std::string(kCrLf) +
                              "Please check your Project file and dir.");
}

void show_tool_failure(MsgBox& messages, std::string_view image, const ProcessEnd& end) {
  const ExitStatus& status = end.status;
  // An empty status means no normal end; 0 means the tool ended well yet left no image; any other
  // value is quoted, so 3 gives "ended with error code 3.".
  const std::string cause = !status     ? "The disc-image tool could not be started or did not end normally."
                           : *status == 0 ? "The disc-image tool wrote no image."
                                          : "The disc-image tool ended with error code " + std::to_string(*status) + ".";
  // The tool's first error line, when there is one, follows on a new line, shortened by shown_text
  // to kShownErrorLength characters.
  const std::string said =
      end.first_error_line.empty() ? "" : std::string(kCrLf) + shown_text(end.first_error_line, {.characters = kShownErrorLength});
  show_critical(messages, "Unable to make " + std::string(image) + std::string(kCrLf) + cause + said);
}

}  // namespace corvane
